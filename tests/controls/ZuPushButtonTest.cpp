// The push button: the inner button chosen at opening, the events it passes on, settings
// kept until it opens, and the drawn button's hot area, pressed look, caption fitting and
// state pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include "controls/SkinColor.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuPushButtonV2.h"
#include "support/WaitUntil.h"

namespace {

// Records what an owner of the button would see. The connections have no receiver object to end
// them, so a recorder must stay alive for as long as its button can still send clicks.
struct Clicks {
    std::vector<std::pair<int, int>> downs, ups;
    std::vector<bool> valueAtUp;
    void watch(ZuPushButton& button) {
        QObject::connect(&button, &ZuPushButton::MouseDown,
                         [this](int x, int y) { downs.emplace_back(x, y); });
        QObject::connect(&button, &ZuPushButton::MouseUp, [this, &button](int x, int y) {
            ups.emplace_back(x, y);
            // Read while the signal is being delivered: this is the value a click handler finds,
            // which may differ from the one seen after the click has finished.
            valueAtUp.push_back(button.Value());
        });
    }
};

// Counts every pixel that is not fully transparent, however faint, in the image's own pixels. A
// picture drawn at double scale therefore has four times the count of its size in points.
int visiblePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

}  // namespace

TEST(ZuPushButton, ChoosesTheInnerButtonAtOpening) {
    struct Case {
        bool dark, override, drawn;
    };
    // The four cases are the whole truth table: the drawn button appears when dark mode or the
    // override is set, the platform button when neither is.
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{false, true, true}, Case{true, true, true}}) {
        QWidget window;
        auto* button = new ZuPushButton(QStringLiteral("OK"), &window);
        button->darkMode = c.dark;
        button->V1Override = c.override;
        QSignalSpy opened(button, &ZuPushButton::Open);
        // Both flags are set before this call because showing the window opens the button and
        // fixes the choice. Open is sent during show(), once, so no event loop is needed before
        // the check.
        window.show();
        ASSERT_EQ(opened.count(), 1);
        EXPECT_EQ(button->showsDrawn(), c.drawn) << c.dark << c.override;
        QWidget* shown = c.drawn ? static_cast<QWidget*>(button->b1()) : button->b2();
        QWidget* hidden = c.drawn ? static_cast<QWidget*>(button->b2()) : button->b1();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        // The button not chosen still exists as a child, so it must refuse focus or the Tab key
        // could land on an invisible control.
        EXPECT_EQ(hidden->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->b()->GetCaption(), QStringLiteral("OK"));
        EXPECT_EQ(button->b()->DarkMode(), c.dark);
    }
}

TEST(ZuPushButton, NativeClickReportsItsCentreAndAPressReleasedOutsideOnlyItsDown) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new ZuPushButton(QStringLiteral("Save"), &window);
    button->setGeometry(10, 10, 84, 29);
    Clicks clicks;
    clicks.watch(*button);
    window.show();
    ASSERT_FALSE(button->showsDrawn());
    // The 84 x 29 container holds an 80 x 20 platform button set in by 2 points. Coordinates in
    // the signals count from this inner button, not from the container.
    EXPECT_EQ(button->b2()->geometry(), QRect(2, 2, 80, 20));

    QTest::mouseClick(button->b2(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(clicks.downs.size(), 1u);
    EXPECT_EQ(clicks.downs[0], std::make_pair(5, 5));
    ASSERT_EQ(clicks.ups.size(), 1u);
    // The press reports the point that was hit, the release the centre of the inner button: 80 / 2
    // = 40 and 20 / 2 = 10, although the mouse was at (5, 5).
    EXPECT_EQ(clicks.ups[0], std::make_pair(40, 10));

    QTest::mousePress(button->b2(), Qt::LeftButton, {}, QPoint(5, 5));
    // (150, 60) is outside the 80 x 20 button, so the press counts as a second down but no click
    // follows and the ups stay at one.
    QTest::mouseRelease(button->b2(), Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(clicks.downs.size(), 2u);
    EXPECT_EQ(clicks.ups.size(), 1u);
}

TEST(ZuPushButton, NativeButtonSitsAtTheTopOfALowContainer) {
    // At height 29 the inner button keeps its 2 points of space above; at 22 it moves up to 0.
    for (const auto& [height, top] : {std::pair{22, 0}, std::pair{29, 2}}) {
        QWidget window;
        auto* button = new ZuPushButton(&window);
        button->resize(84, height);
        window.show();
        EXPECT_EQ(button->b2()->y(), top) << height;
    }
}

TEST(ZuPushButton, SettingsBeforeOpeningAreKeptAndLaterOnesShownAtOnce) {
    QWidget window;
    auto* button = new ZuPushButton(&window);
    button->setCaption(QStringLiteral("Find"));
    button->setDefault(true);
    button->setEnabled(false);
    // Caption, default state and enabled state were all set on a button that had not opened yet;
    // showing the window has to hand them on to the inner button.
    window.show();
    EXPECT_EQ(button->b2()->text(), QStringLiteral("Find"));
    EXPECT_TRUE(button->b2()->isDefault());
    EXPECT_FALSE(button->b2()->isEnabled());
    button->setCaption(QStringLiteral("Cancel"));
    EXPECT_EQ(button->b2()->text(), QStringLiteral("Cancel"));
    button->setEnabled(true);
    EXPECT_TRUE(button->b2()->isEnabled());
    EXPECT_FALSE(button->b1()->isVisible());
    // A non-default platform button answers no key, Return neither.
    button->setDefault(false);
    EXPECT_TRUE(button->b2()->shortcut().isEmpty());
    // Inside a dialog an auto-default button answers Return while it has the focus, so this must
    // be off as well as the default flag.
    EXPECT_FALSE(button->b2()->autoDefault());
}

TEST(ZuPushButton, ATogglingButtonShowsItsNewValueInsideTheClickHandler) {
    for (const bool drawn : {false, true}) {
        QWidget window;
        auto* button = new ZuPushButton(QStringLiteral("Loop"), &window);
        button->V1Override = drawn;
        button->setToggles(true);
        Clicks clicks;
        clicks.watch(*button);
        window.show();
        QWidget* inner = drawn ? static_cast<QWidget*>(button->b1()) : button->b2();
        QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(20, 10));
        // The value flips before MouseUp is sent: off to on at the first click, back to off at the
        // second, the same for both kinds of button.
        EXPECT_EQ(clicks.valueAtUp, (std::vector<bool>{true, false})) << drawn;
        if (!drawn) {
            // The platform button keeps a checked state of its own, which must agree with the
            // value after the two clicks.
            EXPECT_FALSE(button->b2()->isChecked());
        }
    }
}

TEST(ZuPushButton, PushRunsTheClickHandlerAndFlipsOnlyThePlatformButton) {
    for (const bool drawn : {false, true}) {
        QWidget window;
        auto* button = new ZuPushButton(QStringLiteral("Open"), &window);
        button->V1Override = drawn;
        button->setToggles(true);
        Clicks clicks;
        clicks.watch(*button);
        window.show();
        button->Push();
        ASSERT_EQ(clicks.ups.size(), 1u) << drawn;
        // The reported point is the centre of whichever button is shown, in whole numbers: 84 / 2
        // = 42 and 29 / 2 = 14 for the drawn one, 40 and 10 for the platform one.
        EXPECT_EQ(clicks.ups[0], drawn ? std::make_pair(42, 14) : std::make_pair(40, 10));
        // A push sends the click either way, but the drawn button keeps its value, unlike with a
        // mouse click. Code that pushes a drawn toggle must not count on the value having changed.
        EXPECT_EQ(button->Value(), !drawn);
        button->setEnabled(false);
        button->Push();
        EXPECT_EQ(clicks.ups.size(), 1u) << "a disabled button is not pushed";
    }
}

TEST(ZuPushButtonV2, OnlyANonDefaultButtonOnADarkPanelTakesATitleColour) {
    const QColor system = QApplication::palette().color(QPalette::ButtonText);
    const QColor low = SkinColor::toQColor(SkinColor::ListBarColorLow());
    // If the two colours were equal, the themed and the plain cases could not be told apart, so
    // the test stops here.
    ASSERT_NE(system, low);
    struct Case {
        const char* what;
        bool dark, isDefault;
        bool themed;
    };
    const Case cases[] = {
        {"light panel", false, false, false},
        {"light panel, default", false, true, false},
        {"dark panel", true, false, true},
        {"dark panel, default", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZuPushButtonV2 button;
        button.setDarkMode(c.dark);
        EXPECT_EQ(button.palette().color(QPalette::ButtonText), system)
            << "dark mode alone changes nothing";
        button.setDefault(c.isDefault);
        // Setting the caption is what applies the title colour, so dark mode and the default state
        // have to be in place before it. Dark mode followed by the caption alone gives the low bar
        // colour; a default button keeps the system's.
        button.SetCaption(QStringLiteral("OK"));
        EXPECT_EQ(button.palette().color(QPalette::ButtonText), c.themed ? low : system);
    }
    // A theme change reaches no native button.
    ZuPushButtonV2 plain;
    plain.SetCaption(QStringLiteral("OK"));
    // The bar colour is shared by the whole program. It is saved here and put back below so that
    // later tests meet the colour they expect.
    const SkinColor::Color bar = SkinColor::ListBarColor();
    SkinColor::setListBarColor(0x336699);
    EXPECT_EQ(plain.palette().color(QPalette::ButtonText), system);
    SkinColor::setListBarColor(bar);
}

// Keys typed in a window press none of its platform buttons, "#" and a caption's letter
// neither; Return presses the default button alone.
TEST(ZuPushButtonV2, OnlyReturnPressesAButtonTheDefault) {
    // A dialog and not a plain widget, because it is the dialog that passes Return on to its
    // default button.
    QDialog window;
    auto* cancel = new ZuPushButton(QStringLiteral("Cancel"), &window);
    auto* other = new ZuPushButton(QStringLiteral("&Add"), &window);
    auto* ok = new ZuPushButton(QStringLiteral("OK"), &window);
    // The buttons are moved apart so that they do not lie on top of one another in the window.
    other->move(90, 0);
    ok->move(180, 0);
    ok->setDefault(true);
    Clicks cancelClicks, otherClicks, okClicks;
    cancelClicks.watch(*cancel);
    otherClicks.watch(*other);
    okClicks.watch(*ok);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
    ASSERT_FALSE(cancel->showsDrawn());
    EXPECT_TRUE(cancel->b2()->shortcut().isEmpty());
    EXPECT_TRUE(ok->b2()->shortcut().isEmpty());
    for (const char key : {'#', 'a', 'c'}) QTest::keyClick(&window, key);
    // Alt+A is the key the "&" in "&Add" would normally claim. It must do nothing, like the bare
    // letters before it.
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    // A button a key presses is down at once and clicks a moment later.
    for (ZuPushButton* button : {cancel, other, ok})
        EXPECT_FALSE(button->b2()->isDown()) << button->Caption().toStdString();
    EXPECT_TRUE(cancelClicks.ups.empty());
    EXPECT_TRUE(otherClicks.ups.empty());
    EXPECT_TRUE(okClicks.ups.empty());
    QTest::keyClick(&window, Qt::Key_Return);
    // The click follows the key press with a delay, so the count is polled instead of read at
    // once.
    EXPECT_TRUE(waitUntil([&] { return okClicks.ups.size() == 1; }, 30000));
    EXPECT_TRUE(cancelClicks.ups.empty());
}

// Drives the drawn button through presses and releases on both sides of its margins. On 84 x 29
// the hot area runs from x = 4 to 80 and y = 3 to 26, with those edges included.
TEST(ZuPushButtonV1, HotAreaPressDragAndRelease) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new ZuPushButtonV1(&window);
    button->setGeometry(10, 10, 84, 29);
    button->setToggles(true);
    QSignalSpy downs(button, &ZuPushButtonV1::MouseDown), ups(button, &ZuPushButtonV1::MouseUp);
    window.show();

    struct Case {
        QPoint press, release;
        int downs, ups;
        bool value;
    };
    // Margins: 4 points at the sides, 3 at top and bottom; the release decides the click.
    const Case cases[] = {
        {{4, 3}, {80, 26}, 1, 1, true},   {{2, 14}, {40, 14}, 0, 1, false},
        {{40, 1}, {40, 14}, 0, 1, true},  {{40, 14}, {82, 14}, 1, 0, true},
        {{40, 14}, {40, 27}, 1, 0, true}, {{80, 14}, {40, 14}, 1, 1, false},
    };
    int expectDowns = 0, expectUps = 0;
    for (const Case& c : cases) {
        QTest::mousePress(button, Qt::LeftButton, {}, c.press);
        expectDowns += c.downs;
        EXPECT_EQ(downs.count(), expectDowns) << c.press.x() << "," << c.press.y();
        EXPECT_EQ(button->pushedDown(), c.downs == 1);
        QTest::mouseRelease(button, Qt::LeftButton, {}, c.release);
        expectUps += c.ups;
        EXPECT_EQ(ups.count(), expectUps) << c.release.x() << "," << c.release.y();
        EXPECT_EQ(button->Value(), c.value);
        EXPECT_FALSE(button->pushedDown());
    }
    // Grown after it showed, the button's margins follow its new size.
    button->resize(120, 29);
    // x = 110 was beyond the old limit of 80. At width 120 the limit is 120 - 4 = 116, so the
    // press now counts.
    QTest::mousePress(button, Qt::LeftButton, {}, {110, 14});
    EXPECT_EQ(downs.count(), expectDowns + 1);
    EXPECT_TRUE(button->pushedDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, {110, 14});
    EXPECT_EQ(ups.count(), expectUps + 1);
}

TEST(ZuPushButtonV1, DraggingOutClearsThePressedLookAndBackRestoresIt) {
    QWidget window;
    auto* button = new ZuPushButtonV1(&window);
    button->resize(84, 29);
    window.show();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 14));
    // Built by hand so that the move carries the left button as still held, which is what makes it
    // a drag. x = 120 is well outside the 84-point button.
    QMouseEvent out(QEvent::MouseMove, QPointF(120, 14), button->mapToGlobal(QPointF(120, 14)),
                    Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &out);
    EXPECT_FALSE(button->pushedDown());
    EXPECT_EQ(button->shownPicture(), ZuPushButtonV1::ButtNormal);
    QMouseEvent back(QEvent::MouseMove, QPointF(40, 14), button->mapToGlobal(QPointF(40, 14)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &back);
    EXPECT_TRUE(button->pushedDown());
    // A pressed button shows the same picture as a hovered one, so pushedDown() is checked too in
    // order to tell the two apart.
    EXPECT_EQ(button->shownPicture(), ZuPushButtonV1::ButtNormalOver);
}

// After a click the hover look stays only while the pointer is still inside the hot area:
// a click whose owner moves the button away from the pointer leaves the resting look.
TEST(ZuPushButtonV1, AfterAClickTheHoverLookFollowsThePointer) {
    QWidget window;
    window.resize(300, 100);
    auto* button = new ZuPushButtonV1(&window);
    button->setGeometry(10, 10, 84, 29);
    window.show();
    // The test's press and release carry only their own coordinates, so the real pointer is placed
    // over the button separately for the check made after the click.
    QCursor::setPos(button->mapToGlobal(QPoint(40, 14)));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 14));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 14));
    EXPECT_EQ(button->shownPicture(), ZuPushButtonV1::ButtNormalOver);

    // The handler moves the button during the click. The pointer stays at (50, 24) in the window
    // while the button now begins at (150, 60), so the look has to be settled from the pointer's
    // place after the handler has run.
    QObject::connect(button, &ZuPushButtonV1::MouseUp, button, [button] { button->move(150, 60); });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 14));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 14));
    EXPECT_EQ(button->shownPicture(), ZuPushButtonV1::ButtNormal);
}

// "SmallSystem" is the system font at 11 and a size of 0 the standard 13: measured so at once,
// and stored so by the first paint.
TEST(ZuPushButtonV1, TheSmallSystemFontAndTheSizeZeroStandForTheirSizes) {
    ZuPushButtonV1 reference;
    reference.TextSize = 11;
    const int at11 = reference.widthToFit(QStringLiteral("Caption"));
    reference.TextSize = 13;
    const int at13 = reference.widthToFit(QStringLiteral("Caption"));
    // The sizes must give different widths, or the comparisons below would hold whichever size was
    // used.
    ASSERT_LT(at11, at13);

    ZuPushButtonV1 small, zero;
    small.TextFont = QStringLiteral("SmallSystem");
    zero.TextSize = 0;
    EXPECT_EQ(small.widthToFit(QStringLiteral("Caption")), at11);
    EXPECT_EQ(zero.widthToFit(QStringLiteral("Caption")), at13);
    for (ZuPushButtonV1* button : {&small, &zero}) {
        button->resize(84, 29);
        button->SetCaption(QStringLiteral("Caption"));
        button->grab();
    }
    EXPECT_EQ(small.TextFont, QStringLiteral("System"));
    EXPECT_EQ(small.TextSize, 11);
    EXPECT_EQ(zero.TextSize, 13);
}

TEST(ZuPushButtonV1, TheRestingShapeOfAPlainButtonIsInvisibleAndTheOthersShow) {
    ZuPushButtonV1 button;
    button.resize(84, 29);
    button.SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(visiblePixels(button.picture(ZuPushButtonV1::ButtNormal)), 0);
    const int over = visiblePixels(button.picture(ZuPushButtonV1::ButtNormalOver));
    // Pictures are drawn at twice the size, 168 x 58 or 9744 pixels, so 84 * 29 * 2 = 4872 asks
    // for more than half of them to be visible.
    EXPECT_GT(over, 84 * 29 * 2);
    EXPECT_EQ(button.picture(ZuPushButtonV1::ButtNormal).size(), QSize(168, 58));
    button.setDefault(true);
    // Rebuilds the pictures after the default state has changed; a default button has a visible
    // shape even at rest.
    button.SetupButton();
    EXPECT_GT(visiblePixels(button.picture(ZuPushButtonV1::ButtNormal)), 84 * 29 * 2);
    // Setting the value shows the on picture.
    button.setValue(true);
    EXPECT_EQ(button.shownPicture(), ZuPushButtonV1::ButtOn);
}

TEST(ZuPushButtonV1, ALongCaptionIsCutBehindDotsDownToDotsAlone) {
    ZuPushButtonV1 button;
    button.resize(84, 29);
    button.SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(button.fittedCaption(), QStringLiteral("OK"));
    button.SetCaption(QStringLiteral("Scan for all missing files"));
    const QString cut = button.fittedCaption();
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    // Without its three dots the cut text must be the beginning of the caption, so letters are
    // dropped from the end.
    EXPECT_TRUE(QStringLiteral("Scan for all missing files").startsWith(cut.chopped(3)));
    button.resize(14, 29);
    // At 14 points no letter fits beside the dots. The result stops at the dots and does not
    // become empty.
    EXPECT_EQ(button.fittedCaption(), QStringLiteral("..."));
}

TEST(ZuPushButtonV1, TheDecksShortCaptionsStayWholeInTheirButtons) {
    // A deck's memory and loop buttons: 38 x 21, bold, text size 9.
    ZuPushButtonV1 button;
    button.resize(38, 21);
    button.TextSize = 9;
    for (const QString& caption : {QStringLiteral("Mem"), QStringLiteral("Loop")}) {
        button.SetCaption(caption);
        EXPECT_EQ(button.fittedCaption(), caption) << button.fittedCaption().toStdString();
    }
}

TEST(ZuPushButtonV1, DarkPanelsTakeTheBarColourForTextAndShape) {
    ZuPushButtonV1 button;
    button.setDarkMode(true);
    // The colours are read after PerformAction, which follows each change of mode here. Going back
    // to light on the same button shows that the dark colours are replaced and do not linger.
    button.PerformAction();
    EXPECT_EQ(button.TextColor, SkinColor::GlobalBarColor());
    EXPECT_EQ(button.buttonColor, SkinColor::GlobalBarColor());
    button.setDarkMode(false);
    button.PerformAction();
    EXPECT_EQ(button.TextColor, SkinColor::GlobalForeColor());
    EXPECT_EQ(button.TextColorOn, SkinColor::GlobalBackColorLow());
}
