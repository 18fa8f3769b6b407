// The theme: stored base colours with their replaced legacy values and reset rule, derived
// colours that never leave their channel range, and notifications coalesced per burst.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "controls/SkinColor.h"
#include "controls/SkinColorControls.h"
#include "controls/ZuLabelColor.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "support/WaitUntil.h"

namespace {

using SkinColor::Color;

// Runs each theme test on a preferences file of its own in a temporary folder, with the theme's
// state reset on both sides, so no colour leaks from one test to the next. A test either plants
// colours beneath the theme with stored() and reads them through the getters, or goes through the
// setters and checks what is derived from them. Notifications arrive later, on a timer, so tests
// about them wait instead of comparing at once.
class SkinColorTest : public ::testing::Test {
  protected:
    // The settings store is emptied and given the new preferences before the theme is reset, so
    // whatever the theme reads next comes from this test's file. A fatal failure here skips the
    // test body, yet TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        SkinColor::resetForTesting();
    }
    // Takes the preferences pointer back from the settings code while prefs is still alive; the
    // members are destroyed only after this returns.
    void TearDown() override {
        SkinColor::resetForTesting();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // Writes under the colour's id without telling the theme, as if an earlier run had left the
    // value there. Call it before the first getter of a test.
    static void stored(std::int64_t id, Color colour) {
        encodedecode::resWrite(SkinColor::colorText(colour), id, QFileInfo(), true);
    }
    // Shows what the store holds, which can differ from what the getter returns for the same
    // colour.
    static Color storedColour(std::int64_t id) {
        return SkinColor::colorFromText(encodedecode::resRead(id));
    }

    // Declared before prefs, so it is destroyed after it: the folder still exists while the
    // preferences object goes away.
    QTemporaryDir dir;
    std::unique_ptr<ZuPreferences> prefs;
};

struct CountingReceiver : SkinColor::actionNotificationReceiver {
    int count = 0;
    void PerformAction() override { ++count; }
};

TEST_F(SkinColorTest, AFirstRunGetsTheDefaultsAndStoresThem) {
    EXPECT_EQ(SkinColor::ListBarColor(), 0x192546u);
    EXPECT_EQ(SkinColor::ListFontColor(), 0xB2B7C2u);
    EXPECT_EQ(SkinColor::ListFontRequestColor(), 0x32FF32u);
    // Nothing wrote these ids before the getters ran, so finding the defaults here shows that they
    // were saved and not just returned.
    EXPECT_EQ(storedColour(3374), 0x192546u);
    EXPECT_EQ(storedColour(3375), 0xB2B7C2u);
    EXPECT_EQ(storedColour(3009), 0x32FF32u);
}

TEST_F(SkinColorTest, AnOldDefaultReadsAsTodaysDefaultWithoutRewritingIt) {
    stored(3374, 0x1E2A4C);
    stored(3375, 0x8EECFF);
    EXPECT_EQ(SkinColor::ListBarColor(), 0x192546u);
    EXPECT_EQ(SkinColor::ListFontColor(), 0xB2B7C2u);
    // The replacement happens on reading alone: the getter gave 0x192546 while the store still
    // holds 0x1E2A4C.
    EXPECT_EQ(storedColour(3374), 0x1E2A4Cu);
}

// Text in the bar's own colour could not be read. The request colour 0x123456 clashes with
// nothing, yet it goes back to its default with the other two, and all three defaults are written
// to the store.
TEST_F(SkinColorTest, EqualBarAndFontColoursResetAllThree) {
    stored(3374, 0x404040);
    stored(3375, 0x404040);
    stored(3009, 0x123456);
    EXPECT_EQ(SkinColor::ListFontColor(), 0xB2B7C2u);
    EXPECT_EQ(SkinColor::ListBarColor(), 0x192546u);
    EXPECT_EQ(storedColour(3374), 0x192546u);
    EXPECT_EQ(storedColour(3375), 0xB2B7C2u);
    EXPECT_EQ(storedColour(3009), 0x32FF32u);
}

TEST_F(SkinColorTest, DerivedColoursStayInRange) {
    // The default bar colour (25, 37, 70) darkened channel by channel goes below 0: black.
    EXPECT_EQ(SkinColor::ListBackColor(), 0x000000u);
    // The default bar's strongest channel is 70, a value of 70 / 255 = 0.27, and the background
    // comes out darker, at 0.15.
    EXPECT_NEAR(SkinColor::valueOf(SkinColor::GlobalBackColor()), 0.15, 0.01);
    EXPECT_EQ(SkinColor::GlobalBackColorLow() & 0xFFFFFF, 0x000000u);
    // The default font's strongest channel is 0xC2 = 194, a value of 0.76, so the border is
    // expected near 0.38.
    EXPECT_NEAR(SkinColor::valueOf(SkinColor::GlobalBorderColor()),
                SkinColor::valueOf(0xB2B7C2) / 2, 0.01);

    // A light bar, value 224 / 255 = 0.88. Here the low background is the brighter of the two, 1.0
    // against 0.85, whereas under the dark default it was black.
    SkinColor::setListBarColor(0xC0D0E0);
    EXPECT_NEAR(SkinColor::valueOf(SkinColor::GlobalBackColor()), 0.85, 0.01);
    EXPECT_NEAR(SkinColor::valueOf(SkinColor::GlobalBackColorLow()), 1.0, 0.01);
    // Fixed amounts come off each channel: 192 - 30 = 162, 208 - 42 = 166 and 224 - 76 = 148, so
    // nothing is clamped this time.
    EXPECT_EQ(SkinColor::ListBackColor(), SkinColor::rgb(0xC0 - 30, 0xD0 - 42, 0xE0 - 76));

    SkinColor::setListBarColor(0x050505);  // value below 0.1: the darker one is black
    EXPECT_EQ(SkinColor::ListBarColorLow() & 0xFFFFFF, 0x000000u);
}

// The cases sit on both sides of the jump at a font value of about 0.5: 125 / 255 = 0.49 still
// gives a full-bright border, while 128 / 255 = 0.502 gives half the font's value, 0.25.
TEST_F(SkinColorTest, BorderValueFollowsTheFontValue) {
    struct Case {
        Color font;
        double border;
    };
    const Case cases[] = {
        {0x4C4C4C, 0.95},  // value 0.3
        {0x555555, 1.0},   // one third
        {0x7D7D7D, 1.0},   // just under 0.5
        {0x808080, 0.5 * (128 / 255.0)},
    };
    for (const Case& c : cases) {
        SkinColor::setListFontColor(c.font);
        EXPECT_NEAR(SkinColor::valueOf(SkinColor::GlobalBorderColor()), c.border, 0.01)
            << std::hex << c.font;
    }
}

TEST_F(SkinColorTest, ChannelHelpersClamp) {
    // -5 becomes 0, 300 becomes 255 and 10 stays, with the top byte left at zero.
    EXPECT_EQ(SkinColor::rgb(-5, 300, 10), 0x0000FF0Au);
    EXPECT_EQ(SkinColor::hsv(0.0, 0.0, 1.3) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(SkinColor::hsv(0.0, -0.4, -0.2) & 0xFFFFFF, 0x000000u);
    // Hue is a circle, so 1.0 must land on the same red as 0.0.
    EXPECT_EQ(SkinColor::hsv(1.0, 1.0, 1.0), SkinColor::hsv(0.0, 1.0, 1.0));
    // The top byte 0x12 has to survive the trip through text along with the three channels.
    EXPECT_EQ(SkinColor::colorFromText(SkinColor::colorText(0x12ABCDEF)), 0x12ABCDEFu);
    EXPECT_EQ(SkinColor::toQColor(0x00FF0000).alpha(), 255);  // alpha 0 is opaque
}

TEST_F(SkinColorTest, ABurstOfChangesReachesReceiversTwice) {
    SkinColor::UpdateColors();  // before any receiver: nothing to do, nothing breaks
    SkinColor::RemoveColorReceiver(nullptr);

    // Declared outside the scope below, so it outlives its registration and its count can still be
    // read afterwards.
    CountingReceiver receiver;
    {
        SkinColor::ColorReceiverScope scope(&receiver);
        EXPECT_EQ(receiver.count, 1);  // recoloured at registration

        SkinColor::setListBarColor(0x203040);
        ASSERT_TRUE(waitUntil([&] { return receiver.count == 2; }));
        // Nine different colours are set without waiting in between, and they add a single call,
        // from 2 to 3.
        for (int i = 0; i < 9; ++i) SkinColor::setListBarColor(0x203041 + i);
        ASSERT_TRUE(waitUntil([&] { return receiver.count == 3; }));
        // The receivers are told on a timer of the theme's own, with no sign of a telling
        // still due: a few of its 20 ms pass before each count.
        waitUntil([] { return false; }, 100);
        EXPECT_EQ(receiver.count, 3);

        SkinColor::setListFontRequestColor(0x10FF10);  // painters read it; nobody is told
        // A condition that never holds turns waitUntil into a plain pause; 60 ms is three of the
        // timer's periods, enough for a wrong call to show up.
        waitUntil([] { return false; }, 60);
        EXPECT_EQ(receiver.count, 3);
    }
    SkinColor::setListBarColor(0x192546);
    waitUntil([] { return false; }, 60);
    EXPECT_EQ(receiver.count, 3);  // unregistered with its scope
}

}  // namespace

namespace {

TEST_F(SkinColorTest, LabelsNeverGetPlainBlackOrWhiteFromTheTheme) {
    SkinColor::setListFontColor(0xFFFFFF);
    // One step off pure white, and below one step off pure black, so a label's themed colour never
    // equals either extreme.
    EXPECT_EQ(SkinColor::labelTextColor(false, false), 0xFFFFFEu);
    SkinColor::setListFontColor(0x000000);
    EXPECT_EQ(SkinColor::labelTextColor(false, false), 0x000001u);
    SkinColor::setListBarColor(0x203040);
    EXPECT_EQ(SkinColor::labelTextColor(true, true), 0x203040u);  // the library footer
    // No value means the theme has no colour to offer for this pair of flags.
    EXPECT_EQ(SkinColor::labelTextColor(true, false), std::nullopt);

    QWidget pane;
    pane.setObjectName("cLibrary");
    // The footer is a child on the stack, so it must be declared after its parent: it is destroyed
    // first and detaches itself, and the pane never tries to delete it.
    QWidget footer(&pane);
    footer.setObjectName("footer");
    EXPECT_TRUE(SkinColor::isLibraryFooter(&footer));
    EXPECT_FALSE(SkinColor::isLibraryFooter(&pane));
}

}  // namespace

namespace {

TEST_F(SkinColorTest, AnOpenedLabelFollowsTheThemeUntilItCloses) {
    // Drops the alpha byte so that only the three channels are compared.
    auto labelColour = [](const SkinColor::ZuLabelColor& label) {
        return SkinColor::fromQColor(label.TextColor()) & 0xFFFFFF;
    };
    QWidget pane;
    pane.setObjectName("cLibrary");
    QWidget footer(&pane);
    footer.setObjectName("footer");
    SkinColor::ZuLabelColor plain(&pane);
    SkinColor::ZuLabelColor inFooter(&footer);
    inFooter.darkMode = true;

    // Both colours are set before the labels open, so the checks right after Open() need no
    // waiting.
    SkinColor::setListFontColor(0x405060);
    SkinColor::setListBarColor(0x102030);
    plain.Open();
    inFooter.Open();
    EXPECT_EQ(labelColour(plain), 0x405060u);  // coloured as it opens
    EXPECT_EQ(labelColour(inFooter), 0x102030u);

    SkinColor::setListFontColor(0xFFFFFF);
    SkinColor::setListBarColor(0x203040);
    EXPECT_TRUE(waitUntil([&] { return labelColour(plain) == 0xFFFFFEu; }));
    EXPECT_TRUE(waitUntil([&] { return labelColour(inFooter) == 0x203040u; }));

    plain.Close();
    SkinColor::setListFontColor(0x405060);
    EXPECT_TRUE(waitUntil([&] { return labelColour(inFooter) == 0x203040u; }));
    // The closed label must be given time to be recoloured wrongly; checking at once would pass
    // even if it were still registered. It keeps 0xFFFFFE, its last colour before Close().
    waitUntil([] { return false; }, 60);
    EXPECT_EQ(labelColour(plain), 0xFFFFFEu);
}

}  // namespace
