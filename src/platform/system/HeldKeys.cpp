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

bool HeldKeys::commandKey() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
bool HeldKeys::optionKey() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}
bool HeldKeys::shiftKey() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}
bool HeldKeys::controlKey() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::MetaModifier);
}

}  // namespace platform
