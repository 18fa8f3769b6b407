// The main window object: its window settings, the shared state's defaults, the one instance
// behind the accessor and nothing after it closed, and the library's seams on the window.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/LibraryScanUi.h"
#include "library/MaintenanceServices.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/LibraryBridge.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/form1.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

// The limits sit on the design frame, not on the window itself, so a smaller window must not
// squeeze the frame below 800 x 580.
TEST(MainWindowObjectTest, WindowSettingsAndSizeLimits) {
    form1 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvara"));
    EXPECT_EQ(window.designFrame()->size(), QSize(800, 580));
    EXPECT_EQ(window.designFrame()->minimumSize(), QSize(800, 580));
    EXPECT_EQ(window.designFrame()->maximumSize(), QSize(8000, 8000));
    EXPECT_EQ(window.designFrame()->palette().color(QPalette::Window), QColor(Qt::black));
    window.show();
    // 400 x 300 is below the minimum in both directions, so the request puts the limit to the
    // test. The later checks accept a larger frame, since the window system may settle on another
    // size.
    window.resize(400, 300);
    ASSERT_TRUE(waitUntil([&] { return window.designFrame()->isVisible(); }));
    EXPECT_GE(window.designFrame()->width(), 800);
    EXPECT_GE(window.designFrame()->height(), 580);
}

TEST(MainWindowObjectTest, SharedStateStartsAtItsDefaults) {
    form1 window;
    EXPECT_EQ(window.masterLimit, 300);
    EXPECT_EQ(window.noteRequestTextSize, 13);
    EXPECT_FALSE(window.CatBrowserMutliSelMatchAll);
    // Pointers to the seven arrays let one loop compare them all, which works because they share
    // the type of five ints. A value-initialised array holds only zeros.
    for (const auto* perPlayer :
         {&window.cuevol, &window.outvol, &window.outvolset, &window.fadeInDuration,
          &window.fadeinmark, &window.fademark, &window.fadenow})
        EXPECT_EQ(*perPlayer, (std::array<int, 5>{}));
    EXPECT_EQ(window.outpitch, (std::array<double, 5>{}));
    EXPECT_EQ(window.autoGainLev, (std::array<double, 2>{}));
    EXPECT_TRUE(window.cueNextPostAction.isEmpty());
    EXPECT_TRUE(window.DropFolderItemsList.isEmpty());
    EXPECT_TRUE(window.requests().empty());
    EXPECT_EQ(window.ControllerLeft, nullptr);
    EXPECT_EQ(window.mixerWin, nullptr);
    EXPECT_EQ(window.CatBrowser, nullptr);
}

TEST(MainWindowObjectTest, TheAccessorGivesTheLiveWindowAndNothingOnceItClosed) {
    form1 window;
    EXPECT_EQ(form1::instance(), &window);
    EXPECT_EQ(form1::instance(), &window);  // a second call builds nothing
    window.show();
    // Set running first, so that Off after the close is the work of the close and not the state
    // the timer happened to start in.
    window.mainLoopTimer2()->setMode(Timer::Multiple);
    window.nodialogs = true;
    // An empty handler takes the place of the quit call, so closing the window cannot end the test
    // process through it.
    window.quitApplication = [](int) {};
    ASSERT_TRUE(window.close());
    // This flag is not a member of the window and outlives it, so it is put back for the tests
    // that run later in the same process.
    encodedecode::setQuitnow(false);
    // The window object still exists here and is merely closed, so the null comes from closing and
    // not from destruction.
    EXPECT_EQ(form1::instance(), nullptr);
    // Nothing fires into the closed window any more.
    EXPECT_EQ(window.mainLoopTimer2()->mode(), Timer::Off);
    EXPECT_EQ(window.CueNextDelay()->mode(), Timer::Off);
}

TEST(MainWindowObjectTest, TheLibraryLeavesAClosedWindowAlone) {
    form1 window;
    // Declared after the window, the library is destroyed before it.
    const std::unique_ptr<zuDb> library = LibraryWindowServices::makeLibrary(&window);
    HotkeyTable& table = Seam<HotkeyTable>::get();
    table.addHotkey(QStringLiteral("F1"), 7);
    EXPECT_EQ(window.hotkeys().size(), 1);
    window.show();
    window.nodialogs = true;
    window.quitApplication = [](int) {};
    ASSERT_TRUE(window.close());
    encodedecode::setQuitnow(false);
    // Both changes reach the table but not the closed window: the table ends empty, while the
    // window keeps the one key it had from before.
    table.addHotkey(QStringLiteral("F2"), 8);
    table.clearHotkeys();
    Seam<LibraryWindowUi>::get().mainloop();
    EXPECT_EQ(window.hotkeys().size(), 1);
    EXPECT_TRUE(table.hotkeys().isEmpty());
}

// The library made for a window reads and changes that window: the library pane, the
// category shown, the main playlist pane, the pending playlist and the request notes.
TEST(MainWindowObjectTest, TheLibraryMadeForAWindowWorksOnThatWindow) {
    form1 window;
    // The global holder takes ownership, so the reference fetched below is good only until the
    // holder is emptied at the end of the test.
    zuDbMod::setZuData(LibraryWindowServices::makeLibrary(&window));
    LibraryBridge bridge;
    ScopedSeam<encodedecode::LibraryService> librarySeam(&bridge);
    zuDb& library = zuDbMod::zuData();
    // Two records that differ in one thing: the first gets a file path and the second none, which
    // decides which row the cleaning keeps.
    const zuDb::Index kept = library.newRecord();
    library.filepath(kept, 0, QStringLiteral("Music:kept.mp3"));
    const zuDb::Index cleared = library.newRecord();

    window.catnum = 4;
    window.sortLib = QStringLiteral("Artist");
    window.currentView = QStringLiteral("Category");
    LibraryWindowUi& lists = Seam<LibraryWindowUi>::get();
    EXPECT_EQ(lists.catnum(), 4);
    EXPECT_EQ(lists.sortLib(), QStringLiteral("Artist"));
    EXPECT_TRUE(lists.categoryViewShown());
    EXPECT_EQ(lists.libraryList(), window.cLibrary()->list());
    EXPECT_EQ(lists.mainPlaylistPane(), window.cPlaylist());
    lists.setCatnum(1);
    EXPECT_EQ(window.catnum, 1);

    // A record that lost its file leaves the library pane; an empty library view is told.
    window.cLibrary()->list()->setRows({kept, cleared});
    lists.cleanLibraryList();
    EXPECT_EQ(window.cLibrary()->list()->listCount, 1);
    // Rows count from 1, so row 1 is the only one left.
    EXPECT_EQ(window.cLibrary()->list()->rowRecord(1), kept);
    window.currentView = QStringLiteral("library");
    // The right view alone is not enough: one row is still listed, and the answer turns true only
    // when the rows are gone.
    EXPECT_FALSE(lists.libraryPaneEmptyLibraryView());
    window.cLibrary()->list()->setRows({});
    EXPECT_TRUE(lists.libraryPaneEmptyLibraryView());

    libraryscan::ScanUi& scans = Seam<libraryscan::ScanUi>::get();
    // With an argument the call writes the window's field, without one it reads it; both
    // directions are checked.
    scans.loadnext(QStringLiteral("Evening"));
    EXPECT_EQ(window.loadnext, QStringLiteral("Evening"));
    window.loadnext = QStringLiteral("Night");
    EXPECT_EQ(scans.loadnext(), QStringLiteral("Night"));

    window.requestNotes.insert(kept, QStringLiteral("for Anna"));
    MaintenanceServices& maintenance = Seam<MaintenanceServices>::get();
    EXPECT_EQ(maintenance.requestNotes(kept), std::optional<QString>(QStringLiteral("for Anna")));
    // A record without a note yields no value, which is distinct from an empty note.
    EXPECT_EQ(maintenance.requestNotes(cleared), std::nullopt);

    // A playlist entry's file that the library lacks is imported as a record.
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("Artist - Tone.wav"));
    tonestation::writeTone(tone, 440, 1.0);
    maintenance.scanfolder(QFileInfo(tone), true, true);
    const zuDb::Index imported = zuDb::lastRecordImported();
    // A number above the last record made by hand shows that a new record was added. The test
    // stops here otherwise, as the path lookup below needs a real record.
    ASSERT_GT(imported, cleared);
    EXPECT_EQ(library.filepath(imported, 0), encodedecode::ClassicPath(QFileInfo(tone)));
    // This file was never written. The result falls back to -1 instead of keeping the number of
    // the import before it.
    maintenance.scanfolder(QFileInfo(dir.filePath(QStringLiteral("gone.wav"))), true, true);
    EXPECT_EQ(zuDb::lastRecordImported(), -1);
    // Destroys the library while its window and the bridge are still alive.
    zuDbMod::setZuData(nullptr);
}

}  // namespace
