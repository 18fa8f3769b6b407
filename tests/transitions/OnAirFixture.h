#pragma once
// A simulated on-air setting for the track transition: two decks whose players follow the
// tick clock, a player host that records levels, a window that counts its main-loop passes
// and timers, and a library of real records. Tests set the fields they care about.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>

#include "core/RuntimeException.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "mainwindow/playlist/SegueCommand.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "mainwindow/transitions/TrackTransition.h"
#include "platform/TickClock.h"

// The library with access to a record's stored columns.
class OnAirDb : public zuDb {
  public:
    using zuDb::rec;
};

// A player slot of the simulated host: started at a tick from a position, at a level.
struct SimPlayer {
    bool playing = false;
    double startPosition = 0;
    std::int64_t startTick = 0;
    int volume = 255;
    bool live = false;
    double fixedPosition = -1;  // a stream's buffered position, when set
};

class SimOutputs final : public TransitionOutputs {
  public:
    explicit SimOutputs(platform::ManualTickClock& clock) : clock_(clock) {}
    std::map<std::int64_t, SimPlayer> players;
    QStringList calls;

    void start(std::int64_t index, double from) {
        SimPlayer& p = players[index];
        p.playing = true;
        p.startPosition = from;
        p.startTick = clock_.now();
    }
    void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index) override {
        players[index].volume = static_cast<int>(level);
        calls << QStringLiteral("changeVolume(%1,%2,%3)").arg(pan).arg(level).arg(index);
    }
    void clearPlayer(std::int64_t index) override {
        players.erase(index);
        calls << QStringLiteral("clearPlayer(%1)").arg(index);
    }
    int playerVolume(std::int64_t index) override { return players[index].volume; }
    double playerPosition(std::int64_t index) override {
        const SimPlayer& p = players[index];
        if (p.fixedPosition >= 0) return p.fixedPosition;
        return p.playing ? p.startPosition + double(clock_.now() - p.startTick) / 60.0
                         : p.startPosition;
    }
    bool liveStream(std::int64_t index) override { return players[index].live; }
    bool serverAnswers = true;
    bool soundServerAnswers() override { return serverAnswers; }

  private:
    platform::ManualTickClock& clock_;
};

class SimDeck final : public TransitionDeck {
  public:
    SimDeck(SimOutputs& outputs, std::int64_t index) : outputs_(outputs), channel_(index) {}
    Content c;
    Lamps lit;
    bool isPlaying = false;
    bool failOnPlay = false;
    bool nilOnPlay = false;
    int emptied = 0;
    // The rates of the player indexes, as the pitch knobs read them, and the last rate shown.
    const std::array<double, 5>* rates = nullptr;
    double shownPitch = 0;
    int cuedToMark = 0;
    double segue = 0;  // the deck's own segue point when set, else its length

    // Loads a record as the cueing would: its length and segue point.
    void load(std::int64_t record, double length) {
        c = Content{};
        c.dbRecord = record;
        c.Length = length;
        c.loopCaption = QStringLiteral("Loop");
        isPlaying = false;
    }
    double position() { return outputs_.playerPosition(channel_); }

    std::int64_t dbRecord() const override { return c.dbRecord; }
    void setDbRecord(std::int64_t record) override { c.dbRecord = record; }
    std::int64_t channel() const override { return channel_; }
    void setChannel(std::int64_t index) override { channel_ = index; }
    double cueMark() const override { return c.CueMark; }
    void setCueMark(double seconds) override { c.CueMark = seconds; }
    void setLengthSegueTimeOverride(double seconds) override {
        c.LengthSegueTimeOverride = seconds;
    }
    double length() const override { return c.Length; }
    double soundEndWhenCut() const override { return 0; }
    double lengthSegueTime() const override {
        if (c.LengthSegueTimeOverride != 0) return c.LengthSegueTimeOverride;
        return segue > 0 ? segue : c.Length;
    }
    bool playing() const override { return isPlaying; }
    void setPlaying(bool on) override { isPlaying = on; }
    Content content() const override { return c; }
    void setContent(const Content& content) override { c = content; }
    void resetLoopButton() override {
        c.loopCaption = QStringLiteral("Loop");
        c.loopValue = false;
    }
    Lamps lamps() const override { return lit; }
    void setLamps(const Lamps& lamps) override { lit = lamps; }
    void play() override {
        if (nilOnPlay) throw NilObjectException(QStringLiteral("player"));
        if (failOnPlay) throw RuntimeException(QStringLiteral("player failed"));
        outputs_.start(channel_, c.CueMark);
        isPlaying = true;
    }
    void cueToMark() override {
        ++cuedToMark;
        outputs_.players[channel_].playing = false;
        isPlaying = false;
    }
    void empty() override {
        ++emptied;
        c.Length = 0;
        c.CueMark = 0;
        c.LoopIn = 0;
        c.LoopOut = 0;
    }
    void showPitch() override { shownPitch = rates ? (*rates)[std::size_t(channel_)] : 0; }
    void redrawClock() override {}
    void showPosition() override {}
    void showPlayerRate() override {}
    void updateTrackDisplay() override {}
    void redrawWaves() override {}
    void takeFocus() override {}
    void setCentisecondClock(bool) override {}
    void showBreakNotice(const QString&) override {}

  private:
    SimOutputs& outputs_;
    std::int64_t channel_;
};

class SimWindow final : public TransitionWindow {
  public:
    // The cue is clean when the idle deck holds the next row (break rows need no deck).
    std::function<bool()> dirty = [] { return false; };
    QStringList postActions;
    int mainloops = 0;
    int playstarts = 0;
    bool mainLoopTimerOn = true;
    bool bufferTimerOn = false;
    bool playEnabled = false;
    bool cancelled = false;
    bool buffering = false;
    bool nextPlaylistLoads = false;
    QStringList loadedPlaylists;
    std::vector<std::int64_t> requests;
    std::function<void()> loop = [] {};

    bool cueNextIsDirty() override { return dirty(); }
    void queueCueAction(const QString& action) override { postActions.insert(0, action); }
    // The text the window queues, with the fixture's segue count (none yet).
    void queueSegue() override { queueCueAction(SegueCommand::queuedText(0)); }
    void mainloop() override { ++mainloops; }
    void playstart_click() override { ++playstarts; }
    void setMainLoopTimerOn(bool on) override { mainLoopTimerOn = on; }
    void startBufferStreamTimer() override { bufferTimerOn = true; }
    void displayCurrent() override {}
    void setPlayEnabled(bool on) override { playEnabled = on; }
    void showCompactDeckPlaying(double) override {}
    void dropRequests(std::int64_t record) override { std::erase(requests, record); }
    // The requests and the main-loop turns when the requests view was filled again.
    std::vector<std::pair<std::vector<std::int64_t>, int>> refills;
    void refillRequestsView() override { refills.push_back({requests, mainloops}); }
    void redrawLists() override {}
    bool loadNextPlaylist(const QString& name) override {
        loadedPlaylists << name;
        return nextPlaylistLoads;
    }
    void loopPlaylistNowIfSet() override { loop(); }
    bool waitCancelled() override { return cancelled; }
    void showBuffering() override { buffering = true; }
    void hideWait() override { buffering = false; }
};

class SimMixer final : public TransitionMixer {
  public:
    int crossfaderApplied = 0;
    int slamFades = 0;
    int previewsEnded = 0;
    void endCuePreview() override { ++previewsEnded; }
    void autoslamfade() override { ++slamFades; }
    void resetAdvance(bool) override {}
    void applyCrossfader() override { ++crossfaderApplied; }
    void followDecks() override {}
    void refreshLevelKnobs() override {}
};

class RecordingNeighbours final : public TransitionNeighboursDefaults {
  public:
    int breaksLeft = 0;
    int breaksBegun = 0;
    QStringList logLines;
    QStringList reports;
    std::vector<std::int64_t> logged;
    void leaveBreak() override { ++breaksLeft; }
    void armBreak(PlaylistQueue&) override { ++breaksBegun; }
    void logLine(const QString& line) override { logLines << line; }
    void reportLine(const QString& line) override { reports << line; }
    std::vector<QDateTime> heard;
    void logSong(std::int64_t record, const QDateTime& heardAt, double, TransitionDeck&) override {
        logged.push_back(record);
        heard.push_back(heardAt);
    }
    // The streams whose play waits for their sound: the record and its player index.
    std::vector<std::pair<std::int64_t, std::int64_t>> onceHeard;
    void logSongOnceHeard(std::int64_t record, std::int64_t index) override {
        onceHeard.emplace_back(record, index);
    }
};

// The window's playback state, as the window keeps it, bound to the transition by the
// window's own binding.
class OnAirFixture : public ::testing::Test, public PlaybackState {
  protected:
    OnAirFixture() {
        playlistStarted = AutoSegIsOn = autoGainOn = true;
        autoGainLev = {1.0, 1.0};
        outvol = outvolset = {0, 255, 255, 255, 255};
        outpitch = {1, 1, 1, 1, 1};
    }
    void SetUp() override {
        encodedecode::setLibpath(QString());
        left.rates = right.rates = &outpitch;
    }

    // A library record with the given length in seconds (its segue point).
    std::int64_t track(double seconds, std::int64_t fadeOverride = 0) {
        const auto record = db.newRecord();
        db.title(record, 0, QStringLiteral("Track %1").arg(record));
        lengths[record] = seconds;
        if (fadeOverride) db.fadeOverride(record, 0, fadeOverride);
        return record;
    }
    // The cueing's part: the idle deck takes the next row.
    void cueNext() {
        const std::int64_t next = queue.CuedRecord(1);
        if (next > 0 && decks.next->dbRecord() != next) idleDeck().load(next, lengths[next]);
    }
    SimDeck& idleDeck() { return *static_cast<SimDeck*>(decks.next); }
    SimDeck& onAirDeck() { return *static_cast<SimDeck*>(decks.current); }
    void nextsong(bool mixerAdvance = false) { TrackTransition::nextsong(ctx, mixerAdvance); }

    platform::ManualTickClock clock{1000};
    OnAirDb db;
    std::map<std::int64_t, double> lengths;
    InMemoryPlaylistQueue queue;
    SimOutputs outputs{clock};
    SimDeck left{outputs, 4};
    SimDeck right{outputs, 1};
    DeckRoles decks{&left, &right, nullptr, nullptr};
    SimWindow window;
    SimMixer mixer;
    RecordingNeighbours neighbours;

    QHash<std::int64_t, QString> requestNotes;
    OnAirState state = OnAirState::over(*this, requestNotes);
    TransitionContext ctx{state, decks, queue, db, outputs, window, mixer, neighbours};
};
