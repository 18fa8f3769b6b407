#pragma once
// Everything the track transition works on: the window's shared playback state (references
// into the window), the two decks and their roles, the play queue, the library, the player
// outputs, and the window, mixer and neighbouring steps it calls. The window builds one for
// each transition; the tests build one over a simulated player.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

#include "decks/PlaybackState.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "mainwindow/transitions/TrackTransitionDeck.h"

class zuDbData;

// The window's shared state that the transition reads and writes. Arrays are indexed by
// player index 1 to 4.
struct OnAirState {
    bool& discreteoutput;
    bool& nextSongInProgress;
    bool& breakLeft;
    bool& playlistStarted;
    bool& cueactive;
    bool& AutoSegIsOn;
    bool& mainloopSegueInProgress;
    bool& AutoGainMode;
    bool& autoGainOn;
    bool& midiCrossFaderOutOfSync;
    std::int64_t& currentPlayingRecord;
    double& movieticks;
    double& cueinticks;
    double& introticks;
    double& mixlevel;
    double& globalfadein;
    std::int64_t& endcueflash;
    int& segueCount;
    int& vocalistCountMale;
    int& vocalistCountFemale;
    std::array<double, 2>& autoGainLev;
    std::array<int, 5>& fadenow;
    std::array<int, 5>& fademark;
    std::array<int, 5>& fadeinmark;
    std::array<int, 5>& fadeInDuration;
    std::int64_t& pauseRamp;
    std::array<int, 5>& outvol;
    std::array<int, 5>& outvolset;
    std::array<double, 5>& outpitch;
    QHash<std::int64_t, QString>& requestNotes;
    QString& loadnext;

    // The transition's view of the window's playback state, the requests' notes beside it.
    static OnAirState over(PlaybackState& playback, QHash<std::int64_t, QString>& requestNotes) {
        return OnAirState{playback.discreteoutput,
                          playback.nextSongInProgress,
                          playback.breakLeft,
                          playback.playlistStarted,
                          playback.cueactive,
                          playback.AutoSegIsOn,
                          playback.mainloopSegueInProgress,
                          playback.AutoGainMode,
                          playback.autoGainOn,
                          playback.midiCrossFaderOutOfSync,
                          playback.currentPlayingRecord,
                          playback.movieticks,
                          playback.cueinticks,
                          playback.introticks,
                          playback.mixlevel,
                          playback.globalfadein,
                          playback.endcueflash,
                          playback.segueCount,
                          playback.vocalistCountMale,
                          playback.vocalistCountFemale,
                          playback.autoGainLev,
                          playback.fadenow,
                          playback.fademark,
                          playback.fadeinmark,
                          playback.fadeInDuration,
                          playback.pauseRamp,
                          playback.outvol,
                          playback.outvolset,
                          playback.outpitch,
                          requestNotes,
                          playback.loadnext};
    }
};

// The two decks and their roles. During the transition, until the hand-over, `next` is the
// deck being started and `current` the deck that was on air.
struct DeckRoles {
    TransitionDeck* left = nullptr;
    TransitionDeck* right = nullptr;
    TransitionDeck* current = nullptr;
    TransitionDeck* next = nullptr;
};

// The player host's side: levels, players and their positions.
class TransitionOutputs {
  public:
    virtual ~TransitionOutputs() = default;
    virtual void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) = 0;
    virtual void clearPlayer(std::int64_t index) = 0;
    // The player's present level (0-255) and position in seconds.
    virtual int playerVolume(std::int64_t index) = 0;
    virtual double playerPosition(std::int64_t index) = 0;
    virtual bool liveStream(std::int64_t index) = 0;
    // The sound server takes sound now: asked, and waited for a moment at most. A live
    // stream's position runs on through a stall of the server, which is known only a while
    // after it began.
    virtual bool soundServerAnswers() = 0;
};

// What the transition asks of the window.
class TransitionWindow {
  public:
    virtual ~TransitionWindow() = default;
    // The idle deck does not hold the next row, fully cued.
    virtual bool cueNextIsDirty() = 0;
    virtual void queueCueAction(const QString& action) = 0;
    // The Segue command runs again once the idle deck holds the next row, unless another
    // transition comes first.
    virtual void queueSegue() = 0;
    virtual void mainloop() = 0;
    virtual void playstart_click() = 0;
    virtual void setMainLoopTimerOn(bool on) = 0;
    virtual void startBufferStreamTimer() = 0;
    virtual void displayCurrent() = 0;
    virtual void setPlayEnabled(bool on) = 0;
    // The compact deck shows a playing track up to its segue point; the Pause menu item
    // reads "Pause".
    virtual void showCompactDeckPlaying(double segueSeconds) = 0;
    // The record leaves the requests list (every occurrence); the requests view, when shown,
    // is filled again from the list.
    virtual void dropRequests(std::int64_t record) = 0;
    virtual void refillRequestsView() = 0;
    // Redraws the play queue and the left pane's list.
    virtual void redrawLists() = 0;
    // Loads the named playlist as the next one; true while it loads.
    virtual bool loadNextPlaylist(const QString& name) = 0;
    virtual void loopPlaylistNowIfSet() = 0;
    // The wait sheet of a buffering stream: its Cancel (or the wait's end) lets the transition
    // go on; hidden, the sheet's Cancel is spent.
    virtual bool waitCancelled() = 0;
    virtual void showBuffering() = 0;
    virtual void hideWait() = 0;
};

// The mixer panel's part in the transition.
class TransitionMixer {
  public:
    virtual ~TransitionMixer() = default;
    virtual void endCuePreview() = 0;
    virtual void autoslamfade() = 0;
    // The Advance button off, its blink stopped, and flipped to the given side.
    virtual void resetAdvance(bool flip) = 0;
    // The crossfader applied (pan_click).
    virtual void applyCrossfader() = 0;
    // The waveform views follow the decks' players; the left EQ knobs the left player.
    virtual void followDecks() = 0;
    virtual void refreshLevelKnobs() = 0;
};

// Steps of neighbouring parts that the transition calls at their places: break rows, the top
// of the hour, chapters, segue-point overrides, video, lamps, logging and the
// voice-track recorder. The main window implements every one; TransitionNeighboursDefaults
// does nothing, for a transition run without a window.
class TransitionNeighbours {
  public:
    virtual ~TransitionNeighbours() = default;
    // Leaving a break row with a trigger code: fail-safe off, reply sent, microphone off.
    virtual void leaveBreak() = 0;
    // The break row at the cue position has come on air: its trigger is armed.
    virtual void armBreak(PlaylistQueue&) = 0;
    // A line of the play log.
    virtual void logLine(const QString& line) = 0;
    // The top-of-hour checks of the next rows; may move the cue position.
    virtual void topOfHour(PlaylistQueue&) = 0;
    // A row that is neither track, break nor marker (a category or load row): true once it
    // holds a track in its place; false passes over it.
    virtual bool resolveRow(PlaylistQueue&, int row) = 0;
    // A line in the report window, with the time in front.
    virtual void reportLine(const QString& line) = 0;
    virtual void recorderStartedNextTrack() = 0;
    virtual void chapterCycle(TransitionDeck&) = 0;
    virtual void segueOverrides(TransitionDeck&) = 0;
    // The video window follows the started deck (right after its start).
    virtual void videoAtStart(TransitionDeck&) = 0;
    // The default-segue display follows the started deck (once it is the current record,
    // before the segue overrides).
    virtual void segueDisplayAtStart(TransitionDeck&) = 0;
    // The compact deck's clock and the album art follow the started deck (after the start
    // bookkeeping).
    virtual void displayAtStart(TransitionDeck&) = 0;
    // The controller lamps: the left deck's loop lamps after the started deck moved into it
    // (its loop caption), the right deck's after its loop reset, and the playing lamps.
    virtual void leftLoopLamps(const QString& caption) = 0;
    virtual void rightLoopLamps() = 0;
    virtual void playingLamps() = 0;
    // The play of the record on `onAir` (the deck it started on), logged at the moment it was
    // heard; `soundEnd`, above 0, is where the sound of its file, cut short, ends.
    virtual void logSong(std::int64_t record, const QDateTime& heardAt, double soundEnd,
                         TransitionDeck& onAir) = 0;
    // The play of a live stream put on air on player `index` before it had played: logged once
    // it is heard there, at the moment its sound began; never when it leaves the air unheard.
    virtual void logSongOnceHeard(std::int64_t record, std::int64_t index) = 0;
    // When the track of the deck about to go on air was first heard, if it sounds there
    // already (it covers a stalled stream); invalid otherwise. Asked once per transition.
    virtual QDateTime heardBeforeStart(TransitionDeck& next) = 0;
    // The record's play count changed: the library's play-count order is sorted again.
    virtual void playCountChanged(std::int64_t record) = 0;
};

// No neighbours: nothing is logged, lit, shown or resolved. The base of a run that watches
// only some of the steps.
class TransitionNeighboursDefaults : public TransitionNeighbours {
  public:
    void leaveBreak() override {}
    void armBreak(PlaylistQueue&) override {}
    void logLine(const QString&) override {}
    void topOfHour(PlaylistQueue&) override {}
    bool resolveRow(PlaylistQueue&, int) override { return false; }
    void reportLine(const QString&) override {}
    void recorderStartedNextTrack() override {}
    void chapterCycle(TransitionDeck&) override {}
    void segueOverrides(TransitionDeck&) override {}
    void videoAtStart(TransitionDeck&) override {}
    void segueDisplayAtStart(TransitionDeck&) override {}
    void displayAtStart(TransitionDeck&) override {}
    void leftLoopLamps(const QString&) override {}
    void rightLoopLamps() override {}
    void playingLamps() override {}
    void logSong(std::int64_t, const QDateTime&, double, TransitionDeck&) override {}
    void logSongOnceHeard(std::int64_t, std::int64_t) override {}
    QDateTime heardBeforeStart(TransitionDeck&) override { return {}; }
    void playCountChanged(std::int64_t) override {}
};

struct TransitionContext {
    OnAirState& state;
    DeckRoles& decks;
    PlaylistQueue& queue;
    zuDbData& db;
    TransitionOutputs& outputs;
    TransitionWindow& window;
    TransitionMixer& mixer;
    TransitionNeighbours& neighbours;
};
