// Playback > Announce Selection on the program as main() builds it: the browsers that keep
// no focus code of their own (the category browser, the saved playlists) are named by the
// list that holds the keyboard focus, with their selected row; and an ambient video row is
// spoken by its list box's own index.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuListBox.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "platform/system/SpeechOutput.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "support/WindowInFront.h"

namespace {

// Each test puts the focus and a selected row in one list by real mouse clicks, runs the menu
// command through announce(), and checks how the spoken text begins. SetUp swaps the speech output
// for a recorder that appends to the spoken list, so nothing depends on a speech engine. The
// recorder goes in after the base class has set up and comes out before the base tears down.
class AnnounceProgram : public TonesProgram {
  protected:
    void SetUp() override {
        TonesProgram::SetUp();
        platform::setSpeakerForTesting([this](const QString& text) {
            spoken << text;
            return true;
        });
    }
    void TearDown() override {
        // The recorder captures this fixture, so left in place it would write into a destroyed
        // list at the next speech.
        platform::setSpeakerForTesting(nullptr);
        TonesProgram::TearDown();
    }
    // Gives the first text the command spoke, an empty string when it spoke nothing, or a marker
    // when the item is missing or disabled, so a failed comparison shows which happened.
    QString announce() {
        EXPECT_TRUE(enableMenuItemsInFront(w));
        QAction* item = Menu::instance().item(QStringLiteral("PlaybackAnnounceSelection"));
        if (!item || !item->isEnabled()) return QStringLiteral("(not enabled)");
        spoken.clear();
        item->trigger();
        return spoken.value(0);
    }
    QStringList spoken;
};

TEST_F(AnnounceProgram, TheFocusedCategoryBrowserIsNamedWithItsRow) {
    ASSERT_TRUE(enableMenuItemsInFront(w));
    Menu::instance().item(QStringLiteral("FileShowCategory"))->trigger();
    ASSERT_NE(w->CatBrowser, nullptr);
    ZuListBox* categories = w->CatBrowser->catList();
    ASSERT_TRUE(waitUntil([&] { return categories->isVisible() && categories->RowCount() > 0; }));
    categories->setFocus(Qt::MouseFocusReason);
    const QRect first = categories->visualRect(categories->model()->index(0, 0));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // itself.
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, first.center());
    settle();
    ASSERT_TRUE(categories->hasFocus());
    ASSERT_TRUE(categories->Selected(0));
    const QString text = announce();
    // The prefix stops after "selected " because the wording then depends on the row's check mark:
    // "selected and checked" or "selected .".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Category Browser with ") + categories->Cell(0, 0) +
                                QStringLiteral(" selected ")))
        << text.toStdString();
}

TEST_F(AnnounceProgram, TheFocusedSavedPlaylistsAreNamedWithTheirRow) {
    // Written and closed before the pane opens, so the name is in the folder when the list is
    // filled.
    QFile saved(QDir(playlistsFolder()).filePath(QStringLiteral("Breakfast")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("r1\n");
    saved.close();
    ZuListBox* files = clickOpenPlaylists();
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(waitUntil([&] { return files->isVisible() && files->RowCount() > 0; }));
    const QRect first = files->visualItemRect(files->item(0, 0));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, first.center());
    settle();
    ASSERT_TRUE(files->hasFocus());
    ASSERT_EQ(files->Cell(0, 0), QStringLiteral("Breakfast"));
    const QString text = announce();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kelvara Playlist Browser with Breakfast selected")))
        << text.toStdString();
}

TEST_F(AnnounceProgram, AnAmbientRowIsSpokenByItsListIndex) {
    ASSERT_TRUE(showAmbientRows());
    // Row 1 is the second row, counted from zero, and is spoken as "track 1" with no one added.
    clickAmbientRow(1);
    ASSERT_EQ(w->ksel, 8);
    const QString text = announce();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ambient Video Playlist track 1: Tone 1")))
        << text.toStdString();
}

}  // namespace
