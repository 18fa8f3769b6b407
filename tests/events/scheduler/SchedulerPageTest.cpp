// The Scheduler page offscreen: a new page's controls, open, save and new with setting 3384,
// the save-changes question's answers, files that cannot be opened, the totals from the
// library, removing rows and the keys, the buttons' insertion point, and the end-of-schedule
// boxes as clicked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "SchedulerTestSupport.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerCategoryModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/schedule/ScheduleFile.h"
#include "support/DarkPalette.h"

namespace {

using schedulertest::Index;
using SaveAnswer = SchedulerHost::SaveAnswer;

// Reads the store on each call, so a test sees what the page has written up to that moment.
QString lastSchedule() { return encodedecode::resRead(SettingsIds::LastScheduleFile); }

class SchedulerPageTest : public ::testing::Test {
  protected:
    // The emptied setting means no schedule is remembered when a test begins. The refresh brings
    // the palette in step with the library, and the tests then count on row 0 being Pop and row 1
    // being Rock.
    void SetUp() override {
        encodedecode::resWrite(QString(), SettingsIds::LastScheduleFile, QFileInfo(), true);
        page.scheduleCatRefresh();
    }
    QStringList texts() const {
        QStringList t;
        for (const ScheduleRow& r : page.rows().rows()) t << r.text;
        return t;
    }
    // The buttons insert at the selection, so it is cleared before each break to put the new row
    // at the end. Every call also leaves the document dirty.
    void addBreaks(int n) {
        for (int i = 0; i < n; ++i) {
            page.schedule()->clearSelection();
            page.AddBreak_Action();
        }
    }
    // Opened without text mode, so the line ends are compared as they stand on disk. A file that
    // does not open gives an empty array.
    QByteArray fileBytes(const QString& name) const {
        QFile f(host.file(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The order of these three members matters: the host takes the library's pointer and the page
    // takes the host. They are destroyed in reverse, so the page goes while both of the others
    // still exist.
    schedulertest::SchedulerLibrary library;
    schedulertest::SchedulerHostDouble host{library.db};
    SchedulerPage page{host};
};

// The enabled states follow from the empty document: no rows, so nothing to schedule; no changes,
// so nothing to save; looping chosen, so the autoload controls are off.
TEST_F(SchedulerPageTest, NewPageControls) {
    EXPECT_EQ(page.rows().count(), 0);
    EXPECT_TRUE(page.LoopPlaylist()->isChecked());
    EXPECT_TRUE(page.LoopPlaylist()->isEnabled());
    EXPECT_FALSE(page.autoloadenable()->isChecked());
    EXPECT_FALSE(page.autoloadenable()->isEnabled());
    EXPECT_FALSE(page.autoloadplaylistSet()->isEnabled());
    EXPECT_FALSE(page.ScheduleNow()->isEnabled());
    EXPECT_FALSE(page.saveSchedule()->isEnabled());
    EXPECT_TRUE(page.openSchedule()->isEnabled());
    EXPECT_EQ(page.ScheduleHeading()->text(), "Playlist Schedule");
    EXPECT_EQ(page.Approxlength()->text(), "Approx. Length: 0:00");
    EXPECT_EQ(page.autoloadplaylistdisplay()->text(), "Playlist: None Selected");
    // The palette: Pop 6 tracks of 3 minutes, Rock 3 of 4.
    const auto& cats = page.categoryRows().entries();
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[0].name, "Pop");
    EXPECT_EQ(cats[0].count, 6);
    // In seconds: 3 tracks x 240 = 720.
    EXPECT_DOUBLE_EQ(cats[1].seconds, 720);
}

// A chosen autoload playlist is named in the desktop's label colour, readable on the page.
TEST_F(SchedulerPageTest, TheChosenAutoloadPlaylistReadsOnTheDarkPage) {
    // The palette has to be dark before the display is updated, because the style sheet carries
    // the colour as a fixed name taken at that moment.
    DarkPalette dark;
    page.AutoloadPlaylistDisplayUpdate(QStringLiteral("Morning"));
    const QString sheet = page.autoloadplaylistdisplay()->styleSheet();
    const QColor label = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(sheet, QStringLiteral("color: ") + label.name());
    EXPECT_TRUE(DarkPalette::readsOn(label, QApplication::palette().color(QPalette::Window)));
}

TEST_F(SchedulerPageTest, SaveOpenAndNew) {
    // The double-click action adds the palette's current row, so the row is selected first.
    page.categories()->selectRow(1);
    page.categories_DoubleClick();
    page.schedule()->clearSelection();
    page.AddBreak_Action();
    EXPECT_TRUE(page.isDirty());
    EXPECT_TRUE(page.saveSchedule()->isEnabled());
    EXPECT_EQ(texts(), (QStringList{"Rock", ":BREAK"}));

    // The file name's colon is shown as a slash in the title and the heading, while the name on
    // disk and in the setting keeps the colon.
    host.saveTargets.push_back(host.file("Morning:Drive"));
    page.saveSchedule()->click();
    EXPECT_EQ(host.proposals.value(0), "My Playlist Schedule");
    EXPECT_FALSE(page.isDirty());
    EXPECT_EQ(page.scheduleTitle(), "Morning/Drive");
    EXPECT_EQ(page.ScheduleHeading()->text(), "Playlist Schedule: Morning/Drive");
    EXPECT_TRUE(lastSchedule().isEmpty());  // saving leaves setting 3384 alone
    // A category is written as ":cat " with its name and a break as its own text. The last line
    // holds the end-of-schedule choice: ":load" without a name means loop, which is why the box is
    // checked again after the file is opened below.
    EXPECT_TRUE(fileBytes("Morning:Drive").endsWith("\n:cat Rock\n:BREAK\n:load\n"));
    EXPECT_EQ(host.written, QStringList{"Morning:Drive"});

    page.schedulerNew_Action();
    EXPECT_EQ(page.rows().count(), 0);
    EXPECT_TRUE(page.scheduleTitle().isEmpty());

    host.chosen.push_back(host.file("Morning:Drive"));
    page.openSchedule()->click();
    EXPECT_EQ(texts(), (QStringList{"Rock", ":BREAK"}));
    // The rotation is the category's track count times the length of the whole schedule. The break
    // adds no time, so that length is Rock's 4 minutes.
    EXPECT_EQ(page.rows().row(0).rotation, "0:12");  // 3 tracks x 4 minutes
    EXPECT_EQ(lastSchedule(), "Morning:Drive");
    EXPECT_EQ(page.scheduleTitle(), "Morning/Drive");
    EXPECT_FALSE(page.isDirty());
    EXPECT_TRUE(page.LoopPlaylist()->isChecked());

    // New also forgets the remembered schedule that the open has just stored, and goes back to
    // looping.
    page.schedulerNew_Action();
    EXPECT_TRUE(lastSchedule().isEmpty());
    EXPECT_TRUE(page.LoopPlaylist()->isChecked());
}

// A long schedule is read under the wait window with playback served every 100 lines; a file
// that does not open brings no wait window up.
TEST_F(SchedulerPageTest, ALongScheduleIsReadWithPlaybackServed) {
    QByteArray bytes = "Name\tArtist\tLocation\n";
    for (int i = 0; i < 250; ++i) bytes += ":BREAK\n";
    ASSERT_TRUE(ScheduleFile::save(host.file("Long"), bytes).ok());
    // The counters run for the host's whole life, so the test compares differences and not totals.
    const int ticksBefore = host.ticks, waitsBefore = host.waits;
    page.scheduleOpen("Long");
    EXPECT_EQ(page.rows().count(), 250);
    // With 250 break lines, serving at every hundredth gives calls at 100 and 200. The test asks
    // for at least two, so a further tick elsewhere does no harm.
    EXPECT_GE(host.ticks - ticksBefore, 2);
    EXPECT_EQ(host.waits - waitsBefore, 1);
    // Each wait window shown was also taken down again.
    EXPECT_EQ(host.waitsHidden, host.waits);
    QFile xspf(host.file("List.xspf"));
    ASSERT_TRUE(xspf.open(QIODevice::WriteOnly));
    xspf.write("<?xml version=\"1.0\"?>\n<playlist/>\n");
    xspf.close();
    page.scheduleOpen("List.xspf");
    EXPECT_EQ(host.waits - waitsBefore, 1);
}

TEST_F(SchedulerPageTest, FirstShowingOpensTheLastSchedule) {
    ASSERT_TRUE(
        ScheduleFile::save(host.file("Evening"), "Name\tArtist\tLocation\n:cat Pop\n").ok());
    // The setting holds a bare file name, which the page looks up in the playlists folder.
    encodedecode::resWrite("Evening", SettingsIds::LastScheduleFile, QFileInfo(), true);
    page.pageShown();
    EXPECT_EQ(texts(), QStringList{"Pop"});
    EXPECT_FALSE(page.LoopPlaylist()->isChecked());  // no ":load" line: neither choice
    EXPECT_TRUE(page.autoloadenable()->isEnabled());
    page.schedulerNew_Action();
    page.pageShown();  // later showings do not open it again
    EXPECT_EQ(page.rows().count(), 0);
}

TEST_F(SchedulerPageTest, FilesThatCannotBeOpened) {
    page.AddBreak_Action();
    // A clean document brings no save-changes question. The host double would answer one with
    // Cancel unless told otherwise.
    page.setDirty(false);
    host.chosen.push_back(host.file("Gone"));
    page.openSchedule_Action();
    EXPECT_EQ(host.messages.value(0), "Missing File: Gone");
    EXPECT_EQ(page.rows().count(), 1);  // the document is unchanged

    // Names from the settings never leave the folder; a missing one shows nothing.
    host.touch("../Outside");
    // This file does exist, one level above the playlists folder, so it is the name that keeps it
    // from opening and not a missing file.
    page.scheduleOpen("../Outside");
    page.scheduleOpen("Nothing Here");
    page.scheduleOpen("");
    // Still only the message about "Gone": a missing file chosen in the dialog is reported, a
    // missing name passed to scheduleOpen() is not.
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(page.rows().count(), 1);

    // A file the reader refuses: its message, nothing changed.
    QFile xspf(host.file("List.xspf"));
    ASSERT_TRUE(xspf.open(QIODevice::WriteOnly));
    xspf.write("<?xml version=\"1.0\"?>\n<playlist/>\n");
    xspf.close();
    page.scheduleOpen("List.xspf");
    // Unlike a missing name, an existing file that cannot be read is reported even when it comes
    // through scheduleOpen().
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.messages[1].contains("List.xspf")) << host.messages[1].toStdString();
    EXPECT_EQ(page.rows().count(), 1);
}

TEST_F(SchedulerPageTest, SaveChangesAnswers) {
    struct Case {
        const char* name;
        SaveAnswer answer;
        bool nameChosen;
        // The expected result of saveChanges(): true tells the caller to give up what it was about
        // to do. The document must then still be dirty, so the same value is checked against
        // isDirty().
        bool abandon;
        // One row when the document is kept, none when the caller may go on. A successful save
        // empties the document just as "don't save" does.
        int rowsAfter;
    };
    const Case cases[] = {
        {"cancel", SaveAnswer::Cancel, false, true, 1},
        {"don't save", SaveAnswer::DontSave, false, false, 0},
        {"save, name sheet cancelled", SaveAnswer::Save, false, true, 1},
        {"save", SaveAnswer::Save, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.rows().clear();
        page.AddBreak_Action();
        host.answer = c.answer;
        // With nothing queued the host returns an empty name, which the page takes as the name
        // sheet being cancelled.
        if (c.nameChosen) host.saveTargets.push_back(host.file("Kept"));
        EXPECT_EQ(page.saveChanges(), c.abandon);
        EXPECT_EQ(page.rows().count(), c.rowsAfter);
        EXPECT_EQ(page.isDirty(), c.abandon);
        if (!c.abandon) {
            EXPECT_EQ(page.Approxlength()->text(), "Approx. Length: 0:00");
        }
    }
    // A clean document asks nothing.
    const int asked = host.questions;
    // The last case went on, so the document is empty and clean here.
    EXPECT_FALSE(page.saveChanges());
    EXPECT_EQ(host.questions, asked);
    // New after Cancel keeps the document.
    page.AddBreak_Action();
    host.answer = SaveAnswer::Cancel;
    page.schedulerNew_Action();
    EXPECT_EQ(page.rows().count(), 1);
}

TEST_F(SchedulerPageTest, TotalsAndRotationsFromTheLibrary) {
    page.categories()->selectRow(0);
    page.categories_DoubleClick();  // Pop: 3 minutes on average
    page.categories()->selectRow(1);
    page.categories_DoubleClick();  // Rock: 4 minutes
    // 3 + 4 minutes, shown as hours and minutes, while a row's own time is shown as minutes and
    // seconds.
    EXPECT_EQ(page.Approxlength()->text(), "Approx. Length: 0:07");
    EXPECT_EQ(page.rows().row(0).time, "03:00");
    EXPECT_EQ(page.rows().row(0).rotation, "0:42");  // 6 x 7 min
    EXPECT_EQ(page.rows().row(1).rotation, "0:21");  // 3 x 7 min
    // The selection was not cleared between the two double-clicks, yet Rock went below Pop and is
    // now the only row selected.
    EXPECT_EQ(page.selectedRows(), std::vector<int>{1});
    EXPECT_TRUE(page.ScheduleNow()->isEnabled());

    host.trackChoice = library.rock[2];
    page.schedule()->clearSelection();
    page.AddTrack_Action();
    EXPECT_EQ(page.rows().row(2).text, "Rock 2 / R2");
    EXPECT_EQ(page.rows().row(2).time, "04:00");
    // 7 + 4 minutes. With the track in the schedule the text shows seconds as well.
    EXPECT_EQ(page.Approxlength()->text(), "Approx. Length: 0:11:00");

    // A category the library no longer has.
    page.rows().insert(0, ScheduleRow::category("Jazz", "0:00"));
    // The row went in with a rotation of "0:00". The refresh finds no such category and puts a
    // cross mark there instead, and the rows are numbered from the new first one.
    page.scheduleRefresh();
    EXPECT_EQ(page.rows().row(0).rotation, "\u274C");
    EXPECT_EQ(page.rows().row(0).number, "1");
}

TEST_F(SchedulerPageTest, RemovingRows) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int rowsAfter;
        // After a removal the selection goes to the row above the first one removed, or to row 0
        // when there is none above. Removing rows 2 and 3 therefore selects row 1. An emptied list
        // has no selection.
        std::vector<int> selectedAfter;
    };
    const Case cases[] = {
        {"rows 3 and 4 of five", {2, 3}, 3, {1}},
        {"the first row", {0}, 4, {0}},
        {"nothing selected", {}, 5, {0}},
        {"all", {0, 1, 2, 3, 4}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.rows().clear();
        addBreaks(5);
        // Adding the breaks made the document dirty, so the flag is reset to let the check below
        // speak for the removal alone.
        page.setDirty(false);
        page.selectOnly(c.selected);
        page.scheduleDeleteRow();
        EXPECT_EQ(page.rows().count(), c.rowsAfter);
        EXPECT_EQ(page.selectedRows(), c.selectedAfter);
        EXPECT_TRUE(page.isDirty());
        EXPECT_EQ(page.ScheduleNow()->isEnabled(), c.rowsAfter > 0);
        if (c.rowsAfter > 0) {
            // The last row's number equals the row count only if the remaining rows were numbered
            // anew. For rows 3 and 4 of five, the old fifth row must now read "3".
            EXPECT_EQ(page.rows().row(c.rowsAfter - 1).number, QString::number(c.rowsAfter));
        }
    }
}

TEST_F(SchedulerPageTest, Keys) {
    addBreaks(3);
    page.schedule()->clearSelection();
    // The letter alone must not select anything; only with Control does it select all.
    QTest::keyClick(page.schedule(), Qt::Key_A);
    EXPECT_TRUE(page.selectedRows().empty());
    QTest::keyClick(page.schedule(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(page.selectedRows(), (std::vector<int>{0, 1, 2}));
    page.selectOnly({1});
    QTest::keyClick(page.schedule(), Qt::Key_Backspace);
    EXPECT_EQ(page.rows().count(), 2);
    // No new selection is needed here, since Backspace left the row above the removed one
    // selected.
    QTest::keyClick(page.schedule(), Qt::Key_Delete);
    EXPECT_EQ(page.rows().count(), 1);

    // Type-ahead in the palette: two letters within a second, then a new search.
    SchedulerCategoryView* cats = page.categories();
    EXPECT_TRUE(cats->typeAhead("r", 100));
    EXPECT_EQ(cats->currentIndex().row(), 1);
    // The gap of 30 since the first letter is short enough to search for "ro". The gap of 170
    // before "p" is not; if it were, "rop" would match neither category.
    EXPECT_TRUE(cats->typeAhead("o", 130));
    EXPECT_EQ(cats->currentIndex().row(), 1);
    EXPECT_TRUE(cats->typeAhead("p", 300));  // after a pause: "p" alone
    EXPECT_EQ(cats->currentIndex().row(), 0);
    // A tab is not taken as search text.
    EXPECT_FALSE(cats->typeAhead("\t", 310));
}

TEST_F(SchedulerPageTest, SortingByHeadings) {
    page.rows().setRows(
        {ScheduleRow::literal("b"), ScheduleRow::category("Pop"), ScheduleRow::literal("a")});
    // The numbers are set by hand so that the order by value, 1, 9, 10, differs from the order as
    // text, 1, 10, 9.
    page.rows().editCells([](ScheduleRows& rows) {
        rows[0].number = "10";
        rows[1].number = "9";
        rows[2].number = "1";
    });
    page.setDirty(false);
    page.rows().sort(ScheduleListModel::Number, Qt::AscendingOrder);  // 9 before 10
    EXPECT_EQ(texts(), (QStringList{"a", "Pop", "b"}));
    EXPECT_EQ(page.rows().row(2).number, "3");  // renumbered in the new order
    EXPECT_TRUE(page.isDirty());
    // Upper and lower case sort together: by character code "Pop" would come last in descending
    // order, not first.
    page.rows().sort(ScheduleListModel::Entry, Qt::DescendingOrder);
    EXPECT_EQ(texts(), (QStringList{"Pop", "b", "a"}));

    // The palette's count column sorts as numbers.
    page.categoryRows().setEntries({{"A", 10, 0}, {"B", 9, 0}, {"C", 100, 0}});
    page.categoryRows().sort(SchedulerCategoryModel::Count, Qt::AscendingOrder);
    EXPECT_EQ(page.categoryRows().entries()[0].name, "B");
    EXPECT_EQ(page.categoryRows().entries()[2].name, "C");
}

TEST_F(SchedulerPageTest, ButtonsInsertAtTheSelection) {
    addBreaks(6);
    // With several rows selected the new row goes in at the first of them, here row 3, and becomes
    // the whole selection.
    page.selectOnly({3, 4, 5});
    page.AddBreak_Action();
    EXPECT_EQ(page.rows().count(), 7);
    EXPECT_EQ(page.selectedRows(), std::vector<int>{3});

    host.urlChoice = "http://radio.example/live";
    // The break just added is selected, so the URL takes row 3 and pushes the break down to row 4.
    page.AddURL_Action();
    EXPECT_EQ(page.rows().row(3).text, "http://radio.example/live");
    EXPECT_EQ(page.rows().row(3).kind(), ScheduleRow::Kind::Literal);

    // An empty URL and a track of -1 are what cancelled choosers return. Neither may add a row or
    // make the document dirty.
    host.urlChoice.clear();
    host.trackChoice = -1;
    page.setDirty(false);
    page.AddURL_Action();
    page.AddTrack_Action();
    EXPECT_EQ(page.rows().count(), 8);
    EXPECT_FALSE(page.isDirty());

    // A track whose artist is empty shows its title alone.
    library.db->artist(library.pop[0], 0, QString());
    host.trackChoice = library.pop[0];
    // Without a selection the track is appended after the eight rows, as row 8.
    page.schedule()->clearSelection();
    page.AddTrack_Action();
    EXPECT_EQ(page.rows().row(8).text, "Pop 0");
    EXPECT_EQ(page.rows().row(8).kind(), ScheduleRow::Kind::Track);
}

TEST_F(SchedulerPageTest, EndOfScheduleBoxesAsClicked) {
    host.touch("Evening");
    page.LoopPlaylist()->click();
    EXPECT_FALSE(page.LoopPlaylist()->isChecked());
    EXPECT_TRUE(page.autoloadenable()->isEnabled());
    EXPECT_TRUE(page.isDirty());
    page.setDirty(false);

    // No file is queued, so the chooser returns an empty name. The box goes back to unchecked, but
    // the document counts as changed all the same.
    page.autoloadenable()->click();  // the chooser is cancelled
    EXPECT_FALSE(page.autoloadenable()->isChecked());
    EXPECT_TRUE(page.isDirty());

    host.chosen.push_back(host.file("Evening"));
    page.autoloadenable()->click();
    EXPECT_TRUE(page.autoloadenable()->isChecked());
    // Looping and autoloading exclude each other: while one box is checked, the other is disabled.
    EXPECT_FALSE(page.LoopPlaylist()->isEnabled());
    EXPECT_TRUE(page.autoloadplaylistSet()->isEnabled());
    EXPECT_EQ(page.autoloadplaylistdisplay()->text(), "Playlist: Evening");

    host.saveTargets.push_back(host.file("Night"));
    page.saveSchedule_Action();
    EXPECT_TRUE(fileBytes("Night").endsWith("\n:load Evening\n"));
    page.schedulerNew_Action();
    EXPECT_TRUE(page.LoopPlaylist()->isChecked());
    // New has put the page back to looping, so the autoload choice seen below can only come from
    // the file's ":load Evening" line.
    page.scheduleOpen("Night");
    EXPECT_TRUE(page.autoloadenable()->isChecked());
    EXPECT_EQ(page.endOptions().playlist(), "Evening");
}

}  // namespace
