// The log window offscreen: one day's log with its day-start popup, a range (popup hidden,
// entry added), sorting by the moment, Save As enabled by rows, a report saved and a failed
// save shown, the wait window always taken down, closing that hides, a log gone from the
// folder, rows without a date at the bottom, the rows' colours, and the range sheet.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "logging/logwindow/LogListModel.h"
#include "logging/logwindow/LogListView.h"
#include "logging/logwindow/LogRangeDialog.h"
#include "logging/logwindow/LogRowColours.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLog.h"
#include "logging/playlog/PlayLogLine.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "support/AsUnprivilegedUser.h"
#include "support/SetClock.h"
#include "support/ThemedButtons.h"

namespace {

using namespace logwindow;

// A Logs folder with two days of plays and the window over it.
class LogWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previousLogs_ = encodedecode::logsFolder();
        encodedecode::setLogsFolder(dir_.path());
        write(QDate(2024, 3, 10),
              {{QTime(5, 0), "before six"}, {QTime(9, 0), "nine"}, {QTime(21, 0), "twenty-one"}});
        write(QDate(2024, 3, 11), {{QTime(2, 0), "next two"}, {QTime(8, 0), "next eight"}});
    }
    void TearDown() override { encodedecode::setLogsFolder(previousLogs_); }

    struct Play {
        QTime time;
        const char* title;
    };
    QString write(const QDate& day, std::initializer_list<Play> plays) {
        const QString path = QDir(dir_.path()).filePath(playlog::dayFileName(day));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const Play& p : plays) {
            QStringList values(16);
            values[0] = QString::fromUtf8(p.title);
            values[14] = QString::fromUtf8(p.title);
            file.write((playlog::trackLine(QDateTime(day, p.time), values) + u'\n').toUtf8());
        }
        return path;
    }
    QStringList shownTitles() const {
        QStringList titles;
        for (int r = 0; r < window_.model()->rowCount(); ++r)
            titles << window_.model()->index(r, ColTitle).data().toString();
        return titles;
    }

    UiServicesDouble services_;
    QTemporaryDir dir_;
    QString previousLogs_;
    log1 window_;
};

TEST_F(LogWindowFixture, OneDayFollowsTheDayStartPopup) {
    window_.openLog(QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-10")));
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(shownTitles(), (QStringList{"before six", "nine", "twenty-one"}));
    EXPECT_TRUE(window_.saveAsButton()->isEnabled());
    EXPECT_FALSE(window_.dayStart()->isHidden());
    EXPECT_EQ(
        window_.logname()->currentText(),
        QStringLiteral("Log ") + QLocale().toString(QDate(2024, 3, 10), QLocale::ShortFormat));
    EXPECT_EQ(services_.calls.filter(QStringLiteral("wait1")),
              (QStringList{"wait1.showme(0)", "wait1.hideme"}));

    window_.dayStart()->setCurrentIndex(6);  // "6 AM": the same log read again
    EXPECT_EQ(shownTitles(), (QStringList{"nine", "twenty-one", "next two"}));
    window_.dayStart()->setCurrentIndex(0);
}

TEST_F(LogWindowFixture, ARangeHidesTheDayStartAndSortsByMoment) {
    window_.openRange(QDateTime(QDate(2024, 3, 10), QTime(6, 0)),
                      QDateTime(QDate(2024, 3, 11), QTime(5, 59, 59)));
    EXPECT_EQ(shownTitles(), (QStringList{"nine", "twenty-one", "next two"}));
    EXPECT_TRUE(window_.dayStart()->isHidden());
    EXPECT_TRUE(window_.dayStartLabel()->isHidden());
    EXPECT_TRUE(window_.logname()->currentText().startsWith(QStringLiteral("Logs ")))
        << window_.logname()->currentText().toStdString();

    window_.logbox()->sortByColumn(ColTime, Qt::DescendingOrder);
    EXPECT_EQ(shownTitles(), (QStringList{"next two", "twenty-one", "nine"}));

    window_.openRange(QDateTime(QDate(2024, 4, 1), QTime(0, 0)),
                      QDateTime(QDate(2024, 4, 2), QTime(0, 0)));
    EXPECT_EQ(window_.model()->rowCount(), 0);
    EXPECT_FALSE(window_.saveAsButton()->isEnabled());
}

// A backward range only empties the list; a day that cannot be read stops the reading with
// the rows of the days read before it listed, and says why.
TEST_F(LogWindowFixture, ABackwardRangeOnlyEmptiesAndAnUnreadableDayKeepsTheDaysBefore) {
    window_.openLog(QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-10")));
    ASSERT_EQ(shownTitles().size(), 3);
    window_.openRange(QDateTime(QDate(2024, 3, 11), QTime(0, 0)),
                      QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    EXPECT_EQ(window_.model()->rowCount(), 0);
    EXPECT_FALSE(window_.dayStart()->isHidden());  // nothing else changes
    EXPECT_TRUE(window_.saveAsButton()->isEnabled());

    const QString locked = QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-11"));
    ASSERT_TRUE(AsUnprivilegedUser::openToOthers(dir_.path()));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    {
        AsUnprivilegedUser nobody;
        ASSERT_TRUE(nobody.dropped());
        window_.openRange(QDateTime(QDate(2024, 3, 10), QTime(0, 0)),
                          QDateTime(QDate(2024, 3, 11), QTime(23, 59, 59)));
    }
    EXPECT_EQ(shownTitles(), (QStringList{"before six", "nine", "twenty-one"}));
    EXPECT_TRUE(window_.dayStart()->isHidden());
    ASSERT_FALSE(services_.alerts.isEmpty());
    EXPECT_TRUE(services_.alerts.last().contains(QStringLiteral("Log 2024-03-11")))
        << services_.alerts.last().toStdString();
}

TEST_F(LogWindowFixture, ReportsAreSavedAndAFailedSaveIsShown) {
    window_.openLog(QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-10")));
    EXPECT_EQ(window_.suggestedReportName(),
              QStringLiteral("Log ") +
                  QLocale().toString(QDate(2024, 3, 10), QLocale::ShortFormat) +
                  QStringLiteral(".tsv"));
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("report.tsv"));
    ASSERT_TRUE(window_.saveReportTo(path));
    runEventsUntil([&] { return !window_.reportRunning(); }, 30000);
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll().count('\n'), 4);

    ASSERT_TRUE(window_.saveReportTo(dir_.path() + QStringLiteral("/missing/dir/report.tsv")));
    runEventsUntil([&] { return !window_.reportRunning(); }, 30000);
    // (Events ran meanwhile: the test's missing user defaults may have been reported too.)
    EXPECT_EQ(services_.alerts.filter(QStringLiteral("error creating the export file")).size(), 1);
}

TEST_F(LogWindowFixture, AnUnreadableLogIsShownAndTheWaitWindowComesDown) {
    window_.openLog(QDir(dir_.path()).filePath(QStringLiteral("Log 2024-01-01")));
    ASSERT_EQ(services_.alerts.size(), 1);
    EXPECT_TRUE(services_.alerts[0].startsWith(
        QStringLiteral("There was an error reading file “Log 2024-01-01”.")));
    EXPECT_EQ(services_.calls.filter(QStringLiteral("wait1")).last(),
              QStringLiteral("wait1.hideme"));
    EXPECT_EQ(window_.model()->rowCount(), 0);
}

TEST_F(LogWindowFixture, ThePopupOffersTheRecentViewAndTheNewestLogs) {
    window_.buildLogMenu();
    ASSERT_EQ(window_.logname()->count(), 6);
    EXPECT_EQ(window_.logname()->itemText(2), QStringLiteral("Open Range..."));
    EXPECT_EQ(window_.logname()->itemData(4).toString(), QStringLiteral("Log 2024-03-11"));
    window_.logname()->setCurrentIndex(5);  // choosing a log opens it
    EXPECT_EQ(shownTitles(), (QStringList{"before six", "nine", "twenty-one"}));
    // Between the commands and the days a separator line, not an item that reads "-".
    EXPECT_EQ(window_.logname()->itemData(3, Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("separator"));
    EXPECT_EQ(window_.logname()->findText(QStringLiteral("-")), -1);
    window_.logname()->setCurrentIndex(3);  // the separator changes nothing
    EXPECT_EQ(window_.logname()->currentIndex(), 5);
    window_.logname()->setCurrentIndex(0);  // the recent view: nothing logged today here
    EXPECT_EQ(window_.model()->rowCount(), 0);
    EXPECT_TRUE(window_.dayStart()->isHidden());
}

TEST_F(LogWindowFixture, ANewWindowHasTheDesignedColumnWidths) {
    // Nothing stored yet: the designed widths, Date and Time measured for the list's font.
    QTableView* rows = window_.logbox();
    struct Column {
        LogColumn column;
        int width;
    };
    for (const Column c : {Column{ColTitle, 150}, Column{ColArtist, 150}, Column{ColAlbum, 150},
                           Column{ColYear, 50}, Column{ColNotes, 250}, Column{ColUniqueID, 120}})
        EXPECT_EQ(rows->columnWidth(c.column), c.width) << c.column;
    EXPECT_TRUE(rows->isColumnHidden(ColPath));
    EXPECT_GT(rows->columnWidth(ColTime), rows->fontMetrics().horizontalAdvance(QLocale().toString(
                                              QTime(22, 50, 48), QLocale::LongFormat)));
}

TEST_F(LogWindowFixture, ClosingHidesTheWindow) {
    window_.show();
    window_.close();
    EXPECT_FALSE(window_.isVisible());
    // OK is the window's themed default button and closes it the same way.
    EXPECT_EQ(ThemedButtons::plainButtons(window_), QStringList());
    window_.show();
    EXPECT_TRUE(window_.okButton()->Default());
    ThemedButtons::click(window_.okButton());
    EXPECT_FALSE(window_.isVisible());
    window_.openLog({});  // the last log again; none read yet: an empty list
    EXPECT_EQ(window_.model()->rowCount(), 0);
}

// A log chosen in the popup after its file went: said with the entry's text; the list keeps
// its rows and the popup the entry.
TEST_F(LogWindowFixture, ALogGoneFromTheFolderIsToldAndTheListKeepsItsRows) {
    window_.buildLogMenu();
    window_.logname()->setCurrentIndex(5);  // 10 March
    ASSERT_EQ(window_.model()->rowCount(), 3);
    const QString gone = window_.logname()->itemText(4);  // 11 March
    ASSERT_TRUE(QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-11"))));
    window_.logname()->setCurrentIndex(4);
    EXPECT_EQ(services_.alerts, QStringList{TR::TRMissingFile_col() + u' ' + gone});
    EXPECT_EQ(shownTitles(), (QStringList{"before six", "nine", "twenty-one"}));
    EXPECT_EQ(window_.logname()->currentText(), gone);
}

// Sorting keeps rows without a date at the bottom in both directions, and sorts the dated ones
// by their moment under Date and Time.
TEST_F(LogWindowFixture, RowsWithoutADateStayAtTheBottomInBothDirections) {
    const QString path = write(QDate(2024, 3, 12), {{QTime(7, 0), "seven"}, {QTime(6, 0), "six"}});
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\t\tundated\n");
    }
    window_.openLog(path);
    ASSERT_EQ(window_.model()->rowCount(), 3);
    const struct {
        LogColumn column;
        Qt::SortOrder order;
        QStringList titles;
    } cases[] = {
        {ColTime, Qt::AscendingOrder, {"six", "seven", "undated"}},
        {ColTime, Qt::DescendingOrder, {"seven", "six", "undated"}},
        {ColTitle, Qt::AscendingOrder, {"seven", "six", "undated"}},
        {ColTitle, Qt::DescendingOrder, {"six", "seven", "undated"}},
    };
    for (const auto& c : cases) {
        window_.model()->sort(c.column, c.order);
        EXPECT_EQ(shownTitles(), c.titles) << c.column << " " << c.order;
    }
}

// The rows' colours: stripes of the bar colours, the selection by the list's focus, event rows
// with their red raised and red text, a track's label colour, and what a row was first drawn
// in kept until the rows are read again.
TEST_F(LogWindowFixture, RowsTakeTheThemesColoursAndEventRowsAreRed) {
    using SkinColor::Color;
    EXPECT_EQ(logRowBackground(0, false, false, false), SkinColor::ListBarColorLow());
    EXPECT_EQ(logRowBackground(1, false, false, false), SkinColor::ListBarColor());
    EXPECT_EQ(logRowBackground(1, true, true, false), SkinColor::ListFontColor());
    const Color pale = logRowBackground(1, true, false, false);
    EXPECT_NEAR(SkinColor::saturationOf(pale), 0.2, 0.01);
    const Color bar = SkinColor::ListBarColor();
    const Color tinted = logRowBackground(1, false, false, true);
    EXPECT_EQ(SkinColor::redOf(tinted), std::min(255, SkinColor::redOf(bar) + 30));
    EXPECT_EQ(SkinColor::greenOf(tinted), SkinColor::greenOf(bar));
    EXPECT_EQ(SkinColor::blueOf(tinted), SkinColor::blueOf(bar));

    const QString path = QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-13"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QStringList values(16);
        values[0] = QStringLiteral("Labelled");
        file.write((playlog::trackLine(QDateTime(QDate(2024, 3, 13), QTime(9, 0)), values) + u'\n')
                       .toUtf8());
        file.write((playlog::textLine(QDateTime(QDate(2024, 3, 13), QTime(9, 5)),
                                      QStringLiteral("Insert Break")) +
                    u'\n')
                       .toUtf8());
    }
    window_.openLog(path);
    LogListModel& model = *window_.model();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_TRUE(model.isEvent(1));
    int lookups = 0;
    model.recordOf = [&](int row) { return row == 0 ? 7 : 0; };
    model.labelColourOf = [&](std::int64_t record) -> Color {
        ++lookups;
        return record == 7 ? 0x3366CC : 0;
    };
    EXPECT_EQ(model.textColour(0, false), Color(0x3366CC));
    EXPECT_EQ(model.textColour(1, false), kEventTextColour);
    EXPECT_EQ(model.textColour(0, true), SkinColor::ListBackColor()) << "the focused selection";
    model.labelColourOf = [&](std::int64_t) -> Color {
        ++lookups;
        return 0x00AA00;
    };
    EXPECT_EQ(model.textColour(0, false), Color(0x3366CC)) << "kept as first drawn";
    EXPECT_EQ(lookups, 1);
    window_.openLog(path);
    EXPECT_EQ(model.textColour(0, false), Color(0x00AA00)) << "read again";
    EXPECT_EQ(window_.logbox()->verticalHeader()->defaultSectionSize(), 20);
}

// The list carries the program's floating scroll bar, no vertical bar of its own: shown
// beside the rows when a log is read, in step with the list, and gone with the window.
TEST_F(LogWindowFixture, TheListsFloatingBarShowsWithTheLogAndGoesWithTheWindow) {
    QStringList many;
    for (int i = 0; i < 200; ++i) many << QStringLiteral("play %1").arg(i);
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("Log 2024-03-12"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& title : many) {
        QStringList values(16);
        values[0] = title;
        file.write((playlog::trackLine(QDateTime(QDate(2024, 3, 12), QTime(9, 0)), values) + u'\n')
                       .toUtf8());
    }
    file.close();
    window_.openLog(path);
    LogListView* list = window_.logbox();
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(list->FloatScroll->isVisible());
    EXPECT_EQ(list->FloatScroll->geometry().right(), list->width() - 5);
    EXPECT_EQ(list->FloatScroll->maximum(), list->verticalScrollBar()->maximum());
    EXPECT_GT(list->FloatScroll->maximum(), 100);
    list->scrollTo(window_.model()->index(150, 0));
    EXPECT_EQ(list->FloatScroll->value(), list->verticalScrollBar()->value());
    window_.close();
    EXPECT_FALSE(list->FloatScroll->isVisible());
}

// The day's log that does not open is said; the list stays empty and the window hidden.
TEST_F(LogWindowFixture, ARecentViewWhoseLogDoesNotOpenIsSaidAndShowsNothing) {
    PlayLog::instance().resetLogFiles();  // the writer has no day file
    window_.displaylog();
    ASSERT_EQ(services_.alerts.size(), 1);
    EXPECT_EQ(services_.alerts[0],
              QStringLiteral("There was an error opening the Log file. (error 2)"));
    EXPECT_EQ(window_.model()->rowCount(), 0);
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(window_.dayStart()->isHidden());
}

// From midnight until the first play of the day the play log still writes to the day before's
// file, and the new day's file is not there: the recent view shows the writer's file.
TEST(LogRecentViewTest, BetweenMidnightAndTheFirstPlayTheWritersLogIsShown) {
    UiServicesDouble services;
    QTemporaryDir dir;
    const QString previousLogs = encodedecode::logsFolder();
    encodedecode::setLogsFolder(dir.path());
    SetClock clock;
    clock.at = QDateTime(QDate(2024, 3, 10), QTime(22, 0));
    ScopedSeam<platform::TimeSource> time(&clock);
    PlayLog& writer = PlayLog::instance();
    writer.resetLogFiles();
    writer.createLogFile();
    ASSERT_EQ(QFileInfo(writer.logFile()).fileName(), QStringLiteral("Log 2024-03-10"));
    QFile file(writer.logFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    QStringList values(16);
    values[0] = QStringLiteral("late song");
    file.write((playlog::trackLine(QDateTime(QDate(2024, 3, 10), QTime(23, 55)), values) + u'\n')
                   .toUtf8());
    file.close();

    clock.at = QDateTime(QDate(2024, 3, 11), QTime(0, 30));
    {
        log1 window;
        window.displaylog();
        EXPECT_TRUE(services.alerts.isEmpty()) << services.alerts.join(u'/').toStdString();
        ASSERT_EQ(window.model()->rowCount(), 1);
        EXPECT_EQ(window.model()->index(0, ColTitle).data().toString(),
                  QStringLiteral("late song"));
        EXPECT_TRUE(window.isVisible());
    }
    writer.resetLogFiles();
    encodedecode::setLogsFolder(previousLogs);
}

TEST(LogRangeDialogTest, PresetsFillThePickersAndOkReturnsTheRange) {
    LogRangeDialog sheet;
    sheet.setToday(QDate(2024, 3, 31));
    sheet.presets()->setCurrentIndex(2);  // Last Month
    EXPECT_FALSE(sheet.fromDate()->isEnabled());
    EXPECT_EQ(ThemedButtons::plainButtons(sheet), QStringList());
    ThemedButtons::click(ThemedButtons::byCaption(sheet, TR::TROK()));
    EXPECT_EQ(sheet.StartDate, QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(sheet.EndDate, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    ThemedButtons::click(ThemedButtons::byCaption(sheet, TR::TRCancel()));
    EXPECT_FALSE(sheet.StartDate.has_value());
    EXPECT_FALSE(sheet.EndDate.has_value());
    // Return is OK and Escape Cancel, whatever the last choice was.
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(sheet.StartDate, QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.StartDate.has_value());
    EXPECT_FALSE(sheet.isVisible());
}

// The sheet's title keeps its designed width; Tab walks the presets, OK, Cancel, then the two
// dates (the program's buttons take no focus, so the presets and the dates).
TEST(LogRangeDialogTest, TheTitleWidthAndTheTabOrder) {
    LogRangeDialog sheet;
    QWidget* const ok = ThemedButtons::byCaption(sheet, TR::TROK());
    QWidget* const cancel = ThemedButtons::byCaption(sheet, TR::TRCancel());
    const QList<QWidget*> wanted = {sheet.presets(), ok, cancel, sheet.fromDate(), sheet.toDate()};
    // Tab walks the controls that take the focus, each reached through itself or the child
    // that stands in for it.
    QList<QWidget*> order;
    QWidget* at = sheet.presets();
    do {
        if (at->focusPolicy() & Qt::TabFocus)
            for (QWidget* control : wanted)
                if ((control == at || control->isAncestorOf(at)) && !order.contains(control))
                    order << control;
        at = at->nextInFocusChain();
    } while (at != sheet.presets());
    QList<QWidget*> focusing;
    for (QWidget* control : wanted)
        if (order.contains(control)) focusing << control;
    EXPECT_EQ(order, focusing);  // in the order asked, leaving out what takes no focus
    EXPECT_EQ(order.value(0), sheet.presets());
    EXPECT_TRUE(order.contains(sheet.fromDate()) && order.contains(sheet.toDate()));
    EXPECT_EQ(sheet.findChild<QLabel*>()->width(), 407);
}

}  // namespace
