/*
 * Obtains the X server's time by touching a property of a private window and reading the stamp on
 * the resulting notice. One static ServerClock serves the whole process: it connects at the first
 * call, keeps the connection, and closes it on failure so that the next call connects again. The
 * mutex is held through the whole exchange, so concurrent callers take turns and none can read
 * another's notice.
 */
#include "platform/system/WindowSystemClock.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int kAnswerMs = 500;  // a server that answers no round trip in this has no clock
constexpr char kAtomName[] = "_KELVARA_CLOCK";

// An unmapped input-only window that only this connection knows, watched for changes of
// its own properties: the server stamps each notice of a change with its time.
class ServerClock {
  public:
    ~ServerClock() { close(); }

    std::optional<std::uint32_t> now() {
        if (!open()) return std::nullopt;
        // Appending zero bytes leaves the property as long as it was, yet the server still
        // announces a change; repeated calls therefore store nothing more.
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, window_, atom_, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(c_);
        std::optional<std::uint32_t> stamp = awaitNotice();
        // Closing also discards a notice that arrives late, which the next call would otherwise
        // take for its own answer.
        if (!stamp) close();  // a connection that failed once is made anew next time
        return stamp;
    }

  private:
    bool open() {
        if (c_) return true;
        c_ = xcb_connect(nullptr, nullptr);
        // xcb_connect does not return null on failure; the error is read from the connection
        // object, which still has to be disconnected, as close() does.
        if (xcb_connection_has_error(c_)) {
            close();
            return false;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        if (screen == nullptr) {
            close();
            return false;
        }
        window_ = xcb_generate_id(c_);
        // The values must follow the order of the mask bits: override-redirect first, then the
        // event mask.
        const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, std::strlen(kAtomName), kAtomName), nullptr);
        if (reply == nullptr) {
            close();
            return false;
        }
        atom_ = reply->atom;
        std::free(reply);
        return true;
    }

    std::optional<std::uint32_t> awaitNotice() {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            // The queue is emptied before poll(), because xcb may already have read the notice off
            // the socket, which would then not turn readable.
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                const bool notice = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
                const std::uint32_t time =
                    notice ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
                std::free(event);
                if (notice) return time;
            }
            // Counted from the start of the wait, so unrelated events do not extend it: after 120
            // ms, 380 are left.
            const int left = kAnswerMs - int(waited.elapsed());
            if (xcb_connection_has_error(c_) || left <= 0) return std::nullopt;
            pollfd socket{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&socket, 1, left);
        }
    }

    void close() {
        if (c_) xcb_disconnect(c_);
        c_ = nullptr;
        window_ = 0;
        atom_ = 0;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t atom_ = 0;
};

}  // namespace

std::optional<std::uint32_t> WindowSystemClockDefaults::now() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    static QMutex guard;
    static ServerClock clock;  // its connection lives for the run
    const QMutexLocker locked(&guard);
    return clock.now();
}

std::optional<std::uint32_t> windowSystemTimeNow() { return Seam<WindowSystemClock>::get().now(); }

}  // namespace platform
