// The mixer panel's assembly: its size, every control at its place, what its Open hides and
// moves, the faders' and crossfader's ranges, the level strips' directions and the Advance
// button's icon turned in discrete output mode.
#include <gtest/gtest.h>

#include "MixerTestSupport.h"
#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuRotaryKnob.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"

namespace {

// One expected control. The rectangle is in the mixer's own coordinates even when the control's
// parent is another widget.
struct Place {
    const char* name;
    QWidget* control;
    QRect inMixer;
    bool visible;
};

TEST(MixerPanelTest, ControlsStandAtTheirPlaces) {
    FakeMixerHost host;
    Mixer mixer(host);
    // A child widget counts as visible only while its parents are shown, so without this call the
    // visibility checks below would fail for the controls expected to be seen.
    mixer.show();
    EXPECT_EQ(mixer.size(), QSize(263, 247));
    EXPECT_EQ(mixer.focusPolicy(), Qt::NoFocus);
    // The layout is symmetric about the panel's width of 263: the left knobs start at 5 and the
    // right ones end at 228 + 30 = 258, again 5 from the edge. The four hidden buttons lie side by
    // side from 51 to 211 and overlap the top of the Advance button, so showing them needs a
    // change of layout.
    const Place places[] = {
        {"mixPreviewButtRight", mixer.mixPreviewButtRight(), {225, 11, 35, 35}, true},
        {"advance", mixer.advance(), {89, 205, 84, 29}, true},
        {"Canvas8", mixer.Canvas8(), {44, 147, 175, 45}, true},
        {"pan", mixer.pan(), {45, 147, 173, 44}, true},
        {"autocross", mixer.autocross(), {91, 192, 40, 20}, false},
        {"autoslamfade", mixer.autoslamfade(), {51, 192, 40, 20}, false},
        {"autofadecut", mixer.autofadecut(), {131, 192, 40, 20}, false},
        {"rightOutLevel", mixer.rightOutLevel(), {232, 53, 21, 98}, true},
        {"leftOutLevel", mixer.leftOutLevel(), {10, 53, 21, 98}, true},
        {"mixPreviewButtLeft", mixer.mixPreviewButtLeft(), {3, 11, 35, 35}, true},
        {"autoslamtoggle", mixer.autoslamtoggle(), {171, 192, 40, 20}, false},
        {"TrebLeft", mixer.TrebLeft(), {5, 157, 30, 30}, true},
        {"BassLeft", mixer.BassLeft(), {5, 215, 30, 30}, true},
        {"TrebRight", mixer.TrebRight(), {228, 157, 30, 30}, true},
        {"BassRight", mixer.BassRight(), {228, 215, 30, 30}, true},
        {"waveView(0)", mixer.waveView(0), {45, 0, 86, 147}, true},
        {"waveView(1)", mixer.waveView(1), {132, 0, 86, 147}, true},
        {"MidLeft", mixer.MidLeft(), {5, 186, 30, 30}, true},
        {"MidRight", mixer.MidRight(), {228, 186, 30, 30}, true},
    };
    int shown = 0;
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        // mapTo adds up the offsets of the parents in between. The crossfader sits in Canvas8,
        // which starts at x 44, so its own x of 1 becomes 45 here.
        const QRect inMixer(p.control->mapTo(&mixer, QPoint(0, 0)), p.control->size());
        EXPECT_EQ(inMixer, p.inMixer);
        EXPECT_EQ(p.control->isVisible(), p.visible);
        shown += p.control->isVisible();
    }
    // 19 rows less the four hidden buttons.
    EXPECT_EQ(shown, 15);
    EXPECT_EQ(mixer.pan()->parentWidget(), mixer.Canvas8());
}

// These are the values right after construction; the panel is not shown and no handler has been
// called.
TEST(MixerPanelTest, ControlsOpenWithTheirRangesAndLooks) {
    FakeMixerHost host;
    Mixer mixer(host);
    EXPECT_EQ(mixer.pan()->maximum(), 256);
    EXPECT_EQ(mixer.pan()->mode, 2);
    EXPECT_EQ(mixer.pan()->value(), 0);  // until the main window applies the crossfader
    for (ZuKnob* fader : {mixer.leftOutLevel(), mixer.rightOutLevel()}) {
        EXPECT_EQ(fader->minimum(), 0);
        EXPECT_EQ(fader->maximum(), 512);
        // The flags are tested as one expression, so a failure does not tell which flag or which
        // fader is wrong.
        EXPECT_TRUE(fader->reverse && fader->hasBorder && fader->drawGainMeter &&
                    fader->showAutoGain && fader->showProgress);
    }
    // The range is symmetric, so the opening value of 0 is the middle of the knob's travel.
    for (ZuRotaryKnob* eq : {mixer.TrebLeft(), mixer.MidLeft(), mixer.BassLeft(), mixer.TrebRight(),
                             mixer.MidRight(), mixer.BassRight()}) {
        EXPECT_EQ(eq->Min, -1024);
        EXPECT_EQ(eq->Max, 1024);
        EXPECT_EQ(eq->value(), 0);
    }
    EXPECT_EQ(mixer.MidLeft()->KnobColor, QColor(0x3C, 0x3E, 0xBD));
    EXPECT_EQ(mixer.TrebLeft()->KnobColor, QColor(0, 0, 0));
    EXPECT_FALSE(mixer.waveView(0)->drawReverse);
    EXPECT_TRUE(mixer.waveView(1)->drawReverse);
    EXPECT_EQ(mixer.advance()->Caption(), QStringLiteral("Advance"));
    EXPECT_FALSE(mixer.advance()->drawIconFlipped);
    EXPECT_EQ(mixer.AdvanceFlash()->Period(), 500);
    // The timer has its period from the start but does not run until something switches its mode.
    EXPECT_EQ(mixer.AdvanceFlash()->mode(), Timer::Off);
    EXPECT_FALSE(mixer.mixPreviewButtLeft()->value() || mixer.mixPreviewButtRight()->value());
}

// The flag is read when the panel is built. Clearing it afterwards and running a crossfader update
// leaves the icon turned, so a changed setting shows only in a newly created mixer.
TEST(MixerPanelTest, AdvanceIconTurnsOnlyForDiscreteOutputsAtCreation) {
    FakeMixerHost host;
    host.discreteoutput = true;
    Mixer mixer(host);
    EXPECT_TRUE(mixer.advance()->drawIconFlipped);
    host.discreteoutput = false;
    mixer.pan_click(false);
    EXPECT_TRUE(mixer.advance()->drawIconFlipped);
}

}  // namespace
