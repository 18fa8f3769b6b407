// The program's own start-up and reload of the library: the main window's Open makes the
// library object, loads the stored data folder's library under the wait window, and
// LibraryBridge::dbLoad reloads a real file into the same object with the window's seams.
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "library/zuDbMod.h"
#include "mainwindow/LibraryBridge.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"

namespace {

// Clears the program's library object before and after the test.
struct NoLibrary {
    NoLibrary() { zuDbMod::setZuData(nullptr); }
    ~NoLibrary() { zuDbMod::setZuData(nullptr); }
};

void saveLibrary(const QStringList& titles, const QString& hotkey) {
    FileTestDb db;
    for (const QString& t : titles) {
        const auto r = db.newRecord();
        db.title(r, 0, t);
        db.segueTime(r, 0, QStringLiteral("03:00.00"));
        db.filepath(r, 0, QStringLiteral("HD:%1.mp3").arg(t));
    }
    QList<QPair<QString, zuDb::Index>> keys{qMakePair(hotkey, zuDb::Index{1})};
    HotkeysDouble hotkeys;
    hotkeys.keys = keys;
    db.saveDatabase();
}

TEST(StartupProgramLoadTest, OpenLoadsTheStoredDataFolderAndReloadReadsTheFileAgain) {
    DataFolder folder;
    NoLibrary none;
    UiServicesDouble ui;
    letReporterRun();  // an error an earlier test left pending is not this test's
    ui.alerts.clear();
    form1 window;
    LibraryBridge bridge;
    const ScopedSeam<encodedecode::MainWindowService> windowSeam(&window);
    const ScopedSeam<encodedecode::LibraryService> librarySeam(&bridge);
    markLibraryVersionCurrent();
    encodedecode::resWrite(encodedecode::ClassicPath(QFileInfo(folder.dir.path())),
                           SettingsIds::UserDataFolder, QFileInfo(), true);
    saveLibrary({QStringLiteral("Zulu"), QStringLiteral("Echo")}, QStringLiteral("F5"));
    ui.calls.clear();

    window.Open();
    ASSERT_TRUE(zuDbMod::hasZuData());
    zuDb* library = &zuDbMod::zuData();
    EXPECT_FALSE(encodedecode::startingup());
    EXPECT_FALSE(library->loadingDatabase());
    ASSERT_EQ(library->recordCount(), 2);
    EXPECT_EQ(library->title(1, 1), QStringLiteral("Echo"));  // the sort ran
    EXPECT_EQ(library->lengthSeconds(1, 0), 180.0);
    EXPECT_EQ(window.hotkeys(),
              (QList<QPair<QString, std::int64_t>>{qMakePair(QStringLiteral("F5"), 1)}));
    // The load and the quick check each show the wait window; it is hidden at the end.
    const QStringList waits = ui.calls.filter(QStringLiteral("wait1."));
    EXPECT_EQ(waits.count(QStringLiteral("wait1.showme(0)")),
              waits.count(QStringLiteral("wait1.hideme")));
    ASSERT_FALSE(waits.isEmpty());
    EXPECT_EQ(waits.constLast(), QStringLiteral("wait1.hideme"));
    // The mixer opens shown on the test's screen, which is below the mixer layout's size: that
    // notice is the only one.
    const QString smallScreen = TR::TRTheMixerDisplayRequiestAMinimumScreenSizeOf_().left(30);
    ui.alerts.removeIf([&](const QString& alert) { return alert.startsWith(smallScreen); });
    EXPECT_TRUE(ui.alerts.isEmpty()) << ui.alerts.join(u'|').toStdString();

    // Another system rewrote the library: the reload reads it into the same object.
    saveLibrary({QStringLiteral("Alpha"), QStringLiteral("Mike"), QStringLiteral("Bravo")},
                QStringLiteral("F7"));
    bridge.dbLoad();
    EXPECT_EQ(&zuDbMod::zuData(), library);
    ASSERT_EQ(library->recordCount(), 3);
    EXPECT_EQ(library->FindRecordByPath(QStringLiteral("HD:Zulu.mp3")), -1);
    EXPECT_EQ(library->title(3, 1), QStringLiteral("Mike"));
    EXPECT_EQ(window.hotkeys(),
              (QList<QPair<QString, std::int64_t>>{qMakePair(QStringLiteral("F7"), 1)}));
    EXPECT_TRUE(library->libraryLoadedWhole());
}

}  // namespace
