// The playlist schedule on the program as main() builds it with imported MP3 tracks, opened
// from Playlist > Scheduler...: files and a library selection dropped on the schedule (a new
// file imported, a picture skipped and reported), Add Track with a track dropped on its
// chooser, and a save onto a name that cannot be written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "controls/ZuListDrag.h"
#include "controls/lists/listsSave.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/editor/InsertTrackDialog.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "logging/report1.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "support/MessageBoxes.h"
#include "support/SentDrop.h"
#include "support/WindowInFront.h"

namespace {

// Each run starts from a schedule that the test body has checked to be empty, so a case can
// compare row counts and row positions with fixed numbers.
struct Case {
    const char* name;
    std::function<void(StationProgram&, ::SchedulerPage&)> run;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failed case is then printed by name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The texts keep the order of the rows. Check the row count before indexing the list, as an empty
// schedule gives an empty list.
QStringList rowTexts(const ::SchedulerPage& page) {
    QStringList texts;
    for (const ScheduleRow& row : page.rows().rows()) texts << row.text;
    return texts;
}

// A drag carried onto the schedule's rows and let go there.
void dropOnSchedule(::SchedulerPage& page, QMimeData& data) {
    QWidget* rows = page.schedule()->viewport();
    // Centred, 4 pixels above the lower edge: a viewport of 400 by 300 gives (200, 296). With no
    // rows yet, the drop lands on empty space.
    const QPoint at(rows->width() / 2, rows->height() - 4);
    // A fatal assertion returns from this helper only; the calling case goes on and then fails at
    // its wait for the rows.
    ASSERT_TRUE(sendDrop(*rows, data, at));
}

// Gives null until a chooser is visible, so a caller can poll with it; hidden choosers are passed
// over.
InsertTrackDialog* shownTrackWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<InsertTrackDialog*>(top); window && window->isVisible())
            return window;
    return nullptr;
}

const Case kCases[] = {
    {"FilesAndASelectionDroppedOnTheScheduleAreItsRowsAndASkippedFileIsTold",
     [](StationProgram& s, ::SchedulerPage& page) {
         s.w->adminmode = true;  // a file new to the library adds to it
         selectInLibrary(s, s.tracks[2]);
         ASSERT_TRUE(importedtracks::write(s.media.path(), {QStringLiteral("Later.mp3"), 5, 990}));
         QFile picture(s.media.filePath(QStringLiteral("cover.jpg")));
         ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
         picture.write("not a sound");
         // Closing flushes the buffered bytes, so the file is complete on disk before it is
         // dropped.
         picture.close();
         // The library's selected row and two files of a file manager, in one drag.
         const std::unique_ptr<QMimeData> data =
             ZuListDrag::rowData(QStringLiteral("song"), s.tracks[2]);
         // The URLs join the row data in the same object, so one drop brings three things, of
         // which two must become rows.
         data->setUrls({QUrl::fromLocalFile(s.media.filePath(QStringLiteral("Later.mp3"))),
                        QUrl::fromLocalFile(picture.fileName())});
         const std::int64_t before = zuDbMod::zuData().recordCount();
         dropOnSchedule(page, *data);
         ASSERT_TRUE(waitUntil([&] { return page.rows().count() == 2; }, 20000))
             << rowTexts(page).join(u'|').toStdString();
         // The track numbers count from 1 and the array from 0, so tracks[2] is "Track 03". The
         // library row comes before the dropped file.
         EXPECT_TRUE(rowTexts(page)[0].startsWith(QStringLiteral("Track 03")))
             << rowTexts(page).join(u'|').toStdString();
         EXPECT_TRUE(rowTexts(page)[1].startsWith(QStringLiteral("Later")))
             << rowTexts(page).join(u'|').toStdString();
         // Only Later.mp3 adds a record: from 3 records the count goes to 4, since the selected
         // track is already there and the picture is skipped.
         EXPECT_EQ(zuDbMod::zuData().recordCount(), before + 1);
         EXPECT_TRUE(waitUntil([] {
             return report1::instance().text().contains(QLatin1String("cover.jpg"));
         })) << report1::instance().text().toStdString();
         page.setDirty(false);
     }},
    {"AddTrackPutsTheTrackDroppedOnItsChooserIntoTheSchedule",
     [](StationProgram& s, ::SchedulerPage& page) {
         // Tells a chooser that never appeared from one that did not take the track.
         bool asked = false;
         QTimer answer;
         // The chooser runs its own loop inside the click: the track is dropped on it there.
         QObject::connect(&answer, &QTimer::timeout, [&] {
             InsertTrackDialog* window = shownTrackWindow();
             if (!window) return;
             // Stopped before the drop and the click, so that no further tick can repeat them if
             // either runs an event loop.
             answer.stop();
             asked = true;
             const std::unique_ptr<QMimeData> data =
                 ZuListDrag::rowData(QStringLiteral("song"), s.tracks[1]);
             window->ImageWell1_DropObject(*data);
             // If the drop was not taken, Cancel still ends the chooser's loop, so the case fails
             // on the row count instead of hanging.
             if (window->OK()->isEnabled())
                 window->OK()->click();
             else
                 window->Cancel()->click();
         });
         // Must run before the click, which does not return until the chooser has closed.
         answer.start(20);
         QTest::mouseClick(page.AddTrack(), Qt::LeftButton);
         ASSERT_TRUE(asked);
         ASSERT_EQ(page.rows().count(), 1);
         EXPECT_TRUE(rowTexts(page)[0].startsWith(QStringLiteral("Track 02")))
             << rowTexts(page)[0].toStdString();
         page.setDirty(false);
     }},
    {"ASaveOntoANameThatCannotBeWrittenIsTold",
     [](StationProgram&, ::SchedulerPage& page) {
         // A folder stands where the schedule's file would go.
         const QDir playlists(QDir(encodedecode::libpath()).filePath(QStringLiteral("Playlists")));
         ASSERT_TRUE(QDir().mkpath(playlists.filePath(QStringLiteral("Busy"))));
         // A break gives the schedule an unsaved row, which the save button needs to be enabled
         // here.
         QTest::mouseClick(page.AddBreak(), Qt::LeftButton);
         ASSERT_TRUE(page.saveSchedule()->isEnabled());
         // Answers each message box with Replace, so that the save goes past the question about
         // the taken name and reaches the failing write.
         MessageBoxes boxes([](const QString&) { return TR::TRReplace(); });
         // Set before the click, because the dialog is shown and answered inside it. Cancel closes
         // a dialog that Return left open, which would otherwise block the case.
         savedlists::listsSave::setWhenShownForTesting([](savedlists::listsSave& dialog) {
             dialog.listname()->setText(QStringLiteral("Busy"));
             QTest::keyClick(dialog.listname(), Qt::Key_Return);
             if (dialog.isVisible()) dialog.cancel()->click();
         });
         QTest::mouseClick(page.saveSchedule(), Qt::LeftButton);
         // The hook is static and outlives this case, so it is emptied to keep it from driving a
         // later save dialog.
         savedlists::listsSave::setWhenShownForTesting({});
         EXPECT_TRUE(boxes.waitFor(TR::TRCouldNotReplaceTheFileBecauseItIsBusyOrLocked_()))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_TRUE(page.isDirty()) << "the schedule was not saved";
         // The failed replacement must leave the folder standing.
         EXPECT_TRUE(QFileInfo(playlists.filePath(QStringLiteral("Busy"))).isDir());
         page.setDirty(false);
     }},
};

class SchedulerRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(SchedulerRoadsProgram, Case) {
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    // Playlist > Scheduler... opens the preferences at the schedule's page.
    ASSERT_TRUE(enableMenuItemsInFront(station.w));
    QAction* item = Menu::instance().item(QStringLiteral("PlaylistPlaylistScheduler"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The cast gives null if the installed service is not the real preferences shell, and the case
    // stops at the next check.
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shell->window().isVisible(); }, 30000));
    ::SchedulerPage* page = shell->window().scheduler().heldSchedule();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().count(), 0);
    GetParam().run(station, *page);
}

INSTANTIATE_TEST_SUITE_P(Roads, SchedulerRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // These become part of the test names, so every case name must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
