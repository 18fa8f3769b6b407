// The compact deck: its controls at their places for the design size and three others, its
// clock as a table of the deck on air's states (with the whole-minute jump that a seconds-only
// test would miss), the seek of its position knob, and what its buttons, time labels, focus
// and pointer do through the window they forward to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <vector>

#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuTextScroll.h"
#include "mainwindow/compactdeck/CompactClock.h"
#include "mainwindow/compactdeck/CompactDeckHost.h"
#include "mainwindow/compactdeck/CompactDeckSeek.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "platform/TickClock.h"

namespace {

// The rectangle is in the parent's coordinates, so the expected places hold wherever the deck
// stands on the screen.
QRect placeOf(const QWidget* w) { return w->geometry(); }

// Heights, text sizes and left margins scale with the panel's height over 50. The right-hand
// controls keep their scaled distance to the right edge: at 1200 x 100 the large time starts at
// 1200 - 2 * (600 - 401) = 802. The lines' width follows the panel's width instead, 332 * 900 /
// 600 = 498, until the large time limits it.
TEST(CompactDeckLayoutTest, ControlsScaleFromTheDesign) {
    struct Size {
        QSize panel;
        // The rectangles stand in the order in which the checks below read them; a control added
        // here needs its place in each row.
        QRect title, artist, album, time, smalltime, intro, playPause, rewind, forward, playEnd,
            knob;
        int lineText, albumText, timeText, smallText;
    };
    // Each row moves something different: 900 x 50 widens without scaling, 400 x 50 makes the
    // large time cut the lines (221 wide by proportion, 143 in fact), and 1200 x 100 doubles both
    // directions.
    const Size sizes[] = {
        {{600, 50},
         {53, 3, 332, 15},
         {53, 18, 332, 15},
         {53, 33, 332, 13},
         {401, 6, 88, 27},
         {402, 33, 88, 15},
         {440, 14, 40, 15},
         {494, 7, 20, 16},
         {514, 4, 25, 22},
         {542, 4, 25, 22},
         {568, 7, 20, 16},
         {493, 27, 98, 16},
         13,
         11,
         25,
         13},
        {{900, 50},
         {53, 3, 498, 15},
         {53, 18, 498, 15},
         {53, 33, 498, 13},
         {701, 6, 88, 27},
         {702, 33, 88, 15},
         {740, 14, 40, 15},
         {794, 7, 20, 16},
         {814, 4, 25, 22},
         {842, 4, 25, 22},
         {868, 7, 20, 16},
         {793, 27, 98, 16},
         13,
         11,
         25,
         13},
        // The lines end 5 points before the large time (the album line touches it).
        {{400, 50},
         {53, 3, 143, 15},
         {53, 18, 143, 15},
         {53, 33, 143, 13},
         {201, 6, 88, 27},
         {202, 33, 88, 15},
         {240, 14, 40, 15},
         {294, 7, 20, 16},
         {314, 4, 25, 22},
         {342, 4, 25, 22},
         {368, 7, 20, 16},
         {293, 27, 98, 16},
         13,
         11,
         25,
         13},
        {{1200, 100},
         {106, 6, 664, 30},
         {106, 36, 664, 30},
         {106, 66, 664, 26},
         {802, 12, 176, 54},
         {804, 66, 176, 30},
         {880, 28, 80, 30},
         {988, 14, 40, 32},
         {1028, 8, 50, 44},
         {1084, 8, 50, 44},
         {1136, 14, 40, 32},
         {986, 54, 196, 32},
         26,
         22,
         50,
         26},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(s.panel.width()).arg(s.panel.height()).toStdString());
        // A new deck for each size keeps a row from resting on the layout the row before it left.
        // It is shown before the resize because Qt holds back a hidden widget's resize event until
        // it shows.
        cControllerMini deck;
        deck.show();
        deck.resize(s.panel);
        EXPECT_EQ(placeOf(deck.now_playing()), s.title);
        EXPECT_EQ(placeOf(deck.now_playing2()), s.artist);
        EXPECT_EQ(placeOf(deck.albumbpm()), s.album);
        EXPECT_EQ(placeOf(deck.time()), s.time);
        EXPECT_EQ(placeOf(deck.smalltime()), s.smalltime);
        EXPECT_EQ(placeOf(deck.introtext()), s.intro);
        EXPECT_EQ(placeOf(deck.playpausecur()), s.playPause);
        EXPECT_EQ(placeOf(deck.rewind()), s.rewind);
        EXPECT_EQ(placeOf(deck.fastforward()), s.forward);
        EXPECT_EQ(placeOf(deck.playcurend()), s.playEnd);
        EXPECT_EQ(placeOf(deck.CurrentPos()), s.knob);
        EXPECT_EQ(deck.now_playing()->textsize, s.lineText);
        EXPECT_EQ(deck.now_playing2()->textsize, s.lineText);
        EXPECT_EQ(deck.albumbpm()->textsize, s.albumText);
        EXPECT_EQ(deck.time()->textSize(), s.timeText);
        EXPECT_EQ(deck.smalltime()->textSize(), s.smallText);
        // The caption's size is compared as a fraction of a point, unlike the whole text sizes
        // above: 11 at height 50, 22 at height 100.
        EXPECT_DOUBLE_EQ(deck.introtext()->font().pointSizeF(), 11.0 * s.panel.height() / 50);
    }
}

// The deck is shown first because a child of a hidden parent is never visible; only then does the
// knob's invisibility say something about the knob itself.
TEST(CompactDeckLayoutTest, OpensWithItsKnobHiddenAndTheCaptionInLowerCase) {
    cControllerMini deck;
    deck.show();
    EXPECT_FALSE(deck.CurrentPos()->isVisible());
    EXPECT_TRUE(deck.CurrentPos()->hasBorder);
    EXPECT_EQ(deck.introtext()->text(), QStringLiteral("intro"));
    EXPECT_EQ(deck.playpausecur()->pdf, QStringLiteral("iPause"));
    EXPECT_FALSE(deck.playcurend()->drawCaption);
}

// ---- The clock ----

struct ClockCase {
    const char* what;
    // All four are seconds in the file. A segue of 1e9 makes the live stream rows.
    double position, segue, introEnd, playStart;
    bool autoTrim, playing;
    // A non-empty ending adds its first letter in lower case to the large time, as in 2:31/f,
    // whichever time is the large one. The small time does not get it, nor does Auto.
    const char* ending;
    // True puts the elapsed time in the large label and the remaining time in the small one.
    bool elapsedLarge;
    const char* time;
    const char* smallTime;
    bool intro;
};

// The position is cut to whole seconds before it is taken from the segue time: at 8.5 of 200 the
// remaining time is 200 - 8 = 192, shown as 3:12, not 3:11. Elapsed time counts from the play
// start and stops at :00 before it, so 10 with a start at 2 gives :08 and 3 with a start at 12
// gives :00.
TEST(CompactClockTest, ShowsTheDeckOnAirByState) {
    // The intro rows fit the seconds left plus one, cut to a whole number and never split into
    // minutes: 8.3 - 1.0 = 7.3 gives :08, 150 gives :151, and -0.2 gives :00. An intro of 0.5 s
    // shows no countdown. Auto needs both the auto trim and a playing deck; paused, the same row
    // reads :00/f.
    const ClockCase cases[] = {
        {"45 s left", 100, 145.5, 0, 0, false, true, "", false, ":45", "1:40 elapsed", false},
        {"fade ending", 10, 161, 0, 0, false, true, "Fade", false, "2:31/f", ":10 elapsed", false},
        {"swapped", 10, 161, 0, 2, false, true, "Cold", true, ":08/c", "2:31 remain", false},
        {"live stream", 5, 1e9, 0, 0, false, true, "", false, "Live", ":05 elapsed", false},
        {"live swapped", 5, 1e9, 0, 0, false, true, "", true, ":05", "Live", false},
        {"auto trim", 200, 200, 0, 0, true, true, "Fade", false, "Auto", "3:20 elapsed", false},
        {"auto trim paused", 200, 200, 0, 0, true, false, "Fade", false, ":00/f", "3:20 elapsed",
         false},
        {"paused swapped", 200, 200, 0, 0, true, false, "", true, "3:20", ":00 remain", false},
        {"in the intro", 1.0, 200, 8.3, 0, false, true, "", false, ":08", "3:19 remain", true},
        {"intro ends", 8.5, 200, 8.3, 0, false, true, "", false, ":00", "3:12 remain", true},
        {"long intro", 0, 200, 150, 0, false, true, "", false, ":151", "3:20 remain", true},
        {"too short an intro", 0.1, 200, 0.5, 0, false, true, "", false, "3:20", ":00 elapsed",
         false},
        {"before the play start", 3, 200, 0, 12, false, true, "", false, "3:17", ":00 elapsed",
         false},
        {"an hour and more", 0, 5000, 0, 0, false, true, "", false, "83:20", ":00 elapsed", false},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        compactclock::Inputs in;
        in.position = c.position;
        in.segueTime = c.segue;
        in.introEnd = c.introEnd;
        in.playStart = c.playStart;
        in.autoTrim = c.autoTrim;
        in.playing = c.playing;
        in.endingType = QString::fromLatin1(c.ending);
        in.elapsedLarge = c.elapsedLarge;
        compactclock::Shown shown;
        shown.remain = -1;  // as after a click on a time label
        const auto d = compactclock::update(in, shown);
        // An empty answer means nothing to write, so it stops the test here before the answer is
        // read.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->time, QString::fromLatin1(c.time));
        EXPECT_EQ(d->smallTime, QString::fromLatin1(c.smallTime));
        EXPECT_EQ(d->introShown, c.intro);
    }
}

// The same Shown goes through every call: update compares with it and records what it has just
// given out, so the order of the steps matters and a repeated call with equal inputs answers
// nothing.
TEST(CompactClockTest, WritesOnlyWhenWhatItShowsChanges) {
    compactclock::Inputs in;
    compactclock::Shown shown;
    // Nothing loaded at position 0: the labels keep their empty design texts.
    EXPECT_FALSE(compactclock::update(in, shown).has_value());

    in.segueTime = 300;
    // Cut to 10, this leaves 290 s, shown as 4:50, the value the next steps are compared with.
    in.position = 10.2;
    ASSERT_TRUE(compactclock::update(in, shown).has_value());
    in.position = 10.9;  // the same second: nothing to write
    EXPECT_FALSE(compactclock::update(in, shown).has_value());
    // A jump of exactly one minute on a paused deck changes the remaining seconds' digits
    // not at all, and the clock still follows it.
    in.position = 70.2;
    // The remaining time goes from 290 to 230 s, 4:50 to 3:50, and the elapsed time from :10 to
    // 1:10. Both keep their seconds digits, so a comparison of those alone would miss the jump.
    const auto jumped = compactclock::update(in, shown);
    ASSERT_TRUE(jumped.has_value());
    EXPECT_EQ(jumped->time, QStringLiteral("3:50"));
    EXPECT_FALSE(compactclock::update(in, shown).has_value());
    // Past the segue point the remaining time stays at :00 while the elapsed time goes on.
    in.position = 301;
    // The segue point is at 300, so from here on only the elapsed time can cause a write.
    ASSERT_TRUE(compactclock::update(in, shown).has_value());
    in.position = 302;
    const auto later = compactclock::update(in, shown);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->smallTime, QStringLiteral("5:02 elapsed"));
}

// An intro of 150 s moves the caption and one of 99 s does not; where between them it switches is
// not fixed here.
TEST(CompactClockTest, IntroCaptionMovesRightForLongIntros) {
    compactclock::Inputs in;
    in.segueTime = 300;
    in.introEnd = 150;
    compactclock::Shown shown;
    auto d = compactclock::update(in, shown);
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(d->introRightAligned);
    in.introEnd = 99;
    // The position and the segue time have not changed, so the remaining time has not either; -1,
    // which no remaining time can equal, makes the next call answer again.
    shown.remain = -1;
    d = compactclock::update(in, shown);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->introRightAligned);
    // Once the intro value falls to -0.8 the normal times come back.
    in.position = 100;
    // The intro value is now 99 - 100 = -1, below the limit. The new position changes the times by
    // itself, so no reset is needed.
    d = compactclock::update(in, shown);
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->introShown);
}

// ---- The position knob's seek ----

TEST(CompactDeckSeekTest, TargetsAndPlayStart) {
    // The knob counts hundredths of a second, so 10000 is 100 s. The last two numbers are the
    // expected target and the play start to keep afterwards.
    struct Case {
        int value, maximum;
        double playStart, seconds, newPlayStart;
    };
    // A value above the maximum is first held at it: 25000 becomes 20000, which is 200 s, and the
    // 2 s kept before the segue point make 198. In the third row 10.5 lies before the play start
    // of 12, so the start becomes 9.5; 30 lies after it and leaves it alone.
    const Case cases[] = {
        {20000, 20000, 0, 198, 0},     // the very end: 2 s before the segue point
        {10000, 20000, 0, 100, 0},     // the middle
        {1050, 20000, 12, 10.5, 9.5},  // before the play start: it moves to a second before
        {3000, 20000, 12, 30, 12},    {25000, 20000, 0, 198, 0},  // held in the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The new play start is only returned here; the deck hands it on to its host.
        const auto seek = compactseek::target(c.value, c.maximum, c.playStart);
        ASSERT_TRUE(seek.has_value());
        EXPECT_DOUBLE_EQ(seek->seconds, c.seconds);
        EXPECT_DOUBLE_EQ(seek->playStart, c.newPlayStart);
    }
    // No record on air: no segue point, no move to before the file's start.
    EXPECT_FALSE(compactseek::target(0, compactseek::knobMaximum(0), 0).has_value());
    // The fraction is cut, not rounded: 20000.9 becomes 20000.
    EXPECT_EQ(compactseek::knobMaximum(200.009), 20000);
}

// ---- The controls through the window ----

class FakeCompactHost final : public CompactDeckHost {
  public:
    // The deck reads and writes this through the host: 3 when it takes the focus, 0 when it loses
    // it.
    int ksel = 0;
    // The calls are logged in order with their arguments, so one comparison checks what was
    // called, how often and in which sequence.
    QStringList calls;
    compactclock::Inputs clock;
    QString tips;
    double segue = 200, start = 0;

    int focusCode() override { return ksel; }
    void setFocusCode(int code) override { ksel = code; }
    void selectPlayingRecord() override { calls << QStringLiteral("select"); }
    void refreshButtons() override { calls << QStringLiteral("refresh"); }
    void DeckMiniMouseClick(bool contextual, double) override {
        // The bool is written as 0 or 1; the second argument is not logged.
        calls << QStringLiteral("click(%1)").arg(contextual);
    }
    void PlayPauseBreak() override { calls << QStringLiteral("pause"); }
    void playcurend_click() override { calls << QStringLiteral("ending"); }
    void fastforward_click() override { calls << QStringLiteral("forward"); }
    void rewind_click() override { calls << QStringLiteral("rewind"); }
    compactclock::Inputs clockInputs() override { return clock; }
    QString playingTips() override { return tips; }
    double segueTime() override { return segue; }
    double playStart() override { return start; }
    // This one leaves no entry in the log, so tests read the start value itself.
    void setPlayStart(double seconds) override { start = seconds; }
    void seekOnAir(double seconds, bool paused) override {
        calls << QStringLiteral("seek(%1,%2)").arg(seconds).arg(paused);
    }
};

class CompactDeckControlsTest : public ::testing::Test {
  protected:
    // The tick clock comes before the deck and stands still, so the deck reads only ticks the test
    // gives it. The host also comes before the deck: members go in reverse order, so the deck that
    // points to the host is gone first. This clock is not host.clock, which holds the time
    // display's inputs.
    platform::ManualTickClock clock{5000};
    FakeCompactHost host;
    cControllerMini deck;
    void SetUp() override { deck.setHost(&host); }
};

// The repeat is driven by the drag signals and measured on the tick clock, with no timer of its
// own.
TEST_F(CompactDeckControlsTest, ButtonsForwardAndTheStepsRepeatEvery16Ticks) {
    deck.playpausecur()->MouseDownAt(3, 3);
    deck.playcurend()->MouseDownAt(3, 3);
    EXPECT_EQ(host.calls, QStringList({"pause", "ending"}));
    host.calls.clear();

    // Held with a drag every tick: a step at the press, then at 16 and 32 ticks.
    deck.fastforward()->MouseDownAt(3, 3);
    // The 0 stands for the step at the press, made before the loop; the loop collects only the
    // steps that drags cause.
    std::vector<int> stepsAt{0};
    // Forty ticks pass the second repeat at 32 and end before a third could come at 48.
    for (int t = 1; t <= 40; ++t) {
        clock.advance(1);
        const qsizetype before = host.calls.size();
        emit deck.fastforward()->MouseDrag(3, 3);
        if (host.calls.size() > before) stepsAt.push_back(t);
    }
    EXPECT_EQ(stepsAt, std::vector<int>({0, 16, 32}));
    host.calls.clear();

    // A press never waits for the repeat: two presses 5 ticks apart step twice.
    deck.rewind()->MouseDownAt(3, 3);
    clock.advance(5);
    deck.rewind()->MouseDownAt(3, 3);
    EXPECT_EQ(host.calls, QStringList({"rewind", "rewind"}));
}

// Both labels turn the same choice round, so a click on either one undoes a click on the other.
TEST_F(CompactDeckControlsTest, TimeLabelsSwapWhatTheyShow) {
    host.clock.segueTime = 200;
    host.clock.position = 20;
    deck.updateTime();
    EXPECT_EQ(deck.time()->text(), QStringLiteral("3:00"));
    emit deck.time()->MouseDown(1, 1);
    // The click makes the remembered time invalid. Without that the next update would find the
    // same 180 s remaining and leave the labels as they were.
    EXPECT_EQ(deck.timerRemainDelay, -1);
    deck.updateTime();
    EXPECT_EQ(deck.time()->text(), QStringLiteral(":20"));
    EXPECT_EQ(deck.smalltime()->text(), QStringLiteral("3:00 remain"));
    emit deck.smalltime()->MouseDown(1, 1);
    deck.updateTime();
    EXPECT_EQ(deck.time()->text(), QStringLiteral("3:00"));
}

TEST_F(CompactDeckControlsTest, FocusSelectsThePlayingTrackAndPaintsTheFocusLook) {
    deck.resize(600, 50);
    deck.setFocusPolicy(Qt::StrongFocus);
    // The event is sent straight to the deck, so the test does not depend on the platform making a
    // window active.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&deck, &in);
    EXPECT_EQ(host.ksel, 3);
    // The playing track is selected before the buttons are refreshed.
    EXPECT_EQ(host.calls, QStringList({"select", "refresh"}));
    QImage focused(deck.size(), QImage::Format_ARGB32);
    // A transparent start means the colour read below can only come from the deck's own painting.
    focused.fill(Qt::transparent);
    deck.render(&focused);
    EXPECT_EQ(focused.pixelColor(300, 25), SkinColor::toQColor(SkinColor::GlobalBarColor()));

    // Any other code will do here: losing the focus sets 0 without regard to what stood before.
    host.ksel = 5;
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&deck, &out);
    EXPECT_EQ(host.ksel, 0);
    QImage plain(deck.size(), QImage::Format_ARGB32);
    plain.fill(Qt::transparent);
    deck.render(&plain);
    EXPECT_EQ(plain.pixelColor(300, 25), SkinColor::toQColor(SkinColor::GlobalBackColor()));
}

// The text is trimmed at both ends while the line break inside stays. Entering a line sets the tip
// on the deck itself, not on the line.
TEST_F(CompactDeckControlsTest, TipsShowOverTheLinesAndGoOverTheTimeColumn) {
    deck.resize(600, 50);
    host.tips = QStringLiteral("  Title\nArtist \n");
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(deck.now_playing2(), &enter);
    EXPECT_EQ(deck.toolTip(), QStringLiteral("Title\nArtist"));
    const auto moveTo = [&](int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 25), QPointF(x, 25), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&deck, &move);
    };
    moveTo(300);
    EXPECT_FALSE(deck.toolTip().isEmpty());
    moveTo(450);  // right of the large time's left edge
    EXPECT_TRUE(deck.toolTip().isEmpty());
    // Back over the lines, a move alone does not bring the tip back; that takes a new enter event.
    moveTo(100);
    EXPECT_TRUE(deck.toolTip().isEmpty());
}

// The deck is never shown in this test, so the knob's state is asked relative to the deck.
TEST_F(CompactDeckControlsTest, KnobMovesTheDeckOnAirPausedOrPlaying) {
    deck.trackStarted(200);
    EXPECT_TRUE(deck.CurrentPos()->isVisibleTo(&deck));
    // 200 s in hundredths.
    EXPECT_EQ(deck.CurrentPos()->maximum(), 20000);
    EXPECT_EQ(deck.timerRemainDelay, 9999);
    // The main loop's moves raise nothing.
    deck.CurrentPos()->updateValue(5000, true);
    EXPECT_TRUE(host.calls.isEmpty());

    deck.showPlaying(true);
    // Unlike updateValue above, setValue counts as the operator's move and reaches the host as a
    // seek.
    deck.CurrentPos()->setValue(20000, true);
    deck.showPlaying(false);
    deck.CurrentPos()->setValue(10000, true);
    host.start = 12;
    // This is 10.5 s, before the start at 12, so besides the seek the deck gives the host a new
    // play start of 9.5.
    deck.CurrentPos()->setValue(1050, true);
    EXPECT_EQ(host.calls, QStringList({"seek(198,0)", "seek(100,1)", "seek(10.5,1)"}));
    EXPECT_DOUBLE_EQ(host.start, 9.5);
    // The button shows the action it offers: iPlay while paused.
    EXPECT_EQ(deck.playpausecur()->pdf, QStringLiteral("iPlay"));
}

// The right button makes the click contextual, the left does not, and a press on a text line
// arrives as the same plain click as one on the bare panel.
TEST_F(CompactDeckControlsTest, PressesOnThePanelAndTheLinesAreTheWindowsClick) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&deck, &press);
    QMouseEvent context(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&deck, &context);
    emit deck.albumbpm()->MouseDown(2, 2);
    EXPECT_EQ(host.calls, QStringList({"click(0)", "click(1)", "click(0)"}));
}

}  // namespace
