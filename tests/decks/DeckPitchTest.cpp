// Pitch: the readout, the two knobs, the rate a player gets (and key lock's throttle), the
// BPM readout and beat matching.
#include <gtest/gtest.h>

#include "DeckTestSupport.h"
#include "core/TR.h"

namespace {

TEST(DeckPitchReadout, Table) {
    struct Case {
        double rate;
        const char* text;
    };
    const Case cases[] = {
        {1.0, "0%"},     {1.0123, "1.23%"}, {0.9877, "-1.23%"}, {1.05, "5.00%"}, {1.1234, "12.3%"},
        {0.9, "-10.0%"}, {1.9999, "99.9%"}, {2.0, "100%"},      {0.0, "-100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controler::pitchReadout(c.rate), QString::fromLatin1(c.text)) << c.rate;
}

class DeckPitch : public ::testing::Test, protected DeckFixture {
  protected:
    TickPlayer& p = host.left;
    // A reference to the left deck's slot in the window, so the tests see what the knobs write
    // there and can set a pitch without moving a knob. The right deck uses slot 1.
    double& pitch = window.pitch[4];
};

// Both knobs rest at 10000 and one step is 0.0001 of normal speed. A new trim replaces the
// previous one instead of adding to it: after 1.05, fine 9500 gives 1.05 - 0.05 - 0.05 = 0.95. The
// main knob then sets the pitch outright and recentres the fine knob.
TEST_F(DeckPitch, TheFineKnobTrimsAndAnyOtherChangeFoldsTheTrimIn) {
    left.pitchFineBar->setValue(10500, true);
    EXPECT_NEAR(pitch, 1.05, 1e-12);
    EXPECT_EQ(left.pitchBar->value(), 10500);
    EXPECT_NEAR(left.FinePitch, 0.05, 1e-12);
    EXPECT_EQ(left.pitchTB->text(), QStringLiteral("5.00%"));
    left.pitchFineBar->setValue(9500, true);
    EXPECT_NEAR(pitch, 0.95, 1e-12);
    EXPECT_NEAR(left.FinePitch, -0.05, 1e-12);
    left.pitchBar->setValue(10200, true);
    EXPECT_DOUBLE_EQ(pitch, 1.02);
    EXPECT_EQ(left.pitchFineBar->value(), 10000);
    EXPECT_EQ(left.FinePitch, 0);
}

TEST_F(DeckPitch, TheTopsOfTheKnobsAndTheWheel) {
    // Just short of the top already counts as the top: 19995 gives exactly 2.0, not 1.9995.
    left.pitchBar->setValue(19995, true);
    EXPECT_DOUBLE_EQ(pitch, 2.0);
    left.pitchBar->setValue(10000, true);
    left.pitchFineBar->setValue(11195, true);
    EXPECT_NEAR(left.FinePitch, 0.1201, 1e-12);
    // Recentres the fine knob too, which is why its wheel step below starts from 10000. The same
    // wheel movement of 3 turns the main knob by 24 and the fine knob by 3.
    left.pitchBar->setValue(10000, true);
    left.pitchBar_MouseWheel(0, 0, 0, 3);
    EXPECT_EQ(left.pitchBar->value(), 10024);
    left.pitchFineBar_MouseWheel(0, 0, 0, 3);
    EXPECT_EQ(left.pitchFineBar->value(), 10003);
}

TEST_F(DeckPitch, APlayingDeckGetsItsRateLimitedToTwiceNormalSpeed) {
    left.playing = true;
    pitch = 2.3;
    left.pitchBar_click();
    EXPECT_EQ(p.calls.last(), QStringLiteral("SetRate(2)"));
    EXPECT_EQ(left.pitchTB->text(), QStringLiteral("100%"));
    EXPECT_EQ(left.pitchBar->value(), 20000);
    // Only the player's rate, the readout, the knob and the controller message are limited; the
    // stored pitch keeps 2.3.
    EXPECT_DOUBLE_EQ(pitch, 2.3);
    EXPECT_TRUE(controllers.sent.contains(QStringLiteral("pitch 1 100.00")));
    pitch = -0.5;
    left.pitchBar_click();
    EXPECT_EQ(p.calls.last(), QStringLiteral("SetRate(0)"));
    EXPECT_EQ(left.pitchTB->text(), QStringLiteral("-100%"));

    left.playing = false;  // a stopped deck shows the change; its player gets it at play
    p.calls.clear();
    pitch = 1.01;
    left.pitchBar_click();
    EXPECT_TRUE(p.calls.isEmpty());
    EXPECT_EQ(left.pitchTB->text(), QStringLiteral("1.00%"));
}

TEST_F(DeckPitch, KeyLockThinsAFastMoveButEndsAtTheKnobsFinalRate) {
    left.playing = true;
    left.setKeyLock(true);
    clock.advance(100);
    // Each move is followed by one tick, so successive moves arrive one tick apart.
    const auto rateAt = [&](int knob) {
        left.pitchBar->setValue(knob, true);
        clock.advance(1);
    };
    rateAt(10100);  // passes, opens the throttle's window
    rateAt(10110);  // within 0.05 and 1 tick later: held back
    rateAt(10120);
    rateAt(11000);  // more than 0.05 away: passes at once
    rateAt(11010);  // held back: the move ends here
    // The held rates 1.011 and 1.012 are dropped, not queued. 1.1 passes because it is 0.09 away
    // from 1.01, the last rate sent.
    EXPECT_EQ(p.calls,
              (QStringList{QStringLiteral("SetRate(1.01)"), QStringLiteral("SetRate(1.1)")}));
    // The last held rate is delivered from the event loop once the ticks have moved on, with no
    // further knob move. Without it the player would stay at 1.1 while the knob shows 1.101.
    clock.advance(10);
    runEventsUntil([&] { return p.calls.size() == 3; });
    EXPECT_EQ(p.calls.last(), QStringLiteral("SetRate(1.101)"));

    left.setKeyLock(false);  // without key lock every change goes through
    p.calls.clear();
    rateAt(10000);
    rateAt(10010);
    EXPECT_EQ(p.calls.size(), 2);
}

// Unlike the pitch readout this one rounds, and a value below 1 has no leading zero.
TEST(DeckBpmReadout, OneDecimalAndAFullStop) {
    EXPECT_EQ(Controler::bpmReadout(127.992), QStringLiteral("128.0"));
    EXPECT_EQ(Controler::bpmReadout(120), QStringLiteral("120.0"));
    EXPECT_EQ(Controler::bpmReadout(0.5), QStringLiteral(".5"));
}

class DeckBpm : public ::testing::Test, protected DeckFixture {};

TEST_F(DeckBpm, TheLabelShowsTheHeardTempo) {
    TestLibrary library({DeckTrack{.bpm = QStringLiteral("120.0")}, DeckTrack{}});
    left.updateBPMDisplay();
    EXPECT_EQ(left.bpm->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(controllers.sent.isEmpty());  // no record: nothing to the controllers
    left.setDbRecord(1);
    // The label shows the stored tempo times the pitch: 120 x 1.0666 = 127.992, shown as 128.0.
    window.pitch[4] = 1.0666;
    left.updateBPMDisplay();
    EXPECT_EQ(left.bpm->text(), QStringLiteral("128.0"));
    // A record without a tempo also reads 0.0, but unlike an empty deck it is reported to the
    // controllers.
    left.setDbRecord(2);
    left.updateBPMDisplay();
    EXPECT_EQ(left.bpm->text(), QStringLiteral("0.0"));
    EXPECT_EQ(controllers.sent.last(), QStringLiteral("bpm 1 0.00"));
}

// The new pitch is the other deck's heard tempo divided by this track's stored one, cut to four
// decimals: 128 / 120 = 1.06666... becomes 1.0666. Exactly 2.0 is still accepted, while 120.1 / 60
// is just over and refused, as is a standing other deck.
TEST_F(DeckBpm, BeatMatch) {
    struct Case {
        const char* mine;
        const char* other;
        double otherPitch;
        double myPitch;  // after the match; unchanged when refused
        const char* alert;
    };
    const Case cases[] = {
        {"120.0", "128.0", 1.0, 1.0666, nullptr},
        {"100.0", "100.0", 1.05, 1.05, nullptr},
        {"60.0", "120.0", 1.0, 2.0, nullptr},
        {"60.0", "120.1", 1.0, 0.9, "Beat match out of range."},
        {"100.0", "100.0", 0.0, 0.9, "Beat match out of range."},
        {"100.0", "", 1.0, 0.9,
         "A match can not be calculated because the other track’s BPM has not been set. "},
        {"", "100.0", 1.0, 0.9,
         "A match can not be calculated because this track’s BPM has not been set. "},
        {"", "", 1.0, 0.9,
         "A match can not be calculated because both track’s BPM values have not been set. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        TestLibrary library({DeckTrack{.bpm = QString::fromUtf8(c.mine)},
                             DeckTrack{.bpm = QString::fromUtf8(c.other)}});
        left.setDbRecord(1);
        right.setDbRecord(2);
        // Differs from every matched result in the table, so a refusal that changed the pitch
        // would show.
        window.pitch[4] = 0.9;
        window.pitch[1] = c.otherPitch;
        ui.alerts.clear();
        left.matchbpm_click();
        EXPECT_NEAR(window.pitch[4], c.myPitch, 1e-12);
        // The messages contain a curly apostrophe, which Latin-1 can't represent, hence UTF-8
        // here.
        EXPECT_EQ(ui.alerts, c.alert ? QStringList{QString::fromUtf8(c.alert)} : QStringList{});
        EXPECT_DOUBLE_EQ(window.pitch[1], c.otherPitch);  // the other deck is left alone
    }
}

TEST_F(DeckBpm, NoTrackOnEitherSideIsRefused) {
    TestLibrary library({DeckTrack{.bpm = QStringLiteral("120.0")}});
    // Both decks are empty here, yet only this deck's message appears: its own track is checked
    // before the opposite one.
    left.matchbpm_click();
    left.setDbRecord(1);
    left.matchbpm_click();
    EXPECT_EQ(ui.alerts, (QStringList{TR::TRTheresNoTrackInThisDeckToMatch_(),
                                      TR::TRTheresNoTrackInTheOppositeDeckToMatch_()}));
}

}  // namespace
