// The list search header: the field's narrow and wide geometry with the caption offset,
// the slides on focus, and the close button stepping aside while the pointer is over the
// field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include "controls/AnimationKit.h"
#include "controls/ZuButton.h"
#include "controls/ZuSearchHeader.h"
#include "support/WaitUntil.h"

namespace {

// GoogleTest builds a new fixture for each test, so a width, text or handler set on the bar never
// carries over. SetUp gives the bar a width of 400, the base of the expected positions: the field
// ends at the right edge, so x is the bar's width less the field's.
class SearchHeaderTest : public ::testing::Test {
  protected:
    ZuSearchHeader bar;
    void SetUp() override {
        bar.resize(400, 24);
        bar.show();
    }
    // Reads the geometry afresh on each call, so waitUntil can poll it while a slide runs.
    QRect field() const { return bar.search()->geometry(); }
    int offset() const { return bar.header()->captionWidthOffset(); }
};

}  // namespace

TEST_F(SearchHeaderTest, NarrowAndWideGeometryFollowTheWidth) {
    EXPECT_EQ(field(), QRect(340, 0, 60, 24));
    EXPECT_EQ(offset(), 0);
    bar.forceSearchResize(true);
    EXPECT_EQ(field(), QRect(230, 0, 170, 24));
    // The caption offset equals the field's width while it is wide and is 0 while it is narrow.
    EXPECT_EQ(offset(), 170);
    // The next resize with the field idle and empty makes it narrow again.
    bar.resize(500, 24);
    // Narrow again at the new right edge: 500 - 60 = 440.
    EXPECT_EQ(field(), QRect(440, 0, 60, 24));
    EXPECT_EQ(offset(), 0);
    // Holding text keeps it wide.
    bar.search()->input()->setText(QStringLiteral("abc"));
    bar.resize(400, 24);
    // The field was narrow before this resize, so the text makes it wide again: 400 - 170 = 230.
    EXPECT_EQ(field(), QRect(230, 0, 170, 24));
}

TEST_F(SearchHeaderTest, AFieldAlreadyInPlaceIsLeftAlone) {
    // 33 is neither of the two offsets the layout sets (0 and 170), so it survives only if the
    // call returns without laying out the narrow field again.
    bar.header()->setCaptionWidthOffset(33);
    bar.forceSearchResize(false);
    EXPECT_EQ(offset(), 33);
}

TEST_F(SearchHeaderTest, FocusSlidesTheEmptyFieldWideAndBack) {
    int lostEmpty = 0;
    QObject::connect(&bar, &ZuSearchHeader::LostFocusEmpty, [&] { ++lostEmpty; });
    bar.search_GotFocus();
    // The offset changes at once while the field slides, so it is checked without a wait and the
    // geometry with one.
    EXPECT_EQ(offset(), 170);  // before the field moved
    EXPECT_EQ(bar.search()->MagImage()->pdf, QStringLiteral("iSearchMenu"));
    ASSERT_TRUE(waitUntil([&] { return field() == QRect(230, 0, 170, 24); }));
    bar.search_LostFocusEmpty();
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(bar.search()->MagImage()->pdf, QStringLiteral("iSearch"));
    ASSERT_TRUE(waitUntil([&] { return field() == QRect(340, 0, 60, 24); }));
    EXPECT_EQ(lostEmpty, 1);
}

TEST_F(SearchHeaderTest, AFieldHoldingTextOnlySwitchesItsIcon) {
    bar.search()->input()->setText(QStringLiteral("abc"));
    bar.search_GotFocus();
    // Checked straight after the call, while a slide just started would still be running.
    EXPECT_EQ(AnimationKit::runningMove(bar.search()), nullptr);
    EXPECT_EQ(bar.search()->MagImage()->pdf, QStringLiteral("iSearchMenu"));
}

TEST_F(SearchHeaderTest, CloseButtonStepsAsideOverTheField) {
    bar.setCloseButton(true);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar.search(), &enter);
    EXPECT_FALSE(bar.closeButton());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar.search(), &leave);
    EXPECT_TRUE(bar.closeButton());
    // Leaving restores the state found on entering: a button that was off must not be switched on
    // by the pointer passing over.
    bar.setCloseButton(false);
    QApplication::sendEvent(bar.search(), &enter);
    QApplication::sendEvent(bar.search(), &leave);
    EXPECT_FALSE(bar.closeButton());
}

TEST_F(SearchHeaderTest, ATrueMouseDownKeepsTheCloseButtonFromActing) {
    bar.setCloseButton(true);
    int actions = 0;
    QObject::connect(&bar, &ZuSearchHeader::Action, [&] { ++actions; });
    bar.onMouseDown = [](int, int) { return true; };
    ZuBevelHeader* header = bar.header();
    const QPointF at(11, 12);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The pointer comes over the bar before it presses.
    QMouseEvent hover(QEvent::MouseMove, at, header->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header, &hover);
    QApplication::sendEvent(header, &press);
    QApplication::sendEvent(header, &release);
    EXPECT_EQ(actions, 0);
    // The same three events without a handler raise Action once, which shows that the handler's
    // true result held it back before.
    bar.onMouseDown = nullptr;
    QApplication::sendEvent(header, &hover);
    QApplication::sendEvent(header, &press);
    QApplication::sendEvent(header, &release);
    EXPECT_EQ(actions, 1);
}

TEST_F(SearchHeaderTest, TypingSearchesOncePausedAndAChosenModeSearchesAgain) {
    QStringList calls;
    bar.search()->method = [&](const QString& text, const QString& mode) {
        calls << text + QLatin1Char('/') + mode;
    };
    // Typed text searches: the text field holds the focus.
    bar.activateWindow();
    // A hidden widget can't take the keyboard focus, so the input is shown first.
    bar.search()->input()->show();
    bar.search()->input()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return bar.search()->input()->hasFocus(); }));
    // Both texts are set before the event loop runs again, so only the later one may reach the
    // search.
    bar.search()->input()->setText(QStringLiteral("lo"));
    bar.search()->input()->setText(QStringLiteral("love"));
    ASSERT_TRUE(waitUntil([&] { return !calls.isEmpty(); }));
    // A second search would come on the field's own timer, which gives no sign.
    waitUntil([] { return false; }, 3 * ZuSearchField::kFindDelayMs);
    // Nothing follows the slash because no mode has been chosen yet.
    EXPECT_EQ(calls, QStringList{QStringLiteral("love/")});
    bar.search()->chooseMode(QStringLiteral("Artists"));
    // Choosing a mode searches within the call, so no wait is needed.
    EXPECT_EQ(calls.last(), QStringLiteral("love/Artists"));
    // With no text, choosing a mode only remembers it.
    bar.search()->input()->clear();
    // Clearing the text brings the third call, after "love/" and "love/Artists". Waiting for it
    // here keeps it from being mistaken for one made by chooseMode.
    waitUntil([&] { return calls.size() == 3; });
    bar.search()->chooseMode(QStringLiteral("Titles"));
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(bar.search()->mode, QStringLiteral("Titles"));
}
