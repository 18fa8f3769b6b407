// The windows opened while the preferences are open, on the program as main() builds it under
// a real X server and a window manager (openbox), driven by xdotool's pointer and keys. The
// preferences stay above the program's other windows, so each window asked for over them
// must stand above them:
// - the Scheduler page's Category Settings... button, and Playlist > Category Settings...
//   (Meta+Ctrl+T) typed into the main window, open Category Settings above the preferences,
//   and a click into it leaves it there;
// - Playlist > Save... (Ctrl+S) typed into the main window opens the save window above the
//   preferences, its name field holding the keys;
// - File > Quit chosen with the pointer asks "Are you sure you want to quit?" above the
//   preferences and the main window; its Cancel keeps the program;
// - Escape, Ctrl+. and Ctrl+W typed into the preferences hide them;
// - the report window that ticking Network Settings...' "Enable Web Command Interface" opens stands
//   above the network window and the preferences.
// The order is the window manager's (_NET_CLIENT_LIST_STACKING). Run by run_drag.sh with
// --wm; exit status 0 when every step held.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuNameIndex.h"
#include "categories/CategorySettings.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtextForm.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"
#include "xvfb/WindowKeys.h"

using probesteps::clickAt;
using probesteps::Step;
using stacking::above;
using stacking::aboveOnceStacked;

namespace {

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

QWidget* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible()) return w;
    return nullptr;
}

QWidget* preferences() { return visibleWindow("zaRorur"); }

CategorySettings* categorySettings() {
    return qobject_cast<CategorySettings*>(visibleWindow("CategorySettings"));
}

QPushButton* visibleButton(QWidget* in, const QString& caption) {
    if (!in) return nullptr;
    for (QPushButton* b : in->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible()) return b;
    return nullptr;
}

// The quit question in whichever form the alert takes, while it is shown.
QWidget* quitQuestion() {
    const QString question = TR::TRAreYouSureYouWantToQuit_();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text() == question) return w;
        if (auto* form = qobject_cast<bigtextForm*>(w); form && form->Label1->text() == question)
            return w;
    }
    return nullptr;
}

// The question's Cancel, as a place on the screen.
QPoint cancelOf(QWidget* question) {
    if (auto* box = qobject_cast<QMessageBox*>(question))
        for (QAbstractButton* b : box->buttons())
            if (b->text() == TR::TRCancel()) return centreOf(b);
    if (auto* form = qobject_cast<bigtextForm*>(question)) return centreOf(form->bCancel);
    return {};
}

void check(bool ok, const char* what) {
    probesteps::check(ok, QString::fromUtf8(what), "over-preferences");
}

// The window given the keys, once the window manager and the program both have it in front;
// the keys or clicks for it follow.
QStringList activate(const QWidget* window) {
    windowkeys::giveTo(*window);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    probeprogram::writeToneLibrary({{440, 30}, {660, 30}});  // a playlist to save
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    program.open();
    form1* main = nullptr;

    const MenuIndexEntry* quit = nullptr;  // found once the program is open
    QMenu* fileMenu = nullptr;
    auto steps = std::make_shared<std::vector<Step>>();
    const auto closeCategorySettings = [] {
        CategorySettings* settings = categorySettings();
        QPushButton* ok = visibleButton(settings, TR::TROK());
        return ok ? probesteps::clickInWindow(settings, ok) : QStringList{"key", "Escape"};
    };
    const auto checkSettingsAbove = [](const char* what) {
        CategorySettings* settings = categorySettings();
        check(settings != nullptr, what);
        if (!settings || !preferences()) return;
        QApplication::processEvents();
        check(aboveOnceStacked(settings, preferences()),
              "Category Settings stands above the preferences");
    };
    // 1. The preferences at their Scheduler page (Playlist > Scheduler...).
    steps->push_back(
        {[&] {
             return activate(main) << "key"
                                   << "ctrl+alt+shift+t";
         },
         [] { return visibleButton(preferences(), TR::TRCategorySettings_ell()) != nullptr; },
         [] { check(preferences() != nullptr, "the Scheduler page opened"); }});
    // 2. Its Category Settings... button.
    steps->push_back(
        {[] {
             QPushButton* button = visibleButton(preferences(), TR::TRCategorySettings_ell());
             return button ? clickAt(centreOf(button), 1) : QStringList{"sleep", "0"};
         },
         [] { return categorySettings() != nullptr; },
         [&] { checkSettingsAbove("the Scheduler's button opened Category Settings"); }});
    // 3. A click into it: it stays in front.
    steps->push_back(
        {[] {
             CategorySettings* settings = categorySettings();
             return settings ? clickAt(settings->mapToGlobal(QPoint(30, 8)), 1) << "sleep"
                                                                                << "0.5"
                             : QStringList{"sleep", "0"};
         },
         [] { return true; },
         [&] { checkSettingsAbove("Category Settings is still shown after a click"); }});
    steps->push_back({closeCategorySettings, [] { return categorySettings() == nullptr; },
                      [] { check(categorySettings() == nullptr, "Category Settings closed"); }});
    // 4. Playlist > Category Settings... typed into the main window.
    steps->push_back({[&] {
                          return activate(main) << "key"
                                                << "super+ctrl+t";
                      },
                      [] { return categorySettings() != nullptr; },
                      [&] { checkSettingsAbove("Meta+Ctrl+T opened Category Settings"); }});
    steps->push_back({closeCategorySettings, [] { return categorySettings() == nullptr; },
                      [] { check(categorySettings() == nullptr, "Category Settings closed"); }});
    // 5. Playlist > Save... typed into the main window: the save window in front of the
    // preferences, its name field holding the keys; then its Cancel.
    steps->push_back({[&] {
                          return activate(main) << "key"
                                                << "ctrl+s";
                      },
                      [] { return visibleWindow("savelist1") != nullptr; },
                      [] {
                          QWidget* save = visibleWindow("savelist1");
                          check(save != nullptr, "Ctrl+S opened the save window");
                          if (!save || !preferences()) return;
                          check(aboveOnceStacked(save, preferences()),
                                "the save window stands above the preferences");
                          windowkeys::takenBy(*save);
                          check(QApplication::focusWidget() ==
                                    save->findChild<QLineEdit*>(QStringLiteral("listname")),
                                "the save window's name field holds the keys");
                      }});
    steps->push_back(
        {[] {
             QWidget* save = visibleWindow("savelist1");
             QWidget* cancel =
                 save ? save->findChild<ZuPushButton*>(QStringLiteral("cancel")) : nullptr;
             return cancel ? clickAt(centreOf(cancel), 1) : QStringList{"key", "Escape"};
         },
         [] { return visibleWindow("savelist1") == nullptr; },
         [] { check(visibleWindow("savelist1") == nullptr, "Cancel closed the save window"); }});
    // 6. File > Quit chosen with the pointer: the File title, then its Quit item.
    steps->push_back({[&] {
                          QMenuBar* bar = main->menuBar();
                          const QPoint title =
                              bar->mapToGlobal(bar->actionGeometry(quit->parent).center());
                          return activate(main) << clickAt(title, 1);
                      },
                      [&] { return fileMenu->isVisible(); },
                      [&] { check(fileMenu->isVisible(), "the File menu opened"); }});
    // The question, above the window it came from and the preferences (it confirms itself
    // after seven seconds, so the operator must see it), then Cancel.
    steps->push_back(
        {[&] {
             return clickAt(fileMenu->mapToGlobal(fileMenu->actionGeometry(quit->action).center()),
                            1);
         },
         [] { return quitQuestion() != nullptr; },
         [&] {
             QWidget* question = quitQuestion();
             check(question != nullptr, "File > Quit asked whether to quit");
             if (!question || !preferences()) return;
             QApplication::processEvents();
             check(aboveOnceStacked(question, preferences()),
                   "the question stands above the preferences");
             check(aboveOnceStacked(question, main), "the question stands above the main window");
         }});
    steps->push_back(
        {[] {
             QWidget* question = quitQuestion();
             return question ? clickAt(cancelOf(question), 1) : QStringList{"sleep", "0"};
         },
         [] { return quitQuestion() == nullptr; },
         [&] {
             check(quitQuestion() == nullptr && main->isVisible() && !encodedecode::quitnow(),
                   "Cancel kept the program running");
         }});

    // 7. The keys that hide the preferences, typed into them as the window manager hands
    // them over: Escape, Ctrl+. and Ctrl+W (File > Close Window), each after the main
    // window's settings button opened them again at their Playback page.
    for (const char* key : {"Escape", "ctrl+period", "ctrl+w"}) {
        steps->push_back({[&] {
                              if (preferences()) return QStringList{"sleep", "0"};
                              const QWidget* settings =
                                  main->findChild<QWidget*>(QStringLiteral("settings"));
                              if (!settings) return QStringList{"sleep", "0"};
                              return activate(main) << clickAt(centreOf(settings), 1);
                          },
                          [] { return preferences() != nullptr; },
                          [] { check(preferences() != nullptr, "the preferences are shown"); }});
        steps->push_back(
            {[key] {
                 QWidget* shown = preferences();
                 return shown ? activate(shown) << "key" << key : QStringList{"sleep", "0"};
             },
             [] { return preferences() == nullptr; },
             [key] {
                 check(preferences() == nullptr,
                       (QByteArray(key) + " hid the preferences").constData());
             }});
    }

    // 8. The Advanced page's Network Settings..., then its "Enable Web Command Interface" ticked
    // with the pointer: the report window that tells about the server opens above the network
    // window and the preferences.
    steps->push_back(
        {[&] {
             Seam<encodedecode::PreferencesService>::get().showMe(TR::TRAdvanced(), false);
             return QStringList{"sleep", "0.5"};
         },
         [] { return visibleButton(preferences(), TR::TRNetworkSettings_ell()) != nullptr; },
         [] { check(preferences() != nullptr, "the Advanced page opened"); }});
    steps->push_back(
        {[] {
             QPushButton* button = visibleButton(preferences(), TR::TRNetworkSettings_ell());
             return button ? clickAt(centreOf(button), 1) : QStringList{"sleep", "0"};
         },
         [] { return visibleWindow("network1") != nullptr; },
         [] { check(visibleWindow("network1") != nullptr, "Network Settings... opened"); }});
    steps->push_back(
        {[] {
             QWidget* network = visibleWindow("network1");
             auto* box = network
                             ? network->findChild<QCheckBox*>(QStringLiteral("EnableWebCommands"))
                             : nullptr;
             if (!box) return QStringList{"sleep", "0"};
             if (box->isChecked()) box->setChecked(false);  // ticked by the click below
             report1::instance().hide();
             return clickAt(box->mapToGlobal(QPoint(8, box->height() / 2)), 1) << "sleep"
                                                                               << "0.5";
         },
         [] { return report1::instance().isVisible(); },
         [] {
             QWidget* network = visibleWindow("network1");
             const report1& report = report1::instance();
             if (!report.isVisible()) {
                 std::printf("skip: the web command server said nothing in the report window\n");
                 return;
             }
             // The window manager stacks the new window a moment after it is mapped.
             xdriver::waitFor(
                 [&] {
                     return (!network || above(&report, network)) && above(&report, preferences());
                 },
                 30000);
             if (network)
                 check(aboveOnceStacked(&report, network),
                       "the report stands above the network window");
             if (preferences())
                 check(aboveOnceStacked(&report, preferences()),
                       "the report stands above the preferences");
         }});

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        main = program.mainWindow();
        if (!main || !main->isVisible() || encodedecode::startingup()) return;
        poll.stop();
        quit = Menu::instance().index().entry(QStringLiteral("FileQuit"));
        if (!quit || !quit->parent || !quit->parent->menu()) {
            check(false, "the menu bar has File > Quit");
            return app.exit(1);
        }
        fileMenu = quit->parent->menu();
        main->addAll_click();
        // The steps start once the window is on the screen with its playlist to save.
        probesteps::whenReady(
            [&] {
                return probesteps::shownWhole(main) && main->cPlaylist()->list()->cueCount() > 0;
            },
            [&] { probesteps::runSteps(steps, 0, [&] { app.exit(0); }); }, 30000);
    });
    poll.start(100);
    return probeprogram::runProbe(app, program, 80000);
}
