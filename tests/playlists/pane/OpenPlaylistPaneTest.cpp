// The open playlists pane offscreen on doubles of the main window and a real load runner:
// preview of a selection, deferred Open and Req, the replace question of the double click
// and of Return, rename by a slow second click, delete to the Trash, loads by name and the
// ambient backup, and the music tree from a library XML.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "../../core/UiServicesDouble.h"
#include "OpenPlaylistPaneDoubles.h"
#include "controls/ItemRowLook.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "playlists/pane/loadlist1.h"
#include "support/StampedClicks.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

namespace {

class OpenPlaylistPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.writePlaylist("Breakfast", "r3\n:break\nr7\nmissing one\n");
        host.writePlaylist("Drive", "r5\n");
        host.writePlaylist("Late", "r9\n");
        pane.resize(200, 400);
        pane.show();
        pane.activateWindow();
        // The window's first focus (it goes to the saved playlists) has come and gone.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pane, 30000));
        pane.showKelvaraPlaylists(false);
    }
    void select(int row) { pane.files()->setListIndex(row); }
    // Two clicks on a saved playlist's name, made `apartMs` apart.
    void clickTwice(int row, int apartMs) {
        ZuListBox* files = pane.files();
        const QPoint at = files->visualRect(files->model()->index(row, 0)).center();
        StampedClicks clicks;
        clicks.click(files->viewport(), Qt::LeftButton, at, 0);
        clicks.click(files->viewport(), Qt::LeftButton, at, apartMs);
    }
    bool previewShown(const QString& name) {
        return waitUntil([&] { return !pane.busy() && host.shownName == name; });
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < pane.files()->RowCount(); ++i) out << pane.files()->Cell(i, 0);
        return out;
    }

    OpenPlaylistHostDouble host;
    OpenPlaylistControl pane{host};
};

TEST_F(OpenPlaylistPaneTest, ASelectionIsPreviewedWithItsReport) {
    EXPECT_EQ(rows(), QStringList({"Breakfast", "Drive", "Late"}));
    EXPECT_FALSE(pane.load()->isEnabled());
    select(0);
    ASSERT_TRUE(previewShown("Breakfast"));
    EXPECT_EQ(host.shown.records, (std::vector<std::int64_t>{3, -1, 7}));
    EXPECT_TRUE(host.shown.report.contains("missing one"));
    EXPECT_EQ(host.previewsStarted, 1);
    EXPECT_TRUE(pane.load()->isEnabled());
    EXPECT_TRUE(pane.deleteButton()->isEnabled());
    // The same selection again reads nothing.
    pane.files_Change();
    EXPECT_EQ(host.previewsStarted, 1);
}

TEST_F(OpenPlaylistPaneTest, TheFooterButtonsAreTheDarkPanesDrawnButtons) {
    EXPECT_EQ(ThemedButtons::plainButtons(pane), QStringList());
    for (ZuPushButton* button :
         {pane.deleteButton(), pane.load(), pane.Prefix(), pane.loadtoreq()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->showsDrawn());
        EXPECT_TRUE(button->b()->DarkMode());
    }
    // Disabled until a playlist is selected: a click does nothing.
    ThemedButtons::click(pane.loadtoreq());
    EXPECT_TRUE(pane.actionWhenThreadsFinish.isEmpty());
    EXPECT_TRUE(host.window.requests.empty());
}

TEST_F(OpenPlaylistPaneTest, OpenAndReqWaitForThePreviewAndANewSelectionForgetsThem) {
    host.resolver->hold("r7");
    select(0);
    ASSERT_TRUE(waitUntil([&] { return host.resolver->isHeld(); }));
    ThemedButtons::click(pane.load());
    EXPECT_EQ(pane.actionWhenThreadsFinish, "load");
    EXPECT_TRUE(host.actions.isEmpty());
    host.resolver->release();
    ASSERT_TRUE(previewShown("Breakfast"));
    EXPECT_EQ(host.actions, QStringList({"replace Breakfast"}));

    host.resolver->hold("r5");
    host.resolver->held = false;
    select(1);
    ASSERT_TRUE(waitUntil([&] { return host.resolver->isHeld(); }));
    ThemedButtons::click(pane.loadtoreq());
    EXPECT_EQ(pane.actionWhenThreadsFinish, "req");
    select(2);  // another playlist: the pending Req is dropped
    EXPECT_TRUE(pane.actionWhenThreadsFinish.isEmpty());
    host.resolver->release();
    ASSERT_TRUE(previewShown("Late"));
    EXPECT_TRUE(host.window.requests.empty());
    ThemedButtons::click(pane.loadtoreq());
    ASSERT_TRUE(waitUntil([&] { return !host.runner.busy() && !host.window.requests.empty(); }));
    EXPECT_EQ(host.window.requests, (std::vector<std::int64_t>{9}));
}

// Return and Enter press Open as a click on it does, with no question; the replace question
// belongs to the double click.
TEST_F(OpenPlaylistPaneTest, ReturnPressesOpenAndOnlyTheDoubleClickAsks) {
    select(1);
    ASSERT_TRUE(previewShown("Drive"));
    host.queued = 4;
    host.answer = false;
    pane.files()->setFocus();
    QTest::keyClick(pane.files(), Qt::Key_Return);
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_EQ(host.actions, QStringList({"replace Drive"}));
    QTest::keyClick(pane.files(), Qt::Key_Enter);
    EXPECT_EQ(host.actions.size(), 2);
    pane.files_DoubleClick();
    EXPECT_EQ(host.questions,
              QStringList({"Replace the current playlist with \u201CDrive\u201D?"}));
    EXPECT_EQ(host.actions.size(), 2) << "the answer was Cancel";
    // With nothing queued (or the questions off) no question is asked.
    host.queued = 0;
    pane.files_DoubleClick();
    EXPECT_EQ(host.questions.size(), 1);
    EXPECT_EQ(host.actions.size(), 3);
}

TEST_F(OpenPlaylistPaneTest, KeysTypeAheadSpaceAndDelete) {
    pane.files()->setFocus();
    QTest::keyClick(pane.files(), Qt::Key_Space);
    EXPECT_EQ(host.previewToggles, 1);
    QTest::keyClicks(pane.files(), "dr");
    EXPECT_EQ(pane.files()->currentRow(), 1);
    EXPECT_EQ(pane.jumpmatch, "dr");
    host.now += 61;  // a pause starts the typed text afresh
    QTest::keyClick(pane.files(), Qt::Key_L);
    EXPECT_EQ(pane.files()->currentRow(), 2);
    host.noDialogs = true;
    QTest::keyClick(pane.files(), Qt::Key_Backspace);
    EXPECT_EQ(rows(), QStringList({"Breakfast", "Drive"}));
    EXPECT_EQ(pane.files()->currentRow(), 1);  // the new last row
}

TEST_F(OpenPlaylistPaneTest, DeleteAsksThenPutsThePlaylistInTheTrash) {
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    const auto inTrash = [&](const char* name) {
        return QDir(trash).entryList(QDir::Files).contains(QLatin1String(name));
    };
    QDir(trash).removeRecursively();
    host.writePlaylist("Chain", "r1\n:load Drive\n");
    pane.showKelvaraPlaylists(false);
    select(2);  // Drive
    host.answer = false;
    pane.delete_click();
    EXPECT_EQ(host.questions, QStringList{"Are you sure you want to delete \u201CDrive\u201D?"});
    EXPECT_EQ(rows().size(), 4);
    host.answer = true;
    host.admin = false;
    pane.delete_click();
    EXPECT_EQ(host.questions.size(), 1);  // refused at the password
    host.admin = true;
    pane.delete_click();
    EXPECT_EQ(rows(), QStringList({"Breakfast", "Chain", "Late"}));
    EXPECT_EQ(pane.files()->currentRow(), 2);
    EXPECT_TRUE(inTrash("Drive")) << "a deleted playlist can be taken back";

    // Confirmations off: no question, and still the Trash rather than gone for good.
    host.noDialogs = true;
    select(0);
    pane.delete_click();
    EXPECT_EQ(host.questions.size(), 2);
    EXPECT_EQ(rows(), QStringList({"Chain", "Late"}));
    EXPECT_TRUE(inTrash("Breakfast"));

    // A file gone behind the pane's back: nothing to say, the list shows the folder.
    QFile::remove(QDir(host.folder).filePath("Late"));
    select(1);
    host.alerts.clear();  // the preview's word on the missing file
    pane.delete_click();
    EXPECT_TRUE(host.alerts.isEmpty());
    EXPECT_EQ(rows(), QStringList({"Chain"}));
}

// The clicks are timed by their own stamps: 450 ms apart is still a double click to the pane
// (though not to the toolkit, whose own double click is quicker), 2.5 s too slow.
TEST_F(OpenPlaylistPaneTest, ASlowSecondClickRenamesAndAClashIsRefused) {
    clickTwice(0, 450);  // a double click
    EXPECT_TRUE(pane.EditPlaylistNameOld.isEmpty());
    clickTwice(0, 2500);  // too slow
    EXPECT_TRUE(pane.EditPlaylistNameOld.isEmpty());
    clickTwice(0, 700);
    EXPECT_EQ(pane.EditPlaylistNameOld, "Breakfast");
    // The name is typed into the list's own editor and Return commits it.
    auto* editor = pane.files()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Wake: Up");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(QDir(host.folder).filePath("Wake- Up")));
    EXPECT_EQ(host.references, QStringList({"Breakfast>Wake- Up"}));
    ASSERT_TRUE(waitUntil([&] { return rows() == QStringList({"Drive", "Late", "Wake- Up"}); }));

    clickTwice(0, 700);  // Drive
    pane.files()->setCell(0, 0, "late");
    pane.files_CellLostFocus(0);
    EXPECT_EQ(pane.files()->Cell(0, 0), "Drive");
    EXPECT_EQ(host.alerts, QStringList({"A playlist with the same name already exists. Replacing "
                                        "it will overwrite its current contents."}));
    EXPECT_TRUE(QFile::exists(QDir(host.folder).filePath("Drive")));
}

// With the rows' look of the text size laid over the list's delegate, the rename still
// commits on Return, and a name editor left open when the pane goes says nothing to it.
TEST_F(OpenPlaylistPaneTest, TheRenameWorksUnderTheRowLook) {
    itemrowlook::set(pane.files(), 16);
    clickTwice(0, 700);
    ASSERT_EQ(pane.EditPlaylistNameOld, "Breakfast");
    auto* editor = pane.files()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Wake Up");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(QDir(host.folder).filePath("Wake Up")));
    ASSERT_TRUE(waitUntil([&] { return rows() == QStringList({"Drive", "Late", "Wake Up"}); }));
    clickTwice(0, 700);
    EXPECT_NE(pane.files()->findChild<QLineEdit*>(), nullptr);  // still open at the end
}

TEST_F(OpenPlaylistPaneTest, LoadsByNameGoThroughTheRunner) {
    select(0);
    ASSERT_TRUE(previewShown("Breakfast"));
    host.loadNext = "Drive";
    pane.loadWithBlocking(true, false, false, {}, {});
    EXPECT_TRUE(pane.files()->selectedItems().isEmpty());
    EXPECT_TRUE(pane.previewPlaylistName.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !host.runner.busy() && host.window.list.listCount == 1; }));
    EXPECT_EQ(playlistLoadRows(host.window.list), (std::vector<std::int64_t>{5}));
    EXPECT_EQ(host.window.playLog, QStringList({"Opened Playlist: Drive"}));

    // An empty loadnext loads nothing; a missing file is reported as missing in the report
    // window and the play log, and forgotten.
    host.loadNext.clear();
    pane.loadWithBlocking(true, false, false, {}, {});
    host.loadNext = host.window.loadnext = "Gone";
    pane.loadWithBlocking(true, false, false, {}, {});
    const QString missing = QStringLiteral("Error: The Playlist file \u201CGone\u201D is missing.");
    EXPECT_EQ(host.window.reportLines, QStringList{missing});
    EXPECT_EQ(host.window.playLog.last(), missing);
    EXPECT_TRUE(host.window.loadnext.isEmpty());
    EXPECT_FALSE(host.runner.busy());
    EXPECT_EQ(host.window.list.listCount, 1);
}

TEST_F(OpenPlaylistPaneTest, TheAmbientBackupIsTheNewestWhenThisMachineHasNone) {
    host.writePlaylist(".Ambient Backup aaaa", "r11\n");
    host.writePlaylist(".Ambient Backup bbbb", "r12\n");
    QFile older(QDir(host.folder).filePath(".Ambient Backup aaaa"));
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    older.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    older.close();
    pane.LoadAmbientPlaylist({});
    ASSERT_TRUE(
        waitUntil([&] { return !host.runner.busy() && !host.runner.preview().records.empty(); }));
    EXPECT_EQ(host.runner.preview().records, (std::vector<std::int64_t>{12}));

    // A named playlist that is missing is reported as missing and loads nothing.
    pane.LoadAmbientPlaylist("Gone");
    EXPECT_FALSE(host.runner.busy());
    EXPECT_EQ(host.runner.preview().records, (std::vector<std::int64_t>{12}));
    EXPECT_EQ(host.window.reportLines,
              QStringList{QStringLiteral("Error: The Playlist file \u201CGone\u201D is missing.")});
}

TEST_F(OpenPlaylistPaneTest, AMissingSelectedFileIsSaidAndLoadnextForgotten) {
    QFile::remove(QDir(host.folder).filePath("Drive"));
    host.loadNext = "Drive";
    select(1);
    EXPECT_EQ(host.alerts, QStringList({"The Playlist file \u201CDrive\u201D is missing."}));
    EXPECT_TRUE(host.loadNext.isEmpty());
    EXPECT_TRUE(pane.plistMeta.empty());
}

TEST_F(OpenPlaylistPaneTest, TheMusicTreePreviewsAPlaylistFromTheLibraryXml) {
    QFile xml(QDir(host.data.path()).filePath("Library.xml"));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>Tracks</key><dict>
 <key>4</key><dict><key>Name</key><string>r4</string><key>Track Type</key><string>File</string>
  <key>Date Added</key><date>2001-01-01T00:00:00Z</date></dict>
 <key>8</key><dict><key>Name</key><string>r8</string><key>Track Type</key><string>File</string></dict>
</dict>
<key>Playlists</key><array>
 <dict><key>Name</key><string>Crates</string><key>Folder</key><true/>
  <key>Playlist Persistent ID</key><string>F</string></dict>
 <dict><key>Name</key><string>Dance</string><key>Playlist Persistent ID</key><string>D</string>
  <key>Parent Persistent ID</key><string>F</string><key>Playlist Items</key><array>
  <dict><key>Track ID</key><integer>8</integer></dict><dict><key>Track ID</key><integer>4</integer></dict>
  </array></dict>
</array></dict></plist>)");
    xml.close();
    host.libraryXml = xml.fileName();
    pane.showiTunesPlaylists();
    // The file is read on a worker: the tree fills once it arrives.
    ZuListBox& tree = *pane.files1();
    ASSERT_TRUE(waitUntil([&] { return tree.RowCount() > 0; }, 30000));
    ASSERT_EQ(tree.RowCount(), 1);
    ASSERT_TRUE(tree.RowIsFolder(0));
    tree.setExpanded(0, true);
    ASSERT_EQ(tree.RowCount(), 2);
    EXPECT_GT(tree.CellAlignmentOffset(1), tree.CellAlignmentOffset(0));  // one level in
    tree.setFocus();
    tree.setListIndex(1);
    ASSERT_TRUE(previewShown("Dance"));
    EXPECT_EQ(host.shown.records, (std::vector<std::int64_t>{8, 4}));
    EXPECT_EQ(pane.previewPlaylistID, "D");
    EXPECT_FALSE(pane.deleteButton()->isEnabled());
    // The unique IDs were made on the main thread, from the date added where there is one.
    ASSERT_EQ(pane.plistMeta.size(), 2u);
    EXPECT_EQ(pane.plistMeta[0].uniqueID, "0-1");
    EXPECT_EQ(pane.plistMeta[1].uniqueID, "978307200-2");
    // Clicks count the rows as the tree shows them: the folder is row 0, its child row 1.
    pane.lastRowsClicked.clear();
    for (int row : {0, 1})
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          tree.visualItemRect(tree.item(row, 0)).center());
    EXPECT_EQ(pane.lastRowsClicked, (std::vector<int>{0, 1}));
    // Selecting a saved playlist takes the selection out of the tree.
    pane.files()->setFocus();
    EXPECT_TRUE(pane.files1()->selectedItems().isEmpty());
}

TEST_F(OpenPlaylistPaneTest, RowsOfThePlaylistsDroppedOnThePaneLeaveTheirList) {
    QStringList accepted;
    for (const char* type : {"play", "avpl", "lib"}) {
        const std::unique_ptr<QMimeData> data = ZuListDrag::rowData(QLatin1String(type), 5);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(),
                              Qt::LeftButton, {});
        QApplication::sendEvent(&pane, &enter);
        if (enter.isAccepted()) accepted << QLatin1String(type);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                        {});
        QApplication::sendEvent(&pane, &drop);
    }
    EXPECT_EQ(accepted, QStringList({"play", "avpl"}));
    EXPECT_EQ(host.actions, QStringList({"drop 1 0", "drop 0 1"}));
}

}  // namespace

namespace {

// The two sections on a pane of the design height, wide enough for the footer's buttons in
// one row on a system font wider than the design's, with a settings store of the test's own.
class OpenPlaylistSectionsTest : public OpenPlaylistPaneTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(settingsDir.filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        host.libraryXml = QDir(host.data.path()).filePath("Library.xml");
        OpenPlaylistPaneTest::SetUp();
        pane.resize(250, 313);
        pane.setLibraryRetryMsForTesting(0);
    }
    void TearDown() override {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // Tops and heights of the first list, the second heading, its triangle and the second list.
    std::vector<int> places() const {
        return {pane.files()->x(),
                pane.files()->y(),
                pane.files()->height(),
                pane.StaticText2()->y(),
                pane.DisclosureiTunes()->y(),
                pane.files1()->x(),
                pane.files1()->y(),
                pane.files1()->height()};
    }
    QTemporaryDir settingsDir;
    std::unique_ptr<ZuPreferences> prefs;
};

TEST_F(OpenPlaylistSectionsTest, EachSectionOpensAndClosesWithItsLayoutAndStoredState) {
    constexpr int P = OpenPlaylistControl::kParkedLeft;
    EXPECT_EQ(places(), (std::vector<int>{0, 45, 111, 156, 157, 0, 177, 112}));
    pane.DisclosureKelv()->setChecked(false);
    EXPECT_EQ(places(), (std::vector<int>{P, 45, 111, 45, 46, 0, 66, 223}));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::OwnPlaylistsExpanded), "0");
    EXPECT_EQ(rows(), QStringList({"Breakfast", "Drive", "Late"}));  // parked, rows kept
    // A click on the heading flips its section like the triangle.
    QTest::mouseClick(pane.StaticText2(), Qt::LeftButton);
    EXPECT_FALSE(pane.DisclosureiTunes()->isChecked());
    EXPECT_EQ(pane.StaticText2()->y(), 45);
    EXPECT_EQ(pane.files1()->x(), P);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ITunesPlaylistsExpanded), "0");
    pane.DisclosureKelv()->setChecked(true);
    EXPECT_EQ(places()[2], 222);  // only the own section: all but the heading row and footer
    EXPECT_EQ(pane.StaticText2()->y(), 267);

    // A fresh pane takes the stored states; a pane with no height is left as it is.
    OpenPlaylistControl fresh{host};
    fresh.resize(171, 313);
    fresh.restoreSections();
    EXPECT_TRUE(fresh.DisclosureKelv()->isChecked());
    EXPECT_FALSE(fresh.DisclosureiTunes()->isChecked());
    const QRect before = fresh.files()->geometry();
    fresh.resize(171, 0);
    fresh.resizeDraw();
    EXPECT_EQ(fresh.files()->geometry(), before);
}

// From the narrowest pane beside the library (140) up, every footer button lies inside the
// pane with its caption whole and clear of the others (delete may hide by its rule), and the
// lists end above the footer; where one row is too narrow Req takes a second one.
TEST_F(OpenPlaylistSectionsTest, TheFooterButtonsFitThePaneWithTheirCaptionsWhole) {
    const QWidget* footer = pane.findChild<QWidget*>(QStringLiteral("Footer"));
    ASSERT_NE(footer, nullptr);
    for (const int width : {140, 171, 250}) {
        SCOPED_TRACE(width);
        pane.resize(width, 313);
        QList<QRect> boxes;
        for (ZuPushButton* button :
             {pane.loadtoreq(), pane.Prefix(), pane.load(), pane.deleteButton()}) {
            SCOPED_TRACE(button->objectName().toStdString());
            if (button == pane.deleteButton() && !button->isVisible()) continue;
            EXPECT_TRUE(button->isVisible());
            const QRect box(button->mapTo(&pane, QPoint(0, 0)), button->size());
            EXPECT_TRUE(pane.rect().contains(box)) << box.x() << " wide " << box.width();
            EXPECT_EQ(button->b1()->fittedCaption(), button->Caption());
            for (const QRect& other : boxes) EXPECT_FALSE(box.intersects(other));
            boxes << box;
        }
        EXPECT_LE(pane.files1()->y() + pane.files1()->height(), footer->y());
        EXPECT_EQ(footer->y() + footer->height(), pane.height());
    }
    // Wide enough, the buttons share one row of the design's height.
    EXPECT_EQ(pane.loadtoreq()->y(), pane.Prefix()->y());
    EXPECT_EQ(footer->height(), 24);
}

// The library file as the music application exports it, its time set so that every
// version is a change (two writes within one second would otherwise look alike).
void writeLibrary(const QString& path, const QByteArray& playlists, int version) {
    QFile xml(path);
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>Tracks</key><dict>"
        "<key>4</key><dict><key>Name</key><string>r4</string>"
        "<key>Track Type</key><string>File</string></dict></dict>" +
        playlists + "</dict></plist>");
    xml.close();
    ASSERT_TRUE(xml.open(QIODevice::ReadWrite));
    ASSERT_TRUE(xml.setFileTime(QDateTime::currentDateTime().addSecs(version),
                                QFileDevice::FileModificationTime));
}

QByteArray playlist(const char* name) {
    return QByteArray("<key>Playlists</key><array><dict><key>Name</key><string>") + name +
           "</string><key>Playlist Persistent ID</key><string>P</string>"
           "<key>Playlist Items</key><array><dict><key>Track ID</key><integer>4</integer>"
           "</dict></array></dict></array>";
}

TEST_F(OpenPlaylistSectionsTest, ANewLibraryFilePreviewsTheSelectedPlaylistAnew) {
    writeLibrary(host.libraryXml, playlist("Morning"), 1);
    pane.showiTunesPlaylists();
    ASSERT_TRUE(waitUntil([&] { return pane.files1()->RowCount() == 1; }, 30000));
    pane.files1()->setFocus();
    pane.files1()->setListIndex(0);
    ASSERT_TRUE(previewShown("Morning"));
    const int previews = host.previewsStarted;

    // The exporting program renamed the playlist: its row is selected and previewed again.
    writeLibrary(host.libraryXml, playlist("Early Morning"), 2);
    pane.showiTunesPlaylists();
    ASSERT_TRUE(previewShown("Early Morning"));
    EXPECT_EQ(host.previewsStarted, previews + 1);
    const int selected = pane.files1()->ListIndex();
    ASSERT_TRUE(pane.files1()->Selected(selected));
    EXPECT_EQ(pane.files1()->Cell(selected, 0), "Early Morning");
    EXPECT_EQ(pane.previewPlaylistID, "P");
}

TEST_F(OpenPlaylistSectionsTest, AFailedReadKeepsTheRowsAndClosesTheSectionAfterTheFirst) {
    writeLibrary(host.libraryXml, playlist("Morning"), 1);
    pane.showiTunesPlaylists();
    ASSERT_TRUE(waitUntil([&] { return pane.files1()->RowCount() == 1; }, 30000));
    const auto failAgain = [&](int version) {
        QFile broken(host.libraryXml);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("<?xml version=\"1.0\"?><plist><dict><key>cut off");
        broken.close();
        ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
        ASSERT_TRUE(broken.setFileTime(QDateTime::currentDateTime().addSecs(version),
                                       QFileDevice::FileModificationTime));
        broken.close();
        // The pane's refresh button reads the file again; the read ends the refresh.
        pane.iTunesRefresh_MouseUp();
        ASSERT_TRUE(waitUntil([&] { return !pane.iTunesRefreshing; }, 30000));
    };

    // While the program starts nothing is said and the section stays open.
    encodedecode::setStartingup(true);
    failAgain(2);
    encodedecode::setStartingup(false);
    ASSERT_TRUE(waitUntil([&] { return pane.files1()->RowCount() == 1; }, 30000));
    EXPECT_TRUE(pane.DisclosureiTunes()->isChecked());
    EXPECT_TRUE(host.alerts.isEmpty());

    // The run's first failure is passed over quietly, but the section closes.
    pane.DisclosureiTunes()->setChecked(true);
    failAgain(3);
    ASSERT_TRUE(waitUntil([&] { return !pane.DisclosureiTunes()->isChecked(); }, 30000));
    EXPECT_TRUE(host.alerts.isEmpty());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ITunesPlaylistsExpanded), "0");
    EXPECT_EQ(pane.files1()->RowCount(), 1);  // the rows are kept

    // Every later one is told.
    pane.DisclosureiTunes()->setChecked(true);
    failAgain(4);
    ASSERT_TRUE(waitUntil([&] { return !host.alerts.isEmpty(); }, 30000));
    EXPECT_TRUE(host.alerts[0].startsWith("There was a problem opening the Music Library file. "))
        << host.alerts[0].toStdString();
    EXPECT_FALSE(pane.DisclosureiTunes()->isChecked());
    EXPECT_EQ(pane.files1()->RowCount(), 1);
}

// Each list's floating bar comes in where the pane changes its rows or its sections (a
// parked list's stays away) and fades out by itself.
TEST_F(OpenPlaylistSectionsTest, TheListsFloatingBarsShowAtTheirMomentsAndFade) {
    ZuFloatingScrollBar* own = pane.files()->FloatScroll;
    ZuFloatingScrollBar* music = pane.files1()->FloatScroll;
    const auto shown = [](const ZuFloatingScrollBar* bar) {
        return bar->isVisible() && !bar->faded();
    };
    const auto hideBoth = [&] {
        own->hide();
        music->hide();
    };
    writeLibrary(host.libraryXml,
                 "<key>Playlists</key><array>"
                 "<dict><key>Name</key><string>Crates</string><key>Folder</key><true/>"
                 "<key>Playlist Persistent ID</key><string>F</string></dict>"
                 "<dict><key>Name</key><string>Dance</string>"
                 "<key>Playlist Persistent ID</key><string>D</string>"
                 "<key>Parent Persistent ID</key><string>F</string></dict></array>",
                 1);
    hideBoth();
    pane.showiTunesPlaylists();
    ASSERT_TRUE(waitUntil([&] { return pane.files1()->RowCount() == 1; }, 30000));
    EXPECT_TRUE(shown(music)) << "the filled tree";
    EXPECT_FALSE(own->isVisible());
    EXPECT_TRUE(waitUntil([&] { return music->faded() || music->isHidden(); }, 30000));

    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "folder opened" : "folder closed");
        hideBoth();
        pane.files1()->setExpanded(0, open);
        EXPECT_EQ(pane.files1()->RowCount(), open ? 2 : 1);
        EXPECT_TRUE(shown(music));
    }

    hideBoth();
    pane.DisclosureKelv()->setChecked(false);
    EXPECT_FALSE(own->isVisible()) << "the parked list";
    EXPECT_TRUE(shown(music));
    hideBoth();
    pane.DisclosureKelv()->setChecked(true);
    EXPECT_TRUE(shown(own));
    EXPECT_TRUE(shown(music));

    hideBoth();
    select(2);
    pane.delete_click();
    EXPECT_EQ(rows(), QStringList({"Breakfast", "Drive"}));
    EXPECT_TRUE(shown(own)) << "after a delete";
}

TEST_F(OpenPlaylistSectionsTest, ALibraryFileWithoutPlaylistsIsAnErrorAndAnEmptyTree) {
    UiServicesDouble ui;
    writeLibrary(host.libraryXml, playlist("Morning"), 1);
    pane.showiTunesPlaylists();
    ASSERT_TRUE(waitUntil([&] { return pane.files1()->RowCount() == 1; }, 30000));
    writeLibrary(host.libraryXml, {}, 2);
    pane.showiTunesPlaylists();
    ASSERT_TRUE(waitUntil([&] { return !ui.reports.empty(); }, 30000));
    EXPECT_TRUE(ui.reports[0].line.contains("(iTunesLibrary.showPlaylists Part 3)"))
        << ui.reports[0].line.toStdString();
    EXPECT_EQ(pane.files1()->RowCount(), 0);
}

// A file whose top is a list is no library: the reader's "(Dictionary)" is told (after the
// run's first failure), the rows stay and no unexpected error is reported.
TEST_F(OpenPlaylistSectionsTest, AFileWhoseTopIsAListIsToldAsNoDictionary) {
    UiServicesDouble ui;
    writeLibrary(host.libraryXml, playlist("Morning"), 1);
    pane.showiTunesPlaylists();
    ASSERT_TRUE(waitUntil([&] { return pane.files1()->RowCount() == 1; }, 30000));
    for (int version = 2; version <= 3; ++version) {
        QFile list(host.libraryXml);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>A</string>"
            "</array></plist>");
        list.close();
        ASSERT_TRUE(list.open(QIODevice::ReadWrite));
        ASSERT_TRUE(list.setFileTime(QDateTime::currentDateTime().addSecs(version),
                                     QFileDevice::FileModificationTime));
        list.close();
        pane.DisclosureiTunes()->setChecked(true);
        pane.iTunesRefresh_MouseUp();
        ASSERT_TRUE(waitUntil([&] { return !pane.iTunesRefreshing; }, 30000));
    }
    ASSERT_TRUE(waitUntil([&] { return !host.alerts.isEmpty(); }, 30000));
    EXPECT_EQ(host.alerts[0], "There was a problem opening the Music Library file. (Dictionary)");
    EXPECT_TRUE(ui.reports.empty());
    EXPECT_EQ(pane.files1()->RowCount(), 1);
}

}  // namespace
