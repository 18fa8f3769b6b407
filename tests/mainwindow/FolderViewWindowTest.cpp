// The folders view on the program as main() builds it: switching the left pane to it builds
// the tree of the library's paths, folders open when asked and reopen after a rebuild, a
// file row becomes the main window's selected record, and a search shows the filtered list.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "../support/WaitUntil.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "tools/folderview/folderViewControl.h"

namespace {

QTreeWidgetItem* childNamed(QTreeWidgetItem* row, const QString& name) {
    for (int i = 0; i < row->childCount(); ++i)
        if (row->child(i)->text(0) == name) return row->child(i);
    return nullptr;
}

TEST(FolderViewWindow, TheTreeOfTheLibrarysFoldersOnTheMainWindow) {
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
    ASSERT_NE(window->folderView, nullptr);
    zuDb& db = zuDbMod::zuData();
    std::vector<zuDb::Index> records;
    for (const char* path : {"HD:Music:Rock:a.mp3", "HD:Music:Jazz:b.mp3", "HD:top.mp3"}) {
        const auto r = db.newRecord();
        db.filepath(r, 0, QString::fromUtf8(path));
        records.push_back(r);
    }
    window->adminmode = true;
    FormLibraryPanes::of(*window)->swapLeftDisplay(QStringLiteral("folders"), true, false);
    folderViewControl* pane = window->folderView;
    QTreeWidget* list = pane->list();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* hd = list->topLevelItem(0);
    EXPECT_EQ(hd->text(0), "HD");
    hd->setExpanded(true);
    ASSERT_EQ(hd->childCount(), 2);
    QTreeWidgetItem* music = childNamed(hd, "Music");
    ASSERT_NE(music, nullptr);
    music->setExpanded(true);
    EXPECT_EQ(pane->footer()->text(), "5 items (4 folders, 1 file)");

    QTreeWidgetItem* top = childNamed(hd, "top.mp3");
    ASSERT_NE(top, nullptr);
    top->setSelected(true);
    EXPECT_EQ(window->currentSelectedRecord, records[2]);
    EXPECT_TRUE(pane->removeEnableOK);

    // A rebuild opens again the folders that were open.
    pane->updateList();
    ASSERT_TRUE(pane->expandPending());
    pane->CheckExpand_Action();
    hd = list->topLevelItem(0);
    EXPECT_TRUE(hd->isExpanded());
    music = childNamed(hd, "Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isExpanded());

    // A search shows, after its pause, only the rows leading to matches.
    pane->Find(QStringLiteral("Jazz"), QString());
    EXPECT_TRUE(pane->list()->isHidden());
    ASSERT_EQ(pane->listFiltered()->topLevelItemCount(), 1);
    EXPECT_EQ(pane->listFiltered()->topLevelItem(0)->text(0), "Searching: Jazz");
    EXPECT_TRUE(waitUntil([&] {
        return pane->listFiltered()->topLevelItemCount() == 1 &&
               pane->listFiltered()->topLevelItem(0)->text(0) == QLatin1String("HD");
    }));
    pane->Find(QString(), QString());
    EXPECT_FALSE(pane->list()->isHidden());
}

}  // namespace
