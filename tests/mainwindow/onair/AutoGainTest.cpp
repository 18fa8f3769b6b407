#include <gtest/gtest.h>

#include "mainwindow/onair/AutoGain.h"

namespace onair {
namespace {

class RecordingGainOutputs final : public AutoGainOutputs {
  public:
    std::vector<std::pair<int, int>> offsets;
    int applied = 0;
    void showKnobOffset(int deck, int offset) override { offsets.emplace_back(deck, offset); }
    void applyLevels() override { ++applied; }
};

TEST(AutoGainTest, AFullScaleMeterPullsTheGainDownInTwoDampedSteps) {
    const double g = AutoGain::step(1.0, 255, 255, 255);
    EXPECT_NEAR(g, 0.99324, 1e-5);
}

TEST(AutoGainTest, MeterValuesAndTheFloor) {
    const struct {
        std::int64_t left, right;
        bool changes;
    } cases[] = {{0, 0, false}, {0, 100, true}, {3, 4, true}, {3, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoGain::step(1.0, 255, c.left, c.right) != 1.0, c.changes)
            << c.left << "," << c.right;
    // The two meter values each take the other's when below 5: 0/100 works as 100/100.
    EXPECT_EQ(AutoGain::step(1.0, 255, 0, 100), AutoGain::step(1.0, 255, 100, 100));
    // A very loud programme at a high set level ends at the floor.
    double g = 1.0;
    for (int i = 0; i < 20000; ++i) g = AutoGain::step(g, 2000, 255, 255);
    EXPECT_EQ(g, AutoGain::kFloor);
}

class AutoGainProcessTest : public ::testing::Test {
  protected:
    std::array<double, 2> gains{1.0, 1.0};
    std::array<int, 5> fadenow{}, outvolset{0, 255, 255, 255, 255}, outvol{0, 255, 255, 255, 255};
    double mastervol = 300;
    AutoGainLevels levels() { return {gains, fadenow, outvolset, outvol, 325, mastervol, 4, 1}; }
    AutoGain gain;
    RecordingGainOutputs out;
};

TEST_F(AutoGainProcessTest, ARealChangeSetsTheLevelAndTheMixerAppliesItOnce) {
    std::array<AutoGainDeck, 2> decks{AutoGainDeck{4, true, false, 255, 255, 100},
                                      AutoGainDeck{1, true, false, 255, 255, 100}};
    gain.process(decks, levels(), out);
    EXPECT_EQ(out.offsets.size(), 2u);
    EXPECT_EQ(out.applied, 1);
    EXPECT_EQ(outvol[4], int(gains[0] * 255 * 300 / 325));
    // A gain within 0.01 of the value last passed on makes no further mixer call.
    out = {};
    gain.process(decks, levels(), out);
    EXPECT_EQ(out.applied, 0);
    // A moved output knob passes the gain on again (the right deck stops meanwhile).
    decks[1].playing = false;
    decks[0].outputKnob = 90;
    gain.process(decks, levels(), out);
    EXPECT_EQ(out.offsets.size(), 1u);
}

TEST_F(AutoGainProcessTest, DecksThatKeepTheirGain) {
    const AutoGainDeck kept[] = {
        {0, true, false, 255, 255, 0},   // no player
        {4, false, false, 255, 255, 0},  // not playing
        {4, true, true, 255, 255, 0},    // a live stream
    };
    for (const AutoGainDeck& deck : kept) {
        gain.process({deck, AutoGainDeck{}}, levels(), out);
        EXPECT_EQ(gains[0], 1.0);
    }
    fadenow[4] = 1;  // fading
    gain.process({AutoGainDeck{4, true, false, 255, 255, 0}, AutoGainDeck{}}, levels(), out);
    EXPECT_EQ(gains[0], 1.0);
    fadenow[4] = 0;
    outvolset[4] = 0;  // its level fader down: its meter still reads the track
    for (int i = 0; i < 100; ++i)
        gain.process({AutoGainDeck{4, true, false, 60, 60, 0}, AutoGainDeck{}}, levels(), out);
    EXPECT_EQ(gains[0], 1.0);
    EXPECT_EQ(out.applied, 0);
}

TEST_F(AutoGainProcessTest, AHeldDuckedOutputDefersTheMixerAndMasterZeroSilences) {
    fadenow[1] = 3;  // the idle deck is held ducked
    mastervol = 0;
    gain.process({AutoGainDeck{4, true, false, 255, 255, 0}, AutoGainDeck{}}, levels(), out);
    EXPECT_EQ(outvol[4], 0);
    EXPECT_EQ(out.applied, 0);
}

}  // namespace
}  // namespace onair
