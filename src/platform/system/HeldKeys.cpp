#include "platform/system/HeldKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

HeldKeys& HeldKeys::instance() {
    static HeldKeys* keys = new HeldKeys;  // lives for the run, as the application does
    return *keys;
}

HeldKeys::HeldKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool HeldKeys::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            down_.insert(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) down_.remove(key->key());
            break;
        }
        case QEvent::ApplicationDeactivate:
            down_.clear();
            break;
        default:
            break;
    }
    return false;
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
