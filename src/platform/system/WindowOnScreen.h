#pragma once
// Where the window system has a window's content, asked of the X server itself rather than
// read from the toolkit, which holds the place it asked for until the window manager answers:
// a place the window manager never answers (one it dropped) stays there. Main thread only.
#include <QRect>
#include <optional>

class QWindow;

namespace platform {

// The content rectangle in the toolkit's coordinates; none where the window system is not
// X11, the window has no native window yet or the server does not answer.
std::optional<QRect> contentOnScreen(const QWindow& window);

}  // namespace platform
