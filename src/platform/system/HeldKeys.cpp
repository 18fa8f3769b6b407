#include "platform/system/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

namespace {

HeldKeys* made = nullptr;  // main thread only

}  // namespace

HeldKeys& HeldKeys::instance() {
    static HeldKeys* keys = made = new HeldKeys;  // lives for the run, as the application does
    return *keys;
}

void HeldKeys::note(const QEvent* event) {
    if (made) made->follow(event);
}

HeldKeys::HeldKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool HeldKeys::eventFilter(QObject*, QEvent* event) {
    follow(event);
    return false;
}

void HeldKeys::follow(const QEvent* event) {
    switch (event->type()) {
        // A shortcut's key is offered before the shortcut takes it, and it never arrives as a
        // press of its own: the offer counts as the press.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            down_.insert(static_cast<const QKeyEvent*>(event)->key());
            break;
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!key->isAutoRepeat()) down_.remove(key->key());
            break;
        }
        case QEvent::ApplicationDeactivate:
            down_.clear();
            break;
        default:
            break;
    }
}

// While the program has the keys, its queue holds every press and release in order, and the
// modifiers as of the last input handled are those of the event at hand. Asking the window
// system gives the keys held at the moment of asking instead: on a busy machine a Ctrl+Backspace
// handled after Ctrl came up would be read as a plain Backspace, an Alt-click as a click. While
// another program has the keys none of them reach this queue, and the window system's state is
// the only one there is.
Qt::KeyboardModifiers HeldKeys::modifiers() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive
               ? QGuiApplication::keyboardModifiers()
               : QGuiApplication::queryKeyboardModifiers();
}

bool HeldKeys::commandKey() { return modifiers().testFlag(Qt::ControlModifier); }
bool HeldKeys::optionKey() { return modifiers().testFlag(Qt::AltModifier); }
bool HeldKeys::shiftKey() { return modifiers().testFlag(Qt::ShiftModifier); }
bool HeldKeys::controlKey() { return modifiers().testFlag(Qt::MetaModifier); }

}  // namespace platform
