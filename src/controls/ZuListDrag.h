#pragma once
// The data of rows dragged between track lists: one MIME type per raw drag type. "play"
// rows of the playlist, "song" rows of the library lists, "plst" a pane's filtered list and
// "avpl" the ambient video list hold the dragged row's record number as decimal text; "itun"
// holds a music application's entries (a property list, read by musiclibrary::MusicAppDrop);
// "path" is the file managers' text/uri-list. A record read from a drop is checked against
// the library, since any program can offer these types.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <optional>

class QMimeData;

namespace ZuListDrag {

using Index = std::int64_t;

// "application/x-kelvara-play" for "play"; text/uri-list for "path".
QString mimeType(const QString& rawType);
std::unique_ptr<QMimeData> rowData(const QString& rawType, Index record);
bool carries(const QMimeData& data, const QString& rawType);
// The first of `accepted` that the data carries, or the empty text.
QString acceptedType(const QMimeData& data, const QStringList& accepted);
// The record number carried under `rawType` when it is a whole number in 1..recordCount.
std::optional<Index> record(const QMimeData& data, const QString& rawType, Index recordCount);
// The local files of a file-manager drop (other URLs are left out).
QList<QString> localFiles(const QMimeData& data);

}  // namespace ZuListDrag
