#include "controls/DialogStacking.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace dialogstacking {

namespace {

// Whether the dialog is among the windows `window` is kept above.
bool standsAbove(const QWidget* window, const QWidget* dialog) {
    const QWindow* own = dialog->windowHandle();
    int steps = 0;
    for (const QWindow* w = window->windowHandle(); own && w && steps < 64;
         w = w->transientParent(), ++steps)
        if (w == own) return true;
    return false;
}

void keepOnTop(QWidget* dialog, bool onTop) {
    if (dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

}  // namespace

bool keptOnTop(const QWidget* window) {
    if (!window) return false;
    if (const QWindow* handle = window->windowHandle())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void stayAbove(QWidget* dialog, QWidget* opener) {
    if (!dialog || dialog->isVisible()) return;
    if (opener == dialog || (opener && opener->isAncestorOf(dialog))) opener = nullptr;
    // A window just hidden may still count as active (the list chooser the dialog asked a
    // moment ago): it is no opener, and one that stands above the dialog itself would make
    // the two each other's parent, which Qt's modal check walks round for ever.
    if (opener && (!opener->isVisible() || standsAbove(opener, dialog))) opener = nullptr;
    keepOnTop(dialog, keptOnTop(opener));
    dialog->winId();  // the native window, to be given its opener
    if (QWindow* own = dialog->windowHandle())
        own->setTransientParent(opener ? opener->windowHandle() : nullptr);
}

void aboveEveryWindow(QWidget* dialog) {
    if (!dialog || dialog->isVisible()) return;
    bool onTop = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && keptOnTop(window)) onTop = true;
    keepOnTop(dialog, onTop);
}

}  // namespace dialogstacking
