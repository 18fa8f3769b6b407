#pragma once
// The steps of a probe driven by xdotool under a real X server: xdotool runs with its
// arguments, then the next step once a condition holds (10 s at the most), without holding
// the program's event loop.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "xvfb/ProbeLimit.h"

namespace probesteps {

// Runs `f` on the main thread and gives its result; the steps' thread (a probe whose steps run
// beside the program's own loops) waits for it. On the main thread it runs at once.
template <class F>
auto onMain(F f) {
    using R = decltype(f());
    if (QThread::currentThread() == qApp->thread()) return f();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Where a point of a control lies on the screen, read on the main thread.
inline QPoint onScreen(const QWidget* control, QPoint inControl) {
    return onMain([&] { return control->mapToGlobal(inControl); });
}

// Runs `done` once `ready` answers true, or once `deadline` has passed; `ready` is asked
// every 50 ms from the event loop.
inline void whenReady(std::function<bool()> ready, std::function<void()> done,
                      QDeadlineTimer deadline) {
    if (ready() || deadline.hasExpired()) return done();
    QTimer::singleShot(50, [=] { whenReady(ready, done, deadline); });
}

// Runs `done` once `ready` answers true, or after `ms` (10 s unless given, scaled) at the most.
inline void whenReady(std::function<bool()> ready, std::function<void()> done, int ms = 10000) {
    whenReady(std::move(ready), std::move(done), QDeadlineTimer(scaled(ms)));
}

// On the screen as the operator sees it: shown, mapped by the window system (its first
// picture drawn there as the exposure was handled), any fade-in done.
inline bool shownWhole(const QWidget* window) {
    return window && window->isVisible() && window->windowOpacity() > 0.99 &&
           window->windowHandle() && window->windowHandle()->isExposed();
}

// Runs `done` once `window` is on the screen (shownWhole): the pointer xdotool moves before
// then would find another window, or none, at the place.
inline void whenShown(const QWidget* window, std::function<void()> done) {
    whenReady([window] { return shownWhole(window); }, std::move(done), 30000);
}

// Runs `done` once `window` is on the screen and active, as it asked to be where no window
// manager hands out the keyboard: keys sent before then would go past it.
inline void whenShownWithTheKeys(const QWidget* window, std::function<void()> done) {
    whenReady([window] { return shownWhole(window) && window->isActiveWindow(); }, std::move(done),
              30000);
}

// Runs xdotool with the arguments, then `done` once `ready` holds.
inline void xdotool(const QStringList& args, std::function<bool()> ready,
                    std::function<void()> done) {
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, [process, ready, done] {
        process->deleteLater();
        whenReady(ready, done);
    });
    process->start(QStringLiteral("xdotool"), args);
}

// A rectangle as the checks say it: "left,top widthxheight".
inline QString said(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a small window says (its labels and text boxes, cut short), for a report; empty for a
// larger one.
inline QString textsOf(const QWidget* window) {
    const auto labels = window->findChildren<QLabel*>();
    const auto boxes = window->findChildren<QTextEdit*>();
    const auto plain = window->findChildren<QPlainTextEdit*>();
    if (labels.size() + boxes.size() + plain.size() > 12) return {};
    QStringList texts;
    for (const QLabel* l : labels)
        if (l->isVisible() && !l->text().isEmpty()) texts << l->text();
    for (const QTextEdit* t : boxes) texts << t->toPlainText();
    for (const QPlainTextEdit* t : plain) texts << t->toPlainText();
    const QString said = texts.join(QStringLiteral(" | ")).simplified();
    return said.isEmpty() ? QString() : QStringLiteral(": ") + said.left(400);
}

// What the program shows as a check fails, for its report: each visible top-level window
// (its class, name and title, modal or not), the active one, the modal one, the focus and the
// depth of event loops running (a modal window's own loop among them).
inline void sayWhatIsShown() {
    if (QThread::currentThread() != qApp->thread()) return onMain([] { sayWhatIsShown(); });
    const auto named = [](const QWidget* w) {
        if (!w) return QStringLiteral("none");
        return QStringLiteral("%1 \"%2\" \"%3\"")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                 w->windowTitle());
    };
    std::printf("  shown then:\n");
    // How each stands: kept above the others, and the window it is told to belong to.
    const auto standing = [&](const QWidget* w) {
        const QWindow* handle = w->windowHandle();
        QString said;
        if (handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint))
            said += QStringLiteral(" (kept above)");
        if (const QWindow* parent = handle ? handle->transientParent() : nullptr)
            said += QStringLiteral(" (over \"%1\")").arg(parent->title());
        return said;
    };
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            std::printf("    %s%s%s%s\n", qPrintable(named(w)), w->isModal() ? " (modal)" : "",
                        qPrintable(standing(w)), qPrintable(textsOf(w)));
    std::printf("  active: %s; modal: %s; focus: %s; event loops: %d\n",
                qPrintable(named(QApplication::activeWindow())),
                qPrintable(named(QApplication::activeModalWidget())),
                qPrintable(named(QApplication::focusWidget())),
                QThread::currentThread()->loopLevel());
    std::fflush(stdout);
}

// The failed checks of the probe so far.
inline int& failures() {
    static int count = 0;
    return count;
}

// What each failed check said, in order.
inline QStringList& failedChecks() {
    static QStringList said;
    return said;
}

// The count of failed checks and each one's line again, for the end of a probe's output: a
// log read from its end shows them without the lines between.
inline void sayFailures() {
    std::printf("%d checks failed\n", failures());
    for (const QString& line : failedChecks()) std::printf("  failed: %s\n", qPrintable(line));
}

// A check of the probe, said on its output. KELVARA_PROBE_SHOTS names a folder for a picture
// of the screen at each failure, named after `shotName`.
inline void check(bool ok, const QString& what, const char* shotName = "failure") {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    if (ok) return;
    ++failures();
    failedChecks() << what;
    sayWhatIsShown();
    const QString shots = qEnvironmentVariable("KELVARA_PROBE_SHOTS");
    if (!shots.isEmpty() && QGuiApplication::primaryScreen())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/%2-%3.png")
                                                                 .arg(shots)
                                                                 .arg(QString::fromLatin1(shotName))
                                                                 .arg(failures()));
}

// A check made on the steps' thread, told on the main thread as every check is.
inline void checkBeside(bool ok, const std::string& what) {
    onMain([&] { check(ok, QString::fromStdString(what)); });
}

// One step of a probe: xdotool's arguments (made when the step starts), what the step waits
// for (10 s at the most), and what is checked then.
struct Step {
    std::function<QStringList()> args;
    std::function<bool()> ready;
    std::function<void()> then;
};

using Steps = std::vector<Step>;

// The steps one after the other from the event loop, so that a modal window's own loop never
// holds them; `done` after the last.
inline void runSteps(std::shared_ptr<std::vector<Step>> steps, std::size_t at,
                     std::function<void()> done) {
    if (at >= steps->size()) return done();
    const Step& step = (*steps)[at];
    xdotool(step.args(), step.ready, [steps, at, done] {
        (*steps)[at].then();
        runSteps(steps, at + 1, done);
    });
}

// The pointer moved to a place of the screen, and a click of the button there.
inline QStringList clickAt(QPoint at, int button) {
    return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "sleep",
            "0.3",       "click",  QString::number(button)};
}

// A click of the left button in the middle of a control, where it is on the screen.
inline QStringList clickOnControl(const QWidget* control) {
    return clickAt(control->mapToGlobal(control->rect().center()), 1);
}

// The first shown top-level window of the class, or null.
template <class Window>
Window* shownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(w); window && window->isVisible()) return window;
    return nullptr;
}

// The pointer moved to a point of a window's content, placed by the X server within the window
// as it has it now. xdotool's --sync waits for the pointer to leave where it was and, given a
// window, does not see that it is there already: it would wait 15 s before going on. A move
// one pixel aside first makes the synced move a real one.
inline QStringList moveInWindow(const QWidget& window, QPoint at) {
    const QString id = QString::number(window.winId());
    return {"mousemove",
            "--window",
            id,
            QString::number(at.x() + 1),
            QString::number(at.y()),
            "mousemove",
            "--sync",
            "--window",
            id,
            QString::number(at.x()),
            QString::number(at.y())};
}

// A click of the left button in the middle of `target`, placed by the X server within the
// window as it has it now: a window the window manager has only just placed may not have
// told the program its new place yet.
inline QStringList clickInWindow(const QWidget* window, const QWidget* target) {
    return moveInWindow(*window, target->mapTo(window, target->rect().center())) +
           QStringList{"sleep", "0.3", "click", "1"};
}

// The track menu of a list's row opened by a right click at `row` (a place of the screen),
// and its first item, Edit, chosen with the keyboard.
inline QStringList editFromTheTrackMenu(QPoint row) {
    return clickAt(row, 3) << "sleep"
                           << "0.6"
                           << "key"
                           << "Down"
                           << "sleep"
                           << "0.2"
                           << "key"
                           << "Return";
}

// A place in the middle of the list's row `slot` (counted from 1), in screen coordinates.
template <class List>
QPoint rowOnScreen(const List& list, int slot) {
    int first = -1, last = -1;
    for (int y = 0; y < list.height(); ++y) {
        if (list.slotAt(y) != slot) continue;
        if (first < 0) first = y;
        last = y;
    }
    return list.mapToGlobal(QPoint(40, (first + last) / 2));
}

}  // namespace probesteps
