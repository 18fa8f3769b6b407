// Loops: the loop button's three states, the selection calls the player gets, halving and
// doubling, the lamps, the guards (live stream, no track, an end before the start, a loop
// past the end of the track), and the loop waveform's seek and wheel.
#include <gtest/gtest.h>

#include "DeckTestSupport.h"
#include "core/TR.h"
#include "support/ThemedButtons.h"

namespace {

class DeckLoop : public ::testing::Test, protected DeckFixture {
  protected:
    DeckLoop() {
        host.left.duration = host.right.duration = 200;
        left.setDbRecord(library.add({}));
        right.setDbRecord(library.add({}));
        left.LoopIn = 0;
        left.LoopOut = 1.0;  // as a load leaves them
        left.play_click();
    }
    void at(double seconds) { clock.advance(std::int64_t(seconds * 60)); }
    QStringList take() {
        QStringList calls = p.selection;
        p.selection.clear();
        controllers.sent.clear();
        return calls;
    }
    QString caption() { return left.loopButt->Caption(); }
    TestLibrary library;
    TickPlayer& p = host.left;
};

TEST_F(DeckLoop, TheButtonMarksTheStartThenLoopsToTheEndThenLeaves) {
    at(10);
    left.updateTrackDisplay();  // a loaded track enables the loop button
    take();
    ThemedButtons::click(left.loopButt);  // a press on the drawn button runs it
    EXPECT_EQ(caption(), QStringLiteral("Out"));
    EXPECT_FALSE(left.loopButt->Value());
    EXPECT_DOUBLE_EQ(left.LoopIn, 10);
    EXPECT_FALSE(p.looping);  // playback runs on past the mark
    EXPECT_EQ(controllers.sent, QStringList({"90 0C 0B", "70 1A 06", "70 0A 05", "70 0A 04"}));
    EXPECT_EQ(take(), QStringList({"None", "Length(999)", "Start(10)", "None", "Length(999)",
                                   "Start(10)"}));

    at(4);
    left.LoopButt_click();
    EXPECT_EQ(caption(), QStringLiteral("Exit"));
    EXPECT_TRUE(left.loopButt->Value());
    EXPECT_NEAR(left.LoopOut, 0.02, 1e-12);  // 4 s of 200
    EXPECT_EQ(controllers.sent, QStringList({"90 1C 0B", "70 0A 06", "70 1A 05", "70 0A 04"}));
    EXPECT_EQ(take(), QStringList({"Start(10)", "Length(4)", "Length(4)", "PlaySelection(1)",
                                   "Looping(1)"}));

    window.pitch[4] = 1.03;
    p.calls.clear();
    left.LoopButt_click();
    EXPECT_EQ(caption(), QStringLiteral("Loop"));
    EXPECT_FALSE(left.loopButt->Value());
    EXPECT_FALSE(p.looping);
    EXPECT_EQ(p.calls, QStringList{QStringLiteral("SetRate(1.03)")});  // the deck's pitch again
    EXPECT_EQ(controllers.sent,
              QStringList({"70 1A 04", "90 0C 0B", "70 0A 06", "70 0A 05", "70 0A 04"}));
    EXPECT_EQ(take(), QStringList{"None"});
    // The loop is kept: a reloop brings it back.
    left.LoopReloop();
    EXPECT_EQ(caption(), QStringLiteral("Exit"));
    EXPECT_EQ(take(),
              QStringList({"None", "Length(999)", "Start(10)", "None", "Length(999)", "Start(10)",
                           "Length(4)", "Length(4)", "PlaySelection(1)", "Looping(1)"}));
}

TEST_F(DeckLoop, TheRightDecksLamps) {
    right.play_click();
    at(5);
    controllers.sent.clear();
    right.LoopInMark();
    EXPECT_EQ(controllers.sent, QStringList({"90 0B 0B", "70 1B 06", "70 0B 05", "70 0B 04"}));
    controllers.sent.clear();
    at(2);
    right.LoopOutMark();
    EXPECT_EQ(controllers.sent, QStringList({"90 1B 0B", "70 0B 06", "70 1B 05", "70 0B 04"}));
    controllers.sent.clear();
    right.LoopExit();
    EXPECT_EQ(controllers.sent,
              QStringList({"70 1B 04", "90 0B 0B", "70 0B 06", "70 0B 05", "70 0B 04"}));
}

TEST_F(DeckLoop, HalvingAndDoublingKeepTheStartAndStayWithinTheTrack) {
    struct Case {
        double start, length, factor;
        double looped;  // 0: the loop is left
    };
    const Case cases[] = {
        {10, 4, 0.5, 2},     {10, 4, 2.0, 8},   {10, 0.02, 0.5, 0.01},
        {10, 0.015, 0.5, 0}, {190, 8, 2.0, 10},  // to the end of the track, not past it
    };
    for (const Case& c : cases) {
        p.selectionStart = c.start;
        p.selectionLength = c.length;
        left.LoopOutHalfDouble(c.factor);
        if (c.looped == 0) {
            EXPECT_EQ(caption(), QStringLiteral("Loop")) << c.length;
            EXPECT_FALSE(p.looping);
            continue;
        }
        EXPECT_EQ(caption(), QStringLiteral("Exit")) << c.length;
        EXPECT_NEAR(p.selectionLength, c.looped, 1e-12) << c.length;
        EXPECT_DOUBLE_EQ(p.selectionStart, c.start);
        EXPECT_NEAR(left.LoopOut, c.looped / 200, 1e-12);
        EXPECT_TRUE(p.looping);
    }
}

TEST_F(DeckLoop, AReloopAfterLoadingLoopsTheWholeTrackAndNoEndLoopsTheRest) {
    left.LoopReloop();
    EXPECT_EQ(p.selectionStart, 0);
    EXPECT_EQ(p.selectionLength, 200);
    EXPECT_TRUE(p.looping);
    left.LoopIn = 150;
    left.LoopOut = 0;  // the cueing's "no loop end"
    left.LoopReloop();
    EXPECT_EQ(p.selectionStart, 150);
    EXPECT_EQ(p.selectionLength, 50);
    left.LoopIn = 120;
    left.LoopOut = 0.5;  // 100 s from 120 would pass the end
    left.LoopReloop();
    EXPECT_EQ(p.selectionLength, 80);
}

TEST_F(DeckLoop, AnEndAtOrBeforeTheStartMarksNoLoop) {
    at(10);
    left.LoopInMark();
    left.CueMark = 8;
    host.playAtSample(8, 4);  // jogged back before the start
    take();
    left.LoopOutMark();
    EXPECT_EQ(caption(), QStringLiteral("Out"));  // the start stays marked for another try
    EXPECT_TRUE(take().isEmpty());
    EXPECT_DOUBLE_EQ(left.LoopOut, 1.0);
    at(3);
    left.LoopOutMark();
    EXPECT_EQ(caption(), QStringLiteral("Exit"));
    EXPECT_NEAR(p.selectionLength, 1, 1e-9);
}

TEST_F(DeckLoop, NothingHappensOnALiveStreamOrWithoutATrackOrOnAnUnknownCaption) {
    host.playerType[4] = AVEngine::Stream;
    take();
    for (auto op : {&Controler::LoopInMark, &Controler::LoopOutMark, &Controler::LoopReloop,
                    &Controler::LoopExit, &Controler::LoopButt_click}) {
        (left.*op)();
        left.LoopOutHalfDouble(2.0);
    }
    EXPECT_TRUE(take().isEmpty());
    EXPECT_EQ(caption(), QStringLiteral("Loop"));
    host.playerType[4] = AVEngine::AU;

    // Without a track (a key, MIDI or the DAC-3 reach the operations directly): no loop of
    // a fraction of nothing reaches the player.
    left.setDbRecord(0);
    for (auto op : {&Controler::LoopInMark, &Controler::LoopOutMark, &Controler::LoopReloop})
        (left.*op)();
    left.LoopOutHalfDouble(2.0);
    EXPECT_EQ(caption(), QStringLiteral("Loop"));
    EXPECT_FALSE(p.looping);
    EXPECT_TRUE(std::isfinite(left.LoopOut));

    left.loopButt->setCaption(QStringLiteral("Something"));
    take();
    left.LoopButt_click();
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(DeckLoop, TheLoopWaveformSeeksAndJogsTheDeck) {
    window.pitch[4] = 1.02;
    left.loopWave->setValue(42);
    p.calls.clear();
    left.loopWave_ValueChanged();  // playing: playback jumps there at the deck's pitch
    EXPECT_DOUBLE_EQ(left.CueMark, 42);
    EXPECT_EQ(p.calls.last(), QStringLiteral("SetRate(1.02)"));
    EXPECT_TRUE(p.isPlaying());

    left.pause_click();
    left.studder->stop();
    left.loopWave->setValue(30);
    left.loopWave_ValueChanged();  // paused: cued there, not played
    EXPECT_DOUBLE_EQ(left.CueMark, 30);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_DOUBLE_EQ(p.GetPosition(), 30);

    // Small movements do nothing; a sideways one jumps a second; an upright one only jogs.
    EXPECT_TRUE(left.loopWave_MouseWheel(0, 0, 1, -1));
    EXPECT_DOUBLE_EQ(left.CueMark, 30);
    EXPECT_TRUE(left.loopWave_MouseWheel(0, 0, 5, 0));
    EXPECT_NEAR(left.CueMark, 31, 1e-9);
    left.studder->stop();
    EXPECT_TRUE(left.loopWave_MouseWheel(0, 0, 0, 3));
    EXPECT_GT(left.CueMark, 31.005);
    EXPECT_LT(left.CueMark, 31.05);
}

}  // namespace
