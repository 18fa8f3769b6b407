#pragma once
// What the cueing of the idle deck works on: the deck being cued, the players of the player
// host, the library's facts about a record, and the window around them. The window adapts
// its decks, player host and library to these; the tests use simulated ones.
#include <QString>
#include <cstdint>

namespace onair {

// A deck as the cueing sees it.
class CueDeck {
  public:
    virtual ~CueDeck() = default;
    virtual std::int64_t dbRecord() = 0;
    virtual void setDbRecord(std::int64_t record) = 0;
    virtual std::int64_t channel() = 0;
    // The length from the open: the duration in seconds or a failure code (-43, -403, -1).
    virtual double length() = 0;
    virtual void setLength(double seconds) = 0;
    virtual double lengthSegueTime() = 0;
    virtual void setLengthSegueTimeOverride(double seconds) = 0;
    virtual void setCueMark(double seconds) = 0;
    virtual bool pitchLock() = 0;
    virtual void updateTrackDisplay() = 0;
    // The loop left (button and lamps back to "Loop"), the loop over the whole track.
    virtual void clearLoop() = 0;
    // cuebutt_click: the player paused at the cue point.
    virtual void cueToMark() = 0;
    // Cue button lit, play button off, not playing, and the controller's lamps to match
    // (play/pause blink and play/pause off, cue on).
    virtual void showCued() = 0;
    // No track: length and cue point 0, player position, clock and waves redrawn.
    virtual void showEmpty() = 0;
    // The pitch knobs take the rate of the deck's output.
    virtual void applyPitch() = 0;
    // The clock, position and loop waves redrawn for the new track.
    virtual void redrawForCue() = 0;
    // A stream cued is started at level 0 to fill its buffer; the playlist does not start.
    virtual void play() = 0;
};

// The player host's side.
class CuePlayers {
  public:
    virtual ~CuePlayers() = default;
    virtual double openFile(std::int64_t record, std::int64_t index, bool pitchLock) = 0;
    virtual void clearPlayer(std::int64_t index) = 0;
    virtual void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) = 0;
    // What the index's player holds, and its length (0 when nothing).
    virtual std::int64_t playerRecord(std::int64_t index) = 0;
    virtual double playerDuration(std::int64_t index) = 0;
    // The player still opens its file.
    virtual bool playerLoading(std::int64_t index) = 0;
    // The file the index's player opened was written over or cut in place since: what the
    // player holds of it is no longer what it holds, and only a new open reads it.
    virtual bool fileChangedSinceOpen(std::int64_t index) = 0;
    // The index's stream was started and its open failed there (refused, no such host, an
    // HTTP error, no sound in the answer): it will never be heard.
    virtual bool streamOpenFailed(std::int64_t index) = 0;
    virtual void setOutput(std::int64_t index, const QString& role) = 0;
    // The index's player is the scripted player (an outside player's track).
    virtual bool scriptedPlayer(std::int64_t index) = 0;
    // The index's player plays its track in the media application, which holds one track at
    // a time (the scripted player's subscription tracks).
    virtual bool playsInMediaApplication(std::int64_t index) = 0;
    // That track faded out over `ticks` while the program runs on, then stopped and closed:
    // the application is free for the next one.
    virtual void endMediaApplicationTrack(std::int64_t index) = 0;
};

// The library's facts about a record that the cue needs.
struct CueTrack {
    QString path;
    int volumeLevel = 255;
    double pitchOffset = 0;  // percent
    double cueinTimeSeconds = 0;
    int fadeOverride = 0;
    double lengthSeconds = 0;
};

class CueLibrary {
  public:
    virtual ~CueLibrary() = default;
    virtual QString filepath(std::int64_t record) = 0;
    virtual CueTrack track(std::int64_t record) = 0;
    // The file's own normalisation level when the sound-check setting is on and it can be
    // read; false otherwise.
    virtual bool soundCheckLevel(std::int64_t record, int& level) = 0;
    virtual bool isStreamingURL(const QString& path) = 0;
};

// A deferred command, run once the idle deck is cleanly cued.
struct CueAction {
    enum Kind { None, NextSong, Segue, PlayStart, PlayDeck, MixPreview };
    Kind kind = None;
    bool mixerAdvance = false;  // NextSong
    int index = 0;              // MixPreview
    bool on = false;            // MixPreview
};

// The window's side of the cueing.
class CueWindow {
  public:
    virtual ~CueWindow() = default;
    virtual bool quitting() = 0;
    virtual void stopCueTimer() = 0;
    virtual int cueTimerPeriod() = 0;
    virtual void setCueTimerPeriod(int ms) = 0;
    virtual void runAction(const CueAction& action) = 0;
    // A transition waits for the idle deck's stream to buffer.
    virtual bool bufferingStream() = 0;
    // That wait ends, its window hidden and the transition no longer marked as running, with
    // nothing started: the stream it waited for failed.
    virtual void endBufferingForFailedStream() = 0;
    // The marker row is passed over: the cue position moves past it, the playlist selects
    // the row now next and is drawn again.
    virtual void skipMarker() = 0;
    // A failed open: the play log line, and the report window's message (added once).
    virtual void logLine(const QString& line) = 0;
    virtual void reportOnce(const QString& message) = 0;
    virtual QString playbackErrorMessage(double code, std::int64_t record, bool stream) = 0;
    // Rows that did not open, one after the other: while the mouse button is held down the
    // operator may stop trying and clear the playlist; true when it was cleared.
    virtual bool mouseButtonDown() = 0;
    virtual bool clearPlaylistForMissingFiles() = 0;
    // The playlist ran out while passing over missing rows.
    virtual void loadPlaylist(const QString& name) = 0;
    virtual void loopPlaylistNowIfSet() = 0;
    // The mixer applies both deck levels; after a cue it also routes the preview or, in
    // discrete mode, centres the crossfader.
    virtual void mixerLevels() = 0;
    virtual void mixerAfterCue(bool discrete, bool cueactive) = 0;
    // The mixer's level strip of the deck follows the deck and its player.
    virtual void linkLevelStrip(CueDeck& deck) = 0;
    // The mixer's fade-and-cut button shows its fade-in icon: the cued deck fades in next.
    virtual void showFadeIn() = 0;
    virtual void showNote(std::int64_t record) = 0;
    virtual void rearmRulesCheck() = 0;
    // Downloadable rows (http, feed, ftp ...): the download of the row starts, or goes on;
    // true while the row waits for it.
    virtual bool downloadRow(std::int64_t record, const QString& path) = 0;
    // Settings of the preferences: a length limit for the segue point, a global cue-in.
    virtual bool restrictSongLength(double& seconds) = 0;
    virtual bool globalCuein(double& seconds) = 0;
};

}  // namespace onair

namespace onair {

// The decks' roles as the cueing reads them at each step.
class CueRoles {
  public:
    virtual ~CueRoles() = default;
    // The idle deck (the right deck when none is set).
    virtual CueDeck& nextDeck() = 0;
    virtual bool nextIsLeft() = 0;
    virtual std::int64_t currentChannel() = 0;
    virtual std::int64_t leftChannel() = 0;
};

}  // namespace onair
