#include "platform/system/WindowOwner.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>

namespace platform {

bool tellOwnerOfShownWindow(const QWindow& window, const QWindow& owner) {
    // Only windows of the X11 platform are X windows (the offscreen platform may reach an X
    // display too, for its own ends, while its windows are none).
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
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
