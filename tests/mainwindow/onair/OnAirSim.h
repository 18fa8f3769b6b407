/*
 * Runs the cueing, the main loop and the fade step against a station held in plain memory. World
 * is the host of both CueNext and MainLoop: it answers their questions from its tracks, players
 * and decks, and writes down much of what they ask for so that a test can read it afterwards. A
 * test adds tracks, fills the queue, calls startFirstRow() and then run(), which moves the clock,
 * the players, the loop and the cue timer in that order. A deck keeps no position of its own: its
 * channel is an index into players, and a transition passes channels between the decks while the
 * sounding player stays where it is.
 */
#pragma once
// A simulated station for the on-air tests: two decks, four players whose positions follow
// the manual tick clock, a library of tracks (some missing), the play queue, the window's
// playback state, and a plain transition in the assembly-line manner: the idle deck starts,
// the deck on air fades out on its own player, the left deck takes the started track.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "mainwindow/onair/CueNext.h"
#include "mainwindow/onair/MainLoop.h"
#include "mainwindow/onair/OutputFades.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "platform/TickClock.h"

namespace onairsim {

using namespace onair;

// cue is what the library tells the cueing; duration is what a player finds when it opens the
// file. addTrack() gives both the same length, so a test that needs them to differ changes one
// afterwards.
struct SimTrack {
    CueTrack cue;
    double duration = 0;
    double segue = 0;
};

// openFile() and clearPlayer() replace the whole player, so a test sets frozen, givesNoSound,
// changedInPlace or meter after the open; set earlier, they are lost.
struct SimPlayer {
    std::int64_t record = 0;
    double duration = 0;
    double position = 0;
    bool playing = false;
    bool frozen = false;  // plays on but delivers nothing: the position stands still
    int loadingPasses = 0;
    std::int64_t volume = 255;
    std::int64_t meter = 200;
    double startedAt = -1;        // tick at which it last started
    bool changedInPlace = false;  // its file was written over since its open
    bool givesNoSound = false;    // its data stops decoding where it is started
    bool readStopped = false;
    void advance(double seconds) {
        if (!playing || frozen) return;
        position += seconds;
        // The position stops exactly at the duration: at 9.98 of 10 seconds a step of two ticks
        // gives 10.01, which becomes 10, and the player stops.
        if (position >= duration) {
            position = duration;
            playing = false;
        }
    }
};

// Declared ahead because SimDeck keeps a reference to it. The deck methods that look inside World
// are defined after it.
class World;

// The deck's playingFlag is separate from its player's playing: a player that reaches its end
// leaves the flag set, and the main loop has to notice the end from position and duration.
class SimDeck final : public CueDeck {
  public:
    SimDeck(World& world, std::int64_t channel) : world_(world), channel_(channel) {}
    std::int64_t record = 0;
    double lengthValue = 0;
    double segueOverride = 0;
    double cueMark = 0;
    bool playingFlag = false;
    // The deck sets cuedShown and emptyShown but does not put them back to false; a test that
    // waits for a second showing clears them first.
    bool cuedShown = false;
    bool emptyShown = false;
    int loopsCleared = 0;

    std::int64_t dbRecord() override { return record; }
    void setDbRecord(std::int64_t r) override {
        record = r;
        // An override belongs to the record it was set for, so it has to be set after the record,
        // not before.
        segueOverride = 0;
    }
    std::int64_t channel() override { return channel_; }
    void setChannel(std::int64_t c) { channel_ = c; }
    double length() override { return lengthValue; }
    void setLength(double s) override { lengthValue = s; }
    double lengthSegueTime() override;
    void setLengthSegueTimeOverride(double s) override { segueOverride = s; }
    void setCueMark(double s) override { cueMark = s; }
    bool pitchLock() override { return false; }
    void updateTrackDisplay() override {}
    void clearLoop() override { ++loopsCleared; }
    void cueToMark() override;
    void showCued() override {
        cuedShown = true;
        playingFlag = false;
    }
    void showEmpty() override {
        emptyShown = true;
        lengthValue = 0;
        cueMark = 0;
    }
    void applyPitch() override {}
    void redrawForCue() override {}
    void play() override;

  private:
    World& world_;
    std::int64_t channel_;
};

// A World has to stay where it was built: its decks hold a reference to it, and current and next
// point at its own members.
class World final : public CueRoles,
                    public CueWindow,
                    public CuePlayers,
                    public CueLibrary,
                    public FadeOutputs,
                    public SegueSources,
                    public MainLoopHostDefaults {
  public:
    // One tick is a sixtieth of a second, and time stands still unless run() or the test advances
    // it.
    platform::ManualTickClock clock{1000};

    // The window's playback state.
    int cueNextStep = 0;
    bool cueNextForceRecue = false, cueNextBypassFadeDelay = false;
    QString cueNextLastCued;
    QStringList cueNextPostAction;
    bool nextSongInProgress = false, discreteoutput = false, cueactive = false;
    // Indexed by player like players below. The decks use 1 to 4, so entry 0 stays idle.
    std::array<int, 5> fadenow{}, fademark{}, fadeinmark{}, fadeInDuration{}, outvol{}, outvolset{};
    std::int64_t pauseRamp = 0;
    std::array<double, 5> outpitch{};
    std::array<double, 2> autoGainLev{1.0, 1.0};
    int masterLimit = 300;
    double mastervol = 300;
    int segueCount = 0;
    QString loadnext;
    QHash<std::int64_t, QString> requestNotes;
    bool mainLoopInProgress = false, mainloopSegueInProgress = false, playlistStarted = true,
         AutoSegIsOn = true, splitMixPreviewMode = false, AutoGainMode = false;
    double movieticks = 0;
    int mlvol = 0;
    int segspeed = 180;
    int micatten = 0;

    InMemoryPlaylistQueue queue;
    std::map<std::int64_t, SimTrack> tracks;
    std::set<std::int64_t> missing;
    // Looked up with at(), so an index outside 0 to 4 throws instead of touching other memory.
    std::array<SimPlayer, 5> players{};
    SimDeck right{*this, 1}, left{*this, 4};
    SimDeck* current = &left;
    SimDeck* next = &right;

    // The values are matched by position, so their order has to follow the fields of CueState.
    CueState cueState{cueNextStep,
                      cueNextForceRecue,
                      cueNextBypassFadeDelay,
                      cueNextLastCued,
                      cueNextPostAction,
                      nextSongInProgress,
                      discreteoutput,
                      cueactive,
                      fadenow,
                      outvolset,
                      outvol,
                      outpitch,
                      autoGainLev,
                      masterLimit,
                      mastervol,
                      segueCount,
                      loadnext,
                      requestNotes};
    // Members are built in the order they are declared, so cue has to come after the cueState and
    // queue it is given.
    CueNext cue{cueState, CuePorts{*this, *this, *this, *this, queue}};
    MainLoop loop{MainLoopFlags{mainLoopInProgress, mainloopSegueInProgress, nextSongInProgress,
                                playlistStarted, AutoSegIsOn, splitMixPreviewMode, movieticks,
                                cueNextStep, cueNextBypassFadeDelay, pauseRamp},
                  *this};

    // What happened.
    struct Segue {
        std::int64_t from = 0, to = 0;
        double outgoingPosition = 0;
        std::int64_t tick = 0;
    };
    // from and to are record numbers, and outgoingPosition is how far the outgoing player had
    // come, which shows whether a track was cut early.
    std::vector<Segue> segues;
    QStringList logLines, reports, stallReports, cutShortReports, soundlessStarts;
    std::vector<CueAction> actionsRun;
    // Counts attempts, so opens that fail are included.
    int opens = 0;
    std::set<std::int64_t> scripted;     // player indexes of the scripted player
    std::int64_t mediaApplication = -1;  // the player index whose track the application plays
    QStringList calls;
    int loadPassesOnOpen = 0;  // looks at a newly opened player before its load ends
    // Holds what the cueing last set. run() keeps its own beat of six ticks whatever the value is.
    int period = 100;
    bool quit = false;

    std::int64_t now() const { return clock.now(); }
    // Adding a record again replaces its track. To make a file missing, also put its record in
    // missing: filepath() and track() still answer for it, but openFile() fails.
    void addTrack(std::int64_t record, double duration, double segue, int level = 255,
                  double pitch = 0) {
        SimTrack t;
        t.cue.path = QString("/music/%1.flac").arg(record);
        t.cue.volumeLevel = level;
        t.cue.pitchOffset = pitch;
        t.cue.lengthSeconds = duration;
        t.duration = duration;
        t.segue = segue;
        tracks[record] = t;
    }
    // Starts the first row on the left deck, as the operator's Play would.
    void startFirstRow() {
        queue.setCueOffset(1);
        const std::int64_t r = queue.rowRecord(1);
        left.setDbRecord(r);
        // Player 4 is the left deck's only until a transition moves that deck to another index, so
        // this is for the start of a test. The open comes before play(), which needs the player's
        // duration.
        openFile(r, 4, false);
        outvol[4] = 255;
        left.play();
    }
    // Runs the station for `seconds`: main-loop ticks every 35 ms (two ticks of the clock,
    // and now and then three) and the cue timer every 100 ms.
    void run(double seconds) {
        // Half a second is 30 ticks. The last step may pass the end by a tick or two.
        const std::int64_t end = now() + static_cast<std::int64_t>(seconds * 60);
        std::int64_t lastCue = now();
        int n = 0;
        while (now() < end) {
            // Ten passes take nine times 2 and once 3, 21 ticks or 350 ms, which averages the 35
            // ms. The uneven step also keeps tests from relying on even tick numbers.
            const std::int64_t step = (++n % 10 == 0) ? 3 : 2;
            clock.advance(step);
            // The players move before the loop looks, so it reads positions that belong to the
            // tick it is given.
            for (auto& p : players) p.advance(step / 60.0);
            loop.tick(now());
            // Six ticks are 100 ms. With a step of 3 among them the timer comes after 7 ticks
            // instead, and the next wait counts from there.
            if (now() - lastCue >= 6) {
                lastCue = now();
                cue.tasks(now());
            }
        }
    }

    // CueRoles
    CueDeck& nextDeck() override { return *next; }
    bool nextIsLeft() override { return next == &left; }
    std::int64_t currentChannel() override { return current->channel(); }
    std::int64_t leftChannel() override { return left.channel(); }

    // CueWindow
    bool quitting() override { return quit; }
    void stopCueTimer() override { period = 0; }
    int cueTimerPeriod() override { return period; }
    void setCueTimerPeriod(int ms) override { period = ms; }
    // The action is only written down; nothing here carries it out.
    void runAction(const CueAction& a) override { actionsRun.push_back(a); }
    bool buffering = false;  // a transition waits for the idle deck's stream
    bool bufferingStream() override { return buffering; }
    // nextSongInProgress is also handed to the main loop, so clearing it here ends the transition
    // for both.
    void endBufferingForFailedStream() override {
        buffering = false;
        nextSongInProgress = false;
        calls << QStringLiteral("end buffering");
    }
    void skipMarker() override { queue.setCueOffset(queue.cueOffset() + 1); }
    void logLine(const QString& line) override { logLines << line; }
    void reportOnce(const QString& m) override {
        if (!reports.contains(m)) reports << m;
    }
    QString playbackErrorMessage(double code, std::int64_t record, bool) override {
        return QString("Could not open %1 (%2)").arg(record).arg(code);
    }
    void loadPlaylist(const QString&) override {}
    void loopPlaylistNowIfSet() override {}
    void mixerLevels() override {}
    void mixerAfterCue(bool, bool) override {}
    void linkLevelStrip(CueDeck&) override {}
    void showFadeIn() override {}
    bool mouseButtonDown() override { return false; }
    bool clearPlaylistForMissingFiles() override { return false; }
    void showNote(std::int64_t) override {}
    void rearmRulesCheck() override {}
    // Every row's file is on this machine; the Playback page's global times, none unless set.
    bool downloadRow(std::int64_t, const QString&) override { return false; }
    std::optional<double> globalEnd, globalStart;
    // With no global time set, s keeps its value and the answer is false; otherwise the comma
    // expression writes s and yields true.
    bool restrictSongLength(double& s) override { return globalEnd && (s = *globalEnd, true); }
    bool globalCuein(double& s) override { return globalStart && (s = *globalStart, true); }

    // CuePlayers and FadeOutputs
    double openFile(std::int64_t record, std::int64_t index, bool) override {
        ++opens;
        SimPlayer& p = players.at(index);
        // Emptied before the check, so a failed open leaves no trace of the earlier track in the
        // player.
        p = SimPlayer{};
        // Failure is told by a negative result, where a good open returns the duration.
        if (missing.count(record) || !tracks.count(record)) return -43;
        p.record = record;
        p.duration = tracks[record].duration;
        p.loadingPasses = loadPassesOnOpen;
        return p.duration;
    }
    void clearPlayer(std::int64_t index) override {
        players.at(index) = SimPlayer{};
        failedStreams.erase(index);
    }
    void changeVolume(std::int64_t, std::int64_t level, std::int64_t index) override {
        players.at(index).volume = level;
    }
    std::int64_t playerRecord(std::int64_t index) override { return players.at(index).record; }
    bool fileChangedSinceOpen(std::int64_t index) override {
        return players.at(index).changedInPlace;
    }
    double playerDuration(std::int64_t index) override { return players.at(index).duration; }
    bool playerLoading(std::int64_t index) override {
        SimPlayer& p = players.at(index);
        // Asking is what moves the load on: with 2 passes the answers are true, true, then false.
        // The first test keeps the count from falling below zero.
        return p.loadingPasses > 0 && p.loadingPasses-- > 0;
    }
    // Streams started there whose open failed.
    std::set<std::int64_t> failedStreams;
    bool streamOpenFailed(std::int64_t index) override { return failedStreams.count(index) > 0; }
    void setOutput(std::int64_t, const QString&) override {}
    bool scriptedPlayer(std::int64_t index) override { return scripted.count(index) > 0; }
    bool playsInMediaApplication(std::int64_t index) override { return mediaApplication == index; }
    void endMediaApplicationTrack(std::int64_t index) override {
        calls << QStringLiteral("end media %1").arg(index);
        mediaApplication = -1;
    }
    std::int64_t currentDeckChannel() override { return current->channel(); }
    void cueCurrentDeck() override { current->cueToMark(); }

    // CueLibrary
    QString filepath(std::int64_t record) override {
        return tracks.count(record) ? tracks[record].cue.path
                                    : QString("/music/%1.flac").arg(record);
    }
    CueTrack track(std::int64_t record) override {
        // An unknown record gets a default CueTrack, while filepath() still makes up a path for
        // it.
        return tracks.count(record) ? tracks[record].cue : CueTrack{};
    }
    bool isStreamingURL(const QString&) override { return false; }
    bool soundCheckLevel(std::int64_t, int&) override { return false; }

    // SegueSources
    std::pair<std::int64_t, std::int64_t> meter() override {
        const auto m = players.at(current->channel()).meter;
        return {m, m};
    }
    StallInputs stallFacts() override {
        const SimPlayer& p = players.at(current->channel());
        StallInputs in;
        // A frozen player still has playing set, so it has to be ruled out here for the stall to
        // be seen.
        in.playerPlaying = p.playing && !p.frozen;
        in.record = current->record;
        return in;
    }
    void reportStall(const StallInputs& facts) override {
        stallReports << QString::number(facts.record);
    }
    void reportCutShort(const SegueReading& r) override {
        cutShortReports << QString::number(r.record);
    }
    void passOverSoundlessStart(const SegueReading& r) override {
        soundlessStarts << QString::number(r.record);
    }
    void showLevels(int, int, int, int) override {}

    // MainLoopHost
    void stepFades(std::int64_t t, int pan) override {
        // Built anew on each tick over the World's own arrays, which is where a fade's progress
        // lives between ticks. The order follows the fields of FadeState.
        FadeState s{fadenow, fademark,     fadeinmark, fadeInDuration, outvol,    outvolset,
                    mlvol,   AutoGainMode, segspeed,   masterLimit,    mastervol, micatten};
        stepOutputFades(s, *this, t, pan);
    }
    SegueReading readDecks() override {
        SegueReading r;
        const SimPlayer& p = players.at(current->channel());
        r.position = p.position;
        r.duration = p.duration;
        r.segueTime = current->lengthSegueTime();
        // Taken from the deck and not the player, so a track that has run out still reads as
        // playing, with its position equal to its duration.
        r.currentPlaying = current->playingFlag;
        r.channel = current->channel();
        r.record = current->record;
        r.readStopped = p.readStopped;
        // A cut read shortens the player's duration, so the full length has to come from the
        // track.
        r.statedWhenCut = p.readStopped ? tracks[current->record].duration : 0;
        r.cueMark = current->cueMark;
        r.nextPlaying = next->playingFlag;
        r.nextPosition = players.at(next->channel()).position;
        r.nextSegueTime = next->lengthSegueTime();
        return r;
    }
    SegueSources& segueSources() override { return *this; }
    bool cueNextIsDirty() override { return cue.isDirty(now()); }
    void hurryCue() override { cue.hurry(now()); }
    // The transition: the idle deck starts at full level, the deck on air fades out on its
    // own player, the left deck takes the started track and its index, and the right deck
    // moves on to the next index.
    void segway_click() override {
        // While the cue is unfinished the request goes to the head of the waiting actions with the
        // current count: after two transitions it reads segway_click, a tab and 2.
        if (cue.isDirty(now())) {
            cueNextPostAction.prepend(QString("segway_click\t%1").arg(segueCount));
            return;
        }
        const std::int64_t started = next->channel();
        const std::int64_t outgoing = current->channel();
        // Noted before the end of the queue is checked, so running out of rows also leaves an
        // entry here while segueCount stays the same.
        segues.push_back({current->record, next->record, players.at(outgoing).position, now()});
        if (queue.CuedRecord(1) <= 0) {
            current->playingFlag = false;
            playlistStarted = false;
            return;
        }
        // A level already set for this player is kept; 0 would start it silent, so it becomes 255.
        outvol[started] = outvol[started] ? outvol[started] : 255;
        next->play();
        changeVolume(0, outvol[started], started);
        // A mark of -1 lets the fade step count from its own tick: at tick 1000 with a segspeed of
        // 180 the fade ends at 1180.
        fadenow[outgoing] = 1;
        fademark[outgoing] = -1;
        queue.setCueOffset(queue.cueOffset() + 1);
        ++segueCount;
        left.record = next->record;
        left.lengthValue = next->lengthValue;
        left.segueOverride = next->segueOverride;
        left.cueMark = next->cueMark;
        left.playingFlag = true;
        // From here the outgoing index is no longer the current deck's, so the end of its fade
        // unloads that player instead of cueing the deck.
        left.setChannel(started);
        // Goes round 1 to 4: after 1 comes 2, after 4 comes 1. The player fading out is thus not
        // the next to be loaded.
        right.setChannel(started % 4 + 1);
        right.record = 0;
        right.playingFlag = false;
        current = &left;
        next = &right;
    }
};

inline double SimDeck::lengthSegueTime() {
    // An override of 0 means none is set, and the track's own segue point counts. A record that is
    // not in tracks gives 0.
    if (segueOverride != 0) return segueOverride;
    auto it = world_.tracks.find(record);
    return it == world_.tracks.end() ? 0.0 : it->second.segue;
}

inline void SimDeck::cueToMark() {
    SimPlayer& p = world_.players.at(channel_);
    p.position = cueMark;
    p.playing = false;
    playingFlag = false;
}

// Starts from the cue mark, whatever position the player had.
inline void SimDeck::play() {
    SimPlayer& p = world_.players.at(channel_);
    p.position = cueMark;
    if (p.givesNoSound) {
        p.readStopped = true;
        // With a cue mark of 12 the duration becomes 12 as well, so the player does not start,
        // though the deck shows it playing.
        p.duration = cueMark;
    }
    // An empty player has a duration of 0 and does not start either.
    p.playing = p.duration > cueMark;
    p.startedAt = static_cast<double>(world_.now());
    playingFlag = true;
}

}  // namespace onairsim
