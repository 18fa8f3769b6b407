#pragma once
// The toolkit's own connection to the X server, for the few things the toolkit does not ask of
// the window system itself. Requests sent on it reach the server in order with the toolkit's.
// Main thread only.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

// A reply of the server's, freed as the library asks.
struct FreeXReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XReply = std::unique_ptr<T, FreeXReply>;

// Null where the toolkit's platform is not X11 (the offscreen platform may reach an X display
// too, for its own ends, while its windows are none).
xcb_connection_t* toolkitX11Connection();

}  // namespace platform
