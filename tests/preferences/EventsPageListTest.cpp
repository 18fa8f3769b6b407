// The Events page's list as the operator edits it: the options menu of a row's Options
// cell, in-place edits of the Time and Event cells (saved, line breaks stripped), pasting a
// row of six TAB-separated fields, and the keys that delete rows or never reach the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "controls/ZuBevelButton.h"
#include "core/SettingsIds.h"
// (the fixture reads settings by id)
#include <QDropEvent>
#include <QMimeData>

#include "PreferencesTestWindow.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuListDrag.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "events/editor/EventEditorOpener.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventFlags.h"
#include "library/events/EventsFile.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "support/MusicAppDrag.h"
#include "support/ReportedErrors.h"

namespace {

class EventsPageListTest : public PreferencesWindowFixture {
  protected:
    void SetUp() override {
        PreferencesWindowFixture::SetUp();
        encodedecode::setLibpath(dir_.path() + u'/');
        for (const char* event : {"Insert Break", "Adjust Volume: 50%", "Rules On"}) {
            events::EventRow row;
            row.time = QStringLiteral("10:00");
            row.event = QString::fromUtf8(event);
            events_.rows().push_back(row);
        }
        page = &window().eventsPage();
        list = page->EventList();
    }
    // The menu's item texts as enabled ("+") or not ("-"), and the choice of one text.
    QStringList offered;
    void choose(const QString& text) {
        page->setMenuRunnerForTesting([this, text](QMenu& menu) -> QAction* {
            offered.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) continue;
                offered << (action->isEnabled() ? "+" : "-") + action->text();
                if (action->text() == text) chosen = action;
            }
            return chosen;
        });
    }
    void pressOptions(int row) { emit list->itemPressed(list->topLevelItem(row), 2); }
    QString savedFile() {
        QFile file(events_.eventsFile().absoluteFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    prefs::EventsPage* page = nullptr;
    QTreeWidget* list = nullptr;
};

}  // namespace

TEST_F(EventsPageListTest, TheOptionsMenuSetsTheFlagAndSaves) {
    const QString interrupt = events::optionsCell(events::EventFlag::Interrupt);
    choose(interrupt);
    pressOptions(0);
    EXPECT_EQ(events_.rows()[0].options, interrupt);
    EXPECT_EQ(list->topLevelItem(0)->text(2), interrupt);
    EXPECT_FALSE(list->topLevelItem(0)->toolTip(2).isEmpty());
    EXPECT_TRUE(savedFile().contains(events::kInterruptGlyph));

    // A control action offers only Default; dismissing the menu changes nothing.
    choose(QString());
    pressOptions(1);
    EXPECT_EQ(offered.filter(QRegularExpression("^\\+")).size(), 1);
    EXPECT_TRUE(events_.rows()[1].options.isEmpty());
}

TEST_F(EventsPageListTest, AnInPlaceEditIsCleanedAndSaved) {
    list->topLevelItem(0)->setText(1, QStringLiteral("Insert Category: Jingles\nextra"));
    EXPECT_EQ(events_.rows()[0].event, QStringLiteral("Insert Category: Jinglesextra"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), events_.rows()[0].event);
    EXPECT_TRUE(savedFile().contains(QStringLiteral("Insert Category: Jinglesextra\t")));
}

// A Time cell typed over with what no event can read keeps its time and says why; a time or
// trigger the events read is taken.
TEST_F(EventsPageListTest, ATimeCellTakesOnlyWhatTheEventsCanRead) {
    QTreeWidgetItem* item = list->topLevelItem(0);
    for (const char* typed : {"abc", "25:00", "Every"}) {
        ui_.alerts.clear();
        item->setText(0, QString::fromLatin1(typed));
        EXPECT_EQ(events_.rows()[0].time, QStringLiteral("10:00")) << typed;
        EXPECT_EQ(item->text(0), QStringLiteral("10:00")) << typed;
        ASSERT_EQ(ui_.alerts.size(), 1) << typed;
        EXPECT_EQ(ui_.alerts[0], TR::TRPleaseSetATimeAnd_orDate_());
    }
    for (const char* typed : {"11:30", "Every 3 Segues", ":15 Past the hour"}) {
        ui_.alerts.clear();
        item->setText(0, QString::fromLatin1(typed));
        EXPECT_EQ(events_.rows()[0].time, QString::fromLatin1(typed));
        EXPECT_TRUE(ui_.alerts.isEmpty()) << typed;
    }
    EXPECT_TRUE(savedFile().contains(QStringLiteral(":15 Past the hour\t")));
}

TEST_F(EventsPageListTest, KeysPasteSelectAllAndDelete) {
    list->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("11:00\tInsert Break\t\t\t\t"));
    list->topLevelItem(0)->setSelected(true);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(events_.rows().size(), 4u);
    EXPECT_EQ(events_.rows()[1].time, QStringLiteral("11:00"));
    EXPECT_FALSE(events_.rows()[1].enabled) << "a pasted row waits to be switched on";
    EXPECT_FALSE(savedFile().contains(QStringLiteral("11:00"))) << "a paste is not saved";

    QApplication::clipboard()->setText(QStringLiteral("12:00\tInsert Break\t\t\t"));
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(events_.rows().size(), 4u) << "five fields are no row";

    QTest::keyClick(list, Qt::Key_X);
    EXPECT_EQ(events_.rows().size(), 4u);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 4);
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_TRUE(events_.rows().empty());
}

TEST_F(EventsPageListTest, TheDayViewStepsDayByDay) {
    events_.rows()[0].time =
        QStringLiteral("10:00, ") + QDate::currentDate().addDays(1).toString(Qt::ISODate);
    events_.rows()[1].time = QStringLiteral("09:00");
    events_.rows()[2].enabled = false;
    page->refresh();
    QTreeWidget* week = page->weekviewer();
    page->eventsDayView()->click();
    EXPECT_TRUE(page->OpenList()->isHidden());
    EXPECT_FALSE(page->eventsDayViewToday()->isHidden());
    EXPECT_TRUE(list->isHidden());
    EXPECT_FALSE(page->eventsDayViewToday()->isEnabled()) << "today is shown";
    ASSERT_EQ(week->topLevelItemCount(), 1);
    EXPECT_EQ(week->topLevelItem(0)->text(1), QStringLiteral("09:00"));

    page->eventsDayViewRightButton()->click();
    EXPECT_TRUE(page->eventsDayViewToday()->isEnabled());
    ASSERT_EQ(week->topLevelItemCount(), 2) << "tomorrow holds the dated event too";
    EXPECT_EQ(week->topLevelItem(0)->text(1), QStringLiteral("09:00"));
    EXPECT_EQ(page->eventsDayViewDate()->text(),
              QLocale().toString(QDate::currentDate().addDays(1), QLocale::LongFormat));
    page->eventsDayViewLeftButton()->click();
    page->eventsDayViewLeftButton()->click();
    EXPECT_EQ(week->topLevelItemCount(), 1);
    page->eventsDayViewToday()->click();
    EXPECT_FALSE(page->eventsDayViewToday()->isEnabled());

    // Composing a new event returns the page to the list first.
    page->setMenuRunnerForTesting([](QMenu& menu) { return menu.actions().value(3); });
    emit page->NewEvent()->pressed();
    EXPECT_FALSE(page->eventsDayView()->value());
    EXPECT_FALSE(list->isHidden());
    EXPECT_TRUE(week->isHidden());
    EXPECT_TRUE(page->eventsDayViewToday()->isHidden());
}

// A weekday of the shown day whose row names no time it can read stops the day's list at
// that row and reports it; the rows found before it stay, and the label names the day.
TEST_F(EventsPageListTest, AnUnreadableWeekdayTimeStopsTheDayViewAndIsReported) {
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const QString today = QString::fromLatin1(names[QDate::currentDate().dayOfWeek() - 1]);
    events_.rows()[0].time = QStringLiteral("09:00");
    events_.rows()[1].time = QStringLiteral(", ") + today;  // a weekday with no time
    events_.rows()[2].time = QStringLiteral("08:00");
    page->refresh();
    ReportedErrors reports;
    page->eventsDayView()->click();
    ASSERT_EQ(reports.shown().size(), 1);
    EXPECT_TRUE(reports.lines[0].endsWith(QStringLiteral("(zaRorur.WeekViewerDisplay)")))
        << reports.lines[0].toStdString();
    QTreeWidget* week = page->weekviewer();
    ASSERT_EQ(week->topLevelItemCount(), 1) << "the rows after the failing one were listed";
    EXPECT_EQ(week->topLevelItem(0)->text(1), QStringLiteral("09:00"));
    EXPECT_EQ(page->eventsDayViewDate()->text(),
              QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
    EXPECT_FALSE(week->isHidden()) << "the switch to the day view did not finish";
}

// Minutes past the hour carry over as the scheduler's clock does: ":60" is each next hour's
// minute 0, the last one at midnight that ends the shown day.
TEST_F(EventsPageListTest, SixtyMinutesPastTheHourAreTheNextHoursStart) {
    events_.rows()[0].time = QStringLiteral(":60 Past the hour");
    events_.rows()[1].enabled = false;
    events_.rows()[2].enabled = false;
    page->refresh();
    page->eventsDayView()->click();
    QTreeWidget* week = page->weekviewer();
    ASSERT_EQ(week->topLevelItemCount(), 24);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(week->topLevelItem(0)->text(4),
              today.toString(Qt::ISODate) + QStringLiteral(" 01:00:00"));
    EXPECT_EQ(week->topLevelItem(23)->text(4),
              today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
}

// A time with seconds shows them in the long time form, without a time-zone name; the rows
// stand 20 high.
TEST_F(EventsPageListTest, TheDayViewShowsSecondsWithoutAZoneName) {
    events_.rows()[0].time = QStringLiteral("09:00:30");
    events_.rows()[1].enabled = false;
    events_.rows()[2].enabled = false;
    page->refresh();
    page->eventsDayView()->click();
    QTreeWidget* week = page->weekviewer();
    ASSERT_EQ(week->topLevelItemCount(), 1);
    const QLocale locale;
    EXPECT_EQ(week->topLevelItem(0)->text(0),
              locale.toString(QTime(9, 0, 30), events::longTimeForm(locale)));
    EXPECT_EQ(week->topLevelItem(0)->sizeHint(0).height(), 20);
}

TEST_F(EventsPageListTest, TheTimeHeadingSortsTheRowsTheFileKeeps) {
    events_.rows()[0].time = QStringLiteral("18:00");
    events_.rows()[1].time = QStringLiteral("At Startup");
    events_.rows()[2].time = QStringLiteral("09:00");
    page->refresh();
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(events_.rows()[0].time, QStringLiteral("At Startup"));
    EXPECT_EQ(events_.rows()[1].time, QStringLiteral("09:00"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("18:00"));
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(events_.rows()[0].time, QStringLiteral("18:00")) << "a second press reverses";
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(events_.rows()[0].event, QStringLiteral("Adjust Volume: 50%"))
        << "another column sorts upwards";
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(events_.rows()[0].event, QStringLiteral("Rules On"));
}

// A long sort by time lets the main loop run every 100 comparisons; an event pass that
// replaced the list meanwhile keeps the new list as it came, and the next sort orders it.
TEST_F(EventsPageListTest, ALongTimeSortLetsTheMainLoopRunAndKeepsAListReplacedMeanwhile) {
    struct Loop final : MenuMainWindowDefaults {
        events::EventsList* list = nullptr;
        int passes = 0;
        void mainloop() override {
            if (++passes != 1 || !list) return;
            // As a Switch Events List event in that pass would.
            list->rows().assign(
                {{true, QStringLiteral("23:00"), QStringLiteral("Rules Off"), {}, {}, {}, {}, {}},
                 {true, QStringLiteral("06:00"), QStringLiteral("Rules On"), {}, {}, {}, {}, {}}});
            list->rowsReplaced();
        }
    } loop;
    loop.list = &events_;
    ScopedSeam<MenuMainWindow> seam(&loop);
    events_.rows().clear();
    for (int i = 0; i < 300; ++i) {
        events::EventRow row;
        row.time = QTime(0, 0).addSecs((i * 7919) % 86400).toString(QStringLiteral("HH:mm:ss"));
        row.event = QStringLiteral("Rules On");
        events_.rows().push_back(row);
    }
    page->refresh();
    emit list->header()->sectionClicked(0);
    EXPECT_GE(loop.passes, 1);
    ASSERT_EQ(events_.rows().size(), 2u);
    EXPECT_EQ(events_.rows()[0].time, QStringLiteral("23:00")) << "the new list was reordered";
    EXPECT_EQ(list->topLevelItemCount(), 2);

    emit list->header()->sectionClicked(1);
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(events_.rows()[0].time, QStringLiteral("06:00"));
}

// A list read again from its file keeps its first visible row; a shorter one shows its last
// page.
TEST_F(EventsPageListTest, AListReadAgainKeepsItsPlaceInTheView) {
    std::vector<events::EventRow> rows(60);
    for (int i = 0; i < 60; ++i) {
        rows[size_t(i)].time = QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0'));
        rows[size_t(i)].event = QStringLiteral("Insert Break %1").arg(i);
    }
    const QString path = dir_.filePath(QStringLiteral("Long.evn"));
    QString error;
    ASSERT_TRUE(events::saveEventsFile(path, rows, &error));
    events_.eventsLoad(path, false);
    window().show();
    list->resize(400, 200);
    QApplication::processEvents();
    list->scrollToItem(list->topLevelItem(30), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(list->indexAt(QPoint(1, 1)).row(), 30);

    events_.eventsLoad(QString(), false);
    EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), 30);

    rows.resize(20);
    ASSERT_TRUE(events::saveEventsFile(path, rows, &error));
    events_.eventsLoad(QString(), false);
    const QModelIndex last = list->indexAt(QPoint(1, list->viewport()->height() - 2));
    EXPECT_EQ(last.row(), 19) << "the last page";
}

TEST_F(EventsPageListTest, RowsMovedInTheListMoveInTheFileOrderAndADroppedTrackMakesAnEvent) {
    // A move within the list, as a drag ends: the rows taken out and put in at the drop.
    QTreeWidgetItem* moved = list->takeTopLevelItem(2);
    list->insertTopLevelItem(0, moved);
    QApplication::processEvents();
    EXPECT_EQ(events_.rows()[0].event, QStringLiteral("Rules On"));
    EXPECT_EQ(events_.rows()[1].event, QStringLiteral("Insert Break"));

    auto db = std::make_unique<zuDb>();
    db->title(db->newRecord(), 0, QStringLiteral("Song"));
    zuDbMod::setZuData(std::move(db));
    struct Editor final : eventeditor::EventEditorOpener {
        QString kind;
        std::int64_t record = 0;
        void openEventEditor(const QString& k, std::int64_t r) override {
            kind = k;
            record = r;
        }
    } editor;
    ScopedSeam<eventeditor::EventEditorOpener> editorSeam(&editor);
    const auto data = ZuListDrag::rowData(QStringLiteral("song"), 1);
    EXPECT_TRUE(page->EventList_DropObject(*data));
    EXPECT_EQ(editor.kind, TR::TRInsertTrack());
    EXPECT_EQ(editor.record, 1);
    zuDbMod::setZuData(nullptr);
}

// Tracks dragged from a music application: the last one that is found makes the event, and
// those that could not be found or imported are listed in the report window.
TEST_F(EventsPageListTest, AMusicApplicationsDropListsTheTracksItCouldNotFind) {
    const QString known = dir_.filePath(QStringLiteral("known.mp3"));
    {
        QFile file(known);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ID3");
    }
    auto db = std::make_unique<zuDb>();
    const auto record = db->newRecord();
    db->title(record, 0, QStringLiteral("Known"));
    db->filepath(record, 0, encodedecode::ClassicPath(QFileInfo(known)));
    zuDbMod::setZuData(std::move(db));
    struct Editor final : eventeditor::EventEditorOpener {
        std::int64_t record = 0;
        void openEventEditor(const QString&, std::int64_t r) override { record = r; }
    } editor;
    ScopedSeam<eventeditor::EventEditorOpener> editorSeam(&editor);
    const QString gone = dir_.filePath(QStringLiteral("gone.mp3"));
    const QByteArray plist = musicAppDrag(
        {QUrl::fromLocalFile(known).toString(), QUrl::fromLocalFile(gone).toString()}, {2, 1});
    QMimeData data;
    data.setData(ZuListDrag::mimeType(QStringLiteral("itun")), plist);
    EXPECT_TRUE(page->EventList_DropObject(data));
    EXPECT_EQ(editor.record, record);
    const QString report = report1::instance().text();
    EXPECT_TRUE(report.contains(TR::TRTheseFilesCouldNotBeFoundOrImported_col()));
    EXPECT_TRUE(report.contains(gone));
    zuDbMod::setZuData(nullptr);
}
