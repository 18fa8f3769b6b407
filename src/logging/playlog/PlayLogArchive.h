#pragma once
// The archive pass over the Logs folder: empty day files are deleted, day files older than
// 180 days move into "Archived Logs" (or are appended to the archived file of the same name
// and removed). A day file is a file whose name begins with "Log " (any letter case). Its age
// comes from the date in its name, since Linux file systems often keep no creation time;
// a day file without a date in its name falls back to the creation or modification time.
#include <QDateTime>
#include <QString>
#include <functional>

namespace playlog {

struct ArchiveResult {
    int entries = 0;  // entries of the Logs folder
    int deleted = 0;
    int moved = 0;
    int merged = 0;
};

// `listed` is told how many entries the Logs folder holds (the archive folder counted) before
// any is classified; `every50` runs before the entries 0, 50, 100, ... are classified (a
// main-loop tick, so that playback goes on during a long pass).
ArchiveResult archiveLogs(const QString& logsFolder, const QDateTime& now,
                          const std::function<void()>& every50 = {},
                          const std::function<void(qsizetype)>& listed = {});

// The age a day file counts with: the date in its name, else its birth or modification time.
QDateTime dayFileDate(const QString& path);

inline constexpr qint64 kArchiveAgeSeconds = 15'552'000;  // 180 days
inline constexpr int kArchiveNoticeEntries = 210;         // more shows "Archiving Logs..."

}  // namespace playlog
