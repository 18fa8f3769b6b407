// The Playback page's timing rows: what typing in a field gives the main window's values,
// that the fade-out length then times the main loop's fade, and how running fade-ins move.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "OutputsTestHost.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/onair/OutputFades.h"
#include "platform/TickClock.h"
#include "preferences/outputs/PlaybackTimingPage.h"
#include "preferences/outputs/SecondsBox.h"
#include "preferences/outputs/TimingSlider.h"

namespace {

// Does nothing with what the fade asks for, as fadeOutTicks watches only fadenow. The current deck
// is 1, so the fading output 4 is not the current one.
struct TimingFadeOutputs final : onair::FadeOutputs {
    void changeVolume(std::int64_t, std::int64_t, std::int64_t) override {}
    void clearPlayer(std::int64_t) override {}
    std::int64_t currentDeckChannel() override { return 1; }
    void cueCurrentDeck() override {}
};

// How many ticks the main loop's fade-out of output 4 takes with this fade length.
int fadeOutTicks(int segspeed) {
    // state refers to these locals: the loop below ends when a step clears fadenow[4] through it.
    std::array<int, 5> fadenow{}, fademark{}, fadeinmark{}, duration{}, outvol{}, outvolset{};
    int mlvol = 0;
    bool autoGain = false;
    fadenow[4] = 1;
    fademark[4] = -1;
    outvol[4] = outvolset[4] = 255;
    onair::FadeState state{fadenow, fademark, fadeinmark, duration, outvol, outvolset,
                           mlvol,   autoGain, segspeed,   300,      300.0,  0};
    TimingFadeOutputs outputs;
    int ticks = 0;
    for (std::int64_t now = 1000; fadenow[4] != 0 && ticks < 5000; ++now, ++ticks)
        onair::stepOutputFades(state, outputs, now, 128);
    // The clock moves one tick per step, so this is the time from the first step to the one that
    // ended the fade. A fade that never ends stops at the 5000 cap and returns 4999, far outside
    // what the caller accepts.
    return ticks - 1;
}

// The page works on the fixture's own variables: moving a slider changes them and load() reads
// them. They and the settings store are declared before the page so that they exist when it is
// built and outlive it.
class PlaybackTimingPageTest : public ::testing::Test {
  protected:
    // setText alone does not stand for a finished entry, so the signal is sent by hand; byReturn
    // tells Return from other ways of ending it.
    void type(SecondsBox* box, const QString& text, bool byReturn) {
        box->setText(text);
        emit box->committed(byReturn);
    }
    OutputsSettingsStore settings;
    int segspeed = 180;
    double globalfadein = 0, autotrim = 7;
    int micatten = 128;
    std::array<int, 5> fadeinmark{};
    PlaybackTimingPage page{{segspeed, globalfadein, autotrim, micatten, fadeinmark}};
};

TEST_F(PlaybackTimingPageTest, FadeOutFieldSetsTheLengthTheMainLoopFadesOver) {
    // The slider has 30 steps to the second and segspeed is twice the slider. "2.55" gives 76.5,
    // cut to 76, so 152 ticks, shown as 2.5. The slider's ends, 6 and 600, hold the length between
    // 0.2 and 20 seconds, and text that is no number ends at the low one.
    const struct {
        const char* typed;
        int slider, segspeed;
        const char* shown;
    } cases[] = {
        {"25", 600, 1200, "20.0"}, {"2.55", 76, 152, "2.5"}, {"3", 90, 180, "3.0"},
        {"0", 6, 12, ".2"},        {"-3", 6, 12, ".2"},      {"word", 6, 12, ".2"},
    };
    for (const auto& c : cases) {
        // No row expects 300, so a field that did nothing would fail the row.
        page.segspeedbar()->setValue(300);
        type(page.fadetimebox(), QString::fromLatin1(c.typed), true);
        EXPECT_EQ(page.segspeedbar()->value(), c.slider) << c.typed;
        EXPECT_EQ(segspeed, c.segspeed) << c.typed;
        EXPECT_EQ(page.fadetimebox()->text(), QString::fromLatin1(c.shown)) << c.typed;
        // Silent once the level is under one step: the last 1/255 of the length.
        EXPECT_NEAR(fadeOutTicks(segspeed), c.segspeed, c.segspeed / 255.0 + 1) << c.typed;
    }
}

TEST_F(PlaybackTimingPageTest, FadeInAndAutoTrimFieldsAndTheirThresholds) {
    // Fade-in is in ticks, 60 to the second: "0.5" gives 30 and "45" is held to 20 s, 1200. Auto
    // trim is held to 60, and ".5" comes out as 0.
    const struct {
        SecondsBox* (PlaybackTimingPage::*box)() const;
        const char* typed;
        bool byReturn;
        double fadein, trim;
    } cases[] = {
        {&PlaybackTimingPage::fadeinbox, "0.5", false, 30, 7},
        {&PlaybackTimingPage::fadeinbox, "0.5", true, 0, 7},  // under 1 s with Return: none
        {&PlaybackTimingPage::fadeinbox, "0.15", false, 0, 7},
        {&PlaybackTimingPage::fadeinbox, "45", true, 1200, 7},
        {&PlaybackTimingPage::autotrimbox, "99", true, 0, 60},
        {&PlaybackTimingPage::autotrimbox, ".5", false, 0, 0},
        {&PlaybackTimingPage::autotrimbox, "9.", true, 0, 9},
    };
    for (const auto& c : cases) {
        // Each row starts from fade-in 0 and trim 7, so the value its field does not touch is
        // known too.
        page.fadeinbar()->setValue(0);
        page.autotrimbar()->setValue(7);
        type((page.*c.box)(), QString::fromLatin1(c.typed), c.byReturn);
        EXPECT_EQ(globalfadein, c.fadein) << c.typed << " " << c.byReturn;
        EXPECT_EQ(autotrim, c.trim) << c.typed;
    }
    // Left by the last row: the typed "9." was rewritten without its point.
    EXPECT_EQ(page.autotrimbox()->text(), QStringLiteral("9"));
}

// The field takes and shows the locale's decimal comma, while the stored text keeps a point.
TEST_F(PlaybackTimingPageTest, ValuesAreStoredAtOnceWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    type(page.fadetimebox(), QStringLiteral("2,5"), false);
    page.attbar()->setValue(256);
    // Put back before the checks, since the default locale is global and would reach later tests.
    QLocale::setDefault(before);
    EXPECT_EQ(segspeed, 150);
    EXPECT_EQ(page.fadetimebox()->text(), QStringLiteral("2,5"));
    EXPECT_EQ(micatten, 256);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SegueFadeLength), QStringLiteral("2.5"));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::MicAttenuation), QStringLiteral("256"));
    // Default buttons put the sliders back; the values follow.
    for (QPushButton* b : {page.fadeDefaultButt(), page.attdefault()}) b->click();
    EXPECT_EQ(segspeed, 180);
    EXPECT_EQ(micatten, 128);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SegueFadeLength), QStringLiteral("3.0"));
}

TEST_F(PlaybackTimingPageTest, ARunningFadeInMovesWithItsLengthAndNotWithTheFadeOut) {
    platform::ManualTickClock clock(1000);
    page.fadeinbar()->setValue(30);  // 1 s
    // Set after the first slider move, so only the change from 30 to 90 can shift them. That is 60
    // ticks to 180, and the 120 more take 1040 to 1160. The mark at 900 lies before the clock's
    // 1000 and stays.
    fadeinmark[4] = 1040;            // fading in now
    fadeinmark[1] = 900;             // ended
    page.fadeinbar()->setValue(90);  // 3 s: that fade-in ends 2 s later
    EXPECT_EQ(fadeinmark[4], 1160);
    EXPECT_EQ(fadeinmark[1], 900);
    page.segspeedbar()->setValue(120);
    EXPECT_EQ(fadeinmark[4], 1160);
}

// Values the sliders cannot hold are rounded down and written back: 301 gives slider 150 and so
// 300, and a trim of 12.5 becomes 12.
TEST_F(PlaybackTimingPageTest, ShowingThePageTakesTheWindowsValues) {
    segspeed = 301;  // odd: the even one below
    globalfadein = 60;
    autotrim = 12.5;
    micatten = 40;
    page.load();
    EXPECT_EQ(page.segspeedbar()->value(), 150);
    EXPECT_EQ(segspeed, 300);
    EXPECT_EQ(page.fadeinbox()->text(), QStringLiteral("1.0"));
    EXPECT_EQ(page.autotrimbar()->value(), 12);
    EXPECT_EQ(autotrim, 12);
    EXPECT_EQ(page.attbar()->value(), 40);
}

TEST_F(PlaybackTimingPageTest, NaturalScrollingMovesASliderOnlySideways) {
    TimingSlider* bar = page.attbar();
    bar->setValue(100);
    auto wheel = [&](QPoint delta, bool inverted) {
        // The pixel delta is left empty, so the slider has only the angle delta to go by.
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, inverted);
        QCoreApplication::sendEvent(bar, &event);
    };
    // Three notches to the right (Qt's -120 each): the value less three.
    wheel(QPoint(-3 * 120, 0), true);
    EXPECT_EQ(bar->value(), 97);
    // An upright notch with the same inverted flag must leave the value where it was.
    wheel(QPoint(0, 120), true);
    EXPECT_EQ(bar->value(), 97);
    EXPECT_EQ(micatten, 97);
}

}  // namespace
