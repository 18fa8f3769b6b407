#pragma once
// The limits of a probe's waits, stretched where the program runs slower: the sanitizer build
// sets KELVARA_PROBE_LIMIT_SCALE, as it does for the runner's own limit.
#include <QtGlobal>
#include <algorithm>

namespace probesteps {

// How many times longer a probe's own limits are where the program runs slower.
inline int limitScale() {
    return std::max(1, qEnvironmentVariableIntValue("KELVARA_PROBE_LIMIT_SCALE"));
}

// An outer limit of `ms` as this run gives it.
inline int scaled(int ms) { return ms * limitScale(); }

}  // namespace probesteps
