#pragma once
// What the probes of where the keys go share: whether a window has the keyboard, the windows
// opened as the operator opens them (the main window put in front, a menu item chosen, the
// Settings at a page, a pop-up menu's item clicked, the library's track chosen), and a play in
// today's log for the Log to show. On the steps' thread of runStepsBeside; main-thread work goes
// through onMain.
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>
#include <functional>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLogLine.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace windowkeyssteps {

using probesteps::onMain;
using xdriver::waitFor;

// The window has the keyboard: the toolkit sends the keys typed to its focus window.
inline bool hasTheKeyboard(const QWidget* window) {
    return window && window->isVisible() && window->isActiveWindow() &&
           QGuiApplication::focusWindow() == window->windowHandle();
}

inline QString focusWindowTitle() {
    const QWindow* focus = QGuiApplication::focusWindow();
    return focus ? focus->title() : QStringLiteral("none");
}

// Today's log gets a play of the library's first track.
inline void writeTodaysPlay() {
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(QDir(encodedecode::logsFolder()).filePath(playlog::dayFileName(now.date())));
    if (!file.open(QIODevice::Append)) return;
    file.write(
        playlog::trackLine(now.addSecs(-60), playlog::trackValues(zuDbMod::zuData(), 1)).toUtf8() +
        '\n');
}

// A menu item chosen as its menu chooses it, from the event loop: a window it opens that holds
// the program runs its own loop inside the item.
inline void chooseSoon(const char* item) {
    QMetaObject::invokeMethod(
        qApp, [item] { probeprogram::chooseItem(item); }, Qt::QueuedConnection);
}

inline prefs::PreferencesWindow* preferences() {
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    return shell ? &shell->window() : nullptr;
}

// The window, once shown with the keys; null after 15 s.
inline QWidget* shownWithTheKeys(const std::function<QWidget*()>& window) {
    QWidget* shown = nullptr;
    waitFor(
        [&] {
            shown = onMain([&]() -> QWidget* {
                QWidget* w = window();
                return hasTheKeyboard(w) ? w : nullptr;
            });
            return shown != nullptr;
        },
        15000, 100);
    return shown;
}

inline void clickOn(const std::function<QWidget*()>& control) {
    const QPoint at = onMain([&] {
        const QWidget* c = control();
        return c ? c->mapToGlobal(c->rect().center()) : QPoint();
    });
    xdriver::xdotool(probesteps::clickAt(at, 1));
}

// The item of the open pop-up menu that `is` finds, chosen by a click; false when the menu
// offered none within 30 s.
inline bool chooseFromTheMenu(const std::function<bool(const QAction&)>& is) {
    QPoint at;
    const bool found = waitFor(
        [&] {
            return onMain([&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return false;
                for (QAction* action : menu->actions())
                    if (is(*action) && action->isVisible()) {
                        at = menu->mapToGlobal(menu->actionGeometry(action).center());
                        return true;
                    }
                return false;
            });
        },
        30000, 100);
    if (found) {
        xdriver::pause(300);
        xdriver::xdotool(probesteps::clickAt(at, 1));
    }
    return found;
}

// The library's first track chosen by a click, for the items that work on it.
inline void chooseTheTrack(form1& w) {
    windowkeys::giveTo(w);
    const QPoint row = onMain([&] { return probesteps::rowOnScreen(*w.cLibrary()->list(), 1); });
    xdriver::xdotool(probesteps::clickAt(row, 1));
    waitFor([&] { return onMain([&] { return w.currentSelectedRecord > 0; }); }, 30000, 100);
}

// The Settings at the page, opened with the main window in front, once they have the keys
// from the toolkit and the window manager both: a click before the window manager has settled
// them can land where the toolkit does not yet know them to be.
inline QWidget* openPreferencesAt(form1& w, const QString& page) {
    windowkeys::giveTo(w);
    onMain([&] { preferences()->showMe(page, false); });
    QWidget* shown = shownWithTheKeys([] { return static_cast<QWidget*>(preferences()); });
    if (shown) windowkeys::takenBy(*shown);
    return shown;
}

}  // namespace windowkeyssteps
