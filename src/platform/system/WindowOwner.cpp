#include "platform/system/WindowOwner.h"

#include <QWindow>
#include <cstdint>

#include "platform/system/ToolkitX11.h"

namespace platform {

bool tellOwnerOfShownWindow(const QWindow& window, const QWindow& owner) {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection || !window.handle() || !owner.handle()) return false;
    // On the toolkit's own connection, so that the window's raise asked for after this
    // reaches the window manager after it.
    const auto ownerId = static_cast<std::uint32_t>(owner.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
    return true;
}

}  // namespace platform
