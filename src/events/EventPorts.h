#pragma once
// What the event engine reaches in the running program: the on-air playlist and the
// transport (EventPlayout), the library (EventLibrary), the decks that an interrupted
// track is resumed on (ResumeDecks), and the master volume, microphone, switches, imports
// and library lengths of the switching and fitting actions (EventControls). The main window
// implements them (Form1EventPorts); tests give their own.
#include <QString>
#include <cstdint>
#include <functional>

#include "library/events/EventDueTest.h"
#include "playlists/files/PlaylistLoadTypes.h"

class ZuListModel;

namespace events {

// The due test's sources (transitions, the playlist's cued records, their categories, the
// trigger ports) are the playout's too.
class EventPlayout : public DueSources {
  public:
    virtual ~EventPlayout() = default;
    // The on-air playlist; null when there is none.
    virtual ZuListModel* playlist() = 0;
    // Playback or the window is in a state where events must wait: the AV helper not yet
    // answering, a mouse button held, the rules check running, the cueing at work, a
    // transition under way (a live stream waiting on the idle deck is none), the program
    // starting.
    virtual bool passMustWait() = 0;
    // The record loaded in the deck on air (0: none).
    virtual std::int64_t currentDeckRecord() = 0;
    virtual void cueNext() = 0;
    virtual bool rulesEnabled() = 0;
    virtual void rulesRunCheck() = 0;
    virtual void segue() = 0;
    // The playlist is stopped, or its deck on air is silent.
    virtual bool playbackStopped() = 0;
    // Starts the playlist and puts automatic mode on.
    virtual void startPlaylist() = 0;
    // The Events switch.
    virtual bool eventsEnabled() = 0;
    virtual void setEventsEnabled(bool on) = 0;

    // Playlist loads, through the program's one load runner.
    virtual bool loadPlaylist(const QString& name, const PlaylistLoadOptions& options) = 0;
    virtual bool playlistLoadBusy() = 0;
    virtual QString loadnext() = 0;
    virtual void setLoadnext(const QString& name) = 0;
    virtual QString playlistName() = 0;
    virtual void setPlaylistName(const QString& name) = 0;
    // Empties, loads and starts the ambient video playlist (shuffled when asked).
    virtual void startAmbient(const QString& name, bool randomized) = 0;

    // A line in the report window and the same in the play log.
    virtual void reportAndLog(const QString& text) = 0;
    // A time-stamped line in the report window only.
    virtual void reportLine(const QString& text) = 0;
    // Scrolls the on-air playlist's list to its top.
    virtual void scrollPlaylistToTop() = 0;
    // The window's own break insertion: at position 1 when atCue, else at the list's current
    // row (after the last row when there is none); a kind makes it a serial-trigger break.
    // At position 1 it may ask the operator first; false when nothing was inserted.
    virtual bool insertBreak(bool atCue, const QString& kind) = 0;
    // Whether that insertion at position 1 would ask: the idle deck's track can be heard.
    virtual bool insertAtCueAsks() = 0;
    // Runs `insert` (true once its row went in) when nothing else is under way on the main
    // thread, outside the pass, after the inserts already waiting for the operator; never
    // when the program ends first.
    virtual void insertWhenFree(std::function<bool()> insert) = 0;
};

class EventLibrary {
  public:
    virtual ~EventLibrary() = default;
    // The first record whose title, a blank and full artist equal the text (letter case
    // ignored), in the library's order; 0 when none.
    virtual std::int64_t findTrack(const QString& identity) = 0;
    // The record of the file at this path (an Insert Track row's stable key); 0 when none.
    virtual std::int64_t findTrackByPath(const QString&) { return 0; }
    // The category's next playable track by rotation and restrictions; below 1 when none.
    virtual std::int64_t nextOfCategory(const QString& name) = 0;
};

class ResumeDecks {
  public:
    virtual ~ResumeDecks() = default;
    // Seconds from the on-air position to the playing deck's segue point.
    virtual double secondsLeft() = 0;
    // The on-air player's position, in seconds.
    virtual double playPosition() = 0;
    virtual std::int64_t idleDeckRecord() = 0;
    // A library track's stored cue-in time, as its display text ("12:34.30"): every cue of
    // the track starts it there.
    virtual QString cueinTime(std::int64_t record) = 0;
    virtual void setCueinTime(std::int64_t record, const QString& text) = 0;
    // The cue mark of the deck on air, which is also where its elapsed time counts from.
    virtual double currentCueMark() = 0;
    virtual void setCurrentCueMark(double seconds) = 0;
    // A fade is running on the deck on air.
    virtual bool fadeRunning() = 0;
    virtual double globalFadeIn() = 0;
    virtual void setGlobalFadeIn(double ticks) = 0;
    virtual QString playCount(std::int64_t record) = 0;
    virtual void setPlayCount(std::int64_t record, const QString& count) = 0;
};

// The controls the operator would use for the same work, so that their handlers do it.
class EventControls {
  public:
    virtual ~EventControls() = default;
    // The master volume knob (0-300); setting it applies the level to the players.
    virtual double masterVolume() = 0;
    virtual void setMasterVolume(int knob) = 0;
    // The Play button and its state, the cueing of the next row without a forced re-cue,
    // and the microphone play-through button.
    virtual bool playlistStarted() = 0;
    virtual void cueNextUnforced() = 0;
    virtual void playstartClick() = 0;
    virtual bool micOn() = 0;
    virtual void micClick() = 0;
    // The server logging and rules check boxes of the preferences window.
    virtual void setServerLogging(bool on) = 0;
    virtual void setRulesEnabled(bool on) = 0;
    // Imports into a category ("" none), with no closing dialog: a folder and its subfolders,
    // the new files of the media folder, or the music library's new tracks. They run on the
    // import's own worker.
    virtual void importFolder(const QString& folder, const QString& category) = 0;
    virtual void importMediaFolder(const QString& category) = 0;
    virtual void importMediaLibrary(const QString& category) = 0;
    // A line in the play log only.
    virtual void playLogLine(const QString& text) = 0;
    // The library pane refilled after the library's orders were rebuilt.
    virtual void refreshLibraryPane() = 0;
    // The Import window and the shared import progress window put away: an import of the
    // events' own is under way, into a category of its own.
    virtual void hideImportWindows() = 0;
    // A line in the diagnostic log.
    virtual void debugLine(const QString& text) = 0;
};

}  // namespace events
