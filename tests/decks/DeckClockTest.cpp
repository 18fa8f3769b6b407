// The deck clock's readouts, the swap of its two labels, and what the controllers are fed.
#include <gtest/gtest.h>

#include "DeckTestSupport.h"

namespace {

// The thin space that stands between the time and the word "intro" in the label.
const QString kThin = QString(QChar(0x2009));

class DeckClock : public ::testing::Test, protected DeckFixture {};

// The position of 12.5 s appears nowhere without a record. The second pass runs with the labels
// swapped and expects the same texts in the same labels, so the swap does not touch the empty
// readouts.
TEST_F(DeckClock, AnEmptyDeckShowsZeroesAndFeedsNothing) {
    for (bool swapped : {false, true}) {
        if (swapped) left.swapTimeDisplay();
        left.updateTimeDraw(12.5, true);
        EXPECT_EQ(left.display->text(), QStringLiteral("0:00"));
        EXPECT_EQ(left.remain->text(), QStringLiteral("0:00.00"));
    }
    EXPECT_TRUE(controllers.sent.isEmpty());
}

TEST_F(DeckClock, Readouts) {
    // One draw: the track, the player's length and position in seconds, the deck's modes, and the
    // texts for the time left and the time played, whichever labels they land in.
    struct Case {
        DeckTrack track;
        double length, position;
        bool centisecs, autoSeg, playing, swapped;
        const char* timeLeft;
        const char* elapsed;
    };
    const DeckTrack plain, fade{.ending = QStringLiteral("Fade")},
        cold{.ending = QStringLiteral("Cold")}, intro12{.intro = QStringLiteral(":12.0")},
        intro10_5{.intro = QStringLiteral(":10.5")}, intro0_8{.intro = QStringLiteral(":00.8")},
        intro90{.intro = QStringLiteral("01:30.0")}, atEnd{.segue = QStringLiteral("05:00.00")};
    // Without an intro the time left runs to the end: 300 - 254 = 46 shows as ":46", with no
    // minutes. While an intro runs it counts to the intro's end instead: 90 - 83.456 = 6.544 shows
    // as ":07 intro". Hundredths are cut off, not rounded, so 83.456 gives "1:23.45", and minutes
    // run on past 59 ("75:00"). Past the segue point at 295, automatic mode shows "Auto" on a
    // playing deck and ":00" on a still one.
    const Case cases[] = {
        {plain, 300, 254, false, false, false, false, ":46", "4:14"},
        {plain, 300, 300, false, false, false, false, ":00", "5:00"},
        {fade, 300, 95, false, false, false, false, "3:25/f", "1:35"},
        {cold, 300, 95, false, false, false, false, "3:25/c", "1:35"},
        {intro12, 300, 7.3, false, false, false, false, ":05 intro", "0:07"},
        {intro12, 300, 12.4, false, false, false, false, ":00 intro", "0:12"},
        {intro12, 300, 13.0, false, false, false, false, "4:47", "0:13"},
        {intro10_5, 300, 11.2, false, false, false, false, ":00 intro", "0:11"},
        {intro0_8, 300, 0.2, false, false, false, false, "5:00", "0:00"},
        {plain, 300, 83.456, true, false, false, false, "3:37", "1:23.45"},
        {intro90, 300, 83.456, true, false, false, false, ":07 intro", ":23.45"},
        {plain, 6000, 4500, false, false, false, false, "25:00", "75:00"},
        {plain, 1e6, 1, false, false, false, false, "Live", "0:01"},
        // Automatic mode counts to the segue point: the trimmed end here (300 - 5).
        {atEnd, 300, 100, false, true, false, false, "3:15", "1:40"},
        {atEnd, 300, 295.5, false, true, true, false, "Auto", "4:55"},
        {atEnd, 300, 295.5, false, true, false, false, ":00", "4:55"},
        {plain, 300, 95, false, false, false, true, "3:25", "1:35"},
    };
    // Set for all the rows, but it shortens only those in automatic mode: a plain track of 300 s
    // at 95 still has 3:25 left.
    window.trim = 5;
    for (const Case& c : cases) {
        // The row's index in the table, as the rows have no names.
        SCOPED_TRACE(&c - cases);
        TestLibrary library({c.track});
        // A new deck for each row, so that neither a swap nor an earlier draw carries over.
        Controler deck;
        deck.Channel = 4;
        deck.setHost(&host);
        deck.setDbRecord(1);
        host.left.duration = c.length;
        deck.updateTimeDisplayCentisecs = c.centisecs;
        deck.playing = c.playing;
        window.autoSeg = c.autoSeg;
        if (c.swapped) deck.swapTimeDisplay();
        deck.updateTimeDraw(c.position, false);
        QString timeLeft = QString::fromUtf8(c.timeLeft);
        // The table is written with an ordinary space to stay readable; the label's thin space is
        // put in here.
        timeLeft.replace(QStringLiteral(" intro"), kThin + QStringLiteral("intro"));
        // A swap exchanges the two labels' roles: the time left moves from display to remain, and
        // the time played the other way.
        EXPECT_EQ((c.swapped ? deck.remain : deck.display)->text(), timeLeft);
        EXPECT_EQ((c.swapped ? deck.display : deck.remain)->text(), QString::fromUtf8(c.elapsed));
    }
}

TEST_F(DeckClock, RedrawsOnlyOnANewWholeSecondUnlessForcedOrSuspended) {
    TestLibrary library({DeckTrack{}});
    left.setDbRecord(1);
    host.left.SetPosition(10.2);
    left.updateTime(false);
    EXPECT_EQ(left.remain->text(), QStringLiteral("0:10"));
    // Still in second 10, so the time alone calls for no redraw; the one that follows comes from
    // the swap.
    host.left.SetPosition(10.9);
    left.swapTimeDisplay();  // shows with the next update, not before
    EXPECT_EQ(left.remain->text(), QStringLiteral("0:10"));
    left.updateTime(false);
    EXPECT_EQ(left.display->text(), QStringLiteral("0:10"));
    EXPECT_EQ(left.remain->text(), QStringLiteral("4:50"));

    left.updateTimeDelay = -1;  // a fine jog holds the periodic redraw off
    host.left.SetPosition(20);
    left.updateTime(false);
    EXPECT_EQ(left.display->text(), QStringLiteral("0:10"));
    // A forced update draws in spite of the hold and also ends it: the delay goes from -1 back to
    // 20.
    left.updateTime(true);
    EXPECT_EQ(left.display->text(), QStringLiteral("0:20"));
    EXPECT_EQ(left.updateTimeDelay, 20);
}

// The displays get what the large label shows; the time left goes out on every draw, also
// after a swap put the elapsed time in the large label.
TEST_F(DeckClock, TheControllersGetWhatTheLargeLabelShowsAndAlwaysTheTimeLeft) {
    TestLibrary library({DeckTrack{.intro = QStringLiteral(":12.0")}});
    left.setDbRecord(1);
    left.updateTimeDraw(7.3, false);
    left.swapTimeDisplay();
    left.updateTimeDisplayCentisecs = true;
    left.updateTimeDraw(7.25, false);
    left.updateTimeDraw(8.5, false);
    // Each draw sends the time left first: 300 - 7.3 shows as 4 53. The second message carries the
    // seconds left of the intro (12 - 7.3 gives 5), then the large label's time: 4 53 in the first
    // draw, 0 7 25 for the 7.25 s played after the swap. Its last two numbers turn from 0 1 to 1 0
    // at the same time.
    EXPECT_EQ(
        controllers.sent,
        (QStringList{QStringLiteral("time left 1 4 53"), QStringLiteral("time 1 5 4 53 0 0 1"),
                     QStringLiteral("time left 1 4 53"), QStringLiteral("time 1 5 0 7 25 1 0"),
                     QStringLiteral("time left 1 4 52"), QStringLiteral("time 1 4 0 8 50 1 0")}));
}

}  // namespace
