// An import event in the program as main() builds it: a cell that asks for the media folder
// scan ("Music Scan") imports the new files of the chosen media folder into the event's
// category, says nothing, hides and empties the report window it wrote nothing into, marks the date
// of the last library import, and leaves the Import window hidden with the operator's own category
// choice as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "../drops/DropsTestMedia.h"
#include "core/encodedecode_state.h"
#include "events/EventScheduler.h"
#include "import/ImportState.h"
#include "import/ImportWindow.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "logging/report1.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

TEST(EventImportProgram, AMusicScanCellImportsTheMediaFoldersNewFilesIntoItsCategory) {
    QTemporaryDir media;
    QDir(media.path()).mkpath("Beds");
    ASSERT_TRUE(writeDropsTone(media.path() + "/Beds/bed.wav", 0.2));
    OpenedProgram p;
    ASSERT_NE(p.window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !encodedecode::startingup(); }, 30000));
    iTunesLibrary::setiTunesFolderPreference(QFileInfo(media.path()));
    iTunesLibrary::setiTunesLastImportDate(std::nullopt);
    AnsweringAlert alert;
    const ScopedSeam<encodedecode::AlertService> alerts(&alert);
    autoimport::Import().ImportCategories = QStringLiteral("Held");
    // A report left open by earlier work: a run that writes nothing hides and empties it.
    report1::instance().displayline(QStringLiteral("An earlier line"));
    ASSERT_TRUE(waitUntil([] { return report1::instance().isVisible(); }));

    events::EventScheduler& scheduler = p.window->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(10, 0, 0));
    scheduler.setClockForTesting([&] { return now; });
    p.window->rules().setEventsEnable(false);
    scheduler.list().rows().push_back(
        {true,
         QStringLiteral(":00:20 Past the hour"),
         QStringLiteral("Import to Category \u201CScans\u201D from Music Scan"),
         {},
         {},
         {},
         {},
         {}});
    p.window->rules().setEventsEnable(true);
    now = QDateTime(now.date(), QTime(10, 0, 20));
    scheduler.EventsRun(events::kHeartbeatPass);

    zuDb& db = zuDbMod::zuData();
    ASSERT_TRUE(waitUntil([&] { return db.trackCount() == 1; }, 30000));
    EXPECT_EQ(db.categories(1, 0), QStringLiteral("Scans"));
    EXPECT_TRUE(waitUntil([] { return iTunesLibrary::iTunesLastImportDate().has_value(); }));
    EXPECT_EQ(autoimport::Import().ImportCategories, QStringLiteral("Held"));
    EXPECT_FALSE(autoimport::Import().suppressDialogs);
    EXPECT_FALSE(FormImport::attach(*p.window).importWindow().isVisible());
    EXPECT_TRUE(alert.shown.isEmpty()) << alert.shown.join(u'|').toStdString();
    EXPECT_TRUE(waitUntil([] { return !report1::instance().isVisible(); }));
    EXPECT_TRUE(report1::instance().text().isEmpty()) << report1::instance().text().toStdString();
    iTunesLibrary::setiTunesFolderPreference(QFileInfo());
    iTunesLibrary::resetFolderPreferenceCache();
}

}  // namespace
