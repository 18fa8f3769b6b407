#pragma once
// The library side of the missing-files window: the captions and messages, the search hint
// put on the clipboard, relinking a track to a file chosen for it and the search of that
// file's folder for the other missing tracks, and the warning when every missing track lies
// on one volume that is not there. Main thread (it writes records).
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <vector>

class zuDb;

namespace missingfiles {

using Index = std::int64_t;

// "There are N missing files in the library:", singular for one.
QString infoText(int count);
// "N missing files were removed from the Library.", singular for one.
QString removedText(int count);
// "N additional missing files have been found."
QString foundText(int count);

// The title when it holds the file name's stem (no track number, cut at the first "."),
// letter case ignored; otherwise the stem, a space and the title.
QString searchHint(const QString& fileName, const QString& title);

// True when the file is one the library can play: a readable regular file that opens as
// sound or video.
bool isPlayableFile(const QFileInfo& file);

// The record's stored location becomes the file's colon path and its file ID the file's;
// the library is marked changed. Nothing else of the record changes.
void relink(zuDb& db, Index record, const QFileInfo& file);

// For each record (from the last to the first): the file of exactly the record's stored
// file name in `folder` (not its subfolders; letter case counts) becomes its file. Returns
// the records relinked, in the order found; those not found stay in `records`.
std::vector<Index> relinkFromFolder(zuDb& db, const QFileInfo& folder, std::vector<Index>& records);

}  // namespace missingfiles
