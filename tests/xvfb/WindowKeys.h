#pragma once
// The keyboard in a window as the window manager hands it over: the window listed by the
// window manager (it takes a window in in its own time, on a busy machine a while after the
// toolkit showed it), named by it the active window (_NET_ACTIVE_WINDOW), and the toolkit's
// focus window and active window both that one (the toolkit hears of the window manager's
// choice later still). For the probes that put a window in front before their next step (a
// menu item chosen before the keys are back finds no window of its own in front), and for those
// that check that a window takes the keys as it opens or as the one in front of it closes. The
// waits end at that state; their limit is reached only by a fault, and then what each side held is
// said. Any thread: what the toolkit holds is read on the main thread.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"
#include "xvfb/XDriver.h"
#include "xvfb/XFocus.h"

namespace windowkeys {

// Long enough for any busy machine; a window that has not the keys by then never gets them.
constexpr int kLimitMs = 30000;

using stacking::managersActive;

inline WId idOf(const QWidget& window) {
    return probesteps::onMain([&] { return stacking::shownId(&window); });
}

// The toolkit sends the keys typed to this window, and its widgets know it as the active one.
inline bool heldBy(const QWidget& window) {
    return probesteps::onMain([&] {
        return window.isVisible() && QApplication::activeWindow() == &window &&
               QGuiApplication::focusWindow() == window.windowHandle();
    });
}

// True once the toolkit sends the keys typed to the window: a window shown a moment ago gets
// them when the window manager hands them over, and a key typed before goes to the window
// behind it.
inline bool heldSoonBy(const QWidget& window) {
    return xdriver::waitFor([&] { return heldBy(window); }, kLimitMs, 50);
}

// The window manager and the toolkit agree that the window has the keys.
inline bool inFront(const QWidget& window) {
    return heldBy(window) && managersActive() == idOf(window);
}

// The toolkit's focus window: the widget it shows and its X window, or that it is the window's.
inline QString focusNamed(const QWindow* focus, const QWidget& window) {
    if (!focus) return QStringLiteral("none");
    if (focus == window.windowHandle()) return QStringLiteral("this one");
    QString shows = QStringLiteral("no widget's");
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == focus)
            shows = QStringLiteral("%1 \"%2\"")
                        .arg(QLatin1String(top->metaObject()->className()), top->objectName());
    return QStringLiteral("\"%1\" (%2, 0x%3)")
        .arg(focus->title(), shows)
        .arg(focus->winId(), 0, 16);
}

// What each side holds, for a wait that ran out.
inline QString state(const QWidget& window) {
    const WId id = idOf(window);
    const QList<WId> listed = stacking::order();
    const WId active = managersActive();
    return probesteps::onMain([&] {
        const auto named = [](const QObject* o) {
            return o ? QStringLiteral("%1 \"%2\"")
                           .arg(QLatin1String(o->metaObject()->className()), o->objectName())
                     : QStringLiteral("none");
        };
        QString managers =
            active == 0 ? QStringLiteral("none") : QStringLiteral("another program's");
        if (active == id) managers = QStringLiteral("this one");
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (active != 0 && active != id && stacking::shownId(top) == active)
                managers = named(top);
        const QWindow* focus = QGuiApplication::focusWindow();
        return QStringLiteral(
                   "%1: the window manager %2 it (%3 of %4 from the bottom), its active "
                   "window %5; the toolkit's active window %6, its focus window %7, "
                   "shown %8, pop-up %9, modal %10")
            .arg(named(&window),
                 listed.contains(id) ? QStringLiteral("lists") : QStringLiteral("does not list"))
            .arg(listed.indexOf(id) + 1)
            .arg(listed.size())
            .arg(managers, named(QApplication::activeWindow()), focusNamed(focus, window),
                 window.isVisible() ? QStringLiteral("yes") : QStringLiteral("no"),
                 named(QApplication::activePopupWidget()),
                 named(QApplication::activeModalWidget()));
    });
}

// True once the window has the keys, as the program or the window manager gave them; what
// each side held is said when it has not.
inline bool takenBy(const QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    int checks = 0;
    int held = 0;
    int named = 0;
    const bool taken = xdriver::waitFor(
        [&] {
            ++checks;
            const bool h = heldBy(window);
            const bool n = managersActive() == idOf(window);
            held += h;
            named += n;
            return h && n;
        },
        kLimitMs, 100);
    if (!taken) {
        // The toolkit's side first: the X server's side tries the grabs, whose end hands the
        // focus window a focus event of its own.
        const QString toolkits = state(window);
        std::printf(
            "  not in front with the keys (%d checks in %lld ms, the toolkit's word in %d, "
            "the window manager's in %d): %s; %s\n",
            checks, static_cast<long long>(clock.elapsed()), held, named, qPrintable(toolkits),
            qPrintable(xfocus::state()));
    }
    return taken;
}

// The window given the keys as a pager gives them (which the window manager always grants),
// once the window manager lists it; true once it has them.
inline bool giveTo(const QWidget& window) {
    xdriver::waitFor([&] { return stacking::order().contains(idOf(window)); }, kLimitMs, 100);
    xdriver::xdotool({"windowactivate", "--sync", QString::number(idOf(window))});
    return takenBy(window);
}

}  // namespace windowkeys
