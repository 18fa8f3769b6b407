#pragma once
// Writes a playlist: the program's own text file (the 25-column header, a track line per
// track row, ":break" per break row, LF after every line) and the CSV schedule export (12
// fields, CR LF, running start times). The rows are a copy taken before writing, so the
// playlist may change while the file is written. A file is replaced whole (a temporary file
// renamed over it, a link under its name replaced rather than followed): a failure part-way
// leaves the old file as it was. Saved files get the mode 0644.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class zuDbData;

struct CsvExportSettings {
    QString mediaFolder = QStringLiteral("E:\\AV Media\\");
    QString defaultLink;
    QString defaultVideoLink;
};

struct PlaylistSaveResult {
    enum class Failure { None, CannotCreateExisting, CannotCreate, WriteFailed };
    Failure failure = Failure::None;
    QString message;  // the system's text of the failure
    int errorCode = 0;
    bool ok() const { return failure == Failure::None; }
};

namespace PlaylistFileWriter {

using Index = std::int64_t;

// The own file's bytes for the rows' record numbers (tracks > 0, breaks -1; others skipped).
QByteArray ownFileBytes(const zuDbData& db, const std::vector<Index>& rows);
// The CSV export's bytes; field 1 counts from the first row given.
QByteArray csvBytes(const zuDbData& db, const std::vector<Index>& rows,
                    const CsvExportSettings& settings, const QString& playlistName,
                    const QDate& today);
// Writes the bytes in place of `path` at once, mode 0644.
PlaylistSaveResult saveWhole(const QString& path, const QByteArray& bytes);

// "hh:mm:ss:00" of a length in seconds (whole seconds; more hour digits past 99 hours).
QString csvTimecode(double seconds);
// The schedule date a playlist name carries ("010523" -> "01/05/2023", "1_5_2023" ->
// "1/5/2023"); empty when it carries none.
QString csvScheduleDate(const QString& playlistName);
// One CSV field: quoted when it holds a comma, a quote or a line break (quotes doubled), and
// prefixed with "'" when it starts with "=", "+", "-" or "@" so that no spreadsheet runs it.
QString csvField(const QString& text);

}  // namespace PlaylistFileWriter
