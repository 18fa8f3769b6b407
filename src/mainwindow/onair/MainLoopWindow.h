#pragma once
// The main window's side of the main loop and the cueing: the window's state, its decks,
// the player host and the library, adapted to the ports of the tick and the step machine.
// Made with the window; the window's mainloop, cueNextTasks, cueNextIsDirty and cueNext
// run through it.
//
// Every job of the tick is the window's own: the class derives from the tick's interface, not
// from its do-nothing defaults.
#include <QDateTime>
#include <QTimer>
#include <memory>

#include "mainwindow/onair/CueNext.h"
#include "mainwindow/onair/CueNextDeck.h"
#include "mainwindow/onair/CueRowDownload.h"
#include "mainwindow/onair/CueSheetWindow.h"
#include "mainwindow/onair/MainLoop.h"
#include "mainwindow/onair/MainLoopQueue.h"
#include "mainwindow/onair/OutputFades.h"

class AVEngine;
class Controler;
class form1;

namespace onair {

class StreamReconnect;
class StreamTitle;

class MainLoopWindow final : public MainLoopHost,
                             public SegueSources,
                             public FadeOutputs,
                             public CueRoles,
                             public CueWindow,
                             public CuePlayers,
                             public CueLibrary {
  public:
    explicit MainLoopWindow(form1& window);
    ~MainLoopWindow() override;

    MainLoop& loop() { return loop_; }
    CueNext& cue() { return cue_; }
    CueSheetWindow& cueSheets() { return cueSheets_; }

    // MainLoopHost
    bool quitting() override;
    void showDelayCheck() override;
    void settleRoles() override;
    void stepFades(std::int64_t now, int pan) override;
    SegueReading readDecks() override;
    SegueSources& segueSources() override { return *this; }
    void passOverSoundlessStart(const SegueReading& reading) override;
    bool cueNextIsDirty() override;
    void hurryCue() override;
    void segway_click() override;
    void tickIn(int ms) override;
    // The decks' clocks and the preview strip's clock.
    void everyTickJobs() override;
    // The compact deck's clock and the end-of-track warning, while the playlist runs.
    void perTickDisplay() override;
    void ambientAdvance() override;
    // The play log's day count (MainLoopWindowJobs.cpp, with the jobs below).
    void twentyFiveSecondJob() override;
    // The auto-trim indicator, a video's end with automatic mode off, the re-cue once the AV
    // helper answered, the play of a stream on air once it is heard.
    void oneSecondJobs() override;
    bool autoGainRuns() override;
    void autoGainProcess() override;
    // The stream reconnect watchdog; the ticks until its next check.
    std::int64_t streamWatchdog() override;
    void stuckStartWatchdog() override;
    StreamTitle& streamTitle();
    // The reconnect watchdog's count of checks without progress (0: the stream is healthy).
    const StreamReconnect& streamReconnect() const;
    // A live stream went on air on player `index` before it had played: its play is logged
    // once it is heard (StreamPlayWhenHeard), looked at with the one-second jobs.
    void logStreamOnceHeard(std::int64_t index, std::int64_t record);
    // When the idle deck began to cover a stalled stream on air with `record` on player
    // `index`, taken once: the transition that puts that deck on air logs its play from then.
    // Invalid when that deck covers nothing.
    QDateTime takeCoverHeardSince(std::int64_t index, std::int64_t record);
    // A stream on air whose open failed is passed over; the compact deck's position knob
    // follows the deck on air, while the playlist runs.
    void twelfthSecondJobs() override;
    // The MIDI step: the input queue to the dispatcher.
    void midiInput() override;
    // The event scheduler's heartbeat pass, then the cue-sheet sub-tracks of the track on air.
    void halfSecondJobs() override;
    // The playlist's time caption, every five seconds.
    void fiveSecondJob() override;
    // Once a tick: the scrolling deck texts, the mixer's level strips and the level meters
    // (MainLoopDisplay.cpp).
    void displayRefresh() override;

    // SegueSources
    std::pair<std::int64_t, std::int64_t> meter() override;
    StallInputs stallFacts() override;
    void reportStall(const StallInputs& facts) override;
    void reportCutShort(const SegueReading& reading) override;
    void showLevels(int slow, int longer, int medium, int fast) override;

    // FadeOutputs and CuePlayers
    void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) override;
    void clearPlayer(std::int64_t index) override;
    std::int64_t currentDeckChannel() override;
    void cueCurrentDeck() override;
    double openFile(std::int64_t record, std::int64_t index, bool pitchLock) override;
    std::int64_t playerRecord(std::int64_t index) override;
    double playerDuration(std::int64_t index) override;
    bool playerLoading(std::int64_t index) override;
    bool fileChangedSinceOpen(std::int64_t index) override;
    bool streamOpenFailed(std::int64_t index) override;
    void setOutput(std::int64_t index, const QString& role) override;
    bool scriptedPlayer(std::int64_t index) override;
    bool playsInMediaApplication(std::int64_t index) override;
    void endMediaApplicationTrack(std::int64_t index) override;

    // CueRoles
    CueDeck& nextDeck() override;
    bool nextIsLeft() override;
    std::int64_t currentChannel() override;
    std::int64_t leftChannel() override;

    // CueWindow
    void stopCueTimer() override;
    int cueTimerPeriod() override;
    void setCueTimerPeriod(int ms) override;
    void runAction(const CueAction& action) override;
    bool bufferingStream() override;
    void endBufferingForFailedStream() override;
    void skipMarker() override;
    void logLine(const QString& line) override;
    void reportOnce(const QString& message) override;
    QString playbackErrorMessage(double code, std::int64_t record, bool stream) override;
    void loadPlaylist(const QString& name) override;
    void loopPlaylistNowIfSet() override;
    void mixerLevels() override;
    void mixerAfterCue(bool discrete, bool cueactive) override;
    void linkLevelStrip(CueDeck& deck) override;
    void showFadeIn() override;
    bool mouseButtonDown() override;
    bool clearPlaylistForMissingFiles() override;
    void showNote(std::int64_t record) override;
    void rearmRulesCheck() override;
    bool downloadRow(std::int64_t record, const QString& path) override;
    bool restrictSongLength(double& seconds) override;
    bool globalCuein(double& seconds) override;

    // CueLibrary
    QString filepath(std::int64_t record) override;
    CueTrack track(std::int64_t record) override;
    bool soundCheckLevel(std::int64_t record, int& level) override;
    bool isStreamingURL(const QString& path) override;

  private:
    class StreamSide;
    class GainSide;
    void makeJobSides();
    bool decksReady();
    // The report window's five lines of a track that stalled or ended early at `at`, and its
    // cause when one is known.
    void tellStalled(std::int64_t record, double length, double at, const QString& cause = {});
    void autoTrimIndicator();
    void videoEndOfTrack();
    void recueWhenHelperFound();
    void pollHelpers();
    void queuedTransition(bool mixerAdvance);
    void failedStreamOnAir();

    // The player host, once the program has made it; null before.
    AVEngine* host();
    CueNextDeck& adapter(Controler* deck);

    form1& w_;
    WindowQueue queue_;
    std::unique_ptr<CueNextDeck> left_, right_;
    CueState cueState_;
    CueNext cue_;
    MainLoop loop_;
    QTimer dueTimer_;  // the tick at a segue point that falls between two ticks
    std::shared_ptr<StreamSide> streams_;
    std::shared_ptr<GainSide> gainSide_;
    QString daycheck_;
    int daycount_ = 0;
    bool reachedEndReset_ = false;
    bool IPCRecued_ = false;
    // The deck on air (player index and record) as a stream whose open fails is looked for:
    // whether a stream there has been heard, and whether one that failed is being passed over.
    struct OnAirStreamLook {
        std::pair<std::int64_t, std::int64_t> deck{0, 0};
        bool heard = false;
        bool passedOver = false;
    } onAirStream_;
    CueSheetWindow cueSheets_{w_};
    CueRowDownload download_{w_};
};

}  // namespace onair
