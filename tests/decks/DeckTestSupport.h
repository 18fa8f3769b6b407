#pragma once
#include "support/IdlePlayer.h"
// What the deck tests share: a main window double, a controllers sink that records what it
// is sent, a player that plays by the tick clock, a player host that serves it, and a small
// library whose records the tests fill.
#include <QStringList>
#include <array>
#include <cmath>
#include <memory>

#include "../core/UiServicesDouble.h"
#include "../playback/AVEngineTestSupport.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"

// The main window as the decks see it; installs itself while it lives.
class FakeDeckWindow final : public DeckWindow {
  public:
    FakeDeckWindow() : seam_(this) {}
    Controler* left = nullptr;
    Controler* right = nullptr;
    Controler* next = nullptr;
    std::array<double, 11> pitch{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool autoSeg = false;
    double trim = 0;
    bool dirty = false;
    QStringList postActions;
    QStringList shown;  // "Play" / "Pause", as the compact strip and menu show the current deck
    int starts = 0;
    bool jogKey = false;

    Controler* ControllerLeft() override { return left; }
    Controler* ControllerRight() override { return right; }
    Controler* DeckNext() override { return next; }
    double outpitch(std::int64_t index) override { return pitch.at(std::size_t(index)); }
    void setOutpitch(std::int64_t index, double f) override { pitch.at(std::size_t(index)) = f; }
    bool AutoSegIsOn() override { return autoSeg; }
    double autotrim() override { return trim; }
    bool cueNextIsDirty() override { return dirty; }
    bool hasCueNextPostAction(const QString& a) override { return postActions.contains(a); }
    void insertCueNextPostAction(const QString& a) override { postActions.insert(0, a); }
    void removeCueNextPostAction(const QString& a) override { postActions.removeAll(a); }
    void showCurrentDeckTransport(bool playing) override {
        shown << (playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    }
    void deckStarted(Controler&, bool) override { ++starts; }
    void deckStoppedByOperator() override {}
    bool jogKeyHeld() override { return jogKey; }

  private:
    ScopedSeam<DeckWindow> seam_;
};

// Every message to the controllers, as one text each.
class RecordingControllers final : public DeckControllerSinkDefaults {
  public:
    RecordingControllers() : seam_(this) {}
    QStringList sent;

    void midiLamp(MidiLamp lamp, bool left, bool on) override {
        static const char* names[] = {"VUMeter", "PlayPause", "PlayPauseBlink", "Cue", "PitchLock"};
        sent << QStringLiteral("midi %1%2 %3")
                    .arg(left ? "Left" : "Right", names[int(lamp)], on ? "on" : "off");
    }
    void midiMeter(bool left, int value) override {
        sent << QStringLiteral("midi %1VUMeter %2").arg(left ? "Left" : "Right").arg(value);
    }
    void dac3Report(const QString& hex) override { sent << hex; }
    void updateTime(bool left, long long intro, long long m, long long s, long long h, bool valid,
                    bool timeLeft) override {
        sent << QStringLiteral("time %1 %2 %3 %4 %5 %6 %7")
                    .arg(int(left))
                    .arg(intro)
                    .arg(m)
                    .arg(s)
                    .arg(h)
                    .arg(int(valid))
                    .arg(int(timeLeft));
    }
    void timeLeft(bool left, long long m, long long s) override {
        sent << QStringLiteral("time left %1 %2 %3").arg(int(left)).arg(m).arg(s);
    }
    void updatePitch(bool left, double p) override {
        sent << QStringLiteral("pitch %1 %2").arg(int(left)).arg(p, 0, 'f', 2);
    }
    void updateBPM(bool left, double b) override {
        sent << QStringLiteral("bpm %1 %2").arg(int(left)).arg(b, 0, 'f', 2);
    }
    void updatePosition(bool left, double seconds, double length) override {
        sent << QStringLiteral("position %1 %2 %3").arg(int(left)).arg(seconds).arg(length);
    }

  private:
    ScopedSeam<DeckControllerSink> seam_;
};

// A player that plays by the tick clock: while playing, its position moves on by the
// ticks that pass, times its rate, up to its duration.
class TickPlayer final : public IdlePlayer {
  public:
    double duration = 300;
    double rate = 1;
    bool refusesToPlay = false;  // Play does nothing, as an engine that lost its device
    QStringList calls;           // Play, Stop, SetPosition and SetRate, in order

    double GetPosition() override {
        if (!playing_) return position_;
        const double moved = double(platform::ticks() - startTicks_) / 60.0 * rate;
        return std::min(duration, position_ + moved);
    }
    void SetPosition(double s) override {
        calls << QStringLiteral("SetPosition(%1)").arg(s, 0, 'g', 10);
        position_ = s;
        startTicks_ = platform::ticks();
    }
    void Play() override {
        calls << QStringLiteral("Play()");
        if (refusesToPlay) return;
        startTicks_ = platform::ticks();
        playing_ = true;
    }
    void Stop() override {
        calls << QStringLiteral("Stop()");
        position_ = GetPosition();
        playing_ = false;
    }
    void SetRate(double r) override {
        calls << QStringLiteral("SetRate(%1)").arg(r, 0, 'g', 10);
        position_ = GetPosition();
        startTicks_ = platform::ticks();
        rate = r;
    }
    bool isPlaying() override { return playing_; }
    double GetDuration() override { return duration; }
    double GetRate() override { return rate; }

    // The selection as a player that loops it keeps it; a length above 998 s reaches to the
    // end. Every selection, looping and key lock call goes into `selection`.
    QStringList selection;
    double selectionStart = 0, selectionLength = -1;  // -1: none
    bool looping = false, playSelection = false, pitchLocked = false;
    double GetSelectionStart() override { return selectionStart; }
    double GetSelectionLength() override {
        if (selectionLength < 0 || selectionLength > 998) return duration - selectionStart;
        return selectionLength;
    }
    void SetSelectionNone() override {
        selection << QStringLiteral("None");
        selectionStart = 0;
        selectionLength = -1;
        looping = playSelection = false;
    }
    void SetSelectionStart(double s) override {
        selection << QStringLiteral("Start(%1)").arg(s, 0, 'g', 10);
        selectionStart = s;
    }
    void SetSelectionLength(double s) override {
        selection << QStringLiteral("Length(%1)").arg(s, 0, 'g', 10);
        selectionLength = s;
    }
    void SetPlaySelection(bool on) override {
        selection << QStringLiteral("PlaySelection(%1)").arg(on);
        playSelection = on;
    }
    void SetLooping(bool on) override {
        selection << QStringLiteral("Looping(%1)").arg(on);
        looping = on;
    }
    bool isLooping() override { return looping; }
    void setPitchLock(bool on) override {
        selection << QStringLiteral("PitchLock(%1)").arg(on);
        pitchLocked = on;
    }
    bool isPitchLocked() override { return pitchLocked; }

  private:
    double position_ = 0;
    bool playing_ = false;
    std::int64_t startTicks_ = 0;
};

// A player host whose decks' indexes (1 and 4) are served by tick players.
class TickHost final : public AVEngine {
  public:
    MyPlayer* player(std::int64_t index) override { return index == 4 ? &left : &right; }
    TickPlayer left, right;
};

// One record of the test library.
struct DeckTrack {
    QString title = QStringLiteral("Song");
    QString segue{};   // "03:25.50", "native" or empty
    QString intro{};   // ":12.0" or empty
    QString ending{};  // "Fade", "Cold" or empty
    QString bpm{};     // "120.0" or empty
};

// The library object of a test, whose records' cells a test may also write directly.
class DeckTestDb final : public zuDb {
  public:
    using zuDbData::rec;
};

// The program's library object for a test, holding the tracks given (records 1, 2, ...).
class TestLibrary {
  public:
    explicit TestLibrary(const std::vector<DeckTrack>& tracks = {}) {
        auto owned = std::make_unique<DeckTestDb>();
        db_ = owned.get();
        zuDbMod::setZuData(std::move(owned));
        for (const DeckTrack& t : tracks) add(t);
    }
    ~TestLibrary() { zuDbMod::setZuData(nullptr); }
    std::int64_t add(const DeckTrack& t) {
        const std::int64_t r = db_->newRecord();
        db_->title(r, 0, t.title);
        db_->UniqueID(r, 0, QStringLiteral("UID-%1-%2").arg(r).arg(t.title));
        db_->segueTime(r, 0, t.segue);
        db_->introTime(r, 0, t.intro);
        db_->endingType(r, 0, t.ending);
        db_->bpm(r, 0, t.bpm.isEmpty() ? QStringLiteral("0.0") : t.bpm);
        return r;
    }
    DeckTestDb& db() { return *db_; }

  private:
    DeckTestDb* db_;
};

// Two decks on a tick host, named by the main window double; the left deck is the current
// deck and the right deck the next, as at start-up.
struct DeckFixture {
    DeckFixture() {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        right.Channel = 1;
        left.Channel = 4;
        right.setHost(&host);
        left.setHost(&host);
        window.left = &left;
        window.right = &right;
        window.next = &right;
    }
    UiServicesDouble ui;
    FakeHostServices services;
    platform::ManualTickClock clock;
    FakeDeckWindow window;
    RecordingControllers controllers;
    TickHost host;
    Controler right, left;
};
