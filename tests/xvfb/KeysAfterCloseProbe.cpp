// The main window's keys typed at once, with no click, once a window over it has closed, on the
// program as main() builds it under a real X server and openbox, driven by xdotool's keys:
// - each window opened by its menu key in the main window (the play history, the Log, the
//   track editor) and closed by its own key while the window manager is held still for 0.1 to
//   0.4 s (drawn at random each time), as a busy machine holds it; once the X server has the
//   keys back on the main window, Down and Up move the library's chosen row, and the next
//   window opens by its menu key;
// - the toolkit told that the keys left the main window while the X server keeps them there
//   (the focus-in that follows never comes: the one the toolkit lets go as a window closes, or
//   the window manager's hand-over to a window that has the keys already, which sends none):
//   Down and Up, each window's menu key, and a click on the library's search field's magnifier
//   and the letters typed next must still do their work, the menu keys with the main window
//   in front.
// Run by run_drag.sh with --wm, which names the window manager's process (KELVARA_WM_PID);
// exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <signal.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "editor/edit1.h"
#include "logging/history/PlayHistory.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "platform/system/ServerFocus.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeysSteps.h"
#include "xvfb/XDriver.h"
#include "xvfb/XFocus.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

// Long enough for any busy machine: a key that has not acted by then never does.
constexpr int kActsWithinMs = 20000;

// What is typed into the search field: it matches the second tone only.
const QString kTyped = QStringLiteral("550");

// The window manager held still for `ms` from a thread of its own, and let go then whatever
// the X server does meanwhile: held inside a grab of the server, it holds every client, the
// probe's tools among them, until it is let go.
class WindowManagerHold {
  public:
    explicit WindowManagerHold(int ms) : pid_(std::atoi(qgetenv("KELVARA_WM_PID").constData())) {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGSTOP);
        release_ = std::thread([this, ms] {
            QThread::msleep(ms);
            ::kill(pid_, SIGCONT);
        });
    }
    ~WindowManagerHold() {
        if (release_.joinable()) release_.join();
    }
    WindowManagerHold(const WindowManagerHold&) = delete;
    WindowManagerHold& operator=(const WindowManagerHold&) = delete;
    bool held() const { return pid_ > 0; }

  private:
    pid_t pid_;
    std::thread release_;
};

struct Over {
    QString name;
    QString openKey;  // the menu key that opens it, typed in the main window
    QString closeKey;
    std::function<QWidget*(form1&)> window;
};

std::vector<Over> windowsOver() {
    return {
        {QStringLiteral("Play History"), QStringLiteral("ctrl+shift+h"), QStringLiteral("Escape"),
         [](form1&) { return static_cast<QWidget*>(probesteps::shownWindow<PlayHistory>()); }},
        {QStringLiteral("Log"), QStringLiteral("ctrl+l"), QStringLiteral("Escape"),
         [](form1& w) {
             FormLogWindow* log = FormLogWindow::of(w);
             return log && log->logWindow().isVisible() ? static_cast<QWidget*>(&log->logWindow())
                                                        : nullptr;
         }},
        {QStringLiteral("Track Editor"), QStringLiteral("ctrl+i"), QStringLiteral("ctrl+w"),
         [](form1&) { return static_cast<QWidget*>(probesteps::shownWindow<edit1>()); }},
    };
}

class KeysAfterCloseProbe {
  public:
    explicit KeysAfterCloseProbe(form1& w) : w_(w), main_(onMain([&] { return w.winId(); })) {
        onMain([] {
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                             [](QWindow* now) { lettingGo() += now == nullptr; });
        });
    }

    int run() {
        onMain([] { windowkeyssteps::writeTodaysPlay(); });
        windowkeyssteps::chooseTheTrack(w_);
        for (int round = 1; round <= 2; ++round)
            for (const Over& over : windowsOver())
                closedWhileTheManagerIsHeld(over, QStringLiteral("%1, round %2, closed while "
                                                                 "the window manager is held")
                                                      .arg(over.name)
                                                      .arg(round));
        for (const Over& over : windowsOver()) afterTheToolkitLetGo(over);
        lettersAfterTheToolkitLetGo();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The window opened by its menu key typed in the main window; null (said) when it did not
    // show with the keys.
    QPointer<QWidget> opened(const Over& over, const QString& what) {
        xdriver::key(over.openKey);
        QPointer<QWidget> window =
            windowkeyssteps::shownWithTheKeys([&] { return over.window(w_); });
        check(window != nullptr, what + QStringLiteral(": ") + over.openKey +
                                     QStringLiteral(" typed in the main window opens it with "
                                                    "the keys"));
        return window;
    }

    bool backOnTheMain(const QPointer<QWidget>& window) {
        return waitFor(
            [&] {
                return onMain([&] { return !window || !window->isVisible(); }) &&
                       xfocus::window() == main_;
            },
            kActsWithinMs, 50);
    }

    void closedWhileTheManagerIsHeld(const Over& over, const QString& what) {
        const QPointer<QWidget> window = opened(over, what);
        if (!window) return;
        const int holdMs = 100 + int(QRandomGenerator::global()->bounded(300));
        {
            const WindowManagerHold hold(holdMs);
            check(hold.held(), what + QStringLiteral(": the window manager's process is known"));
            xdriver::key(over.closeKey);
        }
        check(backOnTheMain(window),
              what + QStringLiteral(": ") + over.closeKey +
                  QStringLiteral(" closes it and the X server has the keys on the main window "
                                 "again (held %1 ms)")
                      .arg(holdMs));
        cursorKeysMoveTheChosenRow(what);
    }

    // The toolkit told that the keys left the main window; returns once it has let go of it
    // (its focus window none at least once since), the X server's focus still on the window.
    bool toolkitLetGo(const QString& what) {
        const int before = lettingGo();
        onMain([&] { platform::sayFocus(main_, false); });
        const bool letGo = waitFor([&] { return lettingGo() > before; }, kActsWithinMs, 20);
        check(letGo && xfocus::window() == main_,
              what + QStringLiteral(": the toolkit lets go of the main window, the X server "
                                    "keeps the keys on it"));
        return letGo;
    }

    void afterTheToolkitLetGo(const Over& over) {
        const QString what = over.name + QStringLiteral(", after the toolkit let go");
        if (!toolkitLetGo(what)) return;
        cursorKeysMoveTheChosenRow(what);
        const QPointer<QWidget> window = opened(over, what);
        if (window) xdriver::key(over.closeKey);
        check(backOnTheMain(window),
              what + QStringLiteral(": the window closes by ") + over.closeKey);
    }

    // The library's search field opened by a click on its magnifier once the toolkit let go,
    // and the letters typed next.
    void lettersAfterTheToolkitLetGo() {
        const QString what = QStringLiteral("the library's search field, after the toolkit let go");
        if (!toolkitLetGo(what)) return;
        ZuSearchField& field = *onMain([&] { return w_.cLibrary()->header()->search(); });
        const QPoint magnifier = onMain([&] {
            const QWidget* mag = field.MagImage();
            return mag->mapToGlobal(mag->rect().center());
        });
        xdriver::xdotool(probesteps::clickAt(magnifier, 1));
        check(waitFor([&] { return onMain([&] { return field.input()->hasFocus(); }); },
                      kActsWithinMs, 50),
              what + QStringLiteral(": a click on its magnifier gives it the keys"));
        xdriver::type(kTyped);
        check(waitFor([&] { return onMain([&] { return field.input()->text() == kTyped; }); },
                      kActsWithinMs, 50),
              what + QStringLiteral(": the letters typed go into it (it holds \"%1\")")
                         .arg(onMain([&] { return field.input()->text(); })));
        const Over log = windowsOver()[1];
        const QPointer<QWidget> window = opened(log, what);
        if (window) xdriver::key(log.closeKey);
        check(backOnTheMain(window), what + QStringLiteral(": the Log closes by ") + log.closeKey);
    }

    // Down and Up typed at once move the library's chosen row down a row and back.
    void cursorKeysMoveTheChosenRow(const QString& what) {
        ZuList& library = *w_.cLibrary()->list();
        const auto chosen = [&] { return onMain([&] { return library.listIndex(); }); };
        const int before = chosen();
        xdriver::key(QStringLiteral("Down"));
        check(waitFor([&] { return chosen() == before + 1; }, kActsWithinMs, 50),
              what + QStringLiteral(": Down typed next chooses the row below (row %1, was %2)")
                         .arg(chosen())
                         .arg(before));
        xdriver::key(QStringLiteral("Up"));
        check(waitFor([&] { return chosen() == before; }, kActsWithinMs, 50),
              what + QStringLiteral(": Up chooses the row above again"));
    }

    // The toolkit's changes of focus window to none.
    static std::atomic<int>& lettingGo() {
        static std::atomic<int> count = 0;
        return count;
    }

    form1& w_;
    const WId main_;
};

}  // namespace

int main(int argc, char** argv) {
    probeprogram::writeToneLibrary({{440, 5.0}, {550, 5.0}, {660, 5.0}});
    return probeprogram::runOnTheOpenedWindow<KeysAfterCloseProbe>(argc, argv);
}
