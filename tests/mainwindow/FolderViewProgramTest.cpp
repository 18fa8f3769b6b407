// The folders pane as the program builds it, over a library whose files lie in a temporary
// folder: the footer counts every row of the opened folders, missing files are marked, rows
// drag as their records, the removal of a row takes exactly the records below it (names
// compared as the file system does), and the library tools open from their menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <functional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/AnimationKit.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/missing/report2.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "platform/TickClock.h"
#include "platform/files/Volumes.h"
#include "platform/system/FileReveal.h"
#include "support/ImportedTracks.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"
#include "tools/libtools/FileRenamer.h"
#include "tools/libtools/ScanForDupesDialog.h"
#include "tools/tagimport/tagImport.h"

namespace {

class ConfirmingAlert final : public encodedecode::AlertServiceDefaults {
  public:
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        questions << message;
        return 2;
    }
    QStringList questions;
};

class FolderViewProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data.isValid());
        programopening::useDataFolder(data);
        window = programopening::openAndShow(program);
        ASSERT_NE(window, nullptr);
        pane = window->folderView;
        ASSERT_NE(pane, nullptr);
        pane->setGeometry(0, 0, 400, 600);
        pane->show();
    }
    void TearDown() override { Seam<encodedecode::AlertService>::install(nullptr); }

    // The left pane takes another view: the guard after its last switch has passed.
    bool nextSwitchTaken() const {
        return platform::ticks() - window->swappingDisplay > LeftPaneViews::kGuardTicks;
    }

    zuDb::Index add(const QString& path) {
        zuDb& db = zuDbMod::zuData();
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, QFileInfo(path).completeBaseName());
        db.filepath(r, 0, path);
        return r;
    }
    // A file in the media folder, made or not; its stored (colon) path.
    QString media(const QString& relative, bool make) {
        const QString path = files.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (make) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return encodedecode::ClassicPath(QFileInfo(path));
    }
    // Opens the rows down to the one captioned `name`, following the top row; that row.
    QTreeWidgetItem* openDownTo(const QString& prefix) {
        QTreeWidget* list = pane->list();
        QTreeWidgetItem* row = list->topLevelItem(0);
        while (row) {
            const QString path = row->data(0, folderview::kPathRole).toString();
            if (path == prefix) return row;
            row->setExpanded(true);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < row->childCount(); ++i)
                if (prefix.startsWith(row->child(i)->data(0, folderview::kPathRole).toString()))
                    next = row->child(i);
            row = next;
        }
        return nullptr;
    }
    static QTreeWidgetItem* child(QTreeWidgetItem* row, const QString& caption) {
        for (int i = 0; i < row->childCount(); ++i)
            if (row->child(i)->text(0) == caption) return row->child(i);
        return nullptr;
    }
    QStringList libraryPaths() {
        zuDb& db = zuDbMod::zuData();
        QStringList paths;
        for (zuDb::Index r = 1; r <= db.recordCount(); ++r)
            if (!db.filepath(r, 0).isEmpty()) paths << db.filepath(r, 0);
        paths.sort();
        return paths;
    }

    QTemporaryDir data, files;
    Program program;
    form1* window = nullptr;
    folderViewControl* pane = nullptr;
};

TEST_F(FolderViewProgram, FooterCountsTheRowsOfOpenedFoldersAndMissingFilesTurnRed) {
    const QString a = media("Rock/a.mp3", true);
    media("Rock/b.mp3", false);
    const zuDb::Index here = add(a);
    const zuDb::Index gone = add(media("Rock/b.mp3", false));
    add(media("top.mp3", true));
    pane->updateList();
    const QString rockPrefix = a.left(a.lastIndexOf(u':') + 1);
    QTreeWidgetItem* rock = openDownTo(rockPrefix);
    ASSERT_NE(rock, nullptr);
    rock->setExpanded(true);
    ASSERT_EQ(rock->childCount(), 2);
    // Every row shown counts: the folders down to Rock, Rock's two files and top.mp3.
    int folders = 0;
    for (QTreeWidgetItem* row = pane->list()->topLevelItem(0); row;
         row = pane->list()->itemBelow(row))
        ++folders;
    folders -= 3;
    EXPECT_EQ(pane->footer()->caption,
              QStringLiteral("%1 items (%2 folders, 3 files)").arg(folders + 3).arg(folders));
    rock->setExpanded(false);
    EXPECT_EQ(pane->footer()->caption,
              QStringLiteral("%1 items (%2 folders, 1 file)").arg(folders + 1).arg(folders));

    // A rebuild opens the remembered folders again (Rock stays closed), and the count takes
    // their rows in.
    pane->updateList();
    while (pane->expandPending()) pane->CheckExpand_Action();
    EXPECT_EQ(pane->footer()->caption,
              QStringLiteral("%1 items (%2 folders, 1 file)").arg(folders + 1).arg(folders));
    rock = openDownTo(rockPrefix);
    ASSERT_NE(rock, nullptr);
    rock->setExpanded(true);
    EXPECT_TRUE(pane->missingCheckPending());
    pane->CheckMissing_Action();
    QTreeWidgetItem* aRow = child(rock, "a.mp3");
    QTreeWidgetItem* bRow = child(rock, "b.mp3");
    ASSERT_TRUE(aRow && bRow);
    EXPECT_FALSE(folderview::isMissing(aRow));
    EXPECT_EQ(aRow->data(0, folderview::kExistsRole).toString(), "*");
    EXPECT_TRUE(folderview::isMissing(bRow));
    EXPECT_FALSE(folderview::isMissing(rock));
    // A missing file's row still gives its record, to a selection and to a drag.
    pane->list()->setCurrentItem(bRow);
    EXPECT_EQ(window->currentSelectedRecord, gone);
    auto* list = static_cast<folderview::FolderList*>(pane->list());
    std::unique_ptr<QMimeData> payload(list->dragPayload(bRow));
    ASSERT_TRUE(payload);
    EXPECT_EQ(ZuListDrag::record(*payload, "plst", zuDbMod::zuData().recordCount()), gone);
    EXPECT_FALSE(list->dragPayload(rock));
    payload.reset(list->dragPayload(aRow));
    EXPECT_EQ(ZuListDrag::record(*payload, "plst", zuDbMod::zuData().recordCount()), here);
}

// The lists have no platform scroll bars: the program's floating bar lies over the tree's
// right edge, takes the rows' range at the pane's refresh and shows, follows a wheel turn,
// and scrolls the tree when it is dragged.
TEST_F(FolderViewProgram, TheTreeScrollsByItsFloatingBar) {
    QString first;
    for (int i = 0; i < 60; ++i) {
        const QString path = media(QStringLiteral("Many/%1.mp3").arg(i, 2, 10, QChar(u'0')), true);
        if (first.isEmpty()) first = path;
        add(path);
    }
    ASSERT_TRUE(windowInFront(window));
    ASSERT_TRUE(
        Menu::instance().commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible() && pane->width() > 300; }, 30000));
    QTreeWidgetItem* many = openDownTo(first.left(first.lastIndexOf(u':') + 1));
    ASSERT_NE(many, nullptr);
    many->setExpanded(true);
    auto* list = static_cast<folderview::FolderList*>(pane->list());
    QCoreApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    pane->ScrollbarRefreshTimer_Action();
    ZuFloatingScrollBar* bar = list->FloatScroll;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->geometry().right(), list->width() - 5) << "over the right edge";
    QWheelEvent down(QPointF(20, 20), list->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &down);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(bar->value(), list->verticalScrollBar()->value());
    list->scrollBarMoved(5, true);
    EXPECT_EQ(list->verticalScrollBar()->value(), 5);
}

TEST_F(FolderViewProgram, RemovalTakesExactlyTheRecordsBelowTheRow) {
    ConfirmingAlert alert;
    Seam<encodedecode::AlertService>::install(&alert);
    const QString live = media("Music/Live/a.mp3", true);
    const QString otherCase = media("music/live/b.mp3", true);
    const QString sets = media("Music/Live Sets/c.mp3", true);
    const QString intro = media("Music/Intro.mp3", true);
    const QString introLive = media("Music/Intro.mp3 (live).mp3", true);
    for (const QString& p : {live, otherCase, sets, intro, introLive}) add(p);
    add(live);  // two records share one path
    pane->updateList();
    const QString musicPrefix = intro.left(intro.lastIndexOf(u':') + 1);
    QTreeWidgetItem* music = openDownTo(musicPrefix);
    ASSERT_NE(music, nullptr);
    music->setExpanded(true);
    QTreeWidgetItem* liveRow = child(music, "Live");
    ASSERT_NE(liveRow, nullptr);
    pane->list()->setCurrentItem(liveRow);
    pane->RemoveSelected(pane->list());
    ASSERT_EQ(alert.questions.size(), 1);
    EXPECT_TRUE(alert.questions[0].contains("all the files in “Live”"));
    EXPECT_EQ(libraryPaths(), QStringList({intro, introLive, sets, otherCase}));

    QTreeWidgetItem* introRow = child(music, "Intro.mp3");
    ASSERT_NE(introRow, nullptr);
    pane->list()->setCurrentItem(introRow);
    pane->RemoveSelected(pane->list());
    EXPECT_EQ(libraryPaths(), QStringList({introLive, sets, otherCase}));
    // The row that moved up takes the removed row's place in the selection.
    ASSERT_EQ(pane->list()->selectedItems().size(), 1);
    EXPECT_EQ(pane->list()->selectedItems().first()->text(0), "Intro.mp3 (live).mp3");
}

// A folder of 250 files opens with a row for each, the playback loop served every 200 paths
// as its rows are read, and the footer counts them.
TEST_F(FolderViewProgram, AFolderOfMoreThanTwoHundredFilesOpensWithEveryRow) {
    QString first;
    for (int i = 0; i < 250; ++i) {
        const QString path = media(QStringLiteral("Big/%1.mp3").arg(i, 3, 10, QChar(u'0')), true);
        if (first.isEmpty()) first = path;
        add(path);
    }
    pane->updateList();
    QTreeWidgetItem* big = openDownTo(first.left(first.lastIndexOf(u':') + 1));
    ASSERT_NE(big, nullptr);
    big->setExpanded(true);
    ASSERT_EQ(big->childCount(), 250);
    EXPECT_EQ(big->child(0)->text(0), QStringLiteral("000.mp3"));
    EXPECT_EQ(big->child(249)->text(0), QStringLiteral("249.mp3"));
    EXPECT_TRUE(pane->footer()->caption.endsWith(QStringLiteral(", 250 files)")))
        << pane->footer()->caption.toStdString();
}

// Two rows of MP3s imported through the Import window, chosen with Control held and removed
// with the Delete key: one question, then both records leave the library and their rows the
// tree, the playback loop served as the removal runs, and the row that moved up is chosen.
TEST_F(FolderViewProgram, TwoImportedTracksRemovedTogetherLeaveTheLibraryAndTheTree) {
    ConfirmingAlert alert;
    Seam<encodedecode::AlertService>::install(&alert);
    const QString folder = files.filePath(QStringLiteral("Imported"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"One.mp3", "Two.mp3", "Three.mp3"})
        ASSERT_TRUE(importedtracks::write(folder, {QString::fromLatin1(name), 1.0}));
    const std::map<QString, std::int64_t> imported = importedtracks::importFolder(*window, folder);
    ASSERT_EQ(imported.size(), 3u);
    ASSERT_TRUE(windowInFront(window));
    ASSERT_TRUE(
        Menu::instance().commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible() && pane->width() > 300; }, 30000));
    const QString three = media(QStringLiteral("Imported/Three.mp3"), false);
    QTreeWidgetItem* row = openDownTo(three.left(three.lastIndexOf(u':') + 1));
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    ASSERT_EQ(row->childCount(), 3);
    QTreeWidget* list = pane->list();
    list->setFocus();
    const auto choose = [&](const char* caption, Qt::KeyboardModifiers held) {
        QTreeWidgetItem* item = child(row, QString::fromLatin1(caption));
        ASSERT_NE(item, nullptr) << caption;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, held,
                          list->visualItemRect(item).center());
    };
    choose("One.mp3", Qt::NoModifier);
    choose("Two.mp3", Qt::ControlModifier);
    ASSERT_EQ(list->selectedItems().size(), 2);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(alert.questions.size(), 1);
    EXPECT_EQ(libraryPaths(), QStringList({three}));
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_EQ(row->child(0)->text(0), QStringLiteral("Three.mp3"));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first(), row->child(0));
}

// Show File on a file row of the focused tree shows that row's file, once: the row hands its
// record to the main window's reveal, which must not ask the tree again.
TEST_F(FolderViewProgram, ShowFileOnAFileRowRevealsItsFileOnce) {
    QStringList revealed;
    platform::setRevealActionForTesting([&](const QString& path) {
        revealed << path;
        return true;
    });
    const auto unsetReveal = qScopeGuard([] { platform::setRevealActionForTesting(nullptr); });
    const QString song = media("Music/a.mp3", true);
    const zuDb::Index record = add(song);
    pane->updateList();
    QTreeWidgetItem* music = openDownTo(song.left(song.lastIndexOf(u':') + 1));
    ASSERT_NE(music, nullptr);
    music->setExpanded(true);
    QTreeWidgetItem* row = child(music, "a.mp3");
    ASSERT_NE(row, nullptr);
    pane->list()->setCurrentItem(row);
    pane->list()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return pane->list()->hasFocus(); }));
    Menu::instance().commands().dispatchFor(window, QStringLiteral("FileShowFile"));
    EXPECT_EQ(window->currentSelectedRecord, record);
    EXPECT_EQ(revealed, QStringList{files.filePath(QStringLiteral("Music/a.mp3"))});
}

// The notices the desktop's commands tell, kept as they are told.
class NoticesTold final : public encodedecode::AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { told << message; }
    using AlertServiceDefaults::dialog;
    QStringList told;
};

// The track menu of the list's row, opened as a right click opens it; `act` runs on it while
// it is up, and it is closed after.
void withTrackMenu(QTreeWidget* list, QTreeWidgetItem* row,
                   const std::function<void(QMenu&)>& act) {
    list->scrollToItem(row);
    const QRect at = list->visualItemRect(row);
    QTimer choose;
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        choose.stop();
        menu->close();
        act(*menu);
    });
    choose.start(20);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.center(),
                                list->viewport()->mapToGlobal(at.center()));
    QApplication::sendEvent(list->viewport(), &menuEvent);
}

// Show in Folder chosen from the track menu of the rows that are no file, on a desktop whose
// file manager cannot show them: the notice names what was asked for, the volume (the root,
// which has no name of its own, by its volume's name) or the folder, and where it is.
TEST_F(FolderViewProgram, ShowInFolderOnAVolumeOrAFolderRowNamesIt) {
    QStringList revealed;
    platform::setRevealActionForTesting([&](const QString& path) {
        revealed << path;
        return false;
    });
    const auto unsetReveal = qScopeGuard([] { platform::setRevealActionForTesting(nullptr); });
    NoticesTold notices;
    Seam<encodedecode::AlertService>::install(&notices);
    // The pane shown as its menu item shows it.
    ASSERT_TRUE(
        Menu::instance().commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible(); }, 30000));
    const QString song = media("Music/a.mp3", true);
    add(song);
    pane->updateList();
    QTreeWidgetItem* volume = pane->list()->topLevelItem(0);
    QTreeWidgetItem* music = openDownTo(song.left(song.lastIndexOf(u':') + 1));
    ASSERT_TRUE(volume && music);
    const QString volumeFolder =
        platform::files::volumeOf(files.path()).mountPoint;  // the root's "/" for a home's folder
    const struct Case {
        QTreeWidgetItem* row;
        QString said, where;
    } cases[] = {
        {volume,
         QStringLiteral("Kelvara could not show the volume \u201C%1\u201D").arg(volume->text(0)),
         QStringLiteral("The volume is the folder ") + volumeFolder},
        {music, QStringLiteral("Kelvara could not show the folder \u201CMusic\u201D"),
         QStringLiteral("The folder is ") + files.filePath(QStringLiteral("Music"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row->text(0).toStdString());
        notices.told.clear();
        pane->list()->setCurrentItem(c.row);
        bool offered = false;
        withTrackMenu(pane->list(), c.row, [&](QMenu& menu) {
            QAction* show = menu.findChild<QAction*>(QStringLiteral("TrackShowFile"));
            offered = show && show->isVisible() && show->isEnabled();
            if (offered) show->trigger();
        });
        ASSERT_TRUE(offered);
        ASSERT_EQ(notices.told.size(), 1) << revealed.join(u',').toStdString();
        const QString& told = notices.told.front();
        EXPECT_TRUE(told.startsWith(c.said)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(c.where)) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("\u201C\u201D"))) << told.toStdString();
    }
}

TEST_F(FolderViewProgram, ASearchWaitsForTypingToRestAndTheModeMenuReruns) {
    const QString song = media("Rock/Song.mp3", true);
    add(song);
    add(media("Jazz/other.mp3", true));
    pane->updateList();
    QTreeWidget* filtered = pane->listFiltered();
    pane->Find("R", "");
    pane->Find("Ro", "");
    // One pending row for the text typed so far; it counts as a folder.
    ASSERT_EQ(filtered->topLevelItemCount(), 1);
    EXPECT_EQ(filtered->topLevelItem(0)->text(0), "Searching: Ro");
    EXPECT_EQ(pane->footer()->caption, "1 item (1 folder, 0 files)");
    EXPECT_TRUE(filtered->isVisibleTo(pane));
    EXPECT_FALSE(pane->list()->isVisibleTo(pane));
    // The same text again searches at once, as the pause's end does.
    pane->Find("Ro", "");
    ASSERT_GE(filtered->topLevelItemCount(), 1);
    EXPECT_NE(filtered->topLevelItem(0)->text(0), "Searching: Ro");
    // A mode chosen from the menu searches the field's text again in that mode: a file
    // name is no folder.
    pane->searchField()->blockSignals(true);
    pane->searchField()->setText("Song");
    pane->searchField()->blockSignals(false);
    pane->Find("Song", "");
    pane->Find("Song", "");
    ASSERT_GE(filtered->topLevelItemCount(), 1);
    ASSERT_NE(pane->header()->search()->menu, nullptr);
    QStringList modes;
    for (const QAction* a : pane->header()->search()->menu->actions()) modes << a->text();
    EXPECT_EQ(modes, QStringList({"Filter List", "Filenames", "Folders"}));
    pane->header()->search()->chooseMode(QStringLiteral("Folders"));
    EXPECT_EQ(pane->searchMode, "Folders");
    EXPECT_EQ(pane->searchField()->placeholderText(), "Folders");
    EXPECT_EQ(filtered->topLevelItemCount(), 0);
    // An empty search shows the tree again as it was.
    pane->Find("", "Folders");
    EXPECT_TRUE(pane->list()->isVisibleTo(pane));
    EXPECT_FALSE(filtered->isVisibleTo(pane));
}

TEST_F(FolderViewProgram, KeysMoveJumpSelectAndRemove) {
    ConfirmingAlert alert;
    Seam<encodedecode::AlertService>::install(&alert);
    const QString a = media("Hard Rock/a.mp3", true);
    add(a);
    add(media("Hard Rock/b.mp3", true));
    pane->updateList();
    QTreeWidgetItem* rock = openDownTo(a.left(a.lastIndexOf(u':') + 1));
    ASSERT_NE(rock, nullptr);
    rock->setExpanded(true);
    QTreeWidget* list = pane->list();
    list->setFocus();
    // Typed letters jump to the first row holding them, in any letter case.
    QTest::keyClicks(list, "roc");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(0), "Hard Rock");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem()->text(0), "a.mp3");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentItem()->text(0), "Hard Rock");
    // Tab and Shift+Tab are taken by the list and move neither the row nor the focus.
    for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(list, tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(list->window()->focusWidget(), list);
        EXPECT_EQ(list->currentItem()->text(0), "Hard Rock");
    }
    // With the confirmations off one row goes without a question.
    window->nodialogs = true;
    list->setCurrentItem(child(rock, "a.mp3"));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_TRUE(alert.questions.isEmpty());
    EXPECT_EQ(libraryPaths(), QStringList({media("Hard Rock/b.mp3", true)}));
    // Select All of the filtered list takes the file rows only.
    pane->Find("b.mp3", "");
    pane->Find("b.mp3", "");
    while (pane->expandPending()) pane->CheckExpand_Action();
    QTreeWidget* filtered = pane->listFiltered();
    filtered->setFocus();
    QTest::keyClick(filtered, Qt::Key_A, Qt::ControlModifier);
    const QList<QTreeWidgetItem*> selected = filtered->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->text(0), "b.mp3");
    // Meanwhile the menus' Select All is off, and Remove from Library of the menus takes the
    // focused list's selected rows.
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(window);
    menu.enableItems();
    ASSERT_NE(menu.item(QStringLiteral("EditSelectAll")), nullptr);
    EXPECT_FALSE(menu.item(QStringLiteral("EditSelectAll"))->isEnabled());
    EXPECT_TRUE(menu.commands().dispatchTo(window, QStringLiteral("TrackRemovefromLibrary")));
    EXPECT_TRUE(libraryPaths().isEmpty());
}

TEST_F(FolderViewProgram, TheLibraryToolsOpenFromTheirMenuItems) {
    window->adminmode = true;
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(window);
    struct Case {
        const char* item;
        const char* window;
    };
    for (const Case& c : {Case{"LibraryToolsLibraryFileRenamer", "FileRenamer"},
                          Case{"FileScanforDuplicateFiles", "ScanForDupesDialog"},
                          Case{"LibraryToolsReImportTags", "tagImport"}}) {
        SCOPED_TRACE(c.item);
        menu.enableItems();
        QAction* action = menu.item(QString::fromLatin1(c.item));
        ASSERT_TRUE(action->isEnabled());
        QString shown;
        int waits = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (dialog->isVisible()) shown = dialog->objectName();
            if (shown == QLatin1String(c.window) || ++waits > 250) dialog->reject();
        });
        closer.start(20);
        action->trigger();
        closer.stop();
        EXPECT_EQ(shown, QString::fromLatin1(c.window));
    }
}

// The missing-files window's Remove takes a track out of the library; its OK closes the
// window, and the folders pane shown beside it is filled again without that file's row.
TEST_F(FolderViewProgram, ClosingTheMissingFilesWindowRefillsTheShownFolders) {
    ConfirmingAlert alert;
    Seam<encodedecode::AlertService>::install(&alert);
    const QString kept = media("Gone/kept.mp3", true);
    const QString gone = media("Gone/a.mp3", false);
    const QString other = media("Gone/b.mp3", false);
    add(kept);
    const zuDb::Index goneRecord = add(gone);
    add(other);
    // The left pane shows the folders, as File > Show Folders... has it.
    ASSERT_TRUE(
        Menu::instance().commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible(); }, 30000));
    pane->updateList();
    const QString prefix = kept.left(kept.lastIndexOf(u':') + 1);
    QTreeWidgetItem* folder = openDownTo(prefix);
    ASSERT_NE(folder, nullptr);
    folder->setExpanded(true);
    ASSERT_NE(child(folder, "a.mp3"), nullptr);

    zuDbMod::zuData().refreshDatabase(nullptr);
    missingfiles::report2* report = missingfiles::report2::current();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->logbox()->rowCount(), 2);
    const int row = report->rows()[0] == goneRecord ? 0 : 1;
    QTableWidget* rows = report->logbox();
    for (const int r : {1 - row, row})
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualRect(rows->model()->index(r, 0)).center());
    ThemedButtons::click(report->bRemove());
    ASSERT_EQ(report->logbox()->rowCount(), 1);
    EXPECT_EQ(libraryPaths(), QStringList({other, kept}));
    ThemedButtons::click(report->OKButt());
    ASSERT_TRUE(waitUntil(
        [] {
            return missingfiles::report2::current() == nullptr ||
                   !missingfiles::report2::current()->isVisible();
        },
        30000));
    ASSERT_TRUE(pane->isVisible());

    // The pane is filled again after the window has gone, in a step of its own.
    const auto refilled = [&] {
        folder = openDownTo(prefix);
        if (!folder) return false;
        folder->setExpanded(true);
        return child(folder, "a.mp3") == nullptr && child(folder, "b.mp3") != nullptr;
    };
    EXPECT_TRUE(waitUntil(refilled, 30000));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(child(folder, "a.mp3"), nullptr);
    EXPECT_NE(child(folder, "b.mp3"), nullptr);
    EXPECT_NE(child(folder, "kept.mp3"), nullptr);
}

// File > Remove Folders puts the folder view in the library pane's place, with its own
// header and footer bars; the menu item again changes nothing, and the header's close box
// brings the library back.
TEST_F(FolderViewProgram, TheHeadersCloseBoxBringsTheLibraryBack) {
    ASSERT_TRUE(windowInFront(window));
    // The main window itself holds the keys, and the library search field's slide as it gave
    // them up has ended: no other move ends while the folder view slides in.
    window->setFocus();
    QWidget* librarySearch = window->cLibrary()->header()->search();
    ASSERT_TRUE(
        waitUntil([&] { return !AnimationKit::runningMove(librarySearch) && nextSwitchTaken(); }));
    Menu& menu = Menu::instance();
    ASSERT_TRUE(menu.commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible(); }, 30000));
    EXPECT_EQ(window->currentView.toLower(), QStringLiteral("folders"));
    // The folder view's slide ends in the window's relayout, which shows the folder list's bar
    // and hides the library under it.
    ZuFloatingScrollBar* folderBar =
        static_cast<folderview::FolderList*>(pane->list())->FloatScroll;
    folderBar->hide();
    EXPECT_TRUE(waitUntil([&] { return window->cLibrary()->isHidden(); }, 30000));
    EXPECT_TRUE(folderBar->isVisible());
    EXPECT_EQ(pane->header()->Caption(), TR::TRImportedFolders());
    EXPECT_TRUE(pane->header()->closeButton());
    EXPECT_TRUE(pane->footer()->flip);
    EXPECT_FALSE(pane->footer()->closeButton);
    // The bars stand at the pane's top and bottom, the caption clear of the search field.
    ASSERT_TRUE(waitUntil([&] { return pane->width() > 300; }, 30000));
    EXPECT_EQ(pane->header()->geometry(), QRect(0, 0, pane->width(), 24));
    EXPECT_EQ(pane->footer()->geometry(), QRect(0, pane->height() - 24, pane->width(), 24));
    const ZuBevelHeader* bar = pane->header()->header();
    EXPECT_LE(
        bar->captionLeft() + QFontMetrics(bar->font()).horizontalAdvance(pane->header()->Caption()),
        pane->header()->search()->x());
    ASSERT_TRUE(waitUntil([&] { return nextSwitchTaken(); }));  // it waits out the last one
    ASSERT_TRUE(menu.commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
    EXPECT_EQ(window->currentView.toLower(), QStringLiteral("folders"));

    // The request that changed nothing holds off the next one too.
    ASSERT_TRUE(waitUntil([&] { return nextSwitchTaken(); }));
    ZuBevelHeader* header = pane->header()->header();
    const QPoint closeBox(11, header->height() / 2);
    // The pointer comes over the bar, then clicks its close button.
    QMouseEvent hover(QEvent::MouseMove, closeBox, header->mapToGlobal(closeBox), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header, &hover);
    QTest::mouseClick(header, Qt::LeftButton, {}, closeBox);
    EXPECT_EQ(window->currentView.toLower(), QStringLiteral("library"));
    EXPECT_TRUE(waitUntil([&] { return window->cLibrary()->isVisible(); }, 30000));
}

// A search typed on while the file's row is chosen: the search field's typing timer, which
// fills the filtered list anew, fires while the track menu or the removal's question is open.
class FolderViewSearchProgram : public FolderViewProgram {
  protected:
    void SetUp() override {
        FolderViewProgram::SetUp();
        ASSERT_TRUE(
            Menu::instance().commands().dispatchTo(window, QStringLiteral("FileRemoveFolders")));
        ASSERT_TRUE(waitUntil([&] { return pane->isVisible(); }, 30000));
        song = media("Rock/Song.mp3", true);
        other = media("Rock/Other.mp3", true);
        add(song);
        add(other);
        pane->updateList();
        ASSERT_TRUE(windowInFront(window));  // typing reaches the field of the window in front
        pane->header()->search()->focusInput();
        QTest::keyClicks(pane->searchField(), "Song");
        ASSERT_NE(songRow(), nullptr);
    }
    // The filtered list's row of Song.mp3, once the search has shown it.
    QTreeWidgetItem* songRow() {
        QTreeWidgetItem* found = nullptr;
        waitUntil([&] {
            while (pane->expandPending()) pane->CheckExpand_Action();
            found = nullptr;
            QTreeWidget* filtered = pane->listFiltered();
            for (QTreeWidgetItemIterator it(filtered); *it; ++it) {
                if ((*it)->text(0) == "Song.mp3") found = *it;
                if (!(*it)->isExpanded() && (*it)->childCount() == 0 &&
                    (*it)->data(0, folderview::kRecordRole).toString().isEmpty())
                    (*it)->setExpanded(true);
            }
            return found != nullptr;
        });
        return found;
    }
    // A left click on the row, which selects it.
    void click(QTreeWidgetItem* row) {
        QTreeWidget* filtered = pane->listFiltered();
        filtered->scrollToItem(row);
        QTest::mouseClick(filtered->viewport(), Qt::LeftButton, {},
                          filtered->visualItemRect(row).center());
        ASSERT_TRUE(row->isSelected());
    }
    bool searchShows(const QString& caption) {
        QTreeWidget* filtered = pane->listFiltered();
        return filtered->topLevelItemCount() > 0 &&
               filtered->topLevelItem(0)->text(0).startsWith(caption);
    }
    QString song, other;
};

TEST_F(FolderViewSearchProgram, ShowFileChosenAfterTheSearchEmptiedTheListDoesNothing) {
    QTreeWidgetItem* row = songRow();
    click(row);
    const QRect at = pane->listFiltered()->visualItemRect(row);
    pane->header()->search()->focusInput();  // the click into the field selects its text
    QTest::keyClick(pane->searchField(), Qt::Key_End);
    QTest::keyClick(pane->searchField(), Qt::Key_X);  // "Songx": the typing timer is running
    bool chosen = false;
    QTimer choose;
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !searchShows("Searching: Songx")) return;
        chosen = true;
        QAction* show = menu->findChild<QAction*>(QStringLiteral("TrackShowFile"));
        menu->close();
        if (show) show->trigger();
    });
    choose.start(20);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.center(),
                                pane->listFiltered()->viewport()->mapToGlobal(at.center()));
    QApplication::sendEvent(pane->listFiltered()->viewport(), &menuEvent);
    choose.stop();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(libraryPaths(), QStringList({other, song}));
}

// The search's "Searching: " row stands for no place: its track menu offers no Show in Folder.
TEST_F(FolderViewSearchProgram, TheSearchingRowOffersNoShowInFolder) {
    pane->header()->search()->focusInput();
    QTest::keyClick(pane->searchField(), Qt::Key_End);
    QTest::keyClick(pane->searchField(), Qt::Key_X);  // "Songx": the typing timer is running
    ASSERT_TRUE(waitUntil([&] { return searchShows("Searching: Songx"); }, 30000));
    QTreeWidgetItem* searching = pane->listFiltered()->topLevelItem(0);
    pane->listFiltered()->setCurrentItem(searching);
    bool opened = false, offered = true;
    withTrackMenu(pane->listFiltered(), searching, [&](QMenu& menu) {
        opened = true;
        QAction* show = menu.findChild<QAction*>(QStringLiteral("TrackShowFile"));
        offered = show && show->isVisible();
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(offered);
}

TEST_F(FolderViewSearchProgram, RemovalConfirmedAfterTheSearchRefilledTheListRemovesThatFile) {
    // The question is answered once the search has shown its rows anew.
    struct LateAlert final : encodedecode::AlertServiceDefaults {
        std::function<bool()> refilled;
        int asked = 0;
        std::int64_t dialog(const QString&, int, const QString&, const QString&, bool) override {
            ++asked;
            waitUntil(refilled);
            return 2;
        }
    } alert;
    QTreeWidgetItem* row = songRow();
    click(row);
    pane->header()->search()->focusInput();
    QTest::keyClick(pane->searchField(), Qt::Key_End);
    QTest::keyClick(pane->searchField(), Qt::Key_Period);  // "Song.": still finds the file
    bool searching = false;
    alert.refilled = [&] {
        searching = searching || searchShows("Searching: Song.");
        return searching && !searchShows("Searching") && songRow() != nullptr;
    };
    Seam<encodedecode::AlertService>::install(&alert);
    QTest::keyClick(pane->listFiltered(), Qt::Key_Delete);
    EXPECT_EQ(alert.asked, 1);
    EXPECT_EQ(libraryPaths(), QStringList({other}));
    for (QTreeWidgetItemIterator it(pane->listFiltered()); *it; ++it)
        EXPECT_NE((*it)->text(0), "Song.mp3");
}

}  // namespace
