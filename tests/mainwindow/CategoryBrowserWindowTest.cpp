// The category browser on the program as main() builds it: the Categories button shows the
// panel with the library's categories, ticking a category lists its tracks in the library
// pane, several ticked show the match strip, and the close box leaves the category view.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"

namespace {

TEST(CategoryBrowserWindow, TickingACategoryListsItsTracks) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    encodedecode::resWrite(encodedecode::ClassicPath(QFileInfo(data.path())),
                           SettingsIds::UserDataFolder, QFileInfo(), true);
    Program program;
    program.open();
    program.showMainWindow();
    form1* window = program.mainWindow();
    ASSERT_NE(window, nullptr);
    zuDb& db = zuDbMod::zuData();
    const auto add = [&](const QString& title, const QString& categories) {
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, title);
        db.categories(r, 0, categories);
        db.addCategory(categories);
        return r;
    };
    const zuDb::Index jazz = add("Take Five", "Jazz");
    add("Rocker", "Rock");
    add("Both", "Jazz/Rock");
    db.sortDatabase(1);

    // Past the guard of the left pane's last switch while the window opened.
    auto clock = std::make_unique<platform::ManualTickClock>(platform::ticks() + 100);
    emit window->browseCategories()->MouseUp();
    EXPECT_EQ(window->currentView.toLower(), "category");
    CatBrowserControl* browser = window->CatBrowser;
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->isHidden());
    QListWidget* list = browser->catList();
    const auto rowOf = [&](const QString& name) {
        for (int r = 2; r < list->count(); ++r)
            if (list->item(r)->text() == name) return r;
        return -1;
    };
    const int jazzRow = rowOf("Jazz");
    const int rockRow = rowOf("Rock");
    ASSERT_GE(jazzRow, 2);
    ASSERT_GE(rockRow, 2);
    EXPECT_EQ(browser->ticks()[0], true);

    browser->clickRow(jazzRow, 40, false, false);
    EXPECT_EQ(window->catnum, jazzRow);
    EXPECT_EQ(browser->catpopsel, "/Jazz");
    cPlaylistControl* pane = window->cLibrary();
    ASSERT_EQ(pane->list()->listCount, 2);
    EXPECT_TRUE(pane->list()->listRecords[1] == jazz || pane->list()->listRecords[2] == jazz);

    browser->clickRow(rockRow, 5, false, false);  // Rock's box: both ticked
    EXPECT_EQ(window->catnum, -1);
    EXPECT_FALSE(browser->multigroup()->isHidden());

    // The left pane takes one switch at a time (its slide): the close comes later.
    clock->advance(100);
    browser->closeBox()->click();
    EXPECT_NE(window->currentView.toLower(), "category");
    clock.reset();
    program.finish(0);
}

}  // namespace
