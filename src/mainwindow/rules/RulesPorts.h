#pragma once
// What the rules check reaches outside itself: the playlist it examines and changes, the
// library's facts about tracks with the category rotation, and the main window around it.
// The window implements them over the playlist pane's list and the library (FormRules);
// tests over rows in memory.
//
// Playlist positions count from the cue point: 0 the row on air, 1 the cued row, up to
// cueCount().
#include <QString>
#include <cstdint>

namespace rules {

using Index = std::int64_t;

class RulesPlaylist {
  public:
    virtual ~RulesPlaylist() = default;
    virtual int cueCount() const = 0;
    // The record at a position: above 0 a library track, -1 a break, -3 a marker, 0 past
    // the end.
    virtual Index CuedRecord(int position) const = 0;
    virtual QString rowMeta(int position, const QString& key) const = 0;
    // Seconds until the row at the position starts.
    virtual double calcSelTime(int position) = 0;

    // The warnings table, rows 0 to 5 by position: emptied at the start of a pass.
    virtual void clearRuleWarnings() = 0;
    virtual void setRuleWarning(int position, const QString& text, Index record) = 0;

    // Makes the row at the position the only selected one and scrolls to the top.
    virtual void select(int position) = 0;
    // The selected row's position and record.
    virtual int selectedPosition() = 0;
    virtual Index selectedRecord() const = 0;
    // Removes the selected row and redraws at once.
    virtual void removeSelected() = 0;
    // Swaps the selected row with the row below it; the selection follows the track.
    virtual void moveSelectedDown() = 0;
    // Puts another track into the row, keeping its meta; the row is selected and flashed.
    virtual void replaceTrack(int position, Index record) = 0;
    virtual void draw() = 0;
};

class RulesLibrary {
  public:
    virtual ~RulesLibrary() = default;
    virtual QString artistFull(Index record) const = 0;
    virtual QString relatedArtist(Index record) const = 0;
    virtual QString title(Index record) const = 0;
    virtual QString album(Index record) const = 0;
    virtual QString vocalist(Index record) const = 0;
    // Category names separated by "/".
    virtual QString categories(Index record) const = 0;
    // "Title / Artist", or the title alone.
    virtual QString displayTitleAndArtist(Index record) const = 0;

    // Whether the track's own restriction lets it play at this moment; may throw.
    virtual bool restrictDateAllowedToday(Index record) const = 0;
    virtual bool restrictDaypartAllowedNow(Index record) const = 0;
    // The restriction's first and last day (short dates) or start and end (short times).
    struct Span {
        QString from, to;
    };
    virtual Span restrictDateSpan(Index record) const = 0;
    virtual Span restrictDaypartSpan(Index record) const = 0;

    // The category rotation: whether a category of that name exists, its next track (which
    // advances the rotation; -1 when none), and an old track put back into it soon.
    virtual bool categoryExists(const QString& name) = 0;
    virtual Index nextInRotation(const QString& name) = 0;
    virtual void reconcileTrack(Index record, const QString& name) = 0;
};

class RulesWindow {
  public:
    virtual ~RulesWindow() = default;
    // The deck of the next track is already playing.
    virtual bool nextDeckPlaying() const = 0;
    // The playlist a ":load" directive queued for when this one runs out; empty when none.
    virtual QString loadnext() const = 0;
    // Asks the open playlists pane to add the queued playlist's rows.
    virtual void loadNextPlaylist(bool fromPassEnd) = 0;
    virtual void loopPlaylistNowIfSet() = 0;
    // Appends a text to the report window and shows it.
    virtual void displayline(const QString& text) = 0;
    // The same with the date and time in front.
    virtual void logLineWithTimeStamp(const QString& text) = 0;
};

}  // namespace rules
