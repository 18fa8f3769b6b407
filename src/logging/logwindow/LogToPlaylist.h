#pragma once
// Open as Playlist: every row the log window lists becomes a row of the program's playlist,
// in list order (bottom up in the Recently Played view, which lists the newest first). Lines
// without a readable date are left out. Event rows and rows without title and artist that
// find no track are passed over; the other rows
// whose track is not found are listed in the report window afterwards. Replace empties and
// renames the playlist first; append adds after its last row. Main thread.
#include <QString>
#include <QStringList>
#include <vector>

#include "logging/logwindow/LogRow.h"

namespace logwindow {

class LogWindowHost;

struct LogToPlaylistResult {
    int added = 0;
    QStringList missing;  // entry texts (title, tab, artist, tab) in the order taken
};

LogToPlaylistResult logToPlaylist(const std::vector<LogRow>& rows, const QString& logName,
                                  bool replace, LogWindowHost& host);

// The report window's text for the missing entries ("The log file has 1 missing track that
// was skipped:", two CRs, then every entry with a CR).
QString missingTracksReport(const QStringList& missing);

}  // namespace logwindow
