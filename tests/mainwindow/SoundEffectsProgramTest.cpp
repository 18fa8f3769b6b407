// The sound-effect pads on the program as main() builds it, over the null device: the pads
// window is made hidden at start-up, Playback > Sound Effects and the Hot Keys button show
// and hide it, and a hot key typed in the main window with the grave accent key held starts
// the pad's player on the engine, whether the window is shown or not; the same key stops it.
// A key given with Set Key reaches the library file and comes back with the next load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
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
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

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
        Menu::instance().enableItems();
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
    ASSERT_TRUE(waitUntil([] { return padSounds(); }, 5000));
    EXPECT_EQ(pads.curPlayRec, horn);
    typeHotKey('a');
    EXPECT_TRUE(waitUntil([] { return !padSounds(); }, 5000));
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
    ASSERT_TRUE(waitUntil([&] { return !db.loadingDatabase(); }, 10000));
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
    ASSERT_TRUE(waitUntil([&] { return !db.loadingDatabase(); }, 10000));
    const std::int64_t kept = db.FindRecordByPath(QString::fromUtf8(path));
    ASSERT_GT(kept, 0);
    const QList<QPair<QString, std::int64_t>> given{{"B", kept}};
    EXPECT_EQ(window->hotkeys(), given);

    typeHotKey('b');
    SoundEffects& pads = FormSoundEffects::of(*window)->pads();
    EXPECT_TRUE(waitUntil([&] { return padSounds() && pads.curPlayRec == kept; }, 5000))
        << "playing record " << pads.curPlayRec;
    typeHotKey('b');
    EXPECT_TRUE(waitUntil([] { return !padSounds(); }, 5000));
}

}  // namespace

// The shared alert up: a hot key typed into it with the grave accent held plays its pad, and
// the alert stays up until Return ends it.
TEST_F(SoundEffectsProgram, AHotKeyPlaysItsPadWhileTheSharedAlertIsUp) {
    window->addHotkey(QStringLiteral("A"), padTrack());
    bool played = false, stayedUp = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        QWidget* alert = QApplication::activeModalWidget();
        QTest::keyPress(alert, Qt::Key_QuoteLeft, Qt::NoModifier);
        QTest::keyClick(alert, 'a');
        QTest::keyClick(alert, Qt::Key_Return);
        QTest::keyRelease(alert, Qt::Key_QuoteLeft, Qt::NoModifier);
        played = waitUntil([] { return padSounds(); }, 5000);
        stayedUp = alert->isVisible();
        QTest::keyClick(alert, Qt::Key_Return);
    });
    Seam<encodedecode::AlertService>::get().dialog(QStringLiteral("Studio door open"));
    EXPECT_TRUE(played);
    EXPECT_TRUE(stayedUp);
}
