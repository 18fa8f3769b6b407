/*
 * Works on the toolkit's own X11 connection: asks the server for its focus window, sends focus
 * events to a window, and watches incoming events for signs that the focus moved. Without that
 * connection the query gives nothing, sending does nothing and the watcher stays uninstalled, so
 * its callback never runs.
 */
#include "platform/system/ServerFocus.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/system/ToolkitX11.h"

namespace platform {

namespace {

// Creates the atom when the server has none of that name; XCB_ATOM_NONE means that the request
// failed.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

std::optional<WId> serverFocusWindow() {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection) return std::nullopt;
    const XReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!reply || reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return std::nullopt;
    return WId(reply->focus);
}

void sayFocus(WId window, bool in) {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection) return;
    // A full event's 32 bytes: the server copies that many.
    union {
        xcb_focus_in_event_t focus;  // a focus-out's fields are the same
        char bytes[32];
    } event{};
    event.focus.response_type = in ? XCB_FOCUS_IN : XCB_FOCUS_OUT;
    event.focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.focus.event = static_cast<xcb_window_t>(window);
    event.focus.mode = XCB_NOTIFY_MODE_NORMAL;
    // No event mask: the server hands the event to the client that made the window alone.
    xcb_send_event(connection, 0, static_cast<xcb_window_t>(window), XCB_EVENT_MASK_NO_EVENT,
                   event.bytes);
    // xcb buffers its requests; without the flush the event could stay unsent until something else
    // flushes.
    xcb_flush(connection);
}

ServerFocusEvents::ServerFocusEvents(std::function<void()> changed) : changed_(std::move(changed)) {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection || !QCoreApplication::instance()) return;
    activeWindow_ = atomNamed(connection, "_NET_ACTIVE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
}

ServerFocusEvents::~ServerFocusEvents() {
    // The application may be gone before this object, and a filter never installed needs no
    // removal.
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ServerFocusEvents::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event a client sent: the program's own focus-in among them.
    if (event->response_type & 0x80) return false;
    const uint8_t kind = event->response_type & 0x7f;
    const bool focus = kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT;
    // Without a valid atom no property change counts, and focus events alone are reported.
    const bool named =
        kind == XCB_PROPERTY_NOTIFY && activeWindow_ != XCB_ATOM_NONE &&
        reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == activeWindow_;
    if (focus || named) changed_();
    // The event still goes on to the toolkit. As filters run first, `changed_` is called before
    // the toolkit has handled this event, so the toolkit's own word on the focus may still be the
    // old one then.
    return false;
}

}  // namespace platform
