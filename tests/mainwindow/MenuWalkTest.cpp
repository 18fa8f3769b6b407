// The real menu bar on the real main window, as the program builds them: every item of every
// menu is either disabled by its enabling rule or answered by a handler, with the main window
// in front and with another window in front; the harmless commands among them are chosen and
// run. The counts are printed for the record.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <iostream>

#include "app/menus/Menu.h"
#include "app/menus/MenuNameIndex.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"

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
    encodedecode::resWrite(encodedecode::ClassicPath(QFileInfo(data.path())),
                           SettingsIds::UserDataFolder, QFileInfo(), true);
    Program program;
    program.open();
    program.showMainWindow();
    form1* mainWindow = program.mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    Menu& menu = Menu::instance();
    QWidget* front = mainWindow;
    menu.commands().setFrontWindow([&front] { return front; });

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
    }
    EXPECT_TRUE(menu.item(QStringLiteral("VideoDoubleSize"))->isChecked());
    EXPECT_FALSE(menu.item(QStringLiteral("VideoNativeSize"))->isChecked());

    QWidget other;
    front = &other;
    const Walk elsewhere = walk(menu);
    report("another window", elsewhere);
    EXPECT_TRUE(elsewhere.unanswered.isEmpty()) << elsewhere.unanswered.join(' ').toStdString();
    EXPECT_LT(elsewhere.enabled, inFront.enabled);  // the main window's own items go
    EXPECT_TRUE(menu.item(QStringLiteral("FileQuit"))->isEnabled());
    EXPECT_TRUE(menu.item(QStringLiteral("PlaybackPause"))->isEnabled());

    menu.commands().setFrontWindow([] { return QApplication::activeWindow(); });
    program.finish(0);
}

}  // namespace
