// Every window the program opens takes the keys as it opens, on the program as main() builds
// it under a real X server and a window manager (openbox): the Settings window, the Hot Keys
// window, the About box, the keyboard shortcuts, the log window and the web dialog, each
// opened from its menu item with the main window in front, at its first showing and again
// after it was closed. A key typed with xdotool at once, without a click, reaches the window:
// Escape (or File > Close Window's Ctrl+W) closes it; the web dialog, shown once its page has
// loaded, is the active window. "#" typed in the Save Playlist window's list presses none of
// its buttons. In the Hot Keys window, Set Key then F7 gives the pad that key, its Key column
// reads "F7", and F7 typed in the list plays the pad. Ctrl+. closes Log Merge, and cancels the
// Text Cleaner's question and then the cleaner; a click on the cleaner while its question is
// open leaves the keys with the question. In File > Export Library's file window Ctrl+. closes
// the open Look In list and then cancels the window. The Adjust Master Volume window of a new
// event, which holds the program, closes on Ctrl+W. Run by run_drag.sh with --wm; exit status
// 0 when every step held.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "controls/ZuFilePathTextField.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/editor/AdjustVolumeDialog.h"
#include "events/editor/EventEditor.h"
#include "library/zuDb.h"
#include "logging/logmerge/logMerge.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/setKey.h"
#include "platform/Seam.h"
#include "playlists/files/savelist1.h"
#include "preferences/PreferencesWindow.h"
#include "tools/Splash1.h"
#include "tools/cleaner/TextCleaner.h"
#include "tools/help1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

void check(bool ok, const QString& what) { probesteps::check(ok, what); }

// The window of that object name among the program's windows, or null.
QWidget* topLevelNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

using probesteps::shownWhole;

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
        check(windowkeys::giveTo(*main),
              what + QStringLiteral(": the main window is in front first"));
        choose(opening.item);
        const bool opened = xdriver::waitFor([&] { return shownWhole(opening.window()); }, 10000);
        check(opened, what + QStringLiteral(": its menu item opens it"));
        if (!opened) continue;
        xdriver::key(opening.keys);
        // A window that ends as it closes is gone.
        const bool closed = xdriver::waitFor(
            [&] { return !opening.window() || !opening.window()->isVisible(); }, 30000);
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
    check(windowkeys::giveTo(*main),
          QStringLiteral("web dialog: the main window is in front first"));
    Review::ShowWebDialog(page);
    const bool opened = xdriver::waitFor(
        [] { return ReviewWindow::instance() && shownWhole(ReviewWindow::instance()); }, 30000);
    check(opened, QStringLiteral("web dialog: its page shows"));
    if (!opened) return;
    ReviewWindow* web = ReviewWindow::instance();
    check(windowkeys::takenBy(*web), QStringLiteral("web dialog: it has the keys as it shows"));
    web->close();
}

// The first shown window of the class, or null.
template <class Window>
Window* shownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(w); window && window->isVisible()) return window;
    return nullptr;
}

// A click in the middle of a control, as a person makes it.
void clickOn(const QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    xdriver::xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                      "sleep", "0.3", "click", "1"});
}

using Next = std::function<void()>;
using probesteps::whenReady;

// The steps below run while a window's own loop runs (a sheet, a question): each waits by a
// timer for what it needs, never in a loop of its own, which would hold the window's loop.

// "#" typed in the Save Playlist window's list of saved lists presses none of its buttons
// (Cancel would close the window); Escape then closes it.
void hashInAListPressesNoButton(form1* main) {
    main->cPlaylist()->list()->insertRows({1}, 1, {QString()}, false);
    check(windowkeys::giveTo(*main), QStringLiteral("save: the main window is in front first"));
    choose("PlaylistSave");
    const bool shown = xdriver::waitFor(
        [] {
            return shownWhole(shownWindow<savelist1>()) &&
                   shownWindow<savelist1>()->isActiveWindow();
        },
        10000);
    check(shown, QStringLiteral("save: Playlist > Save... opens its window with the keys"));
    if (!shown) return;
    savelist1* window = shownWindow<savelist1>();
    check(!window->cancel()->showsDrawn(), QStringLiteral("save: its Cancel is the platform's"));
    window->files()->setFocus(Qt::OtherFocusReason);
    xdriver::type(QStringLiteral("#"));
    xdriver::pause(600);
    check(window->isVisible(), QStringLiteral("save: \"#\" typed in its list presses no button"));
    xdriver::key(QStringLiteral("Escape"));
    if (!xdriver::waitFor([window] { return !window->isVisible(); }, 30000)) window->hide();
}

void giveF7(SoundEffects* pads, Next done);

// The pad's hot key given by Set Key and F7, and F7 typed in the pad list plays the pad.
void aFunctionKeyPlaysItsPad(form1* main, Next next) {
    check(windowkeys::giveTo(*main), QStringLiteral("pads: the main window is in front first"));
    choose("PlaybackSoundEffects");
    SoundEffects* pads = &FormSoundEffects::of(*main)->pads();
    PadListBox* list = pads->ListBox1();
    const auto done = [pads, next] {
        pads->play(0);
        if (pads->isVisible()) pads->ViewToggle();
        next();
    };
    whenReady([=] { return shownWhole(pads) && pads->isActiveWindow() && list->RowCount() > 0; },
              [=] {
                  check(list->RowCount() > 0, QStringLiteral("pads: the Hot Keys window lists the "
                                                             "tone"));
                  if (list->RowCount() == 0) return done();
                  list->setListIndex(0);
                  clickOn(pads->setkeybutt());
                  giveF7(pads, done);
              });
}

void giveF7(SoundEffects* pads, Next done) {
    PadListBox* list = pads->ListBox1();
    whenReady([] { return shownWindow<setKey>() && shownWindow<setKey>()->isActiveWindow(); },
              [=] {
                  check(shownWindow<setKey>() != nullptr,
                        QStringLiteral("pads: Set Key shows its sheet with the keys"));
                  xdriver::key(QStringLiteral("F7"));
                  whenReady(
                      [] { return !shownWindow<setKey>(); },
                      [=] {
                          if (setKey* sheet = shownWindow<setKey>()) sheet->reject();
                          const QString stored = list->Cell(0, 1);
                          const QString named =
                              list->CellShownText ? list->CellShownText(0, 1, stored) : stored;
                          check(stored == QString(QChar(0xF70A)) && named == QStringLiteral("F7"),
                                QStringLiteral("pads: F7 is stored as its text and the Key column "
                                               "reads \"%1\"")
                                    .arg(named));
                          pads->hotKeysEnabled()->setChecked(true);
                          list->setFocus(Qt::OtherFocusReason);
                          xdriver::key(QStringLiteral("F7"));
                          const std::int64_t record = pads->rowRecord(0);
                          whenReady(
                              [=] { return record > 0 && pads->curPlayRec == record; },
                              [=] {
                                  check(record > 0 && pads->curPlayRec == record,
                                        QStringLiteral("pads: F7 typed in the list plays its pad"));
                                  done();
                              });
                      });
              });
}

// An open pop-up (a menu, a pop-up menu's list) has the keys.
bool popupOpen() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible();
}

// Where the keys are in Log Merge when Ctrl+. is typed: the control that has them (none: the
// window as it opens), reached by a click on it or, with `tabbed`, by Tab from the Traffic Log
// field; with `popup` the click opened the control's pop-up, which Ctrl+. closes first, as
// Escape does.
struct MergeFocus {
    const char* name;
    QWidget* (*control)(logmerge::logMerge&);
    bool popup;
    bool tabbed = false;
};

const std::vector<MergeFocus>& mergeFocuses() {
    static const std::vector<MergeFocus> focuses = {
        {"as it opens", nullptr, false},
        {"in the Music Log field", [](logmerge::logMerge& w) -> QWidget* { return w.musicPath(); },
         false},
        {"in the Traffic Log field",
         [](logmerge::logMerge& w) -> QWidget* { return w.trafficPath(); }, false},
        {"on the Text Encoding pop-up",
         [](logmerge::logMerge& w) -> QWidget* { return w.encoding(); }, false, true},
        {"in the Text Encoding pop-up's open list",
         [](logmerge::logMerge& w) -> QWidget* { return w.encoding(); }, true},
    };
    return focuses;
}

// Ctrl+. cancels Log Merge from each of its controls, each time opened from its menu item.
void controlPeriodClosesLogMerge(form1* main, std::size_t at, Next next) {
    if (at >= mergeFocuses().size()) return next();
    const MergeFocus& focus = mergeFocuses()[at];
    const QString what = QStringLiteral("log merge, ") + QLatin1String(focus.name);
    check(windowkeys::giveTo(*main), what + QStringLiteral(": the main window is in front first"));
    const auto merge = [] { return shownWindow<logmerge::logMerge>(); };
    const auto cancel = [=] {
        xdriver::key(QStringLiteral("ctrl+period"));
        whenReady([=] { return !merge(); },
                  [=] {
                      check(!merge(), what + QStringLiteral(": Ctrl+. closes it"));
                      if (merge()) merge()->reject();
                  });
    };
    QTimer::singleShot(0, [=] {
        whenReady([=] { return shownWhole(merge()) && merge()->isActiveWindow(); },
                  [=] {
                      check(merge() != nullptr,
                            what + QStringLiteral(": its menu item opens it with the keys"));
                      if (!merge()) return;
                      if (!focus.control) return cancel();
                      QWidget* control = focus.control(*merge());
                      if (focus.tabbed) {
                          clickOn(merge()->trafficPath());
                          xdriver::key(QStringLiteral("Tab"));
                      } else {
                          clickOn(control);
                      }
                      // An open pop-up's list has the keys in place of its control.
                      const auto keysThere = [=] {
                          return focus.popup ? popupOpen() : control->hasFocus() && !popupOpen();
                      };
                      whenReady(keysThere, [=] {
                          check(keysThere(), what + QStringLiteral(": the control has the keys"));
                          if (!focus.popup) return cancel();
                          xdriver::key(QStringLiteral("ctrl+period"));
                          whenReady([=] { return !popupOpen(); },
                                    [=] {
                                        check(!popupOpen() && merge(),
                                              what + QStringLiteral(": Ctrl+. closes the "
                                                                    "pop-up's list first"));
                                        cancel();
                                    });
                      });
                  });
    });
    choose("LibraryToolsLogMerge");  // its own loop runs until it closes
    controlPeriodClosesLogMerge(main, at + 1, next);
}

// Ctrl+. in File > Export Library's file window: typed into its open Look In list, it closes
// the list as Escape does and the window stays; typed again, it cancels the window.
void controlPeriodInAFileWindow(form1* main, Next next) {
    check(windowkeys::giveTo(*main),
          QStringLiteral("file window: the main window is in front first"));
    const auto files = [] { return shownWindow<QFileDialog>(); };
    const auto giveUp = [=] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (files()) files()->reject();
    };
    QTimer::singleShot(0, [=] {
        whenReady(
            [=] { return shownWhole(files()) && files()->isActiveWindow(); },
            [=] {
                check(files() != nullptr,
                      QStringLiteral("file window: File > Export Library opens it with the keys"));
                if (!files()) return;
                auto* lookIn = files()->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
                check(lookIn != nullptr, QStringLiteral("file window: it has a Look In pop-up"));
                if (!lookIn) return giveUp();
                clickOn(lookIn);
                whenReady(popupOpen, [=] {
                    check(popupOpen(), QStringLiteral("file window: a click opens the Look In "
                                                      "list"));
                    if (!popupOpen()) return giveUp();
                    xdriver::key(QStringLiteral("ctrl+period"));
                    whenReady([=] { return !popupOpen(); },
                              [=] {
                                  check(!popupOpen() && files(),
                                        QStringLiteral("file window: Ctrl+. closes the open "
                                                       "list, the window staying"));
                                  if (popupOpen() || !files()) return giveUp();
                                  xdriver::key(QStringLiteral("ctrl+period"));
                                  whenReady([=] { return !files(); },
                                            [=] {
                                                check(!files(),
                                                      QStringLiteral("file window: Ctrl+. then "
                                                                     "cancels it"));
                                                giveUp();
                                            });
                              });
                });
            });
    });
    choose("FileExportLibrary");  // its own loop runs until it closes
    next();
}

// Settings > Events, New Event, Adjust Master Volume: its window, which holds the program,
// has the keys as it opens, and Ctrl+W (File > Close Window) closes it with no event editor
// following.
void closeWindowClosesTheVolumeWindow(form1* main, Next next) {
    check(windowkeys::giveTo(*main),
          QStringLiteral("adjust volume: the main window is in front first"));
    const auto volume = [] { return shownWindow<AdjustVolumeDialog>(); };
    const auto preferences = [] {
        QWidget* shown = topLevelNamed("zaRorur");
        return shown && shown->isVisible() ? shown : nullptr;
    };
    const auto newEvent = [=]() -> QPushButton* {
        QWidget* shown = preferences();
        auto* button = shown ? shown->findChild<QPushButton*>(QStringLiteral("NewEvent")) : nullptr;
        return button && button->isVisible() ? button : nullptr;
    };
    const auto menu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    const auto done = [=] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (volume()) volume()->reject();
        if (EventEditor* editor = shownWindow<EventEditor>()) editor->close();
        if (preferences()) preferences()->hide();
        next();
    };
    Seam<encodedecode::PreferencesService>::get().showMe(prefs::pageTitle(prefs::Page::Events),
                                                         false);
    whenReady(
        [=] { return newEvent() && shownWhole(preferences()) && preferences()->isActiveWindow(); },
        [=] {
            check(newEvent() != nullptr, QStringLiteral("adjust volume: the Events page shows"));
            if (!newEvent()) return done();
            clickOn(newEvent());
            whenReady(
                [=] { return menu() && menu()->isVisible(); },
                [=] {
                    QAction* item = nullptr;
                    if (QMenu* shown = menu())
                        for (QAction* a : shown->actions())
                            if (a->text() == TR::TRAdjustMasterVolume()) item = a;
                    check(item != nullptr,
                          QStringLiteral("adjust volume: New Event offers Adjust Master Volume"));
                    if (!item) return done();
                    const QPoint at = menu()->mapToGlobal(menu()->actionGeometry(item).center());
                    xdriver::xdotool({"mousemove", "--sync", QString::number(at.x()),
                                      QString::number(at.y()), "sleep", "0.3", "click", "1"});
                    whenReady(
                        [=] { return shownWhole(volume()) && volume()->isActiveWindow(); },
                        [=] {
                            check(volume() && volume()->isActiveWindow(),
                                  QStringLiteral("adjust volume: its window opens with the keys"));
                            if (!volume()) return done();
                            xdriver::key(QStringLiteral("ctrl+w"));
                            whenReady(
                                [=] { return !volume(); },
                                [=] {
                                    check(!volume(), QStringLiteral("adjust volume: Ctrl+W closes "
                                                                    "its window"));
                                    check(!shownWindow<EventEditor>(),
                                          QStringLiteral("adjust volume: no event editor follows"));
                                    done();
                                });
                        });
                });
        });
}

// The Text Cleaner's question keeps the keys while it is open, also after a click on the
// cleaner, and Ctrl+. cancels it; Ctrl+. then cancels the cleaner.
void theCleanersQuestionKeepsTheKeys(form1* main, Next next) {
    check(windowkeys::giveTo(*main), QStringLiteral("cleaner: the main window is in front first"));
    const auto cleaner = [] { return shownWindow<TextCleaner>(); };
    const auto question = [] { return shownWindow<QMessageBox>(); };
    const auto giveUp = [=] {
        if (question()) question()->reject();
        if (cleaner()) cleaner()->Cancel()->click();
    };
    QTimer::singleShot(0, [=] {
        whenReady(
            [=] { return shownWhole(cleaner()) && cleaner()->isActiveWindow(); },
            [=] {
                check(cleaner() != nullptr, QStringLiteral("cleaner: its menu item opens it with "
                                                           "the keys"));
                if (!cleaner()) return;
                clickOn(cleaner()->Process());
                whenReady(
                    [=] { return question() && question()->isActiveWindow(); },
                    [=] {
                        check(question() != nullptr,
                              QStringLiteral("cleaner: Process asks first, with the keys"));
                        if (!question()) return giveUp();
                        // A click on the cleaner, which the question blocks.
                        const QPoint corner =
                            cleaner()->mapToGlobal(QPoint(12, cleaner()->height() - 12));
                        xdriver::xdotool({"mousemove", "--sync", QString::number(corner.x()),
                                          QString::number(corner.y()), "sleep", "0.3", "click",
                                          "1"});
                        // What must not come (the cleaner taking the keys from the question)
                        // would come from the window manager's handling of the click, which
                        // shows no sign of its end: a settle of a second, scaled.
                        QTimer::singleShot(probesteps::scaled(1000), [=] {
                            check(
                                question() && question()->isActiveWindow(),
                                QStringLiteral("cleaner: after a click on the cleaner the question "
                                               "has the keys"));
                            xdriver::key(QStringLiteral("ctrl+period"));
                            whenReady(
                                [=] { return !question(); },
                                [=] {
                                    check(
                                        !question() && cleaner() && windowkeys::takenBy(*cleaner()),
                                        QStringLiteral("cleaner: Ctrl+. cancels the question, "
                                                       "the cleaner stays with the keys"));
                                    if (question()) return giveUp();
                                    xdriver::key(QStringLiteral("ctrl+period"));
                                    whenReady([=] { return !cleaner(); },
                                              [=] {
                                                  check(
                                                      !cleaner(),
                                                      QStringLiteral("cleaner: Ctrl+. cancels the "
                                                                     "cleaner"));
                                                  giveUp();
                                              });
                                });
                        });
                    });
            });
    });
    choose("LibraryToolsLibraryTextCleaner");  // its own loop runs until it closes
    next();
}

}  // namespace

int main(int argc, char** argv) {
    // The tone is a pad: it carries the pads' own category.
    probeprogram::writeToneLibrary({{440, 5.0}}, [](zuDb& db, std::int64_t r, std::size_t) {
        db.categories(r, 0, QStringLiteral("Sound Effects"));
    });
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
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
            {QStringLiteral("Keyboard Shortcuts by Close Window"), "HelpKeyboardShortcuts",
             [] { return static_cast<QWidget*>(help1::existing()); }, QStringLiteral("ctrl+w")},
            {QStringLiteral("About by Close Window"), "AppleAboutKelvara",
             [] { return static_cast<QWidget*>(Splash1::existing()); }, QStringLiteral("ctrl+w")},
            {QStringLiteral("Log"), "PlaylistShowLog",
             [main] {
                 FormLogWindow* log = FormLogWindow::of(*main);
                 return log ? static_cast<QWidget*>(&log->logWindow()) : nullptr;
             },
             QStringLiteral("Escape")},
        };
        for (const Opening& opening : openings) opensWithTheKeys(main, opening);
        hashInAListPressesNoButton(main);
        aFunctionKeyPlaysItsPad(main, [&app, main] {
            controlPeriodClosesLogMerge(main, 0, [&app, main] {
                theCleanersQuestionKeepsTheKeys(main, [&app, main] {
                    controlPeriodInAFileWindow(main, [&app, main] {
                        closeWindowClosesTheVolumeWindow(main, [&app, main] {
                            webDialogTakesTheKeys(main);
                            app.exit(0);
                        });
                    });
                });
            });
        });
    });
    return probeprogram::runProbe(app, program, 230000);
}
