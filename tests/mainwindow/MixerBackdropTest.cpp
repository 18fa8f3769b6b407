// The crossfader's plate: its scale's ticks and track line where they belong at the design
// size, and nothing failing on a plate too narrow for a scale; a click on the bare panel
// gives the keyboard focus to a deck; a horizontal scroll moves the crossfader, a touchpad's
// part notches adding up to whole steps.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include "MixerTestSupport.h"
#include "controls/SkinColor.h"
#include "controls/ZuKnob.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

QImage plate(Mixer& mixer, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter g(&image);
    mixer.Canvas8_Paint(g, size);
    return image;
}

TEST(MixerBackdropTest, TheScaleStandsOnThePlate) {
    FakeMixerHost host;
    Mixer mixer(host);
    const QImage image = plate(mixer, QSize(175, 45));
    const QColor border = SkinColor::toQColor(SkinColor::GlobalBorderColor());
    const QColor back = SkinColor::toQColor(SkinColor::GlobalBackColor());
    // Long ticks at both ends and the centre, from 12 to 30.
    for (int x : {15, 86, 158}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixelColor(x, 13), border);
        EXPECT_EQ(image.pixelColor(x, 29), border);
        EXPECT_EQ(image.pixelColor(x, 33), back);
    }
    // A short tick runs from 16 to 28 only.
    EXPECT_NE(image.pixelColor(33, 17), back);
    EXPECT_EQ(image.pixelColor(33, 14), back);
    // The track line across at 21.5, and the plate's fill around it.
    EXPECT_EQ(image.pixelColor(60, 21), border);
    EXPECT_EQ(image.pixelColor(60, 38), back);
    EXPECT_EQ(image.pixelColor(170, 21), back);
    plate(mixer, QSize(30, 45));  // a step at or below 0: the ticks pile up, nothing fails
}

TEST(MixerBackdropTest, AClickOnThePanelKeepsTheFocusOnADeck) {
    struct Case {
        int ksel;
        bool discrete, leftNext;
        QStringList focus;
    };
    const Case cases[] = {
        {6, false, false, {}},  // the left deck's box has it: it stays
        {5, false, false, {"focus(1)"}},
        {0, true, true, {"focus(0)"}},
        {0, true, false, {"focus(1)"}},
    };
    for (const Case& c : cases) {
        FakeMixerHost host;
        Mixer mixer(host);
        host.ksel = c.ksel;
        host.discreteoutput = c.discrete;
        host.next = {c.leftNext, !c.leftNext};
        EXPECT_TRUE(mixer.Event_MouseDown());
        EXPECT_EQ(host.calls(QStringLiteral("focus")), c.focus);
    }
}

TEST(MixerBackdropTest, AHorizontalScrollMovesTheCrossfader) {
    FakeMixerHost host;
    Mixer mixer(host);
    struct Case {
        int from, delta;
        bool natural;
        int to;
    };
    const Case cases[] = {{128, 3, false, 131}, {128, 3, true, 125}, {255, 3, false, 256}};
    for (const Case& c : cases) {
        mixer.pan()->updateValue(c.from, false);
        EXPECT_TRUE(mixer.Event_MouseWheel(c.delta, c.natural));
        EXPECT_EQ(mixer.pan()->value(), c.to);
        EXPECT_EQ(host.mixlevel, c.to);
    }
    // A vertical scroll only: the crossfader law runs again at the same place.
    host.log.clear();
    EXPECT_TRUE(mixer.Event_MouseWheel(0, false));
    EXPECT_EQ(host.calls(QStringLiteral("changeVolume")).size(), 2);
}

// A touchpad's horizontal swipe: deltas of a third of a notch, over the bare panel and over
// the crossfader itself; every third one makes a step, none is lost.
TEST(MixerBackdropTest, ATouchpadsPartNotchesAddUpToSteps) {
    FakeMixerHost host;
    Mixer mixer(host);
    for (QWidget* target : {static_cast<QWidget*>(&mixer), static_cast<QWidget*>(mixer.pan())}) {
        SCOPED_TRACE(target == &mixer ? "panel" : "crossfader");
        mixer.pan()->updateValue(128, false);
        std::vector<int> values;
        for (int i = 0; i < 6; ++i) {
            // To the right: Qt counts it negative.
            QWheelEvent swipe(QPointF(5, 5), QPointF(5, 5), QPoint(-4, 0), QPoint(-40, 0),
                              Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
            QCoreApplication::sendEvent(target, &swipe);
            values.push_back(mixer.pan()->value());
        }
        EXPECT_EQ(values, (std::vector<int>{128, 128, 129, 129, 129, 130}));
    }
}

}  // namespace
