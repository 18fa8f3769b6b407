#pragma once
// The window the X server sends the keys to (its input focus), and the toolkit told of it. The
// toolkit keeps its own word on the window with the keys, taken from the focus events the
// server sends; one it never hears (one it lets go as a closing window unmaps, or one that is
// never sent, as the window manager's hand-over of the keys to a window that has them already
// moves nothing) leaves it holding no window while the server sends the keys to one of the
// program's. Main thread only; nothing where the toolkit's platform is not X11.
#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The server's focus window; none when the keys go to no window of their own (none, or the
// window under the pointer) or the server does not answer.
std::optional<WId> serverFocusWindow();

// The toolkit told that the keys came to `window`, one of the program's own (or, `in` false,
// left it): the server's focus event for it, sent by the program to itself alone (no other
// client hears it), handled as the server's own.
void sayFocus(WId window, bool in);

// Runs `changed` after each event from the server on which the server's focus and the
// toolkit's word on it may part: a focus change on a window of the program's, or the window
// manager naming another window active. Events the program sent itself are not among them.
// Watches from its making (where the platform is X11) to its end.
class ServerFocusEvents final : public QAbstractNativeEventFilter {
  public:
    explicit ServerFocusEvents(std::function<void()> changed);
    ~ServerFocusEvents() override;
    ServerFocusEvents(const ServerFocusEvents&) = delete;
    ServerFocusEvents& operator=(const ServerFocusEvents&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  private:
    std::function<void()> changed_;
    std::uint32_t activeWindow_ = 0;  // the atom _NET_ACTIVE_WINDOW
    bool installed_ = false;
};

}  // namespace platform
