// The words of the windows an operator opens from the program's menus and buttons, each shown
// as the program shows it (modal ones in their own loops) under a real X server with a window
// manager, at the desktop's default font: every label, button, check box and tab shows its
// text whole. The last run's crash report at the opening and an error the program reports
// while it runs (twice, so that Suppress Error shows); the password window the preferences
// open for password protection, the administration login and its Change Password window; the
// event editor for a break (its category trigger turned to "After Category:"), for an address
// (with its pre-download row) and its playlist and events list choosers, which stand in front
// of the preferences so that a click reaches them; the track editor in its multi-track form,
// every page; the missing-files report after a scan; Save Playlist, the events list's Save As,
// the scheduler's chooser and save window of playlist files, and the Overlay Options. Pictures
// of each window go to $KELVARA_SHOT_DIR (else the working folder) for a person. Run by
// run_drag.sh --wm; exit status 0 when every check holds.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "controls/lists/listsSave.h"
#include "controls/lists/listsSelect.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "editor/edit1.h"
#include "events/editor/EventEditor.h"
#include "events/editor/InsertUrlDialog.h"
#include "library/zuDb.h"
#include "logging/ErrorReport.h"
#include "logging/missing/report2.h"
#include "mainwindow/editor/FormEditor.h"
#include "media/titles/VideoTitleOptions.h"
#include "platform/Seam.h"
#include "platform/secrets/KeyringThread.h"
#include "platform/system/CrashRecorder.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/files/savelist1.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/admin/Enterpass.h"
#include "preferences/admin/changepass.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/TextFit.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using xdriver::pause;
using xdriver::waitFor;

void check(bool ok, const QString& what) { probesteps::check(ok, what); }

void shot(const QString& name) {
    const QString folder = qEnvironmentVariable("KELVARA_SHOT_DIR", QDir::currentPath());
    QDir().mkpath(folder);
    xdriver::screenshot(QDir(folder).filePath(QStringLiteral("text-fits-%1.png").arg(name)));
}

// Every text of the window's shown controls whole in its control, as the window stands now;
// a picture of the screen for a person.
void checkWholeTexts(QWidget* window, const QString& name, const QString& shotName) {
    shot(shotName);
    textfit::checkWhole(window, name, check);
}

// The first window of the class on the screen, or null.
template <class Window>
Window* shownWindow() {
    Window* window = probesteps::shownWindow<Window>();
    return probesteps::shownWhole(window) ? window : nullptr;
}

QWidget* preferencesWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("zaRorur") && probesteps::shownWhole(top))
            return top;
    return nullptr;
}

// The control of that name on a page of the preferences, shown as the menu shows them; null,
// and said, when the page does not show it.
template <class Control>
Control* onPreferencesPage(prefs::Page page, const char* name) {
    Seam<encodedecode::PreferencesService>::get().showMe(prefs::pageTitle(page), false);
    if (!waitFor([] { return preferencesWindow() != nullptr; }, 30000)) {
        check(false, QStringLiteral("the preferences show"));
        return nullptr;
    }
    auto* control = preferencesWindow()->findChild<Control*>(QString::fromLatin1(name));
    check(control != nullptr, QStringLiteral("the preferences page has %1").arg(name));
    return control;
}

// The control of the window that shows `text` (a button's caption, a radio button's), or null.
template <class Control>
Control* captioned(const QWidget* window, const QString& text) {
    for (Control* control : window->findChildren<Control*>())
        if (control->text() == text && control->isVisibleTo(window)) return control;
    return nullptr;
}

// A click of the left button at a point of the screen, as a person makes it.
void clickAt(QPoint global) { xdriver::xdotool(probesteps::clickAt(global, 1)); }

void clickAt(const QWidget* control, QPoint at) { clickAt(control->mapToGlobal(at)); }

// A click in the middle of a control, placed within its window as the X server has it: a
// window the window manager has only just placed may not have told the program its place.
void clickOn(const QWidget* control) {
    if (control) xdriver::xdotool(probesteps::clickInWindow(control->window(), control));
}

// Letters typed into a field, as a person types them after a click on it.
void typeInto(QLineEdit* field, const QString& text) {
    clickOn(field);
    waitFor([field] { return field->hasFocus(); }, 30000);
    xdriver::type(text);
    waitFor([&] { return field->text().endsWith(text); }, 30000);
}

QWidget* mainWindow = nullptr;

// A menu item chosen with the main window in front, as the menu bar serves it.
void choose(const char* item) {
    windowkeys::giveTo(*mainWindow);
    Menu::instance().enableItems();
    if (QAction* action = Menu::instance().item(QString::fromLatin1(item))) action->trigger();
}

// Watches for a window while the operator's steps open it: once `find` gives it on the screen,
// `inside` runs on it from whatever loop runs then (the window's own, for a modal one) and
// leaves it closed. A window that never shows within `ms` is said; a modal window still up
// then is closed, so that a failure does not hold the probe.
class Watch final {
  public:
    Watch(QString name, std::function<QWidget*()> find, std::function<void(QWidget*)> inside,
          int ms = 20000)
        : name_(std::move(name)), find_(std::move(find)), inside_(std::move(inside)), ms_(ms) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(50);
    }
    ~Watch() { timer_.stop(); }

    // Waits until the window has been seen to and closed; whether it was.
    bool waitDone() {
        waitFor([this] { return done_ || failed_; }, ms_ + 5000);
        check(done_, name_ + QStringLiteral(" opens"));
        return done_;
    }

  private:
    void poll() {
        if (QWidget* window = find_(); probesteps::shownWhole(window)) {
            timer_.stop();
            pause(400);
            inside_(window);
            done_ = true;
        } else if (clock_.elapsed() > ms_) {
            timer_.stop();
            failed_ = true;
            for (const QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    std::printf("  shown: %s \"%s\"\n", top->metaObject()->className(),
                                qPrintable(top->windowTitle()));
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
    }

    QString name_;
    std::function<QWidget*()> find_;
    std::function<void(QWidget*)> inside_;
    int ms_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool done_ = false;
    bool failed_ = false;
};

// The window closed by a click on its button, which it takes only when it stands in front; one
// still up is said and closed, so that the probe goes on.
void closedBy(QWidget* window, const QString& name, const QString& button) {
    const bool closed = waitFor([window] { return !window->isVisible(); }, 30000);
    check(closed, QStringLiteral("%1: a click on %2 closes it").arg(name, button));
    if (!closed) window->close();
}

// A window's texts checked, then the window closed by a click on the button of that caption.
std::function<void(QWidget*)> checkAndPress(const QString& name, const QString& shotName,
                                            const QString& button) {
    return [=](QWidget* window) {
        checkWholeTexts(window, name, shotName);
        clickOn(captioned<QPushButton>(window, button));
        closedBy(window, name, button);
    };
}

// The menu on the screen, its item of that text chosen by a click.
std::function<void(QWidget*)> chooseItem(const QString& text) {
    return [text](QWidget* shown) {
        auto* menu = static_cast<QMenu*>(shown);
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                menu->setActiveAction(action);
                clickAt(menu, menu->actionGeometry(action).center());
                return;
            }
        check(false, QStringLiteral("the menu offers \"%1\"").arg(text));
        menu->close();
    };
}

QWidget* shownMenu() { return shownWindow<QMenu>(); }

// ---- The reports of errors ----

// A report of a crash of this day's earlier run, where the crash recorder leaves it: the
// opening offers it.
void writeLastRunsCrashReport() {
    const QString folder = platform::CrashRecorder::defaultFolder();
    QDir().mkpath(folder);
    QFile report(QDir(folder).filePath(
        QStringLiteral("Kelvara_%1-101500.crash").arg(QDate::currentDate().toString(Qt::ISODate))));
    report.open(QIODevice::WriteOnly);
    report.write("Process: Kelvara [4242]\nException Type: SIGSEGV\n");
}

std::function<QWidget*()> errorReport() {
    return [] { return static_cast<QWidget*>(shownWindow<ErrorReport>()); };
}

// An error the program reports while it runs, twice: its alert, then the report, which
// offers Suppress Error the second time.
void checkTheErrorReports() {
    for (int time = 1; time <= 2; ++time) {
        Watch alert(
            QStringLiteral("the error's alert"),
            [] { return static_cast<QWidget*>(shownWindow<QMessageBox>()); },
            checkAndPress(QStringLiteral("the error's alert"), QStringLiteral("error-alert"),
                          TR::TROK()));
        Watch report(QStringLiteral("the error report"), errorReport(),
                     checkAndPress(QStringLiteral("the error report (%1)").arg(time),
                                   QStringLiteral("error-report-%1").arg(time), TR::TRDontSend()));
        QTimer::singleShot(0, [] {
            catchAll("probe.reportedError", [] { throw std::runtime_error("a probe's error"); });
        });
        alert.waitDone();
        report.waitDone();
    }
}

// ---- Administration mode ----

// Settings > Advanced, Password Protect: the window asking for a password, which is set
// ("on air"); the library is protected from then on.
void checkThePasswordProtection() {
    auto* protect = onPreferencesPage<QCheckBox>(prefs::Page::Advanced, "PasswordProtect");
    if (!protect) return;
    Watch password(
        QStringLiteral("the password window of Password Protect"),
        [] { return static_cast<QWidget*>(shownWindow<changepass>()); },
        [](QWidget* window) {
            auto* sheet = static_cast<changepass*>(window);
            checkWholeTexts(sheet, QStringLiteral("the password window of Password Protect"),
                            QStringLiteral("password-protect"));
            typeInto(sheet->newpass(), QStringLiteral("on air"));
            typeInto(sheet->newpass2(), QStringLiteral("on air"));
            clickOn(sheet->change());
            closedBy(sheet, QStringLiteral("the password window"), sheet->change()->text());
        });
    clickAt(protect, QPoint(8, protect->height() / 2));
    password.waitDone();
    preferencesWindow()->hide();
}

// File > Administration Mode: the login, its Change Password window, and the login with the
// password; the rest of the probe runs in administration mode.
void checkTheLogin() {
    Watch login(
        QStringLiteral("the administration login"),
        [] { return static_cast<QWidget*>(shownWindow<Enterpass>()); },
        [](QWidget* window) {
            auto* enter = static_cast<Enterpass*>(window);
            checkWholeTexts(enter, QStringLiteral("the administration login"),
                            QStringLiteral("login"));
            Watch change(
                QStringLiteral("Change Password"),
                [] { return static_cast<QWidget*>(shownWindow<changepass>()); },
                checkAndPress(QStringLiteral("Change Password, with a password set"),
                              QStringLiteral("change-password"), TR::TRCancel()));
            clickOn(enter->changePasswordButton());
            change.waitDone();
            typeInto(enter->password(), QStringLiteral("on air"));
            clickOn(enter->okButton());
            closedBy(enter, QStringLiteral("the administration login"), enter->okButton()->text());
        });
    choose("FileAdminMode");
    login.waitDone();
}

// ---- The event editor ----

// The editor's texts, and again with its category trigger turned to "After Category:" by a
// click; then Cancel.
void checkTheEventEditor(QWidget* window, const QString& name, const QString& shotName) {
    checkWholeTexts(window, name, shotName);
    if (auto* before = captioned<QRadioButton>(window, TR::TRBeforeCategory_col())) {
        clickOn(before);
        check(waitFor([before] { return before->text() == TR::TRAfterCategory_col(); }, 10000),
              name + QStringLiteral(": a click on its category trigger turns it to \"%1\"")
                         .arg(TR::TRAfterCategory_col()));
        checkWholeTexts(window, name + QStringLiteral(", after a category"),
                        shotName + QStringLiteral("-after"));
    }
    clickOn(captioned<QPushButton>(window, TR::TRCancel()));
    closedBy(window, name, TR::TRCancel());
}

// Settings > Events, New Event, and the kind chosen from its menu; `more` watches for the
// windows the choice opens.
void newEvent(const QString& kind, const std::function<void()>& more) {
    auto* button = onPreferencesPage<QPushButton>(prefs::Page::Events, "NewEvent");
    if (!button) return;
    Watch menu(QStringLiteral("the New Event menu"), shownMenu, chooseItem(kind));
    QTimer::singleShot(0, [button] { clickOn(button); });
    more();
    menu.waitDone();
}

std::function<QWidget*()> eventEditor() {
    return [] { return static_cast<QWidget*>(shownWindow<EventEditor>()); };
}

void checkTheEventEditors() {
    newEvent(TR::TRInsertBreak(), [] {
        Watch editor(QStringLiteral("the event editor"), eventEditor(), [](QWidget* window) {
            checkTheEventEditor(window, QStringLiteral("the event editor for a break"),
                                QStringLiteral("event-break"));
        });
        editor.waitDone();
    });
    newEvent(TR::TRInsertURL(), [] {
        Watch editor(QStringLiteral("the event editor"), eventEditor(), [](QWidget* window) {
            checkTheEventEditor(window, QStringLiteral("the event editor for an address"),
                                QStringLiteral("event-url"));
        });
        Watch address(
            QStringLiteral("Insert URL"),
            [] { return static_cast<QWidget*>(shownWindow<InsertUrlDialog>()); },
            [](QWidget* window) {
                auto* url = static_cast<InsertUrlDialog*>(window);
                typeInto(url->EditField1(), QStringLiteral("http://example.com/news.mp3"));
                clickOn(url->PushButton1());
            });
        address.waitDone();
        editor.waitDone();
    });
    const auto chooser = [] {
        return static_cast<QWidget*>(shownWindow<savedlists::listsSelect>());
    };
    newEvent(TR::TROpenPlaylistOrSchedule(), [&] {
        Watch playlists(QStringLiteral("the playlist chooser"), chooser,
                        checkAndPress(QStringLiteral("the event's playlist chooser"),
                                      QStringLiteral("event-playlists"), TR::TRCancel()));
        playlists.waitDone();
    });
    newEvent(TR::TRSwitchEventsList(), [&] {
        Watch lists(QStringLiteral("the events list chooser"), chooser,
                    checkAndPress(QStringLiteral("the event's events list chooser"),
                                  QStringLiteral("event-lists"), TR::TRCancel()));
        lists.waitDone();
    });
    if (QWidget* preferences = preferencesWindow()) preferences->hide();
}

// ---- The track editor for several tracks ----

// Two library rows chosen by a click and a shift-click, then File > Edit: the tabs and every
// page of the editor in its multi-track form.
void checkTheMultiTrackEditor(form1& w) {
    ZuList& library = *w.cLibrary()->list();
    windowkeys::giveTo(*mainWindow);
    clickAt(probesteps::rowOnScreen(library, 1));
    check(waitFor([&] { return library.hasFocus() && library.listIndex() == 1; }, 30000),
          QStringLiteral("a click on the library's first row takes it"));
    const QPoint second = probesteps::rowOnScreen(library, 2);
    // Each step taken in by the program before the next, so that Shift is held at the click.
    xdriver::xdotool({"keydown", "shift"});
    pause(300);
    clickAt(second);
    pause(300);
    xdriver::xdotool({"keyup", "shift"});
    check(waitFor([&] { return library.Selected(library.cueOffset + 2); }, 30000),
          QStringLiteral("a shift-click adds the second row"));
    edit1& editor = FormEditor::attach(w).editor();
    Watch shown(
        QStringLiteral("the multi-track editor"), [&] { return &editor; },
        [&](QWidget*) {
            check(editor.theList.size() == 2,
                  QStringLiteral("the editor edits %1 tracks").arg(editor.theList.size()));
            checkWholeTexts(editor.tabs, QStringLiteral("the multi-track editor's tabs"),
                            QStringLiteral("multi-editor"));
            for (int page = 0; page < editor.tabs->count(); ++page) {
                clickAt(editor.tabs, editor.tabs->tabRect(page).center());
                waitFor([&] { return editor.tabs->currentIndex() == page; }, 30000);
                pause(200);
                const QString title =
                    editor.tabs->tabText(page).replace(QStringLiteral("&&"), QStringLiteral("&"));
                checkWholeTexts(editor.TabPanel1->currentWidget(),
                                QStringLiteral("the multi-track editor's %1 page").arg(title),
                                QStringLiteral("multi-editor-%1").arg(page));
            }
            clickOn(editor.cancel);
            closedBy(&editor, QStringLiteral("the multi-track editor"), TR::TRCancel());
        });
    choose("FileEdit");
    shown.waitDone();
}

// ---- Windows of the menus ----

// Tools > Scan for Missing Files with one track's file gone: the report of the missing files.
void checkTheMissingFilesReport() {
    Watch report(
        QStringLiteral("the missing files report"),
        [] { return static_cast<QWidget*>(missingfiles::report2::current()); },
        [](QWidget* window) {
            auto* shown = static_cast<missingfiles::report2*>(window);
            waitFor([shown] { return shown->logbox()->rowCount() > 0; }, 30000);
            checkWholeTexts(shown, QStringLiteral("the missing files report"),
                            QStringLiteral("missing-files"));
            shown->OKButt()->Push();
            waitFor([&] { return missingfiles::report2::current() == nullptr; }, 30000);
        });
    QTimer::singleShot(0, [] { choose("FileScanforMissingFiles"); });
    report.waitDone();
}

// Playlist > Save with the library's tracks in the playlist: the window with its folder
// choices and options.
void checkTheSavePlaylistWindow(form1& w) {
    w.addAll_click();
    waitFor([&] { return w.cPlaylist()->list()->cueCount() > 0; }, 10000);
    Watch save(
        QStringLiteral("Save Playlist"),
        [] { return static_cast<QWidget*>(shownWindow<savelist1>()); },
        [](QWidget* window) {
            checkWholeTexts(window, QStringLiteral("Save Playlist"),
                            QStringLiteral("save-playlist"));
            xdriver::key(QStringLiteral("Escape"));
            waitFor([window] { return !window->isVisible(); }, 30000);
        });
    QTimer::singleShot(0, [] { choose("PlaylistSave"); });
    save.waitDone();
}

// Settings > Events, Save As...: the window naming the events list among the saved ones.
void checkTheListSaveWindow() {
    auto* button = onPreferencesPage<QPushButton>(prefs::Page::Events, "SaveEvents");
    if (!button) return;
    Watch save(
        QStringLiteral("the events list's Save As"),
        [] { return static_cast<QWidget*>(shownWindow<savedlists::listsSave>()); },
        checkAndPress(QStringLiteral("the events list's Save As"), QStringLiteral("save-events"),
                      TR::TRCancel()));
    QTimer::singleShot(0, [button] { clickOn(button); });
    save.waitDone();
    if (QWidget* preferences = preferencesWindow()) preferences->hide();
}

// The scheduler's chooser and save window of playlist files, as the scheduler opens them,
// over its "Playlists" folder holding one.
void checkTheScheduleFileWindows() {
    const QString folder = playlistsFolder();
    QDir().mkpath(folder);
    QFile(QDir(folder).filePath(QStringLiteral("Weekday Mornings"))).open(QIODevice::WriteOnly);
    {
        const QString name = QStringLiteral("the schedule chooser");
        Watch shown(
            name, [] { return static_cast<QWidget*>(shownWindow<savedlists::listsSelect>()); },
            checkAndPress(name, QStringLiteral("schedule-file"), TR::TRCancel()));
        savedlists::listsSelect::dialog(mainWindow, QStringLiteral("schedules"), TR::TROpen());
        shown.waitDone();
    }
    const QString name = QStringLiteral("the schedule save window");
    Watch shown(
        name, [] { return static_cast<QWidget*>(shownWindow<savedlists::listsSave>()); },
        checkAndPress(name, QStringLiteral("schedule-save"), TR::TRCancel()));
    savedlists::listsSave::dialog(mainWindow, QStringLiteral("playlists"),
                                  QStringLiteral("Weekday Mornings"));
    shown.waitDone();
}

// Video > Overlay Options.
void checkTheOverlayOptions() {
    Watch options(
        QStringLiteral("Overlay Options"),
        [] { return static_cast<QWidget*>(shownWindow<VideoTitleOptions>()); },
        [](QWidget* window) {
            checkWholeTexts(window, QStringLiteral("Overlay Options"),
                            QStringLiteral("overlay-options"));
            window->close();
            waitFor([window] { return !window->isVisible(); }, 30000);
        });
    QTimer::singleShot(0, [] { choose("VideoOverlayOptions"); });
    options.waitDone();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("KELVARA_AUDIO", "null");
    // Three tones; the third one's file is gone by the time the program starts.
    probeprogram::writeToneLibrary({{440, 20}, {660, 20}, {880, 20}});
    QFile::remove(QDir::homePath() + QStringLiteral("/Music/Kelvara/Music/tone880.wav"));
    writeLastRunsCrashReport();
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* window = nullptr;
    {
        // The crash report is offered, modal, as the opening ends; the start's report, whose
        // keyring lines may come as it shows, stands above it and is closed first.
        Watch crash(
            QStringLiteral("the last run's crash report"), errorReport(),
            [press =
                 checkAndPress(QStringLiteral("the last run's crash report"),
                               QStringLiteral("crash-report"), TR::TRDontSend())](QWidget* report) {
                platform::keyringthread::settle(60000);
                QCoreApplication::processEvents();
                probeprogram::closeTheStartsReport();
                press(report);
            },
            60000);
        window = probeprogram::openWindow(program);
        if (!window) return 1;
        mainWindow = window;
        crash.waitDone();
    }
    checkTheErrorReports();
    checkThePasswordProtection();
    checkTheLogin();
    checkTheEventEditors();
    checkTheMultiTrackEditor(*window);
    checkTheMissingFilesReport();
    checkTheSavePlaylistWindow(*window);
    checkTheListSaveWindow();
    checkTheScheduleFileWindows();
    checkTheOverlayOptions();
    probesteps::sayFailures();
    program.finish(0);
    return probesteps::failures() == 0 ? 0 : 1;
}
