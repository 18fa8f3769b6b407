// Every window the program opens takes the keys as it opens, on the program as main() builds
// it under a real X server and a window manager (openbox): the Settings window, the Hot Keys
// window, the About box, the keyboard shortcuts, the log window and the web dialog, each
// opened from its menu item with the main window in front, at its first showing and again
// after it was closed. A key typed with xdotool at once, without a click, reaches the window:
// Escape (or File > Close Window's Ctrl+W) closes it; the web dialog, shown once its page has
// loaded, is the active window. Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/SoundEffects.h"
#include "tools/Splash1.h"
#include "tools/help1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

void check(bool ok, const QString& what) { probesteps::check(ok, what); }

// The window of that object name among the program's windows, or null.
QWidget* topLevelNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

// On the screen as the operator sees it: mapped by the window system, its fade done.
bool shownWhole(const QWidget* window) {
    return window && window->isVisible() && window->windowOpacity() > 0.99 &&
           window->windowHandle() && window->windowHandle()->isExposed();
}

// The main window in front with the keys, as the operator leaves it between two windows.
bool mainInFront(form1* main) {
    xdriver::xdotool({"windowactivate", "--sync", QString::number(main->winId())});
    return xdriver::waitFor([main] { return main->isActiveWindow(); }, 5000);
}

void choose(const char* item) {
    Menu& menu = Menu::instance();
    menu.enableItems();
    if (QAction* action = menu.item(QString::fromLatin1(item))) action->trigger();
}

struct Opening {
    QString name;
    const char* item;                  // its menu item
    std::function<QWidget*()> window;  // the window, once made
    QString keys;                      // what closes it
};

// Opened from its item, the window closes by its keys typed at once, twice over.
void opensWithTheKeys(form1* main, const Opening& opening) {
    for (int showing = 1; showing <= 2; ++showing) {
        const QString what = opening.name + (showing == 1 ? QStringLiteral(", first showing")
                                                          : QStringLiteral(", shown again"));
        check(mainInFront(main), what + QStringLiteral(": the main window is in front first"));
        choose(opening.item);
        const bool opened = xdriver::waitFor([&] { return shownWhole(opening.window()); }, 10000);
        check(opened, what + QStringLiteral(": its menu item opens it"));
        if (!opened) continue;
        xdriver::key(opening.keys);
        // A window that ends as it closes is gone.
        const bool closed = xdriver::waitFor(
            [&] { return !opening.window() || !opening.window()->isVisible(); }, 3000);
        check(closed, what + QStringLiteral(": ") + opening.keys +
                          QStringLiteral(" typed as it opens closes it"));
        if (!closed) opening.window()->hide();
        std::printf("%s: %s\n", qPrintable(what), closed ? "closed" : "stayed");
    }
}

// The web dialog shows once its page has loaded, and has the keys then.
void webDialogTakesTheKeys(form1* main) {
#if defined(__SANITIZE_ADDRESS__)
    // The web engine's own code mismatches its new and delete, which AddressSanitizer stops
    // on; the plain build runs this step.
    (void)main;
    std::puts("skipped: the web dialog under AddressSanitizer");
    return;
#endif
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("guide.html"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly))
        return check(false, QStringLiteral("the page is written"));
    file.write("<html><body style='height:5000px'><h1>Guide</h1></body></html>");
    file.close();
    check(mainInFront(main), QStringLiteral("web dialog: the main window is in front first"));
    Review::ShowWebDialog(page);
    const bool opened = xdriver::waitFor(
        [] { return ReviewWindow::instance() && shownWhole(ReviewWindow::instance()); }, 30000);
    check(opened, QStringLiteral("web dialog: its page shows"));
    if (!opened) return;
    ReviewWindow* web = ReviewWindow::instance();
    check(xdriver::waitFor([web] { return web->isActiveWindow(); }, 5000),
          QStringLiteral("web dialog: it has the keys as it shows"));
    web->close();
}

}  // namespace

int main(int argc, char** argv) {
    probeprogram::writeToneLibrary({{440, 5.0}});
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    Program program;
    form1* main = probeprogram::openWindow(program);
    if (!main) return 1;

    QTimer::singleShot(0, [&] {
        const std::vector<Opening> openings = {
            {QStringLiteral("Settings"), "FilePreferences", [] { return topLevelNamed("zaRorur"); },
             QStringLiteral("Escape")},
            {QStringLiteral("Settings by Close Window"), "FilePreferences",
             [] { return topLevelNamed("zaRorur"); }, QStringLiteral("ctrl+w")},
            {QStringLiteral("Hot Keys"), "PlaybackSoundEffects",
             [main] { return static_cast<QWidget*>(&FormSoundEffects::of(*main)->pads()); },
             QStringLiteral("Escape")},
            {QStringLiteral("About"), "AppleAboutKelvara",
             [] { return static_cast<QWidget*>(Splash1::existing()); }, QStringLiteral("Escape")},
            {QStringLiteral("Keyboard Shortcuts"), "HelpKeyboardShortcuts",
             [] { return static_cast<QWidget*>(help1::existing()); }, QStringLiteral("Escape")},
            {QStringLiteral("Log"), "PlaylistShowLog",
             [main] {
                 FormLogWindow* log = FormLogWindow::of(*main);
                 return log ? static_cast<QWidget*>(&log->logWindow()) : nullptr;
             },
             QStringLiteral("Escape")},
        };
        for (const Opening& opening : openings) opensWithTheKeys(main, opening);
        webDialogTakesTheKeys(main);
        app.exit(0);
    });
    return probeprogram::runProbe(app, program, 170000);
}
