#pragma once
// A level strip with a deck, a player and a main window of its own: the player's position,
// rate and meter are set by hand, the tick clock and the microsecond clock too, and what the
// strip asks of the deck and the window is recorded.
#include <gtest/gtest.h>

#include <QMimeData>
#include <memory>
#include <vector>

#include "decks/PlaybackState.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/TickClock.h"
#include "support/IdlePlayer.h"

namespace levelstrip {

class HandPlayer final : public IdlePlayer {
  public:
    double position = 0, rate = 0, duration = 300, loopStart = 0;
    bool looping = false, pitchLocked = false, playingNow = false;
    std::int64_t meter = 0;
    int plays = 0;
    std::vector<double> rates;  // every SetRate, in order
    std::vector<double> seeks;  // every SetPosition

    double GetDuration() override { return duration; }
    double GetPosition() override { return position; }
    double GetRate() override { return rate; }
    double GetSelectionStart() override { return loopStart; }
    void GetSoundLevelMeterInfo(std::int64_t& l, std::int64_t& r) override { l = r = meter; }
    bool isLooping() override { return looping; }
    bool isPitchLocked() override { return pitchLocked; }
    bool isPlaying() override { return playingNow; }
    void Play() override {
        ++plays;
        playingNow = true;
    }
    void SetRate(double r) override {
        rate = r;
        rates.push_back(r);
    }
    void SetPosition(double s) override {
        position = s;
        seeks.push_back(s);
    }
};

class HandDeck final : public WaveViewerDeck {
  public:
    bool deckPlaying = false, left = true;
    std::int64_t slot = 4;
    double cueMark = -1;
    int focused = 0;
    std::vector<QStringList> drops;  // the formats of each drop handed on

    bool playing() override { return deckPlaying; }
    std::int64_t channel() override { return slot; }
    bool isLeftController() override { return left; }
    void setCueMark(double s) override { cueMark = s; }
    void focusSelectionBox() override { ++focused; }
    void dropNow(const QMimeData& data) override { drops.push_back(data.formats()); }
};

class HandHost final : public WaveViewerHost {
  public:
    PlaybackState s;
    MyPlayer* slot = nullptr;
    int panClicks = 0;
    std::vector<bool> reapplied;  // leftDeck of each fader re-application
    std::vector<std::pair<double, std::int64_t>> pauses;
    std::int64_t vuCode = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> sent;

    HandHost() {
        s.masterLimit = 300;
        s.mastervol = 300;
        s.mastercuevol = 256;
        s.autoGainLev = {1.0, 1.0};
        s.outvolset[4] = 255;
        s.outvol[4] = 255;
        s.outpitch[4] = 1.0;
        s.autoGainOn = true;
        s.AutoGainMode = true;
    }
    PlaybackState& state() override { return s; }
    void panClick() override { ++panClicks; }
    void reapplyOutLevel(bool leftDeck) override { reapplied.push_back(leftDeck); }
    MyPlayer* slotPlayer(std::int64_t) override { return slot; }
    void pauseAtSample(double seconds, std::int64_t ch) override {
        pauses.push_back({seconds, ch});
    }
    std::int64_t vuMeterCode(int) override { return vuCode; }
    void sendMidiCode(std::int64_t code, std::int64_t value) override {
        sent.push_back({code, value});
    }
};

class LevelStrip : public ::testing::Test {
  protected:
    platform::ManualTickClock clock{1000};
    double micros = 1e9;
    HandPlayer player;
    HandDeck deck;
    HandHost host;
    std::unique_ptr<WaveViewer> strip;

    void SetUp() override {
        WaveViewer::lastMidiTicks = {};
        WaveViewer::lastMidiVU = {};
        host.slot = &player;
        strip = std::make_unique<WaveViewer>();
        strip->resize(86, 147);
        strip->setHost(&host);
        strip->microseconds = [this] { return micros; };
        strip->linkPlayer(&deck, &player);
    }

    // One tick with the player at a position, a sixtieth of a second later.
    void tickAt(double position) {
        player.position = position;
        clock.advance(1);
        strip->Update();
    }
    int outvol() const { return host.s.outvol[4]; }
    int cuevol() const { return host.s.cuevol[4]; }
};

}  // namespace levelstrip
