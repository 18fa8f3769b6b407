#pragma once
// The kinds of window that stand over every other by their kind or are no window of their own
// (menus, tool tips, the splash, the desktop, a window inside another): none of them opens a
// window or holds the keys the way a window the operator opened does.
#include <QWidget>

namespace windowkinds {

inline bool transient(const QWidget* window) {
    switch (window->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
        case Qt::SubWindow:
            return true;
        default:
            return false;
    }
}

}  // namespace windowkinds
