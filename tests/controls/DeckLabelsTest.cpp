// The deck's text controls: the fixed-pitch clock label (digits in equal cells, the raised
// colon, right alignment, the measured pitch), the scrolling track label (its crawl, rests
// and jump back, the hand drag and the press it declines), and the cue-memory buttons'
// looks.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>

#include "controls/MemButts.h"
#include "controls/SkinColor.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuTextScroll.h"
#include "platform/TickClock.h"

namespace {

// Lays out the same pattern once with "1" and once with "8", digits whose natural widths differ in
// many fonts. Equal cells keep the clock from shifting sideways as its digits change, so both the
// total advance and each cell's start must agree.
TEST(ZuMonoLabelTest, DigitsSitInCellsOfOnePitch) {
    ZuMonoLabel label;
    label.resize(120, 19);
    label.setTextSize(18);
    label.setText(QStringLiteral("1:11"));
    const auto ones = label.layout();
    const double onesWidth = label.advance();
    label.setText(QStringLiteral("8:88"));
    const auto eights = label.layout();
    // Stops the test here if the count is wrong, since the lines below index up to element 3.
    ASSERT_EQ(ones.size(), 4u);
    const int pitch = label.pitch();
    ASSERT_GT(pitch, 0);
    EXPECT_DOUBLE_EQ(label.advance(), onesWidth);
    const QFontMetricsF metrics(label.labelFont());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(ones[i].cell, eights[i].cell) << i;
        // The colon at index 1 has a cell of its own natural width instead of the pitch, so the
        // centring sum does not apply to it.
        if (i == 1) continue;
        // Each digit is centred in its cell.
        for (const auto* placed : {&ones[i], &eights[i]})
            EXPECT_NEAR(placed->x + metrics.horizontalAdvance(placed->character) / 2,
                        placed->cell + pitch / 2.0, 1e-9);
    }
    // y grows downwards, so the smaller value is the higher position.
    EXPECT_LT(ones[1].y, ones[0].y);  // the colon is lifted
    EXPECT_DOUBLE_EQ(ones[2].cell - ones[1].cell, metrics.horizontalAdvance(QLatin1Char(':')));
}

TEST(ZuMonoLabelTest, RightAlignedTextEndsAtTheEdgeAndOtherCharactersKeepTheirWidth) {
    ZuMonoLabel label;
    label.resize(120, 19);
    label.setTextSize(18);
    label.rightAlign = true;
    label.setText(QStringLiteral("12:34"));
    // The last digit's cell starts one pitch before the right edge, so start plus pitch gives the
    // label's width of 120. back() needs a non-empty layout, and an empty text yields none, as
    // checked at the end of this test.
    EXPECT_DOUBLE_EQ(label.layout().back().cell + label.pitch(), 120);

    label.rightAlign = false;
    label.setText(QStringLiteral("1:00"));
    const auto plain = label.layout();
    label.setText(QStringLiteral("-1:00"));
    const auto withSign = label.layout();
    const QFontMetricsF metrics(label.labelFont());
    // The sign takes only its natural width, so the first digit moves right by exactly that much
    // and not by a whole pitch.
    EXPECT_DOUBLE_EQ(withSign[1].cell, plain[0].cell + metrics.horizontalAdvance(QLatin1Char('-')));
    label.setText(QString());
    EXPECT_TRUE(label.layout().empty());
}

TEST(ZuMonoLabelTest, TheWidestDigitIsMeasuredAgainOnlyForANewSize) {
    ZuMonoLabel label;
    label.setTextSize(10);
    // The pitch depends on the font size alone: a new colour or text must leave it as it is, and
    // the larger size must raise it.
    const int small = label.pitch();
    label.setTextColor(Qt::red);
    label.setText(QStringLiteral("0:00"));
    EXPECT_EQ(label.pitch(), small);
    label.setTextSize(30);
    EXPECT_GT(label.pitch(), small);
}

TEST(DeckLabelsColour, TheLabelsTakeTheThemesColourWhenTheyShow) {
    const QColor fore = SkinColor::toQColor(SkinColor::GlobalForeColor());
    ZuMonoLabel clock, own;
    clock.useGlobalColor = true;
    own.setTextColor(Qt::red);
    ZuTextScroll line;
    line.textcolor = Qt::red;
    // Showing is what applies the theme's colour, so the colours are set beforehand. The scrolling
    // line gives up its red without any flag, while a clock label does so only with
    // useGlobalColor.
    for (QWidget* w : std::initializer_list<QWidget*>{&clock, &own, &line}) w->show();
    EXPECT_EQ(clock.textColor(), fore);
    EXPECT_EQ(own.textColor(), QColor(Qt::red));  // without useGlobalColor it keeps its own
    EXPECT_EQ(line.textcolor, fore);
}

// A label 100 wide whose text is `extra` pixels wider.
struct Scroller {
    // The text grows by one "i" at a time until it is at least 100 + extra wide, so it can end up
    // slightly wider than asked. Tests therefore work out the end position from textWidth and not
    // from extra.
    explicit Scroller(int extra) {
        label.resize(100, 14);
        label.show();
        QString text = QStringLiteral("W");
        while (label.fontMetrics().horizontalAdvance(text) < 100 + extra) text += QLatin1Char('i');
        label.setText(text);
        label.grab();  // the first paint measures the text
    }
    // Runs the crawl once a tick for `ticks` ticks.
    void run(int ticks) {
        // The clock moves before each update, so after run(n) the label has been updated once at
        // each of n new tick values.
        for (int i = 0; i < ticks; ++i) {
            clock.advance(1);
            label.scrollUpdate();
        }
    }
    // Declared before the label, so it is constructed first and destroyed last, and it outlives
    // the label that is timed by it.
    platform::ManualTickClock clock;
    ZuTextScroll label;
};

// Follows one full cycle in ticks, 60 to the second. The 240th tick takes the first step, then
// each pixel takes 3 ticks: with a textWidth of 130, end is 30 and 90 ticks lead from position 1
// to 31. The 120th tick after that jumps back to 0, and the long rest begins again. Each rest is
// checked one tick before it runs out and again on the tick that ends it, so a change of either
// duration by a single tick fails here.
TEST(ZuTextScrollTest, ALongTextRestsCrawlsRestsAndJumpsBack) {
    Scroller s(30);
    ASSERT_TRUE(s.label.scrollOn);
    const int end = s.label.textWidth - 100;
    s.run(239);
    EXPECT_EQ(s.label.scrollpos, 0);  // the 4 s rest
    s.run(1);
    EXPECT_EQ(s.label.scrollpos, 1);
    s.run(3 * end);
    EXPECT_EQ(s.label.scrollpos, end + 1);  // one pixel past the end, then a 2 s rest
    s.run(119);
    EXPECT_EQ(s.label.scrollpos, end + 1);
    s.run(1);
    EXPECT_EQ(s.label.scrollpos, 0);  // back to the start, resting 4 s
    s.run(239);
    EXPECT_EQ(s.label.scrollpos, 0);
    s.run(1);
    EXPECT_EQ(s.label.scrollpos, 1);
    // Setting an equal text is not skipped as a no-op: the position goes from 1 back to 0.
    s.label.setText(s.label.text());  // the same text again restarts the cycle
    EXPECT_EQ(s.label.scrollpos, 0);
}

TEST(ZuTextScrollTest, AFittingTextNeverMovesAndDeclinesThePress) {
    ZuTextScroll label;
    label.resize(300, 14);
    label.show();
    label.setText(QStringLiteral("Short"));
    // Painting measures the text, so scrollOn has its final value only after this.
    label.grab();
    EXPECT_FALSE(label.scrollOn);
    int presses = 0;
    QObject::connect(&label, &ZuTextScroll::MouseDown, [&] { ++presses; });
    // The event is built by hand so that its accepted flag can be read after delivery. Qt passes a
    // press that a widget leaves unaccepted on to the parent widget, so a label that has nothing
    // to scroll does not swallow the click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &press);
    EXPECT_FALSE(press.isAccepted());
    EXPECT_EQ(presses, 0);
}

// The position follows the distance from the press at x 50, the opposite way to the pointer: at x
// 40 it is 50 - 40 = 10. At x -500 the sum is 550 and is held at end; at x 900 it is -850 and is
// held at 0. The drag stops at end itself, while the crawl runs one pixel beyond it.
TEST(ZuTextScrollTest, ADragSlidesTheTextWithinItsEnds) {
    Scroller s(40);
    const int end = s.label.textWidth - 100;
    QTest::mousePress(&s.label, Qt::LeftButton, {}, QPoint(50, 5));
    const auto dragTo = [&](int x) {
        // A move event names no button as its cause; the held left button goes in the separate set
        // of pressed buttons.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), s.label.mapToGlobal(QPointF(x, 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&s.label, &move);
    };
    dragTo(40);
    EXPECT_EQ(s.label.scrollpos, 10);
    dragTo(-500);
    EXPECT_EQ(s.label.scrollpos, end);
    dragTo(900);
    EXPECT_EQ(s.label.scrollpos, 0);
    QTest::mouseRelease(&s.label, Qt::LeftButton, {}, QPoint(900, 5));
    s.run(239);  // the crawl rests 4 s after the last drag step
    EXPECT_EQ(s.label.scrollpos, 0);
}

TEST(MemButtsTest, TheNormalSetAndDeleteLooks) {
    // One call on the button and the state expected after it. The mode is a pointer to a member
    // function, so the table can name the call to make.
    struct Step {
        const char* what;
        void (MemButts::*mode)();
        bool enabled;
        const QString& icon;
    };
    // The steps of a case run in turn on the same button, so their order is part of the test: "set
    // after delete" shows that delete leaves nothing behind that blocks a later set.
    const struct Case {
        const char* what;
        bool used;
        std::vector<Step> steps;
    } cases[] = {
        {"used memory",
         true,
         {{"set leaves it clickable", &MemButts::ModeSet, true, MemButts::kStop},
          {"delete shows the dip icon", &MemButts::ModeDel, true, MemButts::kDelete},
          {"back to normal", &MemButts::ModeOriginal, true, MemButts::kStop}}},
        {"empty memory",
         false,
         {{"set shows the bump icon", &MemButts::ModeSet, true, MemButts::kSet},
          {"normal again: disabled", &MemButts::ModeOriginal, false, MemButts::kStop},
          {"delete keeps it disabled", &MemButts::ModeDel, false, MemButts::kStop},
          {"set after delete", &MemButts::ModeSet, true, MemButts::kSet}}},
    };
    for (const Case& c : cases) {
        MemButts button(0, nullptr);
        // Tells the button whether its memory is in use. ModeOriginal later falls back on this: a
        // used memory becomes clickable again, an empty one disabled.
        c.used ? button.ModeOn() : button.ModeOff();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string(c.what) + ": " + step.what);
            (button.*step.mode)();
            EXPECT_EQ(button.isEnabled(), step.enabled);
            EXPECT_EQ(button.pdf, step.icon);
        }
    }
}

TEST(MemButtsTest, AReleaseInsideReturnsToTheNormalIcon) {
    MemButts button(2, nullptr);
    button.resize(21, 18);
    button.ModeOff();
    // Makes the empty memory clickable, since Qt delivers no mouse presses to a disabled widget.
    // It also puts up the set icon, so finding kStop after the release proves that the release
    // changed it.
    button.ModeSet();
    int downs = 0, ups = 0;
    QObject::connect(&button, &MemButts::MouseDown, [&](int, int) { ++downs; });
    QObject::connect(&button, &MemButts::MouseUp, [&] { ++ups; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 9));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 9));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(button.pdf, MemButts::kStop);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 9));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 9));  // outside: no MouseUp
    EXPECT_EQ(ups, 1);
}

}  // namespace
