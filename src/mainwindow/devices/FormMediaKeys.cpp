/*
 * Carries media key presses to the main window's transport. A key arrives through key() or, when
 * typed in any window of the program, through the application-wide event filter, which passes it
 * to key(). From there mediakeys::receivedMediaKeyEvent gets this object as its target, and the
 * target methods forward to the window or to the menu commands.
 */
#include "mainwindow/devices/FormMediaKeys.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/App.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/CatchAll.h"
#include "mainwindow/form1.h"

FormMediaKeys& FormMediaKeys::attach(form1& window) {
    // Looking for an existing child first keeps one filter per window; a new object belongs to the
    // window, which deletes it.
    FormMediaKeys* found = of(window);
    return found ? *found : *new FormMediaKeys(window);
}

FormMediaKeys* FormMediaKeys::of(const form1& window) {
    return window.findChild<FormMediaKeys*>(QString(), Qt::FindDirectChildrenOnly);
}

FormMediaKeys::FormMediaKeys(form1& window) : QObject(&window), w_(window) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool FormMediaKeys::on() const { return w_.startup.mediaKeys; }

bool FormMediaKeys::key(int code) {
    if (!on()) return false;
    // True means the keys are on and the code was handed over, not that it led to an action.
    catchAll("App.UnhandledException", [&] { mediakeys::receivedMediaKeyEvent(*this, code, 1); });
    return true;
}

// Media keys typed to any window of the program (auto-repeats included).
bool FormMediaKeys::eventFilter(QObject* watched, QEvent* event) {
    // Qt delivers a key press to the native window object before the widget, and an application
    // filter sees both; taking widgets alone keeps one press from acting twice.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !on())
        return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const std::optional<int> code = mediakeys::codeOfQtKey(press->key());
    if (!code) return QObject::eventFilter(watched, event);
    // Taken here, the press goes no further: it acts once.
    key(*code);
    return true;
}

void FormMediaKeys::VolUp() {
    Menu::instance().commands().dispatchToApplication(QStringLiteral("PlaybackVolumeUp"));
}
void FormMediaKeys::VolDown() {
    Menu::instance().commands().dispatchToApplication(QStringLiteral("PlaybackVolumeDown"));
}
void FormMediaKeys::PlayPauseBreak() { w_.PlayPauseBreak(nullptr, false); }
void FormMediaKeys::playstart_click() { w_.playstart_click(); }
void FormMediaKeys::pl_rew_click() { w_.pl_rew_click(); }
void FormMediaKeys::fastforward_click() { w_.fastforward_click(); }
void FormMediaKeys::rewind_click() { w_.rewind_click(); }
void FormMediaKeys::segway_click() { w_.segway_click(); }
bool FormMediaKeys::playlistStarted() { return w_.playlistStarted; }
bool FormMediaKeys::appIsFrontmost() {
    App* app = App::instance();
    return app ? app->AppIsFrontmost : QApplication::activeWindow() != nullptr;
}
