// The track editor reached from the main window as the program builds it: File > Edit
// Info..., the track menu's Edit, the deck's Edit (its track menu and its double click), a
// double click on the compact deck and the Edit button each open the editor on the record they
// name; a save from there writes the library record, and Edit Next saves and goes on to the next
// row of the library pane or of the ambient video playlist.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuTextScroll.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "decks/DeckPanesWindow.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

// A record of a file that exists (an empty one: the editor opens it without asking for it).
std::int64_t addTrack(zuDb& db, const QDir& folder, const QString& title) {
    QFile file(folder.filePath(title + QStringLiteral(".mp3")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::int64_t r = db.newRecord();
    db.title(r, 0, title);
    db.artist(r, 0, QStringLiteral("Entry"));
    db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(file.fileName())));
    db.segueTime(r, 0, QStringLiteral("03:00.00"));
    return r;
}

TEST(EditorEntry, EveryEditCommandOfTheProgramsWindowOpensTheEditorOnItsRecord) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);
    const ScopedFrontWindow front(window);

    zuDb& db = zuDbMod::zuData();
    const QDir music(data.path());
    const std::int64_t first = addTrack(db, music, QStringLiteral("First"));
    const std::int64_t second = addTrack(db, music, QStringLiteral("Second"));
    db.sortDatabase(-1);

    FormEditor* side = FormEditor::of(*window);
    ASSERT_NE(side, nullptr);
    edit1& editor = side->editor();
    editor.runModal = [](edit1& w) { w.show(); };

    struct Entry {
        const char* name;
        std::int64_t record;
        std::function<void()> open;
    };
    const Entry entries[] = {
        {"File > Edit Info...", first,
         [&] {
             window->currentSelectedRecord = first;
             EXPECT_TRUE(enableMenuItemsInFront(window));  // as before the menu opens
             QAction* item = Menu::instance().item(QStringLiteral("FileEdit"));
             ASSERT_NE(item, nullptr);
             EXPECT_TRUE(item->isEnabled());
             item->trigger();
         }},
        {"the track menu's Edit", second,
         [&] {
             window->currentSelectedRecord = second;
             EXPECT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("TrackEdit")));
         }},
        {"the deck's Edit", first,
         [&] {
             DeckPanesWindow& decks = Seam<DeckPanesWindow>::get();
             EXPECT_TRUE(decks.trackCommandAvailable(QStringLiteral("TrackEdit")));
             decks.runTrackCommand(QStringLiteral("TrackEdit"), first);
         }},
        {"a double click on the compact deck", first,
         [&] {
             window->currentPlayingRecord = first;  // the compact deck's record is the selection
             window->currentSelectedRecord = first;
             window->DeckMiniMouseClick(false, 1000);
             window->DeckMiniMouseClick(false, 1010);
         }},
        {"the Edit button", second,
         [&] {
             window->currentSelectedRecord = second;
             ASSERT_NE(window->edit(), nullptr);
             emit window->edit()->MouseUp();
         }},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        entry.open();
        EXPECT_TRUE(side->editorOpen());
        EXPECT_EQ(editor.RecordNumber, entry.record);
        EXPECT_EQ(editor.title1->text(), db.title(entry.record, 0));
        editor.cancel_click();
        EXPECT_FALSE(side->editorOpen());
    }

    // A save from the program's editor reaches the library record.
    window->currentSelectedRecord = first;
    ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
    editor.title1->setText(QStringLiteral("First, edited"));
    editor.save->click();
    editor.ButtonClickTimer_Action();
    EXPECT_EQ(db.title(first, 0), QStringLiteral("First, edited"));
    EXPECT_FALSE(side->editorOpen());

    // Edit Next from the library pane: the record saved, then the editor on the next row.
    window->catnum = 1;
    window->displaysongs(true);
    window->ksel = 1;
    ZuList& library = *window->cLibrary()->listVisible();
    ASSERT_EQ(library.listCount, 2);
    library.listIndex(false, 1);
    const std::int64_t rowOne = library.recordAt(1);
    const std::int64_t rowTwo = library.recordAt(2);
    window->currentSelectedRecord = rowOne;
    ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
    ASSERT_TRUE(editor.editnext->isEnabled());
    editor.year->setText(QStringLiteral("1999"));
    editor.editnext->click();
    editor.ButtonClickTimer_Action();
    EXPECT_EQ(db.year(rowOne, 0), QStringLiteral("1999"));
    EXPECT_TRUE(side->editorOpen());
    EXPECT_EQ(editor.RecordNumber, rowTwo);
    EXPECT_FALSE(editor.editnext->isEnabled());  // the last row has no next
    editor.cancel_click();

    // Edit Next from the ambient video playlist, its first row clicked in the shown pane.
    ASSERT_NE(window->AmbientPlaylist, nullptr);
    AmbientPlaylistControl& ambient = *window->AmbientPlaylist;
    ambient.AddRow(second, false);
    ambient.AddRow(first, false);
    ASSERT_TRUE(enableMenuItemsInFront(window));
    QAction* showAmbient = Menu::instance().item(QStringLiteral("VideoAmbientPlaylist"));
    ASSERT_TRUE(showAmbient && showAmbient->isEnabled());
    // Chosen again until the pane shows: the window refuses a switch too soon after the last.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (window->currentViewRight.compare(QLatin1String("ambient"), Qt::CaseInsensitive) !=
                0)
                showAmbient->trigger();
            return ambient.listVisible() && ambient.listVisible()->isVisible();
        },
        30000))
        << "the ambient pane did not show";
    AmbientListBox& box = *ambient.listVisible();
    QApplication::setActiveWindow(window);  // the click's focus reaches a list of the active window
    ASSERT_EQ(box.RowCount(), 2);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {},
                      box.visualRect(box.model()->index(0, 2)).center());
    ASSERT_TRUE(waitUntil([&] { return window->ksel == 8; }, 30000))
        << "the focus code is " << window->ksel;
    ASSERT_EQ(window->currentSelectedRecord, second);
    ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
    ASSERT_TRUE(editor.editnext->isEnabled());
    editor.editnext->click();
    editor.ButtonClickTimer_Action();
    EXPECT_TRUE(side->editorOpen());
    EXPECT_EQ(editor.RecordNumber, first);
    EXPECT_EQ(box.ListIndex(), 1);
    EXPECT_FALSE(editor.editnext->isEnabled());
    editor.cancel_click();

    program.finish(0);
}

// The next track's deck already playing it (started by its own Play button while the playlist
// waits): a save of that track shows the new title and artist on the deck.
TEST(EditorEntry, ASaveOfTheTrackOnThePlayingNextDeckShowsItsNewTitleThere) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    form1* window = programopening::openOnTheNullDevice(program, data);
    ASSERT_NE(window, nullptr);
    const ScopedFrontWindow front(window);
    // The main loop's segues would take the deck on air: this test holds it on the next side.
    window->mainLoopTimer2()->setMode(Timer::Off);

    zuDb& db = zuDbMod::zuData();
    const std::vector<std::int64_t> tones = tonestation::addTones(db, data.path(), 2, 30);
    for (const std::int64_t r : tones) {
        db.artist(r, 0, QStringLiteral("Generator"));
        db.segueTime(r, 0, QStringLiteral("00:25.00"));
    }
    window->cPlaylist()->list()->insertRows(tones, 1, std::vector<QString>(tones.size()), false);
    window->cueNext(true);
    Controler* next = window->DeckNext;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(waitUntil([&] { return next->dbRecord() == tones[0]; }, 30000));
    QWidget* play = next->playbutt;
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
    ASSERT_TRUE(waitUntil([&] { return next->playing; }, 30000));
    ASSERT_EQ(window->DeckNext, next);
    ASSERT_EQ(window->cPlaylist()->list()->CuedRecord(1), tones[0]);

    FormEditor* side = FormEditor::of(*window);
    ASSERT_NE(side, nullptr);
    edit1& editor = side->editor();
    editor.runModal = [](edit1& w) { w.show(); };
    window->currentSelectedRecord = tones[0];
    ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
    ASSERT_EQ(editor.RecordNumber, tones[0]);
    editor.title1->setText(QStringLiteral("Renamed Tone"));
    editor.artist1->setText(QStringLiteral("New Artist"));
    editor.save->click();
    // The save runs from the editor's click timer, after the editor has gone.
    ASSERT_TRUE(waitUntil([&] { return editor.RecordNumber == 0; }, 30000));
    EXPECT_EQ(db.title(tones[0], 0), QStringLiteral("Renamed Tone"));
    EXPECT_TRUE(next->playing);
    EXPECT_EQ(next->trackTitle->text(), QStringLiteral("Renamed Tone"));
    EXPECT_EQ(next->trackArtist->text(), QStringLiteral("New Artist"));

    program.finish(0);
}

}  // namespace
