#pragma once
// When an output stream's callbacks came, as its callback thread notes them and any other
// thread reads them: the last callback, and the latest stand (a pause of the callbacks of
// AudioStream::kStandsAfter or more once the stream is past its start, from the callback
// before it to the one after it). Lock-free: the callback never waits on a reader.
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/audio/AudioBackend.h"

class CallbackTimes {
  public:
    using Steady = AudioStream::Steady;

    // At each callback, at `now`; `started`: the stream is past its start, whose first wait
    // for its device is no stand.
    void called(Steady now, bool started);
    std::optional<Steady> last() const;
    std::optional<AudioStream::Stand> lastStand() const;

  private:
    static std::int64_t count(Steady t) { return t.time_since_epoch().count(); }
    static Steady at(std::int64_t n) { return Steady(Steady::duration(n)); }

    std::atomic<std::int64_t> last_{0};  // 0: no callback yet
    // The stand's two ends, written between two steps of `version_` (odd while written).
    std::atomic<std::uint32_t> version_{0};
    std::atomic<std::int64_t> from_{0}, to_{0};
};
