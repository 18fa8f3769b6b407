// The icon button: its hover fade, its events and their edge rules, its colour steps, and its
// look painted into pictures, rebuilt only when its state changes.
#include <gtest/gtest.h>

#include <QImage>

#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuButtonColours.h"
#include "support/WaitUntil.h"

using ZuButtonMod::ZuButton;

namespace {

// Renders without the DrawWindowBackground flag, so pixels the button does not paint keep the
// transparent fill. visiblePixels depends on that, since a painted background would be counted as
// part of the button's look.
QImage look(ZuButton& button) {
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int visiblePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

}  // namespace

TEST(ZuButtonFade, FlashesToThePeakAndSettlesAtOne) {
    ZuButton button;
    // From here the test calls PerformAction itself as the timer's tick, without running an event
    // loop, so the levels come out one by one and do not depend on timing.
    button.fade(0);
    ASSERT_TRUE(button.hovered());
    std::vector<double> levels;
    // The bound of 11 ends the loop should the fade fail to stop. From the peak of 1.8 on tick 6,
    // falling by 0.2 a tick as from 1.8 to 1.6, the level reaches 1.0 on tick 10.
    for (int tick = 0; tick < 11 && button.fadeRunning(); ++tick) {
        button.PerformAction();
        levels.push_back(button.hoverLevel());
    }
    ASSERT_GE(levels.size(), 6u);
    EXPECT_NEAR(levels[5], 1.8, 1e-9);  // the peak on the 6th tick
    EXPECT_NEAR(levels[6], 1.6, 1e-9);
    // Compared exactly, unlike the levels on the way: rounding errors of the added steps must not
    // stay in the settled level.
    EXPECT_EQ(button.hoverLevel(), 1.0);
    EXPECT_FALSE(button.fadeRunning());

    // Leaving fades down to exactly 0, then the timer stops.
    button.MouseExitNow();
    for (int tick = 0; tick < 10 && button.fadeRunning(); ++tick) button.PerformAction();
    EXPECT_EQ(button.hoverLevel(), 0.0);
    EXPECT_FALSE(button.fadeRunning());
}

TEST(ZuButtonFade, AColourNotificationWhileHoveredRunsOneStep) {
    ZuButton button;
    button.fade(0);
    while (button.fadeRunning()) button.PerformAction();
    // No fade is running now, so this is a single step from the settled 1.0. It adds 0.3, and six
    // such rises from 0 make the 1.8 peak.
    button.PerformAction();
    EXPECT_NEAR(button.hoverLevel(), 1.3, 1e-9);
    EXPECT_TRUE(button.iconCacheState().isEmpty());
}

TEST(ZuButtonEvents, MouseUpOnlyStrictlyInside) {
    ZuButton button;
    button.resize(20, 10);
    int up = 0;
    QObject::connect(&button, &ZuButton::MouseUp, [&] { ++up; });
    // On a 20 x 10 button the border coordinates x = 0, x = 20, y = 0 and y = 10 raise nothing; x
    // from 1 to 19 with y from 1 to 9 counts as inside.
    const struct {
        int x, y;
        int raised;
    } cases[] = {{0, 5, 0}, {10, 0, 0}, {20, 5, 0}, {10, 10, 0}, {1, 1, 1}, {19, 9, 1}};
    for (const auto& c : cases) {
        up = 0;
        button.MouseDownAt(c.x, c.y);
        // The position filters only the event: a press on the border still shows the pressed look,
        // and the release clears it whether or not MouseUp is raised.
        EXPECT_TRUE(button.pressedLook());
        button.MouseUpAt(c.x, c.y);
        EXPECT_FALSE(button.pressedLook());
        EXPECT_EQ(up, c.raised) << c.x << "," << c.y;
    }
}

TEST(ZuButtonEvents, AHandlerThatDisablesTheButtonEndsTheHover) {
    ZuButton button;
    button.resize(20, 10);
    button.MouseEnterNow();
    ASSERT_TRUE(button.hovered());
    // The handler runs inside MouseUpAt, so the button is disabled before that call returns, and
    // the hover must end without a mouse exit.
    QObject::connect(&button, &ZuButton::MouseUp, [&] { button.setEnabled(false); });
    button.MouseDownAt(5, 5);
    button.MouseUpAt(5, 5);
    EXPECT_FALSE(button.hovered());
    EXPECT_TRUE(button.fadeRunning());
}

TEST(ZuButtonEvents, EveryValueAssignmentRaisesValueChanged) {
    ZuButton button;
    int changed = 0;
    QObject::connect(&button, &ZuButton::ValueChanged, [&] { ++changed; });
    button.setValue(true);
    button.setValue(true);
    EXPECT_EQ(changed, 2);
}

TEST(ZuButtonLook, AlignmentFollowsTheShapeAndFlags) {
    ZuButton button;
    EXPECT_EQ(button.alignment(80, 40), QStringLiteral("center"));
    EXPECT_EQ(button.alignment(82, 40), QStringLiteral("right"));
    // The flags add up from here on, so the order of these steps matters: leftFlip needs
    // captionOnLeft, drawIconFlipped and flipped together, and drawCaption = false then overrides
    // all three.
    button.captionOnLeft = true;
    EXPECT_EQ(button.alignment(82, 40), QStringLiteral("left"));
    button.drawIconFlipped = true;
    EXPECT_EQ(button.alignment(82, 40), QStringLiteral("rightFlip"));
    button.flipped = true;
    EXPECT_EQ(button.alignment(82, 40), QStringLiteral("leftFlip"));
    button.drawCaption = false;
    EXPECT_EQ(button.alignment(82, 40), QStringLiteral("none"));
}

TEST(ZuButtonLook, PaintsTheEmbossedIconAndRebuildsOnlyOnChange) {
    ZuButton button;
    button.resize(24, 24);
    button.drawCaption = false;
    button.pdf = QStringLiteral("iRowsDisplayed2");
    const QImage idle = look(button);
    EXPECT_GT(visiblePixels(idle), 50);
    ASSERT_EQ(button.iconCache().size(), QSize(48, 48));
    const QString key = button.iconCacheState();
    const QImage* cached = &button.iconCache();
    // QImage gives a new cacheKey when its pixels are altered, so an equal key shows that the
    // second paint neither rebuilt the picture nor drew into it.
    const qint64 cacheId = cached->cacheKey();
    look(button);
    EXPECT_EQ(button.iconCache().cacheKey(), cacheId);  // the same picture, scaled again

    button.setValue(true);
    const QImage lit = look(button);
    EXPECT_NE(button.iconCacheState(), key);
    EXPECT_NE(lit, idle);

    button.forceDraw = true;
    look(button);
    EXPECT_FALSE(button.forceDraw);
    EXPECT_NE(button.iconCache().cacheKey(), cacheId);
}

TEST(ZuButtonLook, StealthIsInvisibleAtRestAndAppearsWhenHovered) {
    ZuButton button;
    button.resize(24, 24);
    button.drawCaption = false;
    button.stealth = true;
    button.pdf = QStringLiteral("iSearch");
    EXPECT_EQ(visiblePixels(look(button)), 0);
    button.fade(0);
    button.PerformAction();
    EXPECT_GT(visiblePixels(look(button)), 0);
}

TEST(ZuButtonLook, IconsWithoutArtworkStillDrawTheirGlyph) {
    ZuButton button;
    button.resize(30, 30);
    button.drawCaption = false;
    button.pdf = QStringLiteral("iStop");
    EXPECT_GT(visiblePixels(look(button)), 20);
}

TEST(ZuButtonColours, StepsByState) {
    using namespace ZuButtonMod;
    ButtonLookState pressed;
    pressed.click = true;
    EXPECT_EQ(buttonColours(pressed).faceGrey, 0x000000u);

    // The rows set several flags at once to fix which one wins: disabled over stealth, stealth
    // over value, value over inverse. The first row has the three others on and still gives
    // 0xAAAAAA; each further row drops the last winner.
    const struct {
        const char* name;
        bool enabled, stealth, value, inverse;
        std::uint32_t grey;
    } greys[] = {{"disabled", false, true, true, true, 0xAAAAAA},
                 {"stealth", true, true, true, true, 0x909090},
                 {"lit", true, false, true, true, 0x181818},
                 {"inverse", true, false, false, true, 0x303030},
                 {"plain", true, false, false, false, 0x505050}};
    for (const auto& c : greys) {
        SCOPED_TRACE(c.name);
        ButtonLookState s;
        s.enabled = c.enabled;
        s.stealth = c.stealth;
        s.value = c.value;
        s.inverse = c.inverse;
        EXPECT_EQ(buttonColours(s).faceGrey, c.grey);
        s.fv = 1.8;  // fully hovered at the peak: the face is opaque
        EXPECT_EQ(buttonColours(s).faceGrey, 0x000000u);
    }

    // A plain button's edge is the theme colour; the centre is much brighter.
    ButtonLookState plain;
    const ButtonColours c = buttonColours(plain);
    EXPECT_EQ(c.edge, plain.foreColour);
    EXPECT_GT(hsvOf(c.centre).v, hsvOf(c.edge).v);
    // Out-of-range HSV arithmetic is clamped, never wrapped into another colour.
    EXPECT_EQ(fromHsv(0.5, 2.0, 3.0), fromHsv(0.5, 1.0, 1.0));
    // Equal channels leave the hue undefined, a division by a spread of 0; it must come out as 0
    // and not as NaN.
    EXPECT_EQ(hsvOf(0x808080).h, 0.0);
}

TEST(ZuButtonLook, FollowsTheThemeOnceOpen) {
    ZuButton button;
    button.resize(24, 24);
    button.pdf = QStringLiteral("iSearch");
    int opened = 0;
    QObject::connect(&button, &ZuButton::Open, [&] { ++opened; });
    button.show();
    EXPECT_EQ(opened, 1);
    look(button);
    const auto cached = button.iconCacheState();
    ASSERT_FALSE(cached.isEmpty());
    const SkinColor::Color before = SkinColor::ListFontColor();
    // Picks whichever of the two colours is not the current one, so the assignment is a real
    // change.
    SkinColor::setListFontColor(before == 0x00C08040 ? 0x00408040 : 0x00C08040);
    // The picture is dropped, and a repaint may build the new one at once: either way the
    // cached state is no longer the one drawn in the old colours.
    EXPECT_TRUE(waitUntil([&] { return button.iconCacheState() != cached; }));
    EXPECT_EQ(ZuButtonMod::themeForeColour(), before == 0x00C08040 ? 0x408040u : 0xC08040u);
    // The colour is shared beyond this button, so it is put back for later tests. The checks since
    // the change are EXPECT, which goes on after a failure, so this line is still reached.
    SkinColor::setListFontColor(before);
}
