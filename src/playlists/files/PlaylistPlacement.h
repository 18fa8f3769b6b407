#pragma once
// The end of a playlist load on the on-air playlist: the rows set aside at its start go back
// (flagged priority rows at the current row, the upcoming rows after the loaded ones when it
// was inserted at the top), the row to select, the cue offset held to the rows there are,
// and the report of the entries that were skipped.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ZuListModel;

struct PlaylistSetAside {
    std::vector<std::int64_t> priority, upcoming;
    std::vector<QString> priorityMeta, upcomingMeta;
};

// The flag value of the "priority" meta key that keeps a row through a load.
QString priorityFlag();

// Takes the flagged rows after the cue point into `aside.priority` (they stay in the list).
void collectPriorityRows(const ZuListModel& list, PlaylistSetAside& aside);
// Takes the unflagged rows after the cue point into `aside.upcoming`.
void collectUpcomingRows(const ZuListModel& list, PlaylistSetAside& aside);
// Cuts the list at its cue point.
void cutAtCuePoint(ZuListModel& list);

struct PlaylistPlacementResult {
    int selectedPosition = 0;  // the row selected after an insert at the top (0: none)
    bool cueNext = false;      // rows wait after the cue point
};

// Puts the set-aside rows back and tidies the list. `entries` and `skipped` count the
// playlist's entries and those that matched nothing; `cueOffset` is the playlist's own.
PlaylistPlacementResult placeOnPlaylist(ZuListModel& list, const PlaylistSetAside& aside,
                                        bool insertAtTop, int entries, int skipped,
                                        std::optional<int> cueOffset);

// The text that tells the operator which entries of the playlist `name` were skipped; empty
// when none were, or for the program's own hidden playlists (names starting with ".").
QString skippedEntriesReport(const QString& name, const QStringList& badlines,
                             const QStringList& badCloud);
