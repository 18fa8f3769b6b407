#pragma once
// How the values of a controller's faders, knobs, encoders and wheels become the program's
// own values, by the input modes of the mapping (0 "Delta Edge": two's complement steps,
// 1 "Delta Center": steps around 64, 2 "Absolute", 3 "Absolute 10-bit" for the pitch). Plain
// arithmetic; the MIDI functions apply the results to the window's controls.
#include <cstdint>
#include <optional>

namespace midirules {

// A step of an encoder centred on 64: 64 is +1, 63 is -1, 65 is +2, 0 is -64.
std::int64_t centreStep(std::int64_t value);

// The crossfader (0-256).
// An absolute fader's target: 127 gives 256, 64 gives 129; a 14-bit 8192 gives 128.
int crossfaderTarget(std::int64_t value, bool highResolution);
// A relative encoder's step, by mode (0 or 1); nothing for another mode.
std::optional<int> crossfaderStep(std::int64_t mode, std::int64_t value);
// In the catch zone the controller's fader takes the on-screen one over again after a segue
// moved it: both in 126-131 in discrete output mode, else both below 5.
bool crossfaderCaught(int onScreen, int target, bool discreteOutput);

// A jog wheel's movement and the scrub factor (milliseconds per unit of movement, before the
// sensitivity). `lastAbsolute` is the side's last absolute position (0: none yet).
struct JogMove {
    std::int64_t movement = 0;
    double factor = 0;
};
JogMove jogMove(std::int64_t mode, std::int64_t value, bool highResolution,
                std::int64_t& lastAbsolute);

// The tempo controls. A relative mode's change of the rate (1.0 = normal speed).
double pitchRateChange(std::int64_t mode, std::int64_t value);
// An absolute mode's fine pitch knob value (rate x 10000), and whether the knob's range is
// widened to 7600-12400 first.
struct PitchKnob {
    int value = 10000;
    bool widen = false;
};
std::optional<PitchKnob> pitchKnob(std::int64_t mode, std::int64_t value, bool highResolution,
                                   bool inverse);
inline constexpr int kWidePitchMinimum = 7600;
inline constexpr int kWidePitchMaximum = 12400;

// Gain arithmetic: the new value of a deck's output level, the preview volume or the master
// volume from its current value `t`. The deck level steps down coarsely from 65, the others
// from 66; the master volume's absolute scale is its own (0-300).
enum class GainTarget { DeckLevel, PreviewVolume, MasterVolume };
std::int64_t gain(GainTarget target, std::int64_t mode, std::int64_t value, bool highResolution,
                  std::int64_t t);

// An equalizer band from its control: cut below the centre, compressed boost above it.
int equalizer(std::int64_t value, bool highResolution);

// Seek wheels. The mode of the first message: 1 absolute, 2 relative (values around the centre).
int seekModeOf(std::int64_t value, bool highResolution);
// An absolute wheel's position within a control that ends at `maximum`.
double seekAbsolute(std::int64_t value, bool highResolution, double maximum);
// A relative wheel's movement in seconds, gathered in `gathered`; the jump to make now (whole
// hundreds of the gathered sum), nothing while the sum waits.
std::optional<double> seekRelative(std::int64_t value, bool highResolution, std::int64_t& gathered);

// The list scroll encoder's state: its mode (0 two's complement, 1 centre 64, 2 absolute
// knob), found on the first message and switched to 2 by knob-like values.
struct ScrollState {
    bool gotFirst = false;
    int scrollMode = 0;
    std::int64_t lastMyValue = 0;
    std::int64_t lastAbsoluteValue = 0;
};
// The rows to move by; nothing for the very first message, which only fixes the mode.
std::optional<std::int64_t> scrollStep(ScrollState& s, std::int64_t value);

}  // namespace midirules
