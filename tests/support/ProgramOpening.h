#pragma once
// The program as main() builds it, opened by a test: the data folder the opening reads, and
// the opening with the main window shown.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuLabelColor.h"
#include "controls/bigtextForm.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/ScopedFrontWindow.h"
#include "support/StoredSetting.h"
#include "support/WaitUntil.h"

namespace programopening {

// Makes `folder` the data folder setting.
inline void useDataFolder(const QTemporaryDir& folder) {
    storeSetting(SettingsIds::UserDataFolder, encodedecode::ClassicPath(QFileInfo(folder.path())));
}

// The welcome of a first start (the library empty when the program opens) stands above the
// main window, as it does for the operator, who reads it and closes it: the main window is
// the active one again. The welcome comes once the opening's import of the music library has
// ended, which is waited for: an import that failed, or an alert service of the test's own,
// shows none.
inline void readTheWelcome(form1& window) {
    if (!zuDbMod::hasZuData() || zuDbMod::zuData().trackCount() != 0) return;
    const QString first = TR::TRWelcomeToKelvara_().section(u'\n', 0, 0);
    const auto welcome = [&first]() -> bigtextForm* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<bigtextForm*>(w);
                form && form->isVisible() && form->Label1->text().startsWith(first))
                return form;
        return nullptr;
    };
    const auto importEnded = [&window] {
        FormImport* import = FormImport::of(window);
        return !iTunesLibrary::nativeLoadRunning() &&
               !(import && import->musicLibraryRun().running());
    };
    (void)waitUntil([&] { return welcome() != nullptr || importEnded(); }, 30000);
    if (!welcome()) return;
    welcome()->close();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 30000);
}

// The notice that the main screen is below the mixer layout's size (the test's screen is
// 800 x 600) stands above the main window from the opening on, when the mixer opens shown;
// the operator reads it and closes it, and the main window is the active one again.
inline void readTheScreenSizeNotice(form1& window) {
    const QString first = TR::TRTheMixerDisplayRequiestAMinimumScreenSizeOf_().left(30);
    bool read = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<bigtextForm*>(w);
            form && form->isVisible() && form->Label1->text().startsWith(first)) {
            form->close();
            read = true;
        }
    if (!read) return;
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 30000);
}

// Opens the program and asks for its main window, as main() does: the window is made and
// opened, and stays hidden behind the splash window until the splash window's time has
// passed; the window, or nullptr when none was made.
inline form1* openBehindTheSplash(Program& program) {
    program.open();
    program.showMainWindow();
    return program.mainWindow();
}

// Opened behind the splash window, then shown once the splash window hands the screen over
// (waited for: a test that drove the window before would act on a hidden one).
inline form1* openShown(Program& program) {
    form1* window = openBehindTheSplash(program);
    if (window) (void)waitUntil([window] { return window->isVisible(); }, 30000);
    return window;
}

// Opens the program and shows its main window, the notice of the small screen read and its
// first start's welcome too unless a test looks at it itself; the window, or nullptr when
// none was made.
inline form1* openAndShow(Program& program, bool readWelcome = true) {
    form1* window = openShown(program);
    if (window) readTheScreenSizeNotice(*window);
    if (window && readWelcome) readTheWelcome(*window);
    return window;
}

// The operator chooses the menu item with the main window in front; false when the item was
// not there or not enabled (nothing is chosen then).
inline bool chooseInTheMainWindow(form1* window, const char* item) {
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(window);
    menu.enableItems();
    QAction* action = menu.item(QString::fromLatin1(item));
    const bool enabled = action && action->isEnabled();
    if (enabled) action->trigger();
    return enabled;
}

// Runs the application's event loop until the program's quit ends it; the run's exit code, 9
// when it has not ended within a minute. The guard goes with the call: left pending, it would
// end the event loop of whatever the process runs a minute later.
inline int runUntilTheQuit() {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
    guard.start(60000);
    return QCoreApplication::exec();
}

// File > Quit chosen in the main window, its question answered Quit; the run's exit code.
inline int quitByTheMenu(form1* window) {
    AnsweringAlert alert(2);  // Quit
    const ScopedSeam<encodedecode::AlertService> alerts(&alert);
    QTimer::singleShot(0, [window] { chooseInTheMainWindow(window, "FileQuit"); });
    return runUntilTheQuit();
}

// The program on the null audio device, its data folder `folder`, opened and shown.
inline form1* openOnTheNullDevice(Program& program, const QTemporaryDir& folder,
                                  bool readWelcome = true) {
    qputenv("KELVARA_AUDIO", "null");
    useDataFolder(folder);
    return openAndShow(program, readWelcome);
}

}  // namespace programopening
