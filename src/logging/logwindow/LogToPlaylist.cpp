/*
 * Feeds log rows one by one to the host, which looks up each track and appends it to the playlist,
 * while entries that resolve to no record are gathered for the report text. The wait window stands
 * for the length of that loop, and the host is told that the playlist is filled only once the
 * window is down. The report is built from the gathered entries alone.
 */
#include "logging/logwindow/LogToPlaylist.h"

#include "core/TR.h"
#include "core/UiServices.h"
#include "logging/logwindow/LogWindowHost.h"

namespace logwindow {

namespace {

constexpr int kProgressEvery = 100;

QString entryText(const LogRow& row) {
    return row.cell(ColTitle) + u'\t' + row.cell(ColArtist) + u'\t';
}

// Unfound rows that say nothing of a track are not worth a line of the report.
bool worthReporting(const QString& entry) {
    // A row with title and artist both empty gives exactly two TABs, as entryText ends each field
    // with one.
    return !entry.startsWith(u'>') && entry != QLatin1String("\t\t");
}

void addRow(const LogRow& row, LogWindowHost& host, LogToPlaylistResult& result) {
    const QString entry = entryText(row);
    const auto record = host.resolveLogEntry(entry, row.cell(ColPath), row.cell(ColUniqueID));
    if (record <= 0) {
        if (worthReporting(entry)) result.missing.append(entry);
        return;
    }
    ++result.added;
    const int cued = host.appendToPlaylist(record);
    // The count is the host's, not result.added: if the first row answers 251 and each adds one,
    // the first update comes at 300, with the 50th row.
    if (cued % kProgressEvery != 0) return;
    host.mainloop();  // playback goes on during a long list
    Seam<encodedecode::DialogService>::get().updateProgress(TR::TRAddingTrack() + u' ' +
                                                            QString::number(cued));
}

// Takes the wait window down however the run ends.
class WaitWindow {
  public:
    WaitWindow() { Seam<encodedecode::DialogService>::get().showme(false); }
    ~WaitWindow() {
        Seam<encodedecode::DialogService>::get().updateProgress(QString());
        Seam<encodedecode::DialogService>::get().hideme();
    }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;
};

}  // namespace

LogToPlaylistResult logToPlaylist(const std::vector<LogRow>& rows, const QString& logName,
                                  bool replace, LogWindowHost& host) {
    LogToPlaylistResult result;
    {
        WaitWindow wait;
        if (replace) host.replacePlaylist(logName);
        // The view is known by its localized name, so the caller must pass that same text; under
        // another name the rows are taken top down.
        const bool newestFirst = logName == TR::TRRecentlyPlayed();
        if (newestFirst) {
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) addRow(*row, host, result);
        } else {
            for (const LogRow& row : rows) addRow(row, host, result);
        }
    }
    host.playlistFilled();
    return result;
}

QString missingTracksReport(const QStringList& missing) {
    QString heading = TR::TRTheLogFile() + u' ';
    if (missing.size() == 1) {
        heading += TR::TRhas1missingTrackThatWasSkipped_col();
    } else {
        // An empty list comes here too and is reported as 0.
        heading += TR::TRhas_X_missingTracksThatWereSkipped_col();
        heading.replace(heading.indexOf(QLatin1String("%@")), 2, QString::number(missing.size()));
    }
    QString text = heading + QStringLiteral("\r\r");
    for (const QString& entry : missing) text += entry + u'\r';
    return text;
}

}  // namespace logwindow
