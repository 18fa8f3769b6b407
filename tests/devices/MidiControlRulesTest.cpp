// The value arithmetic of the continuous controls, by input mode, from the cases a
// controller's messages give.
#include <gtest/gtest.h>

#include "devices/MidiControlRules.h"

namespace {

using namespace midirules;

// The 7-bit positions agree with value * 256 / 127, so 64 gives 129 and 127 gives 256. The 14-bit
// ones agree with value / 64 cut to a whole number, so 16383 gives 255 and the two forms end one
// apart.
TEST(MidiControlRules, Crossfader) {
    EXPECT_EQ(crossfaderTarget(0, false), 0);
    EXPECT_EQ(crossfaderTarget(64, false), 129);
    EXPECT_EQ(crossfaderTarget(127, false), 256);
    EXPECT_EQ(crossfaderTarget(8192, true), 128);
    EXPECT_EQ(crossfaderTarget(16383, true), 255);
    // Centre mode: 64 one up, 63 one down; two's complement: 1 up, 127 down, 0 up.
    EXPECT_EQ(crossfaderStep(1, 64), 1);
    EXPECT_EQ(crossfaderStep(1, 63), -1);
    EXPECT_EQ(crossfaderStep(0, 1), 1);
    EXPECT_EQ(crossfaderStep(0, 127), -1);
    EXPECT_EQ(crossfaderStep(0, 0), 1);
    // Mode 2 has no step at all, unlike the 0 of mode 0, which counts as one up.
    EXPECT_FALSE(crossfaderStep(2, 64));
    // The catch zone: both below 5, or both in 126-131 in discrete output mode.
    EXPECT_TRUE(crossfaderCaught(4, 0, false));
    EXPECT_FALSE(crossfaderCaught(5, 0, false));
    // Each value lies in a catch zone, but not in the same one: 2 is below 5 and 129 is in
    // 126-131.
    EXPECT_FALSE(crossfaderCaught(2, 129, true));
    EXPECT_TRUE(crossfaderCaught(126, 131, true));
}

TEST(MidiControlRules, JogWheels) {
    struct Case {
        std::int64_t mode, value;
        double scrubbed;  // movement x factor at sensitivity 1
    };
    // Mode 1 counts from 64, so 66 is +2 and 60 is -4, and the result grows with the square: 4 and
    // -16. Mode 0 reads 125 as -3, the mirror of 3. Only the product of movement and factor is
    // checked, so how it is split between them stays open.
    for (const Case& c : {Case{1, 66, 4}, Case{1, 60, -16}, Case{0, 3, 108}, Case{0, 125, -108}}) {
        std::int64_t last = 0;
        const JogMove m = jogMove(c.mode, c.value, false, last);
        EXPECT_DOUBLE_EQ(double(m.movement) * m.factor, c.scrubbed) << c.mode << " " << c.value;
    }
    // Absolute: the first reading only sets the position; a jump above 120 moves nothing.
    std::int64_t last = 0;
    EXPECT_EQ(jogMove(2, 10, false, last).movement, 0);
    EXPECT_EQ(jogMove(2, 200, false, last).movement, 0);
    // The refused jump from 10 to 200 must still store 200. If last stayed at 10, the next reading
    // of 203 would be refused as well and the wheel would stay dead.
    EXPECT_EQ(last, 200);
    EXPECT_EQ(jogMove(2, 203, false, last).movement, 3);
}

TEST(MidiControlRules, PitchAndTempo) {
    EXPECT_DOUBLE_EQ(pitchRateChange(0, 1), 0.00031);
    // Fast turns are accelerated: ten steps give 0.0046, more than ten times the 0.00031 of a
    // single step. 100 stands for -28 and gives the same size as 10, so the size does not keep
    // growing with the count.
    EXPECT_DOUBLE_EQ(pitchRateChange(0, 10), 0.0046);
    EXPECT_DOUBLE_EQ(pitchRateChange(0, 127), -0.00031);
    EXPECT_DOUBLE_EQ(pitchRateChange(0, 100), -0.0046);
    EXPECT_DOUBLE_EQ(pitchRateChange(0, 64), 0);
    EXPECT_DOUBLE_EQ(pitchRateChange(1, 64), 0.00098);
    EXPECT_DOUBLE_EQ(pitchRateChange(1, 66), 3 * 0.00098);
    // In mode 1 upward steps count from 63 and downward steps from 64, so 68 is five up and 60 is
    // four down, and both are doubled. Three steps, as with 66, are not.
    EXPECT_DOUBLE_EQ(pitchRateChange(1, 68), 5 * 0.00098 * 2);
    EXPECT_DOUBLE_EQ(pitchRateChange(1, 60), -4 * 0.00098 * 2);
    struct Case {
        std::int64_t mode, value;
        bool highResolution, inverse;
        int knob;
    };
    // 10000 is the centre, and a higher value lowers the knob unless inverse is set. In mode 2
    // both 63 and 64 are centre, as are 8191 and 8193 in 14 bits. The 7-bit ends are about 1200
    // from the centre, the 14-bit ends about 2400.
    for (const Case& c : {Case{2, 63, false, false, 10000}, Case{2, 64, false, false, 10000},
                          Case{2, 62, false, false, 10019}, Case{2, 0, false, false, 11199},
                          Case{2, 127, false, false, 8800}, Case{2, 0, false, true, 8800},
                          Case{2, 8191, true, false, 10000}, Case{2, 8193, true, false, 10000},
                          Case{2, 8194, true, false, 9999}, Case{2, 0, true, false, 12399},
                          Case{2, 16383, true, false, 7600}, Case{3, 128, false, false, 12394},
                          Case{3, 576, false, false, 10000}, Case{3, 1023, false, false, 7605}}) {
        const std::optional<PitchKnob> k = pitchKnob(c.mode, c.value, c.highResolution, c.inverse);
        // Stops the test on an empty result, which the lines below would otherwise dereference.
        ASSERT_TRUE(k);
        EXPECT_EQ(k->value, c.knob) << c.mode << " " << c.value;
        // The wider reach goes with mode 3 or a 14-bit value, the cases whose knob goes beyond
        // 8800-11199.
        EXPECT_EQ(k->widen, c.mode == 3 || c.highResolution);
    }
    EXPECT_FALSE(pitchKnob(4, 64, false, false));
}

TEST(MidiControlRules, GainsMasterAndEqualizer) {
    using T = GainTarget;
    struct Case {
        T target;
        std::int64_t mode, value;
        bool highResolution;
        std::int64_t change;  // from 200
    };
    // In mode 0 one step is 10 and a large count stops at 50: 30 gives +50 and 65, read as -63,
    // gives -50. 64 is neutral for the deck, while 65 is neutral for the preview and master
    // volumes. In mode 1, 67 is four steps up, doubled to 8. Mode 3 leaves the level as it was.
    for (const Case& c :
         {Case{T::DeckLevel, 0, 1, false, 10}, Case{T::DeckLevel, 0, 127, false, -10},
          Case{T::DeckLevel, 0, 65, false, -50}, Case{T::DeckLevel, 0, 64, false, 0},
          Case{T::PreviewVolume, 0, 65, false, 0}, Case{T::MasterVolume, 0, 65, false, 0},
          Case{T::PreviewVolume, 0, 66, false, -50}, Case{T::DeckLevel, 0, 30, false, 50},
          Case{T::DeckLevel, 0, 8192, true, 0}, Case{T::DeckLevel, 1, 64, false, 1},
          Case{T::DeckLevel, 1, 66, false, 3}, Case{T::DeckLevel, 1, 67, false, 8},
          Case{T::DeckLevel, 1, 63, false, -1}, Case{T::DeckLevel, 1, 60, false, -8},
          Case{T::DeckLevel, 1, 8192, true, 8129 * 2}, Case{T::DeckLevel, 3, 127, false, 0}})
        EXPECT_EQ(gain(c.target, c.mode, c.value, c.highResolution, 200) - 200, c.change)
            << int(c.target) << " mode " << c.mode << " value " << c.value;
    // Mode 2 turns the position into a level: 127 * 4 is 508, and 16383 / 32 is cut to 511. The
    // master volume has a shorter scale that ends at 299.
    EXPECT_EQ(gain(T::DeckLevel, 2, 127, false, 0), 508);
    EXPECT_EQ(gain(T::PreviewVolume, 2, 16383, true, 0), 511);
    EXPECT_EQ(gain(T::MasterVolume, 2, 64, false, 0), 151);
    EXPECT_EQ(gain(T::MasterVolume, 2, 127, false, 0), 299);
    EXPECT_EQ(gain(T::MasterVolume, 2, 8192, true, 0), 150);
    EXPECT_EQ(equalizer(63, false), 0);
    // Below the centre a step is worth 32 and above it 16: 63 * 32 is 2016 down, 64 * 16 is 1024
    // up.
    EXPECT_EQ(equalizer(0, false), -2016);
    EXPECT_EQ(equalizer(64, false), 16);
    EXPECT_EQ(equalizer(127, false), 1024);
    EXPECT_EQ(equalizer(0, true), -4095);
    EXPECT_EQ(equalizer(8192, true), 0);
    EXPECT_EQ(equalizer(16383, true), 1024);
}

TEST(MidiControlRules, SeekWheels) {
    // Values within 4 of the centre 64 read as a relative wheel, mode 2, and those further out as
    // an absolute position, mode 1. In 14 bits the band is wider: 8202 is 10 from the centre 8192
    // and still relative.
    EXPECT_EQ(seekModeOf(64, false), 2);
    EXPECT_EQ(seekModeOf(60, false), 2);
    EXPECT_EQ(seekModeOf(68, false), 2);
    EXPECT_EQ(seekModeOf(59, false), 1);
    EXPECT_EQ(seekModeOf(69, false), 1);
    EXPECT_EQ(seekModeOf(8202, true), 2);
    EXPECT_DOUBLE_EQ(seekAbsolute(127, false, 180), 180);
    // The caller keeps this sum between messages, and seekRelative adds to it and clears it.
    std::int64_t gathered = 0;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(seekRelative(65, false, gathered));
    // Each step gathers 25, so three messages reach 75 and give no jump yet. The fourth reaches
    // 100, which is handed out and leaves the sum at 0.
    EXPECT_EQ(seekRelative(65, false, gathered), 100.0);
    EXPECT_EQ(gathered, 0);
    EXPECT_EQ(seekRelative(64, false, gathered), 0.0);  // nothing gathered: a jump of 0
    for (std::int64_t v : {65, 66, 63}) EXPECT_FALSE(seekRelative(v, false, gathered));
    // 65 adds 25, 66 adds 50 and 63 takes 25 away, so the sum never reaches 100.
    EXPECT_EQ(gathered, 50);
}

TEST(MidiControlRules, ScrollEncoder) {
    // The first message only fixes the mode.
    for (const auto& [first, mode] : {std::pair{1, 0}, std::pair{127, 0}, std::pair{63, 1},
                                      std::pair{65, 1}, std::pair{30, 2}}) {
        ScrollState s;
        EXPECT_FALSE(scrollStep(s, first));
        EXPECT_EQ(s.scrollMode, mode) << first;
    }
    ScrollState edge;
    scrollStep(edge, 1);
    // In this mode 0 counts as one up, not as standing still.
    EXPECT_EQ(scrollStep(edge, 0), 1);
    EXPECT_EQ(scrollStep(edge, 127), -1);
    // A knob first seen at 30 and turned to 31 moves one row, not 31.
    ScrollState knob;
    scrollStep(knob, 30);
    EXPECT_EQ(scrollStep(knob, 31), 1);
    // Over the top and under the bottom.
    scrollStep(knob, 125);
    // Past an end, only the travel from that end counts: 125 to 2 gives 2, not 5, and 3 to 126
    // gives -1, counted from 127.
    EXPECT_EQ(scrollStep(knob, 2), 2);
    scrollStep(knob, 3);
    EXPECT_EQ(scrollStep(knob, 126), -1);
    // A knob-like value switches an encoder to the absolute mode for good.
    ScrollState encoder;
    scrollStep(encoder, 1);
    scrollStep(encoder, 30);
    EXPECT_EQ(encoder.scrollMode, 2);
}

}  // namespace
