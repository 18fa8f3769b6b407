// The sound-effect pads on the program as main() builds it, over the null device: the pads
// window is made hidden at start-up, Playback > Sound Effects and the Hot Keys button show
// and hide it, and a hot key typed in the main window with the grave accent key held starts
// the pad's player on the engine, whether the window is shown or not; the same key stops it.
// A key given with Set Key reaches the library file and comes back with the next load.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ProgramOpening.h"
#include "support/ThemedButtons.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

class SoundEffectsProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data.isValid());
        programopening::useDataFolder(data);
        window = programopening::openAndShow(program);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { program.finish(0); }

    std::int64_t padTrack() {
        zuDb& db = zuDbMod::zuData();
        const QString path = QDir(data.path()).filePath(QStringLiteral("horn.wav"));
        tonestation::writeTone(path, 880, 20);
        const std::int64_t r = db.newRecord();
        db.filepath(r, 0, path);
        db.title(r, 0, QStringLiteral("Horn"));
        db.categories(r, 0, QStringLiteral("Sound Effects"));
        db.sortDatabase(-1);
        return r;
    }
    // The grave accent key held while `key` is typed to the main window.
    void typeHotKey(char key) {
        platform::HeldKeys::instance();
        QTest::keyPress(window, Qt::Key_QuoteLeft, Qt::NoModifier);
        QTest::keyClick(window, key);
        QTest::keyRelease(window, Qt::Key_QuoteLeft, Qt::NoModifier);
    }
    static bool padSounds() {
        MyPlayer* p = avengine::host().player(PadPlayer::kIndex);
        return p && p->isPlaying();
    }
    void toggleByMenu() {
        ASSERT_TRUE(enableMenuItemsInFront(window));
        QAction* item = Menu::instance().item(QStringLiteral("PlaybackSoundEffects"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* window = nullptr;
};

TEST_F(SoundEffectsProgram, TheMenuShowsThePadsAndAHotKeyPlaysOnTheEngine) {
    FormSoundEffects* door = FormSoundEffects::of(*window);
    ASSERT_NE(door, nullptr);
    SoundEffects& pads = door->pads();
    EXPECT_FALSE(pads.isVisible());

    const std::int64_t horn = padTrack();
    window->addHotkey(QStringLiteral("A"), horn);
    toggleByMenu();
    EXPECT_TRUE(pads.toggledOn());
    EXPECT_TRUE(waitUntil([&] { return pads.isVisible(); }));
    EXPECT_EQ(pads.listRecords.value(horn, -1), 0);  // listed for the default category
    // The system's appearance: its window colour, the labels in the default text colour; the
    // list's floating bar comes up with the window.
    const QPalette system = QApplication::palette(&pads);
    EXPECT_EQ(pads.palette().color(QPalette::Window), system.color(QPalette::Window));
    for (const QLabel* l : pads.findChildren<QLabel*>())
        EXPECT_EQ(l->palette().color(QPalette::WindowText), system.color(QPalette::WindowText))
            << l->text().toStdString();
    ZuFloatingScrollBar* bar = pads.ListBox1()->FloatScroll;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible() && bar->opacity() > 0.99);
    toggleByMenu();
    EXPECT_FALSE(pads.toggledOn());
    // The Hot Keys button toggles the same window.
    ZuButtonMod::ZuButton* button = window->hotkeysbutt();
    ASSERT_NE(button, nullptr);
    emit button->MouseUp();
    EXPECT_TRUE(pads.toggledOn());
    emit button->MouseUp();
    EXPECT_FALSE(pads.toggledOn());

    // Hidden, the pads still play by their keys, in either letter case.
    typeHotKey('a');
    ASSERT_TRUE(waitUntil([] { return padSounds(); }, 30000));
    EXPECT_EQ(pads.curPlayRec, horn);
    typeHotKey('a');
    EXPECT_TRUE(waitUntil([] { return !padSounds(); }, 30000));
    EXPECT_EQ(pads.curPlayRec, 0);

    // Set Key on the shown window, then the library saved and loaded again.
    toggleByMenu();
    pads.ListBox1()->setListIndex(pads.listRecords.value(horn, -1));
    pads.askKey = [](QWidget*) { return QStringLiteral("b"); };
    pads.setkeybutt_MouseUp();
    const QList<QPair<QString, std::int64_t>> given{{"B", horn}};
    EXPECT_EQ(window->hotkeys(), given);
    zuDb& db = zuDbMod::zuData();
    db.saveDatabase();
    ASSERT_TRUE(db.lastSaveSucceeded());
    window->clearHotkeys();
    db.dbLoad();
    ASSERT_TRUE(waitUntil([&] { return !db.loadingDatabase(); }, 30000));
    EXPECT_EQ(window->hotkeys(), given);
    pads.RefreshList();
    EXPECT_EQ(pads.ListBox1()->Cell(pads.listRecords.value(horn, -1), 1), QStringLiteral("B"));
}

// A library file that holds one track twice (an older version's duplicate, merged at the
// load) with the hot key on the second block: the key plays that track, not the record the
// file lists after it.
TEST_F(SoundEffectsProgram, AHotKeyOnAMergedDuplicatePlaysItsTrack) {
    const QString horn = QDir(data.path()).filePath(QStringLiteral("horn.wav"));
    tonestation::writeTone(horn, 880, 20);
    const QByteArray path = encodedecode::ClassicPath(QFileInfo(horn)).toUtf8();
    QFile file(encodedecode::libFileItem(QStringLiteral("Kelvara Database")).absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "D** ---- Kelvara Media Database 4.5\nen] UTF8\n"
        "01] Horn\n06] Sound Effects\n45] ID-H\n49] " +
        path +
        "\n99* ----\n"
        "01] Horn\n06] Sound Effects\n45] ID-H2\n49] " +
        path +
        "\n54] B\n99* ----\n"
        "01] Bell\n45] ID-B\n49] HD:bell.wav\n99* ----\n");
    file.close();
    zuDb& db = zuDbMod::zuData();
    db.dbLoad();
    ASSERT_TRUE(waitUntil([&] { return !db.loadingDatabase(); }, 30000));
    const std::int64_t kept = db.FindRecordByPath(QString::fromUtf8(path));
    ASSERT_GT(kept, 0);
    const QList<QPair<QString, std::int64_t>> given{{"B", kept}};
    EXPECT_EQ(window->hotkeys(), given);

    typeHotKey('b');
    SoundEffects& pads = FormSoundEffects::of(*window)->pads();
    EXPECT_TRUE(waitUntil([&] { return padSounds() && pads.curPlayRec == kept; }, 30000))
        << "playing record " << pads.curPlayRec;
    typeHotKey('b');
    EXPECT_TRUE(waitUntil([] { return !padSounds(); }, 30000));
}

// The shared alert up: a hot key typed into it with the grave accent held plays its pad, and
// the alert stays up until Return ends it.
TEST_F(SoundEffectsProgram, AHotKeyPlaysItsPadWhileTheSharedAlertIsUp) {
    window->addHotkey(QStringLiteral("A"), padTrack());
    bool played = false, stayedUp = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 30000));
        QWidget* alert = QApplication::activeModalWidget();
        QTest::keyPress(alert, Qt::Key_QuoteLeft, Qt::NoModifier);
        QTest::keyClick(alert, 'a');
        QTest::keyClick(alert, Qt::Key_Return);
        QTest::keyRelease(alert, Qt::Key_QuoteLeft, Qt::NoModifier);
        played = waitUntil([] { return padSounds(); });
        stayedUp = alert->isVisible();
        QTest::keyClick(alert, Qt::Key_Return);
    });
    Seam<encodedecode::AlertService>::get().dialog(QStringLiteral("Studio door open"));
    EXPECT_TRUE(played);
    EXPECT_TRUE(stayedUp);
}

// A category made while the pads window was hidden is in the pop-up's menu once the pop-up
// is pressed.
TEST_F(SoundEffectsProgram, APressOnTheCategoryPopUpListsTheLibrarysCategoriesAgain) {
    SoundEffects& pads = FormSoundEffects::of(*window)->pads();
    padTrack();
    toggleByMenu();
    ASSERT_TRUE(waitUntil([&] { return pads.isVisible(); }, 30000));
    toggleByMenu();
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Jingles"));
    db.updateCatLists();
    toggleByMenu();
    ASSERT_TRUE(waitUntil([&] { return pads.isVisible(); }, 30000));
    QComboBox* popUp = pads.Category();
    ASSERT_EQ(popUp->findText(QStringLiteral("Jingles")), -1) << "listed before the press";
    QTest::mousePress(popUp, Qt::LeftButton);
    EXPECT_NE(popUp->findText(QStringLiteral("Jingles")), -1);
    EXPECT_EQ(popUp->currentIndex(), 0) << "the chosen category stays";
    popUp->hidePopup();
    QTest::mouseRelease(popUp, Qt::LeftButton);
}

// Backspace in the pad list takes the pad out of its category, and the library pane, which
// shows that category, lists its tracks again: the pad's track is no longer among them.
TEST_F(SoundEffectsProgram, RemovingAPadListsTheCategoryShownInTheLibraryPaneAgain) {
    const std::int64_t horn = padTrack();
    zuDb& db = zuDbMod::zuData();
    db.addCategory(QStringLiteral("Sound Effects"));
    db.updateCatLists();
    emit window->browseCategories()->MouseUp();
    ASSERT_EQ(window->currentView, QStringLiteral("category"));
    ZuListBox* categories = window->CatBrowser->catList();
    int row = -1;
    for (int r = 2; r < categories->RowCount(); ++r)
        if (categories->Cell(r, 0) == QLatin1String("Sound Effects")) row = r;
    ASSERT_GE(row, 2);
    window->CatBrowser->clickRow(row, 40, false, false);
    ZuList& library = *window->cLibrary()->list();
    ASSERT_EQ(library.listCount, 1);

    toggleByMenu();
    SoundEffects& pads = FormSoundEffects::of(*window)->pads();
    ASSERT_TRUE(waitUntil([&] { return pads.isVisible(); }, 30000));
    pads.ListBox1()->setListIndex(pads.listRecords.value(horn, -1));
    // The pad goes without a question; the pane, listed again, offers to remove the category
    // it found empty, which is declined with Escape.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) QTest::keyClick(modal, Qt::Key_Escape);
    });
    answer.start(20);
    QTest::keyClick(pads.ListBox1(), Qt::Key_Backspace);
    answer.stop();
    EXPECT_EQ(db.categories(horn, 0), QString());
    EXPECT_TRUE(waitUntil([&] { return library.listCount == 0; }, 30000))
        << "the library pane still lists " << library.listCount << " rows";
}

}  // namespace
