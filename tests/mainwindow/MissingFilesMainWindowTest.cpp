// The missing-files window on the program as main() builds it: a full scan opens it with the
// tracks it did not find, its selection becomes the main window's current record, its Edit
// and Show History items reach the main window's own handlers, and File > Show History... is
// handled by the main window, as is the track editor's Show History Chart.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTemporaryDir>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorHost.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/missing/MissingFilesHost.h"
#include "logging/missing/report2.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"

namespace {

TEST(MissingFilesMainWindow, AFullScanOpensTheListAndItsItemsReachTheMainWindow) {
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
    zuDb& db = zuDbMod::zuData();
    const zuDb::Index gone = db.newRecord();
    db.title(gone, 0, QStringLiteral("Gone"));
    db.filepath(gone, 0, data.filePath(QStringLiteral("gone.mp3")));

    db.refreshDatabase(nullptr);
    missingfiles::report2* list = missingfiles::report2::current();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->rows(), std::vector<zuDb::Index>{gone});
    EXPECT_EQ(window->currentSelectedRecord, gone);

    missingfiles::MissingFilesHost& host = Seam<missingfiles::MissingFilesHost>::get();
    EXPECT_TRUE(host.hasTrackCommand(QStringLiteral("TrackEdit")));
    EXPECT_TRUE(host.hasTrackCommand(QStringLiteral("TrackShowHistory")));
    EXPECT_TRUE(
        Menu::instance().commands().hasWindowHandler(window, QStringLiteral("FileShowHistory")));
    // The track editor's Show History Chart opens the play history window.
    EXPECT_TRUE(Seam<EditorHost>::get().hasPlayHistory());
    list->close();
    program.finish(0);
}

}  // namespace
