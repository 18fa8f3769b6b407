// The Save Playlist window and the saved playlists pane on the program as main() builds it:
// Escape from any of the window's controls, and Ctrl+. from the name field, close the window
// without saving; a save under the name the pane previews shows the new rows in the preview;
// the pane's delete button leaves no preview of the playlist it deleted.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "TonesProgram.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "mainwindow/playlists/Form1SavePlaylist.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/files/savelist1.h"
#include "playlists/pane/loadlist1.h"
#include "support/ThemedButtons.h"

namespace {

class SavePlaylistProgram : public TonesProgram {
  protected:
    // The Save Playlist window, as the window's Save button opens it.
    savelist1& openSaveWindow() {
        // The main window in front, as the window system puts it back after a close.
        EXPECT_TRUE(windowInFront(w));
        savelist1& window = savePlaylistWindow();
        OpenedProgram::press(w->save());
        EXPECT_TRUE(windowInFront(&window));
        return window;
    }
    // The saved playlists in the left pane, with `name` selected and its preview shown.
    OpenPlaylistControl& previewSaved(const QString& name) {
        OpenPlaylistControl& pane = *openPlaylists();
        if (w->currentView != QLatin1String("playlists")) OpenedProgram::press(w->loadlist());
        EXPECT_TRUE(waitUntil([&] { return pane.isVisible() && pane.files()->isVisible(); }));
        ZuListBox& files = *pane.files();
        EXPECT_TRUE(waitUntil([&] { return !files.findItems(name, Qt::MatchExactly).isEmpty(); }));
        const QList<QTableWidgetItem*> found = files.findItems(name, Qt::MatchExactly);
        if (!found.isEmpty()) files.setListIndex(found.first()->row());
        return pane;
    }
    // A saved playlist of the first `count` tracks.
    void writePlaylist(const QString& name, int count) {
        QFile file(QDir(playlistsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::vector<std::int64_t> rows(tracks.begin(), tracks.begin() + count);
        file.write(PlaylistFileWriter::ownFileBytes(zuDbMod::zuData(), rows));
    }
    int previewRows() const { return w->cLibrary()->list()->listCount; }
};

TEST_F(SavePlaylistProgram, EscapeFromAnyControlAndCtrlPeriodCloseTheWindowUnsaved) {
    struct Case {
        const char* where;
        int key;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {
        {"name", Qt::Key_Escape, {}},
        {"list", Qt::Key_Escape, {}},
        {"where", Qt::Key_Escape, {}},
        {"included", Qt::Key_Escape, {}},
        {"name", Qt::Key_Period, Qt::ControlModifier},
        {"list", Qt::Key_Period, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where << " " << c.key);
        savelist1& window = openSaveWindow();
        window.listname()->setText(QStringLiteral("Not Saved"));
        const QString where = QString::fromLatin1(c.where);
        QWidget* target = where == u"name"    ? static_cast<QWidget*>(window.listname())
                          : where == u"list"  ? static_cast<QWidget*>(window.files())
                          : where == u"where" ? static_cast<QWidget*>(window.savelocation())
                                              : static_cast<QWidget*>(window.saveall());
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([&] { return target->hasFocus(); }, 30000));
        QTest::keyClick(target, static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }, 30000));
        EXPECT_FALSE(QFile::exists(QDir(playlistsFolder()).filePath(QStringLiteral("Not Saved"))));
    }
}

TEST_F(SavePlaylistProgram, SavingThePreviewedPlaylistShowsItsNewRows) {
    writePlaylist(QStringLiteral("Morning"), 2);
    previewSaved(QStringLiteral("Morning"));
    ASSERT_TRUE(waitUntil([&] { return previewRows() == 2; }, 30000)) << previewRows();

    w->nodialogs = true;  // replaced without the question
    savelist1& window = openSaveWindow();
    window.listname()->setText(QStringLiteral("Morning"));
    ThemedButtons::click(window.save());
    EXPECT_TRUE(waitUntil([&] { return previewRows() == trackCount(); }, 30000))
        << "the preview still shows " << previewRows() << " rows";
}

// Deleting the previewed playlist previews the one that takes its row; deleting the last one
// leaves no preview at all.
TEST_F(SavePlaylistProgram, DeletingThePreviewedPlaylistLeavesNoPreviewOfIt) {
    w->adminmode = true;
    w->nodialogs = true;  // deleted without the question
    writePlaylist(QStringLiteral("Alpha"), 1);
    writePlaylist(QStringLiteral("Beta"), 3);
    OpenPlaylistControl& pane = previewSaved(QStringLiteral("Alpha"));
    ASSERT_TRUE(waitUntil([&] { return previewRows() == 1; }, 30000)) << previewRows();
    ThemedButtons::click(pane.deleteButton());
    EXPECT_TRUE(waitUntil(
        [&] { return pane.previewPlaylistName == QLatin1String("Beta") && previewRows() == 3; },
        30000))
        << pane.previewPlaylistName.toStdString() << " " << previewRows();

    ThemedButtons::click(pane.deleteButton());
    EXPECT_TRUE(waitUntil([&] { return pane.files()->RowCount() == 0; }, 30000));
    EXPECT_TRUE(waitUntil([&] { return previewRows() == 0; }, 30000))
        << "the deleted playlist's " << previewRows() << " rows are still shown";
    EXPECT_TRUE(pane.previewPlaylistName.isEmpty());
    EXPECT_NE(w->cLibrary()->CategoryName(), QStringLiteral("Beta"));
}

}  // namespace
