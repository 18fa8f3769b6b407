// The real menu bar on the real main window, as the program builds them: every item of every
// menu is either disabled by its enabling rule or answered by a handler, with the main window
// in front and with another window in front; the harmless commands among them are chosen and
// run, and the tools' windows open from their items. The counts are printed for the record.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "app/menus/MenuNameIndex.h"
#include "controls/ZuKnob.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/logmerge/logMerge.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"

namespace {

struct Walk {
    int enabled = 0;
    int disabled = 0;
    QStringList unanswered;  // enabled without a handler: the fault looked for
    QStringList disabledNames;
};

// Commands, titles and submenus alike; separators and hidden items cannot be chosen.
Walk walk(Menu& menu) {
    menu.enableItems();
    Walk w;
    for (const MenuIndexEntry& e : menu.index().entries()) {
        if (e.isTitle || e.isSubmenu || e.action->isSeparator() || !e.action->isVisible()) continue;
        const QString name = e.action->objectName();
        if (!e.action->isEnabled()) {
            ++w.disabled;
            w.disabledNames << name;
            continue;
        }
        ++w.enabled;
        if (!menu.commands().hasHandler(name)) w.unanswered << name;
    }
    return w;
}

void report(const char* front, const Walk& w) {
    std::cout << "[menu walk, " << front << " in front] " << w.enabled << " enabled, " << w.disabled
              << " disabled: " << w.disabledNames.join(QLatin1Char(' ')).toStdString() << std::endl;
}

TEST(MenuWalk, EveryItemIsDisabledByItsRuleOrAnsweredByAHandler) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* mainWindow = programopening::openAndShow(program);
    ASSERT_NE(mainWindow, nullptr);
    Menu& menu = Menu::instance();
    ScopedFrontWindow front(mainWindow);

    const Walk inFront = walk(menu);
    report("main window", inFront);
    EXPECT_TRUE(inFront.unanswered.isEmpty()) << inFront.unanswered.join(' ').toStdString();
    // What a new operator reaches first: Quit is there; Close Window is not the main window's.
    EXPECT_TRUE(menu.item(QStringLiteral("FileQuit"))->isEnabled());
    EXPECT_FALSE(menu.item(QStringLiteral("FileCloseWindow"))->isEnabled());
    // Nothing to save in a new library.
    EXPECT_FALSE(menu.item(QStringLiteral("FileSaveLibrary"))->isEnabled());

    // Harmless commands run through the menu on the real window (the playlist is stopped, so
    // the transport leaves the decks alone).
    for (const char* name :
         {"PlaybackRew", "PlaybackFF", "PlaybackEnd", "FileFind", "VideoNativeSize",
          "VideoDoubleSize", "PlaybackUseKeynoteShorcuts", "PlaybackUseKeynoteShorcuts"}) {
        SCOPED_TRACE(name);
        menu.enableItems();
        ASSERT_TRUE(menu.item(QString::fromLatin1(name))->isEnabled());
        menu.item(QString::fromLatin1(name))->trigger();
        // Told at once rather than by the modal Problem Report window, which waits for a person.
        const bool told = encodedecode::errorPending();
        encodedecode::discardPendingErrorForTesting();
        EXPECT_FALSE(told) << "an unexpected error was reported";
    }
    EXPECT_TRUE(menu.item(QStringLiteral("VideoDoubleSize"))->isChecked());
    EXPECT_FALSE(menu.item(QStringLiteral("VideoNativeSize"))->isChecked());

    // The tools and playback items whose windows and commands the program has: enabled with
    // the main window in front, Show History only with a track selected; Log Merge shows its
    // modal window, and the volume steps move the master volume.
    const auto enabled = [&menu](const char* name) {
        menu.enableItems();
        return menu.item(QString::fromLatin1(name))->isEnabled();
    };
    for (const char* name :
         {"LibraryToolsLogMerge", "LibraryToolsRefreshPlayCounts", "FileExportLibrary",
          "FileImportLibrary", "PlaybackVolumeUp", "PlaybackVolumeDown", "PlaybackMicOnOff"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(enabled(name));
        EXPECT_TRUE(menu.commands().hasHandler(QString::fromLatin1(name)));
    }

    mainWindow->currentSelectedRecord = 0;
    EXPECT_FALSE(enabled("FileShowHistory"));
    zuDb& db = zuDbMod::zuData();
    mainWindow->currentSelectedRecord = db.newRecord();
    EXPECT_TRUE(enabled("FileShowHistory"));

    // The modal window is up while the item's handler runs; closing it returns. Any other
    // modal window (an alert) is closed too, after a while, so that a fault fails the test
    // rather than hanging it.
    QString shown;
    QTimer closer;
    int waits = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* merge = dynamic_cast<logmerge::logMerge*>(modal);
        if (merge && merge->isVisible()) shown = merge->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && (merge || ++waits > 250))
            dialog->reject();
    });
    closer.start(20);
    menu.item(QStringLiteral("LibraryToolsLogMerge"))->trigger();
    closer.stop();
    EXPECT_EQ(shown, QStringLiteral("Kelvara Log Merge"));

    mainWindow->volControl()->setValue(150, true);
    ASSERT_EQ(mainWindow->mastervol, 150);
    ASSERT_TRUE(enabled("PlaybackVolumeUp"));
    menu.item(QStringLiteral("PlaybackVolumeUp"))->trigger();
    EXPECT_TRUE(waitUntil([mainWindow] { return mainWindow->mastervol == 180; }, 30000));
    ASSERT_TRUE(enabled("PlaybackVolumeDown"));
    menu.item(QStringLiteral("PlaybackVolumeDown"))->trigger();
    EXPECT_TRUE(waitUntil([mainWindow] { return mainWindow->mastervol == 150; }, 30000));

    QWidget other;
    front.set(&other);
    const Walk elsewhere = walk(menu);
    report("another window", elsewhere);
    EXPECT_TRUE(elsewhere.unanswered.isEmpty()) << elsewhere.unanswered.join(' ').toStdString();
    EXPECT_LT(elsewhere.enabled, inFront.enabled);  // the main window's own items go
    EXPECT_TRUE(menu.item(QStringLiteral("FileQuit"))->isEnabled());
    EXPECT_TRUE(menu.item(QStringLiteral("PlaybackPause"))->isEnabled());

    program.finish(0);
}

}  // namespace
