/*
 * Asks the X server for a window's size and for the place of its corner on the root window,
 * waiting for each reply in turn, and converts both from device pixels to Qt's units.
 */
#include "platform/system/WindowOnScreen.h"

#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/system/ToolkitX11.h"

namespace platform {

namespace {

// Rounds to the nearest unit, halves away from zero: 301 pixels at ratio 2 give 151.
int inToolkitUnits(int pixels, qreal ratio) { return int(std::lround(pixels / ratio)); }

}  // namespace

std::optional<QRect> contentOnScreen(const QWindow& window) {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection || !window.handle()) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Its x and y are relative to the parent, which may be the frame, so only the size and the
    // root are used.
    const XReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry) return std::nullopt;
    // The content's corner on the root window, wherever the window manager's frame put it.
    const XReply<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!corner) return std::nullopt;
    const qreal ratio = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
    return QRect(inToolkitUnits(corner->dst_x, ratio), inToolkitUnits(corner->dst_y, ratio),
                 inToolkitUnits(geometry->width, ratio), inToolkitUnits(geometry->height, ratio));
}

}  // namespace platform
