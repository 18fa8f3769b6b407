/*
 * Finds the code to run for a menu item's name, from handlers kept per window and for the
 * application. A command goes to the window's handler first and reaches the application's when
 * there is none or it returns false. The front window is asked for anew at each call, so the same
 * name can lead to different handlers as windows change. Names pass through key() both when stored
 * and when looked up.
 */
#include "app/menus/MenuCommands.h"

#include <QApplication>
#include <QWidget>

#include "core/CatchAll.h"

MenuCommands::MenuCommands() : frontWindow_(&activeWindow) {}

QWidget* MenuCommands::activeWindow() { return QApplication::activeWindow(); }

// Reduces whatever widget the source gives to its top-level window, the form in which windows have
// to be registered to be found here.
QWidget* MenuCommands::frontWindow() const {
    QWidget* front = frontWindow_ ? frontWindow_() : nullptr;
    return front ? front->window() : nullptr;
}

void MenuCommands::addApplicationHandler(const QString& name, MenuHandler handler) {
    appHandlers_.insert(key(name), std::move(handler));
}

// Once the owner is destroyed the handler stays registered but returns false without running, so
// hasHandler still reports the name.
void MenuCommands::addApplicationHandler(const QString& name, QObject* owner, MenuHandler handler) {
    const QPointer<QObject> alive(owner);
    addApplicationHandler(name,
                          [alive, handler = std::move(handler)] { return alive && handler(); });
}

// The destroyed connection is made only with a window's first entry. Without that removal, a later
// window at the same address would inherit the old handlers.
MenuCommands::WindowCommands& MenuCommands::windowEntry(QWidget* window) {
    if (!windows_.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] {
            catchAll("MenuCommands.windowDestroyed", [&] { windows_.remove(window); });
        });
    return windows_[window];
}

void MenuCommands::addWindowHandler(QWidget* window, const QString& name, MenuHandler handler) {
    windowEntry(window).handlers.insert(key(name), std::move(handler));
}

void MenuCommands::setWindowEnabling(QWidget* window, MenuEnablingRoutine routine) {
    windowEntry(window).enabling = std::move(routine);
}

const MenuCommands::WindowCommands* MenuCommands::frontCommands() const {
    const auto it = windows_.constFind(frontWindow());
    return it == windows_.constEnd() ? nullptr : &*it;
}

bool MenuCommands::hasHandler(const QString& name) const {
    const QString k = key(name);
    const WindowCommands* front = frontCommands();
    return (front && front->handlers.contains(k)) || appHandlers_.contains(k);
}

bool MenuCommands::hasHandler(const QWidget* window, const QString& name) const {
    const QString k = key(name);
    const auto found = windows_.constFind(window);
    return (found != windows_.cend() && found->handlers.contains(k)) || appHandlers_.contains(k);
}

// True means some handler took the command.
bool MenuCommands::dispatch(const QString& name) {
    const QString k = key(name);
    // Copies: a handler may register or drop handlers while it runs.
    if (const WindowCommands* front = frontCommands()) {
        const MenuHandler handler = front->handlers.value(k);
        if (handler && handler()) return true;
    }
    const MenuHandler handler = appHandlers_.value(k);
    return handler && handler();
}

// Serves a choice that runs later, when another window may already be in front.
bool MenuCommands::dispatchFor(const QWidget* window, const QString& name) {
    return dispatchTo(window, name) || dispatchToApplication(name);
}

bool MenuCommands::hasWindowHandler(const QWidget* window, const QString& name) const {
    const auto found = windows_.constFind(window);
    return found != windows_.constEnd() && found->handlers.contains(key(name));
}

// No fallback to the application: CloseWindowKey consumes the key only if the window's own handler
// took it.
bool MenuCommands::dispatchTo(const QWidget* window, const QString& name) {
    const auto found = windows_.constFind(window);
    if (found == windows_.constEnd()) return false;
    const MenuHandler handler = found->handlers.value(key(name));
    return handler && handler();
}

bool MenuCommands::dispatchToApplication(const QString& name) {
    const MenuHandler handler = appHandlers_.value(key(name));
    return handler && handler();
}

// A routine that fails stops itself only: the other still runs.
void MenuCommands::runEnablingRoutines() {
    // The window's routine goes first, so the application's has the last word on an item both set.
    if (const WindowCommands* front = frontCommands()) {
        const MenuEnablingRoutine routine = front->enabling;
        if (routine) catchAll("Window.EnableMenuItems", routine);
    }
    const MenuEnablingRoutine routine = appEnabling_;
    if (routine) catchAll("App.EnableMenuItems", routine);
}
