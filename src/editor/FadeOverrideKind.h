#pragma once
// A record's fade-override kind and the two boxes of the editor that show it: 0 none, 1 the
// segue fade override, 2 a voice-over, 3 the fade override with backtime. The backtime mode
// is the fade-override box's caption. Stateless.
#include <cstdint>

namespace fadeoverride {

enum Kind : std::int64_t { None = 0, Override = 1, VoiceOver = 2, Backtime = 3 };

// What a save writes: 2 whenever the voice-over box is ticked; else 1 or 3 by the caption of a
// ticked fade-override box; else 0.
inline std::int64_t kindOf(bool fadeOverrideTicked, bool backtimeCaption, bool voiceOverTicked) {
    if (voiceOverTicked) return VoiceOver;
    if (!fadeOverrideTicked) return None;
    return backtimeCaption ? Backtime : Override;
}

}  // namespace fadeoverride
