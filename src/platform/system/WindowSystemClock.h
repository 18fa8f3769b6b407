#pragma once
// The clock the window system stamps its input events with (QInputEvent::timestamp()), read
// now: under X11 the server's time in milliseconds, taken from a property change on a window
// of a connection of the program's own, so that "did this click come before that moment"
// can be told from the click alone, however long it waited in the queues. Other window
// systems give no way to read their clock: the answer is then empty. Tests install a clock
// of their own. Any thread.
#include <cstdint>
#include <optional>

#include "platform/Seam.h"

namespace platform {

class WindowSystemClock {
  public:
    virtual ~WindowSystemClock() = default;
    virtual std::optional<std::uint32_t> now() = 0;
};

// The X server's time; empty under any other window system.
class WindowSystemClockDefaults final : public WindowSystemClock {
  public:
    std::optional<std::uint32_t> now() override;
};

// The installed clock, read now.
std::optional<std::uint32_t> windowSystemTimeNow();

// Whether `stamp` comes before `moment` on the window system's clock, which wraps around
// after 2^32 ms: within half the clock's round either way.
inline bool stampedBefore(std::uint32_t stamp, std::uint32_t moment) {
    return static_cast<std::int32_t>(stamp - moment) < 0;
}

}  // namespace platform

template <>
struct SeamDefault<platform::WindowSystemClock> {
    using type = platform::WindowSystemClockDefaults;
};
