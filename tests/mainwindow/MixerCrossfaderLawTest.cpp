// The crossfader and level laws: balances and volumes per crossfader position and cue state,
// the advance prompt's far end, the level fader's two slopes and the effective level, and the
// mixer applying them through pan_click, its faders and the wheel.
#include <gtest/gtest.h>

#include "MixerTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/OutputLevel.h"
#include "mainwindow/mixer/CrossfaderLaw.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/audio/AudioLaws.h"

namespace {

using crossfader::DeckMix;

// One row of the law's truth table. The three trailing flags default to false, so rows that need
// none of them stop after the two expected mixes.
struct LawCase {
    const char* name;
    // Crossfader position from 0 (full left) through 128 (centre) to 256 (full right).
    double p;
    bool split, cue, leftCued;
    // Expected balance, then volume, of each deck.
    DeckMix left, right;
    bool discrete = false;
    bool leftFading = false;
    bool rightFading = false;
};

// Away from the centre the deck being left is scaled by its distance from the far end over 128 and
// truncated: at 200 the left deck gets 217 * 56 / 128 = 94, at 64 the right deck gets 217 * 64 /
// 128 = 108. In the split rows the program deck sits at balance 128, while the other deck's
// balance follows the crossfader: the right deck gets 64 - 128 = -64 at 64, and a cued left deck
// gets 128 - 200 = -72 at 200. On the far side from that deck the balance stays at 0.
TEST(CrossfaderLawTest, BalancesAndLevelsByPositionAndCue) {
    // Both decks at 217, cue levels 150, a player at 50 while it fades.
    const LawCase cases[] = {
        {"centre", 128, false, false, false, {0, 217}, {0, 217}},
        {"right of centre lowers the left deck", 200, false, false, false, {0, 94}, {0, 217}},
        {"left of centre lowers the right deck", 64, false, false, false, {0, 217}, {0, 108}},
        {"right end silences the left deck", 256, false, false, false, {0, 0}, {0, 217}},
        {"left end silences the right deck", 0, false, false, false, {0, 217}, {0, 0}},
        {"a fade on the left deck keeps its volume",
         100,
         false,
         false,
         false,
         {0, 50},
         {0, 169},
         false,
         true},
        {"the fade is not kept right of centre",
         200,
         false,
         false,
         false,
         {0, 94},
         {0, 217},
         false,
         true},
        // A fade on the right deck (a deck on an output of its own fading out, say) is kept
        // from the centre on to the right, as the left deck's is from the centre to the left.
        {"a fade on the right deck keeps its volume at the centre",
         128,
         false,
         false,
         false,
         {0, 217},
         {0, 50},
         true,
         false,
         true},
        {"and right of centre", 200, false, false, false, {0, 94}, {0, 50}, true, false, true},
        {"the right deck's fade is not kept left of centre",
         64,
         false,
         false,
         false,
         {0, 217},
         {0, 108},
         true,
         false,
         true},
        {"split, no cue, right", 200, true, false, false, {128, 94}, {0, 217}},
        {"split, no cue, left", 64, true, false, false, {128, 217}, {-64, 217}},
        {"split, left cued, right", 200, true, true, true, {-72, 150}, {128, 217}},
        {"split, left cued, left", 64, true, true, true, {0, 150}, {128, 108}},
        {"split, right cued, left", 32, true, true, false, {128, 217}, {-96, 150}},
        {"split, right cued, right", 200, true, true, false, {128, 94}, {0, 150}},
        {"cue without split takes the cue level", 128, false, true, true, {0, 150}, {0, 217}},
        {"discrete outputs keep the program level",
         128,
         false,
         true,
         true,
         {0, 217},
         {0, 217},
         true},
    };
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.name);
        crossfader::Inputs in;
        in.position = c.p;
        in.split = c.split;
        in.cue = c.cue;
        in.leftCued = c.leftCued;
        in.discrete = c.discrete;
        // Deck level, cue level and player volume are three different numbers, so a wrong result
        // shows which source the law took by mistake.
        in.leftLevel = in.rightLevel = 217;
        in.leftCueLevel = in.rightCueLevel = 150;
        in.leftFading = c.leftFading;
        in.rightFading = c.rightFading;
        in.leftPlayerVolume = in.rightPlayerVolume = 50;
        const crossfader::Result mix = crossfader::apply(in);
        EXPECT_EQ(mix.left, c.left);
        EXPECT_EQ(mix.right, c.right);
    }
}

// The deck on air put in the headphones: the air keeps the level the crossfader gives the
// deck, and only what the operator hears of it takes the cue level (150): the left side of
// a shared output, or the copy on a cue output of its own. The next deck in the
// headphones plays at the cue level as before.
TEST(CrossfaderLawTest, TheDeckOnAirInTheHeadphonesKeepsItsLevelOnAir) {
    // The expected copy is the level for a cue output of its own. It is 0 in the split rows, where
    // the balance and volume of the shared output already carry what the operator hears.
    struct Case {
        const char* name;
        double p;
        bool split, leftCued, onAir;
        DeckMix left, right;
        std::int64_t copy;
    };
    // The cue level goes in first and the program level second. The result is a balance and volume
    // that give each side of a shared output its own level.
    const audiolaws::SideMix leftAtCentre = audiolaws::sideLevels(150, 217);
    // 94 is the left deck's program level at position 200, 217 * 56 / 128 truncated.
    const audiolaws::SideMix leftMovedAway = audiolaws::sideLevels(150, 94);
    const audiolaws::SideMix rightAtCentre = audiolaws::sideLevels(150, 217);
    // Position 60 leaves the right deck 60/128 of its level. The integer division truncates 101.7
    // to 101, as the law has to do for the balance to match exactly.
    const audiolaws::SideMix rightMovedAway = audiolaws::sideLevels(150, 217 * 60 / 128);
    const Case cases[] = {
        {"shared output, the left deck on air",
         128,
         true,
         true,
         true,
         {leftAtCentre.balance, leftAtCentre.volume},
         {128, 217},
         0},
        {"shared output, the crossfader moving away from it",
         200,
         true,
         true,
         true,
         {leftMovedAway.balance, leftMovedAway.volume},
         {128, 217},
         0},
        {"shared output, the right deck on air",
         128,
         true,
         false,
         true,
         {128, 217},
         {rightAtCentre.balance, rightAtCentre.volume},
         0},
        {"shared output, the crossfader moving away from the right deck",
         60,
         true,
         false,
         true,
         {128, 217},
         {rightMovedAway.balance, rightMovedAway.volume},
         0},
        {"a cue output of its own: the air keeps the level, the copy takes the cue's",
         128,
         false,
         true,
         true,
         {0, 217},
         {0, 217},
         150},
        {"the next deck in the headphones still plays at the cue level",
         128,
         true,
         true,
         false,
         {0, 150},
         {128, 217},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crossfader::Inputs in;
        in.position = c.p;
        in.split = c.split;
        in.cue = true;
        in.leftCued = c.leftCued;
        // This flag alone separates the first row from the last one: with the same position, split
        // and cued deck, the left deck gets the side levels when on air and a plain {0, 150} when
        // it is not.
        in.cuedOnAir = c.onAir;
        in.leftLevel = in.rightLevel = 217;
        in.leftCueLevel = in.rightCueLevel = 150;
        const crossfader::Result mix = crossfader::apply(in);
        EXPECT_EQ(mix.left, c.left);
        EXPECT_EQ(mix.right, c.right);
        EXPECT_EQ(mix.cueCopyLevel, c.copy);
    }
    // The expected values above come from sideLevels itself, so these two checks pin its meaning
    // independently of the law.
    EXPECT_EQ(leftAtCentre.volume, 217);  // the program side at the deck's own level
    EXPECT_GT(leftAtCentre.balance, 0);   // the cue side lower
}

// Without discrete outputs the far end is the right one, whichever deck is next: 251 counts and
// 250 does not. With discrete outputs it is the end of the next deck, so with the left deck next 4
// counts, while 5 and even 256 do not.
TEST(CrossfaderLawTest, AdvancePromptFlashesOnlyAtTheFarEnd) {
    struct Case {
        double p;
        bool discrete, leftNext, farEnd;
    };
    const Case cases[] = {
        {251, false, false, true}, {250, false, false, false}, {0, false, false, false},
        {251, false, true, true},  {4, true, true, true},      {5, true, true, false},
        {256, true, true, false},  {251, true, false, true},   {4, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.p << " discrete " << c.discrete << " left next " << c.leftNext);
        crossfader::Inputs in;
        in.position = c.p;
        in.discrete = c.discrete;
        in.leftIsNext = c.leftNext;
        EXPECT_EQ(crossfader::apply(in).farEnd, c.farEnd);
    }
}

// Up to 256 fader and level are equal; above it each fader unit is worth two, so 300 gives 256 + 2
// * 44 = 344. The way back halves and truncates, which makes 344 and 345 share fader position 300:
// a level read back from the fader can differ from the stored one.
TEST(CrossfaderLawTest, LevelLawBothWays) {
    EXPECT_EQ(crossfader::levelFromFader(200), 200);
    EXPECT_EQ(crossfader::levelFromFader(256), 256);
    EXPECT_EQ(crossfader::levelFromFader(300), 344);
    EXPECT_EQ(crossfader::levelFromFader(512), 768);
    EXPECT_EQ(crossfader::faderFromLevel(344), 300);
    EXPECT_EQ(crossfader::faderFromLevel(345), 300);
    EXPECT_EQ(crossfader::faderFromLevel(200), 200);
    EXPECT_EQ(crossfader::faderFromLevel(768), 512);
    // The bar is the part that the gain adds: 256 * 0.2 = 51.2, truncated.
    EXPECT_EQ(crossfader::autoGainBar(256, 1.2), 51);
    // The cue level scales by 256 as unity: 200 * 300 / 256 = 234.375, truncated.
    EXPECT_EQ(crossfader::cueLevel(200, 300), 234);
}

// The level is stored * gain * master / limit, truncated: 344 * 300 / 325 = 317.5 gives 317, and
// 200 * 1.5 * 150 / 325 = 138.46 gives 138. The limit is the divisor, so a limit of 0 must yield
// silence instead of a division by zero.
TEST(CrossfaderLawTest, EffectiveLevelGuardsItsDivision) {
    struct Case {
        int stored;
        double gain;
        int limit;
        double master;
        int level;
    };
    const Case cases[] = {
        {344, 1.0, 300, 300, 344},
        {344, 1.0, 325, 300, 317},
        {256, 1.2, 300, 300, 307},
        {255, 1.0, 325, 300, 235},
        {200, 1.5, 325, 150, 138},
        // No bound: automatic gain lifts a deck above the fader's top.
        {768, 1.2, 300, 300, 921},
        {344, 1.0, 0, 300, 0},
        {344, 1.0, 300, 0, 0},
        {344, 1.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stored << " limit " << c.limit << " master " << c.master);
        EXPECT_EQ(outputlevel::effective(c.stored, c.gain, c.limit, c.master), c.level);
    }
}

class MixerLawTest : public ::testing::Test {
  protected:
    FakeMixerHost host;
    // Declared after the host it refers to, so it is built later and destroyed earlier.
    Mixer mixer{host};
    void SetUp() override {
        // Index 1 is the right deck's channel and index 4 the left deck's, in outvol, outvolset
        // and the last argument of changeVolume.
        host.outvol[1] = host.outvol[4] = 217;
        host.log.clear();
    }
};

// Positions outside 0 to 256 are clamped and fractions dropped, and the host's own mixlevel is
// rewritten to match the knob. The second 128 repeats the first on purpose, to catch a shortcut
// that skips unchanged positions.
TEST_F(MixerLawTest, PanClickHoldsTheCrossfaderAndAlwaysAppliesTheLaw) {
    struct Case {
        double mixlevel;
        int shown;
    };
    for (const Case& c :
         {Case{300, 256}, Case{127.9, 127}, Case{-3.7, 0}, Case{128, 128}, Case{128, 128}}) {
        SCOPED_TRACE(c.mixlevel);
        host.log.clear();
        host.mixlevel = c.mixlevel;
        mixer.pan_click(true);
        EXPECT_EQ(mixer.pan()->value(), c.shown);
        EXPECT_EQ(host.mixlevel, c.shown);
        // Both decks once, the left first, also when the crossfader did not move.
        EXPECT_EQ(host.calls("changeVolume").size(), 2);
        // value(0) returns an empty string on an empty log, so a missing call fails this check
        // without reading out of range.
        EXPECT_TRUE(host.log.value(0).endsWith(",4)"));
    }
}

// With both channels 0 the knob stays at 0 although the host says 200, and a moved level fader
// stores nothing.
TEST_F(MixerLawTest, NothingIsAppliedBeforeTheDecksHavePlayers) {
    host.channel = {0, 0};
    host.mixlevel = 200;
    mixer.pan_click(true);
    EXPECT_EQ(mixer.pan()->value(), 0);
    mixer.leftOutLevel()->setValue(300);
    EXPECT_EQ(host.outvolset, (std::array<int, 5>{}));
    EXPECT_TRUE(host.log.isEmpty());
}

// Fader 300 becomes stored level 344 by the two-slope law, and the limit of 325 brings the
// effective level down to 317. At the centre neither deck is lowered, so both levels reach
// changeVolume unscaled.
TEST_F(MixerLawTest, LevelFaderStoresAndAppliesTheDeckLevel) {
    host.masterLimit = 325;
    host.mixlevel = 128;
    mixer.leftOutLevel()->setValue(300);
    EXPECT_EQ(host.outvolset[4], 344);
    EXPECT_EQ(host.outvol[4], 317);
    EXPECT_EQ(host.calls("changeVolume"),
              (QStringList{"changeVolume(0,317,4)", "changeVolume(0,217,1)"}));
}

// The stored 345 is the telling value: it shows as 300, and running the law from there would write
// back 344.
TEST_F(MixerLawTest, ReshowingAFaderChangesNoVolume) {
    host.outvolset[1] = 256;
    host.autoGainLev[1] = 1.2;
    host.outvolset[4] = 345;
    mixer.rightOutLevel_click();
    mixer.leftOutLevel_click();
    EXPECT_EQ(mixer.rightOutLevel()->value(), 256);
    EXPECT_EQ(mixer.rightOutLevel()->autoGainOffset, 51);
    EXPECT_EQ(mixer.leftOutLevel()->value(), 300);
    EXPECT_EQ(host.outvolset[4], 345);  // no level law ran
    EXPECT_TRUE(host.log.isEmpty());
}

// A vertical delta is still reported as handled but reaches neither the knob nor the volumes. The
// horizontal 3 would take 255 to 258 and is held at 256.
TEST_F(MixerLawTest, WheelMovesByTheHorizontalDeltaOnly) {
    host.mixlevel = 255;
    mixer.pan_click(false);
    host.log.clear();
    EXPECT_TRUE(mixer.pan_MouseWheel(0, 5));
    EXPECT_EQ(mixer.pan()->value(), 255);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_TRUE(mixer.pan_MouseWheel(3, 0));
    EXPECT_EQ(mixer.pan()->value(), 256);
    EXPECT_EQ(host.mixlevel, 256);
    EXPECT_EQ(host.calls("changeVolume").size(), 2);
}

// The step from 251 to 252 stays within the far end and must leave the running timer and the lit
// button as they are. Dropping to 250 stops the timer and also puts the light out, which could
// otherwise stay lit from the last flash.
TEST_F(MixerLawTest, AdvancePromptStartsOnceAndStopsUnlit) {
    host.mixlevel = 251;
    mixer.pan_click(false);
    EXPECT_EQ(mixer.AdvanceFlash()->mode(), Timer::Multiple);
    mixer.advance()->setValue(true);  // lit by the flashing
    host.mixlevel = 252;
    mixer.pan_click(false);
    EXPECT_EQ(mixer.AdvanceFlash()->mode(), Timer::Multiple);
    EXPECT_TRUE(mixer.advance()->value());
    host.mixlevel = 250;
    mixer.pan_click(false);
    EXPECT_EQ(mixer.AdvanceFlash()->mode(), Timer::Off);
    EXPECT_FALSE(mixer.advance()->value());
}

// The steps build on each other: each expectation depends on the gain state left by the previous
// double click. While SoundCheck is on, the right fader still toggles.
TEST_F(MixerLawTest, DoubleClickTogglesAutomaticGain) {
    mixer.rightOutLevel_DoubleClick();
    EXPECT_TRUE(host.autoGainOn);
    host.soundCheck = true;
    mixer.leftOutLevel_DoubleClick();
    EXPECT_TRUE(host.autoGainOn);  // the left fader leaves it while SoundCheck levels
    mixer.rightOutLevel_DoubleClick();
    EXPECT_FALSE(host.autoGainOn);
    host.soundCheck = false;
    mixer.leftOutLevel_DoubleClick();
    EXPECT_TRUE(host.autoGainOn);
}

}  // namespace
