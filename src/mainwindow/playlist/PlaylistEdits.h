#pragma once
// The playlist commands that change its rows in place: break rows, copies of the selected
// rows, removal of the selected rows and of duplicate rows, clearing the played marks, five
// random tracks from the left list, and the shuffle of the upcoming rows. They work on the
// row model alone; what they ask of the window (the replace warning, questions, the flash,
// main-loop ticks, the random draw) comes through EditPorts.
//
// The row on air (row cueOffset) and the rows played before it are history: no command here
// removes, moves or replaces them, so none of them changes what plays.
#include <QString>
#include <cstdint>
#include <vector>

class ZuListModel;

class EditPorts {
  public:
    using Index = std::int64_t;
    virtual ~EditPorts() = default;

    // The replace warning for the idle deck's track; true when the operator keeps it.
    virtual bool keepCuedTrack() = 0;
    // The same warning before a row goes in at the next position: withdrawn once the track is
    // no longer heard on the idle deck, and then not kept.
    virtual bool keepCuedTrackBeforeInsert() { return keepCuedTrack(); }
    // A question with its own OK caption; true for OK.
    virtual bool confirm(const QString& message, const QString& okCaption) = 0;
    // The shared alert with a message only.
    virtual void alert(const QString& message) = 0;
    // The selection flash: of the playlist (mode 1) or of both lists (mode 2). An action
    // ("removefromPlaylist") is carried out once the flash ends, on the rows selected when it
    // began; a flash already running has this one wait behind it.
    virtual void flash(int mode, const QString& action = QString()) = 0;
    // One pass of the main loop, so that playback goes on during a long command.
    virtual void tick() = 0;
    // The wait sheet (no Cancel button) and its progress text.
    virtual void showWait() = 0;
    virtual void waitProgress(const QString& text) = 0;
    virtual void hideWait() = 0;
    // A whole number from lo to hi, both included, all equally likely.
    virtual std::int64_t inRange(std::int64_t lo, std::int64_t hi) = 0;
};

namespace playlistedits {

using Index = std::int64_t;

// A break row (record -1) at the next position (atCue), at the selected position, or after
// the last row when none is selected; a trigger text goes into its "serialtrigger" meta line.
// The new row is the only one selected. False when the operator kept the cued track. A break
// asked for at the next position goes there as the rows stand once the replace warning is
// answered: a segue meanwhile has moved the rows on.
bool insertBreak(ZuListModel& playlist, bool atCue, const QString& trigger, EditPorts& ports);

// Copies of the selected upcoming rows (record and meta text) as one block right below the
// last of them; the copies become the selection. Nothing selected: nothing changes.
void duplicateSelectedRows(ZuListModel& playlist, EditPorts& ports);

// Removes the selected upcoming rows, after the replace warning when the cued row is among
// them: the flash shows them and then takes them away (behind the wait sheet when more than
// 200 go), so the call returns before they go. A selection flag left on the row on air or a
// played row (a row selected before it was played) never takes that row away. `removing`
// keeps a second removal out while the warning waits. False when nothing is to be removed.
bool removeSelectedRows(ZuListModel& playlist, EditPorts& ports, bool& removing);

// The end of that flash: the rows selected when it began (`selectedAtFlash`, the selection
// flags by row) go, the row on air and played rows never; more than `kWaitRows` go behind the
// wait sheet. The current row is kept in range.
constexpr int kWaitRows = 200;
void removeFlashedRows(ZuListModel& playlist, const std::vector<char>& selectedAtFlash,
                       EditPorts& ports);

// Keeps the first row of every library record and drops its later rows, compacting the list
// in place; break, marker and other special rows always stay. The row on air always stays,
// even when it repeats a played row, and keeps its place at the cue offset. The main loop
// runs before the first row and every 100 rows. The question is asked unless `noDialogs`;
// false when the operator declined.
bool removeDuplicateRows(ZuListModel& playlist, bool noDialogs, EditPorts& ports);

// Every played mark (2) of the library back to 0, then the mark 1 on the upcoming tracks.
void clearPlayedMarks(ZuListModel& playlist);

// A track's categories text ("A/B") with the category `name` appended, unless the track
// already carries it.
QString withCategory(const QString& categories, const QString& name);

// Add 5 Random: five rows of the left list appended to the playlist, each drawn again while
// its title stands in the playlist's tail (the last rows, about half as many as the left list
// has). Only library tracks are drawn, and the draws are bounded: when every title of the
// left list stands in the tail, the remaining tracks are taken as drawn. A category name
// gives each new row its "category" meta line. False (with the alert) for a left list of
// fewer than 6 rows.
bool addRandomTracks(ZuListModel& left, ZuListModel& playlist, const QString& category,
                     EditPorts& ports);

// The first row of the tail window that Add 5 Random compares titles against.
int randomTailStart(int playlistRows, int leftRows);

// The shuffle: with fewer than two upcoming rows selected every upcoming row takes part,
// otherwise only the selected rows change places among themselves. The replace warning runs
// when the cued row can move, the question unless `noDialogs`. An unbiased shuffle (each
// order equally likely). False when the operator declined or nothing could move.
bool shuffleRows(ZuListModel& playlist, bool noDialogs, EditPorts& ports);

}  // namespace playlistedits
