#pragma once
// Automatic gain: each playing playlist deck's gain follows what its level meter measures, a
// louder programme getting a lower gain. Each call moves the gain one damped step toward a
// target worked out from the measured level and the level set for the track (falling eight
// times faster than it rises), then toward half that target, never below 0.2. A gain that
// really changed (more than 0.01 since it was last passed on, or the deck's output knob moved)
// is written to the deck's output level and the mixer applies both decks once. The meters read
// the track before the deck's level, so a deck played lower (in the headphones, under the
// crossfader, the talk-over or the master volume) keeps adapting to the track itself; a deck
// whose set level is 0 keeps its gain.
#include <array>
#include <cstdint>

namespace onair {

// One playlist deck as the automatic gain sees it.
struct AutoGainDeck {
    std::int64_t channel = 0;  // its player index; 0: no player
    bool playing = false;
    bool liveStream = false;
    std::int64_t meterLeft = 0, meterRight = 0;  // 0-255
    int outputKnob = 0;                          // the mixer's output-level knob of the deck
};

class AutoGainOutputs {
  public:
    virtual ~AutoGainOutputs() = default;
    // The deck's knob shows the gain's share (in output-level units) and is redrawn.
    virtual void showKnobOffset(int deck, int offset) = 0;
    // The mixer applies outvol of both decks through the crossfader.
    virtual void applyLevels() = 0;
};

struct AutoGainLevels {
    std::array<double, 2>& autoGainLev;
    std::array<int, 5>& fadenow;
    std::array<int, 5>& outvolset;
    std::array<int, 5>& outvol;
    double masterLimit;
    double mastervol;
    std::int64_t currentChannel;
    std::int64_t nextChannel;
};

class AutoGain {
  public:
    static constexpr double kFloor = 0.2;

    // The gain after one call for a gain g, a set level s and meter values L and R; a
    // silent deck keeps its gain.
    static double step(double g, double setLevel, std::int64_t left, std::int64_t right);

    // One call of AutoGainProcess over the left (0) and right (1) decks.
    void process(const std::array<AutoGainDeck, 2>& decks, AutoGainLevels levels,
                 AutoGainOutputs& out);

  private:
    std::array<double, 2> last_{0.0, 0.0};
    std::array<int, 2> lastMixLev_{0, 0};
};

}  // namespace onair
