// Which window is in front, on the program as main() builds it under a real X server and a
// window manager (openbox), driven by xdotool's pointer and keys:
// - the track editor's Show History button opens the play history above the editor and the
//   main window;
// - a quit with unsaved schedule changes asks its question in front (the main window having
//   been brought over the scheduler first), a second quit typed into the main window while
//   it asks neither hides it nor asks again, and its Cancel leaves the program running.
// - the login asked from the preferences (which stay above the other windows) by a press on
//   the library's lock opens above them;
// - the Hot Keys window (from the main window's button) and Overlay Options (from the Video
//   menu) open centred on the screen, whole, and above the main window;
// - the Missing Files window stays above the main window when the operator clicks into the
//   main window, and the file chooser of its Find opens above it;
// The order is the window manager's (_NET_CLIENT_LIST_STACKING, read with xprop). Run by
// run_drag.sh with --wm; exit status 0 when every step held.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_hash.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "logging/history/PlayHistory.h"
#include "logging/missing/report2.h"
#include "mainwindow/Program.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/pads/SoundEffects.h"
#include "media/titles/VideoTitleOptions.h"
#include "platform/Seam.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/admin/AdminModeHost.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"
#include "xvfb/WindowKeys.h"

using probesteps::clickAt;
using probesteps::xdotool;

namespace {

// A small library of real files in the default data folder.
void writeStation() {
    const QString data = QDir::homePath() + QStringLiteral("/Music/Kelvara");
    QDir().mkpath(data + QStringLiteral("/Library"));
    const QString fixture =
        QDir(QStringLiteral(KELVARA_FIXTURES_DIR)).filePath(QStringLiteral("tags/eyed3_v24.mp3"));
    encodedecode::setLibpath(data);
    {
        zuDb db;
        for (const char* title : {"Alpha", "Bravo"}) {
            const auto r = db.newRecord();
            db.title(r, 0, QString::fromLatin1(title));
            db.artist(r, 0, QStringLiteral("The Probe"));
            const QString file = data + QStringLiteral("/%1.mp3").arg(QString::fromLatin1(title));
            QFile::copy(fixture, file);
            db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(file)));
            db.UniqueID(r, 0, db.generateNewUniqueID());
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(QString());
}

using stacking::above;
using stacking::aboveOnceStacked;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// The visible button with that caption in any window, or null.
QPushButton* visibleButton(const QString& caption) {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == caption && b->isVisible()) return b;
    return nullptr;
}

// The visible modal message box whose text starts so, or null.
QMessageBox* questionShown(const QString& start) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w))
            if (box->isVisible() && box->text().startsWith(start)) return box;
    return nullptr;
}

void check(bool ok, const char* what) { probesteps::check(ok, QString::fromUtf8(what)); }

}  // namespace

int main(int argc, char** argv) {
    writeStation();
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    program.open();
    form1* main = nullptr;
    std::function<void()> quitWithUnsavedSchedule;
    std::function<void()> historyFromTheEditor;
    std::function<void()> loginFromThePreferences;
    std::function<void()> missingFilesOverMain;

    // Whole on the screen, centred on it (the frame's middle within a few points of the
    // screen's), and above the main window.
    const auto placedOverMain = [&](QWidget* window, const char* name) {
        QApplication::processEvents();
        const QRect screen = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const QString what = QString::fromUtf8(name);
        probesteps::check(screen.contains(frame),
                          what + QStringLiteral(" opens inside the screen"));
        probesteps::check(std::abs(frame.center().x() - screen.center().x()) <= 3 &&
                              std::abs(frame.center().y() - screen.center().y()) <= 20,
                          what + QStringLiteral(" opens centred on the screen"));
        probesteps::check(aboveOnceStacked(window, main),
                          what + QStringLiteral(" is above the main window"));
        std::printf("%s: %d,%d %dx%d\n", name, frame.left(), frame.top(), frame.width(),
                    frame.height());
    };

    // The two floating windows, each opened the operator's way.
    const auto floatingWindows = [&] {
        SoundEffects* pads = &FormSoundEffects::of(*main)->pads();
        xdotool(
            QStringList{"sleep", "0.3"} << clickAt(centreOf(main->hotkeysbutt()), 1),
            [pads] { return pads->isVisible() && pads->windowOpacity() > 0.99; },
            [&, pads] {
                check(pads->isVisible(), "the Hot Keys button opened the Hot Keys window");
                if (pads->isVisible()) placedOverMain(pads, "Hot Keys");
                pads->ViewToggle();
                Menu& menu = Menu::instance();
                menu.enableItems();
                menu.item(QStringLiteral("VideoOverlayOptions"))->trigger();
                VideoTitleOptions* options = &FormVideoTitles::of(*main)->options();
                xdotool(
                    {"sleep", "0.5"},
                    [options] { return options->isVisible() && options->windowOpacity() > 0.99; },
                    [&, options] {
                        check(options->isVisible(), "Video > Overlay Options opened its window");
                        if (options->isVisible()) placedOverMain(options, "Overlay Options");
                        options->hide();
                        missingFilesOverMain();
                    });
            });
    };

    // The Missing Files window hands its selection to the main window's track buttons: a
    // click into the main window leaves it in front, and Find's file chooser opens over it.
    missingFilesOverMain = [&] {
        using missingfiles::report2;
        report2& report = report2::showReport({1, 2});
        const auto shown = [&report] { return probesteps::shownWhole(&report); };
        // The click into the main window once the Missing Files window is on the screen.
        probesteps::whenReady(
            shown,
            [&, shown] {
                const QRect frame = main->frameGeometry();
                const QPoint titleBar(frame.center().x(),
                                      (frame.top() + main->geometry().top()) / 2);
                xdotool(clickAt(titleBar, 1), shown, [&, shown] {
                    check(shown(), "the Missing Files window opened");
                    check(windowkeys::takenBy(*main),
                          "the click made the main window the active one");
                    QApplication::processEvents();
                    check(aboveOnceStacked(&report, main),
                          "the Missing Files window stays above the main window");
                    const auto chooser = [] {
                        return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    };
                    // The loops running before Find's chooser runs its own.
                    const int loops = QThread::currentThread()->loopLevel();
                    xdotool(
                        clickAt(centreOf(report.bFind()), 1),
                        [chooser] { return chooser() != nullptr && chooser()->isVisible(); },
                        [&, chooser, loops] {
                            QFileDialog* dialog = chooser();
                            check(dialog != nullptr, "Find opened the file chooser");
                            if (dialog) {
                                QApplication::processEvents();
                                check(aboveOnceStacked(dialog, &report),
                                      "the file chooser is above the Missing Files window");
                                dialog->reject();
                            }
                            // On once the chooser's loop has ended and Find has had its answer.
                            probesteps::whenReady(
                                [chooser, loops] {
                                    return !chooser() &&
                                           QThread::currentThread()->loopLevel() <= loops;
                                },
                                [&] {
                                    if (report2* open = report2::current()) open->close();
                                    loginFromThePreferences();
                                },
                                30000);
                        });
                });
            },
            30000);
    };

    loginFromThePreferences = [&] {
        Seam<encodedecode::PreferencesService>::get().showMe(
            prefs::pageTitle(prefs::Page::Advanced), false);
        QWidget* preferences = nullptr;
        QCheckBox* lock = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = w->findChild<QCheckBox*>(QStringLiteral("PasswordProtect"));
                box && w->isVisible())
                preferences = w, lock = box;
        check(lock != nullptr, "the preferences opened with the library's lock");
        if (!lock) return app.exit(1);
        AdminModeHost& admin = Seam<AdminModeHost>::get();
        admin.setStoredPassword(encodedecode::encodeSaltyHash(QStringLiteral("probe")));
        admin.setAdminMode(false);
        encodedecode::resWrite(QStringLiteral("1"), SettingsIds::PasswordProtectionOn, {}, true);
        {
            const QSignalBlocker quiet(lock);
            lock->setChecked(true);
        }
        const auto login = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Enterpass") && w->isVisible()) return w;
            return static_cast<QWidget*>(nullptr);
        };
        xdotool(
            QStringList{"sleep", "0.5"} << clickAt(centreOf(lock), 1),
            [login] { return login() != nullptr; },
            [&, login, preferences] {
                QWidget* window = login();
                check(window != nullptr, "the lock asked for the login");
                if (!window) return app.exit(1);
                QApplication::processEvents();
                check(aboveOnceStacked(window, preferences), "the login is above the preferences");
                auto* cancel = window->findChild<QPushButton*>(QStringLiteral("PushButton1"));
                xdotool(
                    QStringList{"sleep", "0.3"} << clickAt(centreOf(cancel), 1),
                    [login] { return login() == nullptr; },
                    [&, login, preferences] {
                        check(login() == nullptr, "Cancel closed the login");
                        encodedecode::resWrite(QStringLiteral("0"),
                                               SettingsIds::PasswordProtectionOn, {}, true);
                        Seam<AdminModeHost>::get().setAdminMode(true);
                        preferences->hide();
                        historyFromTheEditor();
                    });
            });
    };

    // 1. The library's first row, its track menu's Edit, and the editor's Show History.
    historyFromTheEditor = [&] {
        ZuList& library = *main->cLibrary()->list();
        std::printf("library rows: %d\n", library.listCount);
        const QStringList args =
            probesteps::editFromTheTrackMenu(probesteps::rowOnScreen(library, 1));
        FormEditor& side = FormEditor::attach(*main);
        xdotool(
            args, [&] { return side.editorMade() && side.editor().isActiveWindow(); },
            [&] {
                if (!side.editorMade() || !side.editor().isVisible()) {
                    check(false, "the track editor opened");
                    return quitWithUnsavedSchedule();
                }
                edit1& editor = side.editor();
                const auto shown = [] {
                    return PlayHistory::current() && PlayHistory::current()->isVisible();
                };
                const QPoint historyTab =
                    editor.tabs->mapToGlobal(editor.tabs->tabRect(2).center());
                // The window manager has placed the editor by the time it is active.
                xdotool(
                    QStringList{"sleep", "0.5"} << clickAt(historyTab, 1),
                    [&] { return editor.showhistorybutt->isVisible(); },
                    [&, shown] {
                        xdotool(clickAt(centreOf(editor.showhistorybutt), 1), shown, [&, shown] {
                            check(shown(), "Show History opened the play history");
                            if (shown()) {
                                QApplication::processEvents();
                                PlayHistory* history = PlayHistory::current();
                                check(aboveOnceStacked(history, &editor),
                                      "the play history is above the editor");
                                check(aboveOnceStacked(history, main),
                                      "the play history is above the main window");
                            }
                            // Escape closes the history; the editor's Escape waits until
                            // the window manager has handed the keys back to it.
                            xdotool(
                                {"key", "Escape"}, [shown] { return !shown(); },
                                [&, shown] {
                                    check(!shown(), "Escape closed the play history");
                                    check(windowkeys::takenBy(editor),
                                          "the editor has the keys again after the history");
                                    xdotool(
                                        {"key", "Escape"}, [&] { return !editor.isVisible(); },
                                        [&] {
                                            check(!editor.isVisible(), "Escape closed the editor");
                                            quitWithUnsavedSchedule();
                                        });
                                });
                        });
                    });
            });
    };

    // 2. Playlist > Scheduler..., Insert Break, the main window brought back over it, and
    //    the quit key: the save question must stand in front; Cancel keeps the program.
    // Each round brings the main window over the scheduler and quits: the question about the
    // unsaved schedule must stand in front, and its Cancel keep the program.
    // The quit key goes only once the main window has the keys: on a busy machine the window
    // manager may hand them over after its answer to the activation.
    std::function<void(int)> quitRound = [&](int round) {
        const QString question = QStringLiteral("Do you want to save changes");
        windowkeys::giveTo(*main);
        // The quit's own question answered with Return once it has the keys.
        const auto asked = [] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && windowkeys::inFront(*modal);
        };
        xdotool({"key", "ctrl+q"}, asked, [&, question, round] {
            xdotool(
                {"key", "Return"}, [question] { return questionShown(question) != nullptr; },
                [&, question, round] {
                    std::printf("quit %d:\n", round);
                    QMessageBox* box = questionShown(question);
                    check(box != nullptr, "the quit asked about the unsaved schedule");
                    if (!box) return app.exit(1);
                    QApplication::processEvents();
                    check(aboveOnceStacked(box, main),
                          "the schedule question is above the main window");
                    // A click into the main window and the quit key again, as an operator who
                    // did not see the question would: it stays, and nothing asks again.
                    QStringList again =
                        clickAt(main->mapToGlobal(QPoint(main->width() / 2, 40)), 1);
                    again << "key"
                          << "ctrl+q"
                          << "sleep"
                          << "1";
                    xdotool(
                        again, [] { return true; },
                        [&, question, round] {
                            QMessageBox* box = questionShown(question);
                            check(box != nullptr, "the question stayed through a second quit");
                            if (!box) return app.exit(1);
                            QAbstractButton* cancel = nullptr;
                            for (QAbstractButton* b : box->buttons())
                                if (b->text() == QLatin1String("Cancel")) cancel = b;
                            xdotool(
                                clickAt(centreOf(cancel), 1),
                                [question] { return !questionShown(question); },
                                [&, round] {
                                    check(!encodedecode::quitnow() && main->isVisible(),
                                          "Cancel kept the program running");
                                    if (round == 2) return app.exit(0);
                                    // The operator works in the scheduler again before the next
                                    // quit.
                                    QPushButton* insertBreak =
                                        visibleButton(QStringLiteral("Insert Break"));
                                    if (!insertBreak) return app.exit(1);
                                    xdotool(
                                        clickAt(centreOf(insertBreak), 1), [] { return true; },
                                        [&, round] { quitRound(round + 1); });
                                });
                        });
                });
        });
    };
    quitWithUnsavedSchedule = [&] {
        xdotool(
            {"key", "ctrl+alt+shift+t"},
            [] { return visibleButton(QStringLiteral("Insert Break")) != nullptr; },
            [&] {
                QPushButton* insertBreak = visibleButton(QStringLiteral("Insert Break"));
                check(insertBreak != nullptr, "the scheduler opened");
                if (!insertBreak) return app.exit(1);
                xdotool(
                    clickAt(centreOf(insertBreak), 1), [] { return true; }, [&] { quitRound(1); });
            });
    };

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        main = program.mainWindow();
        if (!main || !main->isVisible() || encodedecode::startingup()) return;
        poll.stop();
        probeprogram::settleTheStart(*main);
        probesteps::whenShown(main, floatingWindows);
    });
    poll.start(100);
    return probeprogram::runProbe(app, program, 100000);
}
