#pragma once
// Where the X server sends the keys typed (its input focus), and whether a client holds the
// keyboard or the pointer grabbed, asked over a connection of the probe's own: for a wait on
// the keys that ran out, which then says whether they went to a window of the program (shown
// or not), to one of another client (the window manager's), to a window gone, or to the root
// or nowhere. Any thread: the program's windows are read on the main thread.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QString>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "xvfb/ProbeSteps.h"

namespace xfocus {

namespace detail {

struct Connection {
    Connection() : c(xcb_connect(nullptr, nullptr)) {}
    ~Connection() { xcb_disconnect(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return !xcb_connection_has_error(c); }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }
    xcb_connection_t* c;
};

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

inline QString property(const Connection& x, xcb_window_t window, xcb_atom_t atom) {
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            x.c, xcb_get_property(x.c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr),
        &std::free);
    if (!reply) return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // WM_CLASS holds two strings: the instance's and the class's.
    return QString::fromLatin1(text, length).replace(QChar(0), QChar(u' ')).trimmed();
}

// The program's own window of that id, said with its title and whether it is shown.
inline QString programsWindow(xcb_window_t window) {
    return probesteps::onMain([&] {
        for (const QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == window)
                return QStringLiteral("the program's window \"%1\" (%2, %3)")
                    .arg(w->title(), QLatin1String(w->metaObject()->className()),
                         w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        return QString();
    });
}

inline QString described(const Connection& x, xcb_window_t window) {
    if (window == XCB_NONE) return QStringLiteral("none");
    if (window == XCB_INPUT_FOCUS_POINTER_ROOT) return QStringLiteral("PointerRoot");
    if (window == x.root()) return QStringLiteral("the root window");
    QString what = QStringLiteral("0x%1 ").arg(window, 0, 16);
    Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr),
        &std::free);
    if (!attributes) return what + QStringLiteral("a window gone");
    const QString own = programsWindow(window);
    if (!own.isEmpty())
        what += own;
    else
        what +=
            QStringLiteral("another client's window \"%1\" of class \"%2\"")
                .arg(property(x, window, XCB_ATOM_WM_NAME), property(x, window, XCB_ATOM_WM_CLASS));
    return what + (attributes->map_state == XCB_MAP_STATE_VIEWABLE ? QStringLiteral(", viewable")
                                                                   : QStringLiteral(", unmapped"));
}

// Whether another client holds the device grabbed: the probe's own grab is refused then. A
// grab that succeeds is let go at once.
inline QString grabbed(const Connection& x, bool keyboard) {
    uint8_t status = 0;
    if (keyboard) {
        Owned<xcb_grab_keyboard_reply_t> reply(
            xcb_grab_keyboard_reply(x.c,
                                    xcb_grab_keyboard(x.c, 0, x.root(), XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr),
            &std::free);
        if (!reply) return QStringLiteral("unknown");
        status = reply->status;
        if (status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(x.c, XCB_CURRENT_TIME);
    } else {
        Owned<xcb_grab_pointer_reply_t> reply(
            xcb_grab_pointer_reply(
                x.c,
                xcb_grab_pointer(x.c, 0, x.root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                 XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                nullptr),
            &std::free);
        if (!reply) return QStringLiteral("unknown");
        status = reply->status;
        if (status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_pointer(x.c, XCB_CURRENT_TIME);
    }
    xcb_flush(x.c);
    switch (status) {
        case XCB_GRAB_STATUS_SUCCESS:
            return QStringLiteral("free");
        case XCB_GRAB_STATUS_ALREADY_GRABBED:
            return QStringLiteral("grabbed by a client");
        case XCB_GRAB_STATUS_FROZEN:
            return QStringLiteral("frozen by a grab");
        default:
            return QStringLiteral("not grabbable (%1)").arg(status);
    }
}

}  // namespace detail

// The X server's focus window (and where it falls back to when that window goes), and the
// keyboard's and the pointer's grabs.
inline QString state() {
    const detail::Connection x;
    if (!x.ok()) return QStringLiteral("the X server's focus unknown (no connection)");
    detail::Owned<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr), &std::free);
    if (!focus) return QStringLiteral("the X server's focus unknown (no answer)");
    const char* revert = focus->revert_to == XCB_INPUT_FOCUS_PARENT         ? "its parent"
                         : focus->revert_to == XCB_INPUT_FOCUS_POINTER_ROOT ? "PointerRoot"
                                                                            : "none";
    return QStringLiteral(
               "the X server's focus %1 (falling back to %2), the keyboard %3, the "
               "pointer %4")
        .arg(detail::described(x, focus->focus), QLatin1String(revert), detail::grabbed(x, true),
             detail::grabbed(x, false));
}

// The X server's focus window; none when the server cannot be asked.
inline xcb_window_t window() {
    const detail::Connection x;
    if (!x.ok()) return XCB_NONE;
    detail::Owned<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr), &std::free);
    return focus ? focus->focus : XCB_NONE;
}

}  // namespace xfocus
