// The deck equaliser: what each knob hands to its deck's player, the bands that Option links
// while the pointer is over the knob (never across decks, never from code), the left knobs
// taking the left player's values, and both decks sent again after an open.
#include <gtest/gtest.h>

#include <QTest>
#include <map>

#include "MixerTestSupport.h"
#include "controls/ZuRotaryKnob.h"
#include "mainwindow/mixer/Mixer.h"
#include "support/StampedClicks.h"

namespace {

class MixerEqualiserTest : public ::testing::Test {
  protected:
    FakeMixerHost host;
    Mixer mixer{host};
    QStringList eq() const { return host.calls(QStringLiteral("EQ")); }
};

TEST_F(MixerEqualiserTest, KnobsSendTheirDecksBandsAndOptionLinksThem) {
    struct Case {
        const char* knob;
        double value;
        bool option, pointerOver;
        QStringList sent;
        int bassShown, trebleShown, midShown;  // of that knob's deck afterwards
    };
    const Case cases[] = {
        {"TrebLeft", 300, false, true, {"EQL(-200,300,0)"}, -200, 300, 0},
        {"TrebLeft", 300, true, true, {"EQL(-200,300,0)", "EQL(300,300,0)"}, 300, 300, 0},
        {"BassLeft", 400, true, true, {"EQL(400,0,0)", "EQL(400,400,0)"}, 400, 400, 0},
        {"MidLeft", 500, true, true, {"EQL(-200,0,500)", "EQL(500,500,500)"}, 500, 500, 500},
        {"MidRight", 250, true, false, {"EQR(0,0,250)"}, 0, 0, 250},  // set by code
        {"TrebRight", -700, false, false, {"EQR(0,-700,0)"}, 0, -700, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        FakeMixerHost h;
        Mixer m(h);
        m.BassLeft()->updateValue(-200);
        const std::map<QString, ZuRotaryKnob*> knobs = {
            {"TrebLeft", m.TrebLeft()},   {"MidLeft", m.MidLeft()},   {"BassLeft", m.BassLeft()},
            {"TrebRight", m.TrebRight()}, {"MidRight", m.MidRight()}, {"BassRight", m.BassRight()}};
        ZuRotaryKnob* knob = knobs.at(QString::fromLatin1(c.knob));
        h.option = c.option;
        knob->setAttribute(Qt::WA_UnderMouse, c.pointerOver);
        knob->setValue(c.value);
        EXPECT_EQ(h.calls(QStringLiteral("EQ")), c.sent);
        const bool left = QString::fromLatin1(c.knob).endsWith(QLatin1String("Left"));
        EXPECT_EQ((left ? m.BassLeft() : m.BassRight())->value(), c.bassShown);
        EXPECT_EQ((left ? m.TrebLeft() : m.TrebRight())->value(), c.trebleShown);
        EXPECT_EQ((left ? m.MidLeft() : m.MidRight())->value(), c.midShown);
    }
}

TEST_F(MixerEqualiserTest, LeftKnobsFollowThePlayerAndOpensResendBothDecks) {
    host.deckPlayer(MixerHost::Left).eq = {-300, 120, 40};
    mixer.showLeftEqualiserOfPlayer();
    EXPECT_EQ(mixer.BassLeft()->value(), -300);
    EXPECT_EQ(mixer.TrebLeft()->value(), 120);
    EXPECT_EQ(mixer.MidLeft()->value(), 40);
    host.log.clear();
    mixer.TrebRight()->updateValue(90);
    mixer.reapplyTrebleKnobs();
    EXPECT_EQ(eq(), QStringList({"EQR(0,90,0)", "EQL(-300,120,40)"}));
    // A double click (two presses made within half a second) returns a knob to flat, and its
    // deck hears that band flat.
    host.log.clear();
    StampedClicks clicks;
    const QPoint middle = mixer.TrebLeft()->rect().center();
    clicks.clickOn(mixer.TrebLeft(), Qt::LeftButton, middle, 0);
    clicks.clickOn(mixer.TrebLeft(), Qt::LeftButton, middle, 200);
    EXPECT_EQ(mixer.TrebLeft()->value(), 0);
    ASSERT_FALSE(eq().isEmpty());
    EXPECT_EQ(eq().last(), QStringLiteral("EQL(-300,0,40)"));
}

}  // namespace
