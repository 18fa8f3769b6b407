// Each window opened from its menu item closes by each of its closing keys, typed with no
// click first as soon as the window has the keyboard, on the program as main() builds it under
// a real X server and a window manager (openbox): Escape, Ctrl+. and, where the window has a
// Close Window of its own, Ctrl+W (File > Close Window). The window opened is the one that was
// not on the screen before the item was chosen (the one that holds the program where there are
// two); it must become the toolkit's focus window, where the keys typed go, and the key must
// take it off the screen. Modal windows run their own loop inside the item: the steps run by
// timers in that loop. With --editor, the track editor alone, and reopened by its item straight
// after Ctrl+. closed it. Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

void check(bool ok, const QString& what) { probesteps::check(ok, what); }

// The windows on the screen now, the main window's own pop-ups and tips left out.
std::set<QWidget*> shownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip) shown.insert(w);
    }
    return shown;
}

using probesteps::shownWhole;

// The window has the keyboard: the toolkit sends the keys typed to its focus window, so it
// must be this one, not only the active window by its own account.
bool hasTheKeyboard(const QWidget* window) {
    return window->isActiveWindow() && QGuiApplication::focusWindow() == window->windowHandle();
}

struct Closing {
    QString name;
    const char* item;                  // the menu item that opens it
    std::vector<QString> keys;         // each closes it
    std::function<void()> ready = {};  // what the item needs first, the main window in front
};

// The window the item opened: the one on the screen that was not before it; where the item
// opened two (Category Settings over the preferences' page), the one that holds the program.
QWidget* opened(const std::set<QWidget*>& before) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !before.count(modal)) return modal;
    for (QWidget* w : shownWindows())
        if (!before.count(w)) return w;
    return nullptr;
}

// Opens the window from its item and types the key as it shows; whether it closed. A modal
// window holds the item until it closes, so the steps wait by timers in its loop.
void closesBy(form1* main, const Closing& closing, const QString& key) {
    const QString what = closing.name + QStringLiteral(", ") + key;
    check(windowkeys::giveTo(*main), what + QStringLiteral(": the main window is in front first"));
    if (closing.ready) closing.ready();
    const std::set<QWidget*> before = shownWindows();
    auto done = std::make_shared<bool>(false);
    auto window = std::make_shared<QPointer<QWidget>>();
    const auto gone = [window] { return window->isNull() || !(*window)->isVisible(); };
    QTimer::singleShot(0, [=] {
        probesteps::whenReady(
            [=] {
                *window = opened(before);
                return shownWhole(*window) && hasTheKeyboard(*window);
            },
            [=] {
                check(!window->isNull(), what + QStringLiteral(": its item opens it"));
                if (window->isNull()) {
                    *done = true;
                    return;
                }
                std::printf("%s: %s \"%s\"\n", qPrintable(what),
                            (*window)->metaObject()->className(),
                            qPrintable((*window)->windowTitle()));
                const QWindow* focus = QGuiApplication::focusWindow();
                check(hasTheKeyboard(*window),
                      what + QStringLiteral(": it has the keys (the focus window: %1)")
                                 .arg(focus ? focus->title() : QStringLiteral("none")));
                xdriver::key(key);
                probesteps::whenReady(gone, [=] {
                    check(gone(), what + QStringLiteral(": typed as it opens, closes it"));
                    if (!gone()) {
                        if (auto* dialog = qobject_cast<QDialog*>(window->data())) dialog->reject();
                        (*window)->hide();
                    }
                    *done = true;
                });
            },
            20000);  // a busy machine opens some windows slowly
    });
    Menu& menu = Menu::instance();
    menu.enableItems();
    if (QAction* action = menu.item(QString::fromLatin1(closing.item))) action->trigger();
    xdriver::waitFor([done] { return *done; }, 45000);
}

// Chooses the item, as its menu does, with the steps to run on the window it opens, in that
// window's modal loop where it has one; returns once the item has and the steps are done.
void chooseWith(const char* item, const std::set<QWidget*>& before,
                const std::function<void(QWidget*, std::function<void()>)>& steps) {
    auto done = std::make_shared<bool>(false);
    QTimer::singleShot(0, [=] {
        auto window = std::make_shared<QPointer<QWidget>>();
        probesteps::whenReady(
            [=] {
                *window = opened(before);
                return shownWhole(*window) && hasTheKeyboard(*window);
            },
            [=] { steps(*window, [done] { *done = true; }); }, 20000);
    });
    Menu& menu = Menu::instance();
    menu.enableItems();
    if (QAction* action = menu.item(QString::fromLatin1(item))) action->trigger();
    xdriver::waitFor([done] { return *done; }, 45000);
}

// The track editor chosen again straight after Ctrl+. closed it, while the close's own
// follow-up still waits on its timer: the editor reopened is shown with the keys, closes by
// Escape, and the main window comes to the front after it.
void editorReopensAtOnce(form1* main) {
    const QString what = QStringLiteral("Track Editor reopened at once after Ctrl+.");
    check(windowkeys::giveTo(*main), what + QStringLiteral(": the main window is in front first"));
    const std::set<QWidget*> before = shownWindows();
    const auto closeBy = [what](const QString& key, const QString& step) {
        return [=](QWidget* window, const std::function<void()>& done) {
            check(window && shownWhole(window) && hasTheKeyboard(window),
                  what + QStringLiteral(": ") + step + QStringLiteral(", shown with the keys"));
            if (!window) return done();
            QPointer<QWidget> guard(window);
            xdriver::key(key);
            const auto gone = [guard] { return guard.isNull() || !guard->isVisible(); };
            probesteps::whenReady(gone, [=] {
                check(gone(), what + QStringLiteral(": ") + key + QStringLiteral(" closes it"));
                if (!gone()) guard->hide();
                done();
            });
        };
    };
    chooseWith("FileEdit", before,
               closeBy(QStringLiteral("ctrl+period"), QStringLiteral("opened")));
    // The first run has ended; the cancel that follows a close is still to come.
    chooseWith("FileEdit", before, closeBy(QStringLiteral("Escape"), QStringLiteral("reopened")));
    check(windowkeys::giveTo(*main),
          what + QStringLiteral(": the main window comes to the front after"));
}

}  // namespace

int main(int argc, char** argv) {
    probeprogram::writeToneLibrary({{440, 5.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* main = probeprogram::openWindow(program);
    if (!main) return 1;

    QTimer::singleShot(0, [&] {
        // The track the history and the print are of, chosen by a click.
        ZuList& library = *main->cLibrary()->list();
        const auto chooseTheTrack = [&] {
            const QPoint row = probesteps::rowOnScreen(library, 1);
            xdriver::xdotool({"mousemove", "--sync", QString::number(row.x()),
                              QString::number(row.y()), "click", "1"});
            check(xdriver::waitFor(
                      [&] { return library.hasFocus() && main->currentSelectedRecord > 0; }, 30000),
                  QStringLiteral("a click chooses the library's track"));
        };
        windowkeys::giveTo(*main);
        chooseTheTrack();
        // Save needs a playlist with a row.
        main->cPlaylist()->list()->insertRows({1}, 1, {QString()}, false);
        const QString esc = QStringLiteral("Escape"), period = QStringLiteral("ctrl+period"),
                      w = QStringLiteral("ctrl+w");
        const std::vector<Closing> closings = {
            {QStringLiteral("Log"), "PlaylistShowLog", {esc, period, w}},
            {QStringLiteral("Keyboard Shortcuts"), "HelpKeyboardShortcuts", {esc, period, w}},
            {QStringLiteral("About"), "AppleAboutKelvara", {esc, period, w}},
            {QStringLiteral("Hot Keys"), "PlaybackSoundEffects", {esc, w}},
            {QStringLiteral("Play History"), "FileShowHistory", {esc, period, w}},
            {QStringLiteral("Import"), "FileImport", {esc, period, w}},
            {QStringLiteral("Category Settings"), "PlaylistCategorySettings", {esc, period}},
            {QStringLiteral("Category Editor"), "FileEditCategories", {esc, period}},
            {QStringLiteral("Note"), "FileNoteRequest", {esc, period}},
            {QStringLiteral("Save Playlist"), "PlaylistSave", {esc, period}},
            {QStringLiteral("Print"), "FilePrint", {esc, period}, chooseTheTrack},
            {QStringLiteral("Video"), "VideoAlwaysOn", {esc, period, w}},
            {QStringLiteral("File Renamer"), "LibraryToolsLibraryFileRenamer", {esc, period}},
            {QStringLiteral("Log Merge"), "LibraryToolsLogMerge", {esc, period}},
            {QStringLiteral("Text Cleaner"), "LibraryToolsLibraryTextCleaner", {esc, period}},
            {QStringLiteral("Track Editor"), "FileEdit", {esc, period, w}, chooseTheTrack},
        };
        // The track editor runs on its own (--editor): the run of every other window is long
        // enough already for one probe.
        const bool editor = app.arguments().contains(QStringLiteral("--editor"));
        for (const Closing& closing : closings)
            if ((closing.item == std::string_view("FileEdit")) == editor)
                for (const QString& key : closing.keys) closesBy(main, closing, key);
        if (editor) {
            chooseTheTrack();
            editorReopensAtOnce(main);
        }
        app.exit(0);
    });
    return probeprogram::runProbe(app, program, 380000);
}
