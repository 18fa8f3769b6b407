// Cueing, starting and level of a player index, against a player that records its calls.
#include <gtest/gtest.h>

#include "../core/UiServicesDouble.h"
#include "AVEngineTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"

namespace {

// A host whose every index is served by one recording player.
class RecordingHost final : public AVEngine {
  public:
    MyPlayer* player(std::int64_t index) override {
        if (index < 0 || index >= kIndexes) throw std::out_of_range("index");
        return &rec;
    }
    RecordingPlayer rec;
};

class AVEngineCue : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    FakeHostServices services;
    RecordingHost host;
    RecordingPlayer& p = host.rec;
};

TEST_F(AVEngineCue, StartAndCuePositionsKeepTheirEndMargins) {
    struct Case {
        bool play;
        double seconds, duration, position;
        bool playing;
        QStringList calls;
    };
    const QString play = QStringLiteral("Play()");
    const QString stop = QStringLiteral("Stop()");
    const auto at = [](const char* s) { return QStringLiteral("SetPosition(%1)").arg(s); };
    const Case cases[] = {
        {true, 299.95, 300, 0, false, {at("299.9"), play}},
        {true, 0, 300, 0, false, {play}},
        {true, 0, 300, 12, false, {at("0"), play}},
        {true, 30, 300, 50, true, {at("30")}},
        {true, 12, 0, 5, false, {at("0"), play}},  // nothing loaded: from the start
        {false, 300, 300, 0, false, {at("299.99")}},
        {false, 299.995, 300, 0, false, {at("299.995")}},
        {false, -2, 300, 0, false, {at("-2")}},
        {false, 40, 300, 10, true, {stop, at("40")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        p.calls.clear();
        p.duration = c.duration;
        p.position = c.position;
        p.playing = c.playing;
        if (c.play)
            host.playAtSample(c.seconds, 1);
        else
            host.pauseAtSample(c.seconds, 1);
        EXPECT_EQ(p.calls, c.calls);
    }
}

TEST_F(AVEngineCue, PlayHidesTheVideoWindowWhileItIsAlwaysClosed) {
    host.show();
    host.showing = true;
    host.vidshow = 2;
    host.playAtSample(10, 1);
    EXPECT_FALSE(host.showing);
}

TEST_F(AVEngineCue, LevelAndBalanceAreSentOnlyWhenChangedOrReopened) {
    host.changeVolume(0, 0, 3);  // before any open: all remembered values are 0
    EXPECT_TRUE(p.calls.isEmpty());
    host.changeVolume(0, 200, 1);
    host.changeVolume(0, 200, 1);
    EXPECT_EQ(p.calls,
              (QStringList{QStringLiteral("setVolume(201)"), QStringLiteral("setBalance(0)")}));
    p.calls.clear();
    host.OpenCount[1] += 1;  // what every open does
    host.changeVolume(0, 200, 1);
    EXPECT_EQ(p.calls.size(), 2);
    p.calls.clear();
    host.changeVolume(0, -1, 8);
    host.changeVolume(-128, -1, 8);
    EXPECT_EQ(p.calls,
              (QStringList{QStringLiteral("setVolume(0)"), QStringLiteral("setBalance(0)"),
                           QStringLiteral("setVolume(0)"), QStringLiteral("setBalance(-128)")}));
}

// The values are kept before the engine is called: a send that failed is reported, and the
// same level and pan again count as sent until one of them or the open count changes.
TEST_F(AVEngineCue, AFailedLevelIsReportedAndTheSameValuesAreNotSentAgain) {
    UiServicesDouble ui;
    p.failVolume = true;
    host.changeVolume(10, 100, 4);
    letReporterRun();
    EXPECT_FALSE(ui.reports.empty());
    p.failVolume = false;
    p.calls.clear();
    host.changeVolume(10, 100, 4);
    EXPECT_TRUE(p.calls.isEmpty());
    host.changeVolume(10, 101, 4);
    EXPECT_EQ(p.calls,
              (QStringList{QStringLiteral("setVolume(102)"), QStringLiteral("setBalance(10)")}));
    // Outside the tables: reported, nothing sent.
    p.calls.clear();
    host.changeVolume(0, 5, 11);
    EXPECT_TRUE(p.calls.isEmpty());
}

TEST_F(AVEngineCue, TrackHasEndedWhenThePositionReachesTheDuration) {
    p.duration = 0;
    p.position = 0;
    EXPECT_TRUE(host.TrackHasEnded(1));
    p.duration = 300;
    p.position = 299.9;
    EXPECT_FALSE(host.TrackHasEnded(1));
    p.position = 300.5;
    EXPECT_TRUE(host.TrackHasEnded(1));
}

}  // namespace
