// The Events page of the program as main() builds it, with lists opened through its own Open
// button and the list chooser: a list switched in by a scheduled event, or mended by the
// repair after an Open or at start-up, is what the page shows and what an edit of a cell
// writes back into; the Open and Append choosers are titled as the page's own, and Escape
// closes them and loads nothing; New Event takes its playlist or events list from the
// chooser, and its row is shown selected; the list and the editor's fields are the dialogs'
// plain controls. A click on the Time heading puts a long list in the order of its times,
// the playback loop served as the sort runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuListboxBasic.h"
#include "controls/lists/listsSave.h"
#include "controls/lists/listsSelect.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "events/EventScheduler.h"
#include "events/editor/EventEditor.h"
#include "library/events/EventsFile.h"
#include "library/events/EventsList.h"
#include "mainwindow/Program.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/EventRows.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

using Rows = EventCells;

// Answers the first modal window of type `Modal` to become active (the event editor a click
// opens runs its own event loop inside the click) with `answer`. Should none come up, or the
// answer leave it open, the click would never return: after a limit the modal window then
// active is closed and the test fails, naming what it waited for.
template <class Modal>
class ModalAnswer {
  public:
    ModalAnswer(const char* what, std::function<void(Modal&)> answer)
        : what_(what), answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            if (!modal) return;
            poll_.stop();
            answered_ = true;
            answer_(*modal);
        });
        limit_.setSingleShot(true);
        QObject::connect(&limit_, &QTimer::timeout, [this] { giveUp(); });
        poll_.start(10);
        limit_.start(kLimitMs);
    }
    ~ModalAnswer() {
        if (!answered_ && !gaveUp_) ADD_FAILURE() << what_ << " never came up";
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

  private:
    // Far above the time the window takes to open and take its answer on a busy machine.
    static constexpr int kLimitMs = 20000;

    void giveUp() {
        poll_.stop();
        QWidget* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (answered_ && !modal) return;  // answered and closed
        gaveUp_ = true;
        ADD_FAILURE() << what_ << (answered_ ? " stayed open after its answer" : " did not come up")
                      << " within " << kLimitMs / 1000 << " s; the modal window was closed";
        if (!modal) modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    }

    const char* what_;
    std::function<void(Modal&)> answer_;
    QTimer poll_, limit_;
    bool answered_ = false, gaveUp_ = false;
};

struct EventsPageProgram {
    EventsPageProgram() {
        qputenv("KELVARA_AUDIO", "null");
        programopening::useDataFolder(data);
        w = programopening::openAndShow(program);
        QDir(encodedecode::libpath()).mkpath(QStringLiteral("Events"));
        auto* shell =
            dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
        prefs = &shell->window();
        prefs->showMe(prefs::pageTitle(prefs::Page::Events), false);
        page = &prefs->eventsPage();
        list = page->EventList();
    }
    ~EventsPageProgram() {
        savedlists::listsSelect::setWhenShownForTesting({});
        savedlists::listsSave::setWhenShownForTesting({});
        program.finish(0);
    }
    QString eventsFile(const QString& name, const Rows& rows) {
        const QString path =
            QDir(encodedecode::libpath()).filePath(QStringLiteral("Events/") + name);
        QString error;
        EXPECT_TRUE(events::saveEventsFile(path, eventRows(rows), &error)) << error.toStdString();
        return path;
    }
    Rows read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Rows rows;
        for (const events::EventRow& row : events::parseEventsFile(file.readAll()).rows)
            rows.emplace_back(row.time, row.event);
        return rows;
    }
    Rows shown() {
        Rows rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        return rows;
    }
    // The Open button, with the chooser answered by choosing the row named `name`.
    void open(const QString& name) {
        savedlists::listsSelect::setWhenShownForTesting([name](savedlists::listsSelect& chooser) {
            const QList<QListWidgetItem*> found =
                chooser.files()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            chooser.files()->setCurrentItem(found.first());
            QTest::mouseClick(chooser.buttonOK(), Qt::LeftButton);
        });
        QTest::mouseClick(page->OpenList(), Qt::LeftButton);
    }
    // The operator's in-place edit of one cell, as the list's editor commits it: through the
    // list's model, which tells the page that the item changed.
    void edit(int row, int column, const QString& text) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->model()->setData(list->model()->index(row, column), text, Qt::EditRole);
    }

    TestSettings settings;
    QTemporaryDir data;
    Program program;
    form1* w = nullptr;
    prefs::PreferencesWindow* prefs = nullptr;
    prefs::EventsPage* page = nullptr;
    QTreeWidget* list = nullptr;
};

}  // namespace

TEST(EventsPageProgram, AListSwitchedInByAnEventIsTheOneShownAndEdited) {
    EventsPageProgram p;
    const QString morning = p.eventsFile(
        QStringLiteral("Morning.evn"),
        {{"10:00", "Switch Events: Evening"}, {"11:00", "Insert Break"}, {"12:00", "Rules On"}});
    const QString evening = p.eventsFile(QStringLiteral("Evening.evn"), {{"20:00", "Rules Off"}});
    p.open(QStringLiteral("Morning"));
    ASSERT_EQ(p.shown().size(), 3u);

    // The switch at ten: the page shows the evening list, whose row an edit changes.
    events::EventScheduler& scheduler = p.w->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 59, 59));
    scheduler.setClockForTesting([&] { return now; });
    p.w->rules().setEventsEnable(true);
    now = now.addSecs(1);
    scheduler.EventsRun(events::kHeartbeatPass);
    ASSERT_EQ(scheduler.list().eventsFile().fileName(), QStringLiteral("Evening.evn"));
    EXPECT_EQ(p.shown(), (Rows{{"20:00", "Rules Off"}}));
    p.edit(0, 1, QStringLiteral("Rules On"));
    EXPECT_EQ(p.read(evening), (Rows{{"20:00", "Rules On"}}));
    EXPECT_EQ(p.read(morning).size(), 3u) << "the list switched away from is left as it was";
}

// Sixty events in no order, their times written without leading zeros ("9:05" comes before
// "10:00" by the clock, after it by the letters).
TEST(EventsPageProgram, AClickOnTheTimeHeadingOrdersTheRowsByTheirTimes) {
    EventsPageProgram p;
    Rows rows;
    for (int i = 0; i < 60; ++i)
        rows.emplace_back(QStringLiteral("%1:%2").arg((i * 7) % 24).arg(i, 2, 10, QChar(u'0')),
                          QStringLiteral("Rules On"));
    p.eventsFile(QStringLiteral("Day.evn"), rows);
    p.open(QStringLiteral("Day"));
    ASSERT_EQ(p.shown(), rows);
    QHeaderView* heading = p.list->header();
    ASSERT_TRUE(waitUntil([&] { return heading->isVisible(); }, 30000));
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(0) + 10, heading->height() / 2));
    Rows sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QTime::fromString(a.first, QStringLiteral("H:mm")) <
               QTime::fromString(b.first, QStringLiteral("H:mm"));
    });
    EXPECT_EQ(p.shown(), sorted);
}

TEST(EventsPageProgram, TheRepairAfterAnOpenIsShownAndAnEditKeepsIt) {
    EventsPageProgram p;
    const QString path =
        p.eventsFile(QStringLiteral("Damaged.evn"), {{"10:00", "Insert Category: Jingles/Ads"}});
    // The repair's question, answered with the second category.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QLatin1String("Ads")) button->click();
    });
    answer.start(20);
    p.open(QStringLiteral("Damaged"));
    ASSERT_TRUE(waitUntil([&] {
        return p.shown() == Rows{{"10:00", "Insert Category: Ads"}};
    })) << p.shown().front().second.toStdString();
    answer.stop();
    p.edit(0, 0, QStringLiteral("10:30"));
    EXPECT_EQ(p.read(path), (Rows{{"10:30", "Insert Category: Ads"}}));
}

// A list made by hand or by another program, whose last line has no line end, opens with
// every row, the last one too.
TEST(EventsPageProgram, AListWithoutALineEndAfterItsLastRowOpensWhole) {
    EventsPageProgram p;
    QFile file(QDir(encodedecode::libpath()).filePath(QStringLiteral("Events/Handmade.evn")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Time\tEvent\n10:00\tRules On\t\t\t\t\t\n11:00\tRules Off");
    file.close();
    p.open(QStringLiteral("Handmade"));
    EXPECT_TRUE(waitUntil([&] {
        return p.shown() == Rows{{"10:00", "Rules On"}, {"11:00", "Rules Off"}};
    })) << p.shown().size();
}

TEST(EventsPageProgram, TheOpenAndAppendChoosersAreTitledAndEscapeLoadsNothing) {
    EventsPageProgram p;
    const QFileInfo before = p.page->eventsList().eventsFile();
    // With no saved list to choose, then with one.
    for (bool saved : {false, true}) {
        if (saved) p.eventsFile(QStringLiteral("Other.evn"), {{"10:00", "Rules On"}});
        for (QPushButton* button : {p.page->OpenList(), p.page->AppendList()}) {
            bool closed = false;
            QString title;
            savedlists::listsSelect::setWhenShownForTesting([&](savedlists::listsSelect& chooser) {
                title = chooser.windowTitle();
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && chooser.isAncestorOf(focus) ? focus : chooser.files(),
                                Qt::Key_Escape);
                closed = !chooser.isVisible();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(closed) << button->text().toStdString() << " saved " << saved;
            // Every chooser of events lists bears the one title of the kind.
            EXPECT_EQ(title, QStringLiteral("Add Event: Switch Events List"));
            EXPECT_TRUE(p.shown().empty());
            EXPECT_EQ(p.page->eventsList().eventsFile(), before);
        }
    }
}

// New Event from the preferences, which stay above the other windows: the editor is their
// own dialog, kept above them, and one opened from the main window is an ordinary window.
TEST(EventsPageProgram, TheEventEditorOpensAboveThePreferences) {
    EventsPageProgram p;
    p.page->setMenuRunnerForTesting([](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == TR::TRInsertBreak()) return action;
        return nullptr;
    });
    QApplication::setActiveWindow(p.prefs);
    bool above = false, onTop = false;
    {
        ModalAnswer<EventEditor> answer(
            "the event editor over the preferences", [&](EventEditor& editor) {
                above = editor.windowHandle() &&
                        editor.windowHandle()->transientParent() == p.prefs->windowHandle();
                onTop = editor.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                QTest::keyClick(&editor, Qt::Key_Escape);
            });
        QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(onTop);

    QApplication::setActiveWindow(p.w);
    {
        ModalAnswer<EventEditor> answer(
            "the event editor over the main window", [&](EventEditor& editor) {
                onTop = editor.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                QTest::keyClick(&editor, Qt::Key_Escape);
            });
        p.w->eventEngine().openEventEditor(TR::TRInsertBreak(), -1);
    }
    EXPECT_FALSE(onTop);
}

// New Event's playlist and events-list actions ask the list chooser: a click on a row, the
// randomize box (which stays ticked for the next playlist) and Continue, or a double-click,
// give the editor its event.
TEST(EventsPageProgram, NewEventTakesItsPlaylistOrEventsListFromTheListChooser) {
    EventsPageProgram p;
    QDir(encodedecode::libpath()).mkpath(QStringLiteral("Playlists"));
    for (const char* name : {"Morning", "Night:Late"})
        QFile(QDir(encodedecode::libpath()).filePath(QStringLiteral("Playlists/") + name))
            .open(QIODevice::WriteOnly);
    p.eventsFile(QStringLiteral("Other.evn"), {{"10:00", "Rules On"}});
    struct Case {
        QString action, row;
        bool clickBox, doubleClick;
        QString title, event;
    };
    const Case cases[] = {
        {TR::TROpenPlaylistOrSchedule(), QStringLiteral("Night/Late"), true, false,
         TR::TRAddEvent_col_SelectPlaylist(),
         QStringLiteral("Open Randomized Playlist: Night/Late")},
        {TR::TRInsertPlaylistOrSchedule(), QStringLiteral("Morning"), false, false,
         TR::TRAddEvent_col_SelectPlaylist(),
         QStringLiteral("Insert Randomized Playlist: Morning")},
        {TR::TRInsertPlaylistOrSchedule(), QStringLiteral("Morning"), true, false,
         TR::TRAddEvent_col_SelectPlaylist(), QStringLiteral("Insert Playlist: Morning")},
        {TR::TRSwitchEventsList(), QStringLiteral("Other"), false, true,
         TR::TRAddEvent() + QStringLiteral(": ") + TR::TRSwitchEventsList(),
         QStringLiteral("Switch Events: Other")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.toStdString());
        p.page->setMenuRunnerForTesting([&](QMenu& menu) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->text() == c.action) return action;
            return nullptr;
        });
        QString title, okCaption, event;
        // The editor comes up once the chooser has returned: its event, then Cancel.
        ModalAnswer<EventEditor> answer("the event editor", [&](EventEditor& editor) {
            event = editor.myevent();
            QTest::mouseClick(editor.Cancel(), Qt::LeftButton);
        });
        savedlists::listsSelect::setWhenShownForTesting([&](savedlists::listsSelect& chooser) {
            title = chooser.windowTitle();
            okCaption = chooser.buttonOK()->text();
            const QList<QListWidgetItem*> found =
                chooser.files()->findItems(c.row, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            const QPoint at = chooser.files()->visualItemRect(found.first()).center();
            QTest::mouseClick(chooser.files()->viewport(), Qt::LeftButton, {}, at);
            if (c.clickBox) QTest::mouseClick(chooser.randomizeIt(), Qt::LeftButton);
            if (c.doubleClick)
                QTest::mouseDClick(chooser.files()->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(chooser.buttonOK(), Qt::LeftButton);
        });
        QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !event.isEmpty(); }, 30000));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(okCaption, TR::TRContinue());
        EXPECT_EQ(event, c.event);
    }
}

// The page's list is the plain list box of the dialogs: a right click selects the row under
// the pointer, which is painted in the list's own selection colour over striped rows; and a
// line break pasted into a field of the event editor becomes a tab.
TEST(EventsPageProgram, TheListAndTheEditorsFieldsAreTheDialogsOwnControls) {
    EventsPageProgram p;
    p.eventsFile(QStringLiteral("Day.evn"),
                 {{"10:00", "Rules On"}, {"11:00", "Insert Break"}, {"12:00", "Rules Off"}});
    p.open(QStringLiteral("Day"));
    ASSERT_EQ(p.shown().size(), 3u);
    QWidget* viewport = p.list->viewport();
    const auto rowCentre = [&](int row) {
        return p.list->visualItemRect(p.list->topLevelItem(row)).center();
    };
    // A right click as the window hands it on: the press, then the context menu request.
    const QPoint at = rowCentre(2);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    EXPECT_TRUE(p.list->topLevelItem(2)->isSelected());
    EXPECT_FALSE(p.list->topLevelItem(0)->isSelected());
    const QImage shown = viewport->grab().toImage();
    // At the row's left edge, where no text is drawn.
    const QColor selected(shown.pixel(QPoint(2, rowCentre(2).y())));
    const QPalette& shades = p.list->palette();
    EXPECT_TRUE(selected == shades.color(QPalette::Active, QPalette::Highlight) ||
                selected == shades.color(QPalette::Inactive, QPalette::Highlight))
        << selected.name().toStdString();
    EXPECT_EQ(QColor(shown.pixel(QPoint(2, rowCentre(1).y()))),
              p.list->palette().color(QPalette::AlternateBase));

    p.page->setMenuRunnerForTesting([](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == TR::TRInsertBreak()) return action;
        return nullptr;
    });
    QString typed;
    {
        ModalAnswer<EventEditor> answer("the event editor", [&](EventEditor& editor) {
            QLineEdit* time = editor.Time();
            QTest::mouseClick(time, Qt::LeftButton);
            time->setFocus(Qt::MouseFocusReason);
            QApplication::clipboard()->setText(QStringLiteral("10:00\r30"));
            QTest::keyClick(time, Qt::Key_V, Qt::ControlModifier);
            typed = time->text();
            QTest::mouseClick(editor.Cancel(), Qt::LeftButton);
        });
        QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
    }
    EXPECT_EQ(typed, QStringLiteral("10:00\t30"));
}

// New Event ends with the new row, at the end of a list longer than the page, shown and the
// only row selected, and the list with the keyboard focus.
TEST(EventsPageProgram, ANewEventsRowIsScrolledToSelectedAndFocused) {
    EventsPageProgram p;
    Rows rows;
    for (int i = 0; i < 60; ++i)
        rows.emplace_back(QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0')),
                          QStringLiteral("Rules On"));
    p.eventsFile(QStringLiteral("Long.evn"), rows);
    p.open(QStringLiteral("Long"));
    ASSERT_EQ(p.shown().size(), 60u);
    p.list->topLevelItem(0)->setSelected(true);
    p.list->scrollToTop();

    p.page->setMenuRunnerForTesting([](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == TR::TRInsertBreak()) return action;
        return nullptr;
    });
    {
        ModalAnswer<EventEditor> answer("the event editor", [](EventEditor& editor) {
            editor.TypeTime()->setChecked(true);
            editor.Time()->setText(QStringLiteral("23:30"));
            QTest::mouseClick(editor.ContinueButt(), Qt::LeftButton);
        });
        QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
    }

    ASSERT_EQ(p.shown().size(), 61u);
    QTreeWidgetItem* added = p.list->topLevelItem(60);
    EXPECT_EQ(added->text(0), QStringLiteral("23:30"));
    EXPECT_EQ(p.list->selectedItems(), QList<QTreeWidgetItem*>{added});
    EXPECT_EQ(p.list->currentItem(), added);
    EXPECT_TRUE(p.list->viewport()->rect().intersects(p.list->visualItemRect(added)))
        << "the new row is not scrolled into view";
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == p.list; }, 30000))
        << "focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
}

// The list the program loads as it starts is checked too, once the start is over: its
// question comes up and the chosen category is what the list holds.
TEST(EventsPageProgram, TheListLoadedAtStartUpIsRepaired) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    programopening::useDataFolder(data);
    events::EventRow damaged;
    damaged.time = QStringLiteral("Before Category: Jingles/Ads");
    damaged.event = QStringLiteral("Insert Break");
    // The program's own copy of the list, in the data folder's Library folder.
    const QDir library(QDir(data.path()).filePath(QStringLiteral("Library")));
    ASSERT_TRUE(library.mkpath(QStringLiteral(".")));
    QString error;
    ASSERT_TRUE(
        events::saveEventsFile(library.filePath(events::kDefaultEventsFile), {damaged}, &error))
        << error.toStdString();
    bool startingUpWhenAsked = true;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QLatin1String("Jingles")) {
                        startingUpWhenAsked = encodedecode::startingup();
                        button->click();
                    }
    });
    answer.start(20);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    events::EventsList& list = w->eventEngine().scheduler().list();
    EXPECT_TRUE(waitUntil([&] {
        return !list.rows().empty() && list.rows()[0].time == "Before Category: Jingles";
    })) << (list.rows().empty() ? std::string("no rows") : list.rows()[0].time.toStdString());
    EXPECT_FALSE(startingUpWhenAsked);
    answer.stop();
    program.finish(0);
}

// Another program rewrites the list's file: the scheduler reads it again once the file has
// been left alone for a while, and the page keeps its first visible row, or shows the last
// page of a shorter list.
TEST(EventsPageProgram, AListRewrittenElsewhereIsShownAgainAtItsPlace) {
    EventsPageProgram p;
    const auto rows = [](int count, const char* event) {
        Rows made;
        for (int i = 0; i < count; ++i)
            made.emplace_back(QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0')),
                              QString::fromLatin1(event));
        return made;
    };
    const QString path = p.eventsFile(QStringLiteral("Day.evn"), rows(60, "Rules On"));
    p.open(QStringLiteral("Day"));
    ASSERT_EQ(p.shown().size(), 60u);
    p.list->scrollToItem(p.list->topLevelItem(40), QAbstractItemView::PositionAtTop);
    const auto firstShown = [&] { return p.list->indexAt(QPoint(1, 1)).row(); };
    ASSERT_EQ(firstShown(), 40);

    events::EventScheduler& scheduler = p.w->eventEngine().scheduler();
    QDateTime now = QDateTime::currentDateTime();
    scheduler.setClockForTesting([&] { return now; });
    // Written elsewhere, `age` seconds ago; the scheduler looks at the file later.
    const auto rewrite = [&](int count, const char* event, int age) {
        p.eventsFile(QStringLiteral("Day.evn"), rows(count, event));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                     QFileDevice::FileModificationTime));
        now = now.addSecs(60);
        scheduler.EventsRun(events::kHeartbeatPass);
    };
    rewrite(60, "Rules Off", 30);
    ASSERT_EQ(p.shown().size(), 60u);
    EXPECT_EQ(p.shown()[0].second, QStringLiteral("Rules Off")) << "the file was not read again";
    EXPECT_EQ(firstShown(), 40);

    rewrite(30, "Insert Break", 20);
    ASSERT_EQ(p.shown().size(), 30u);
    EXPECT_EQ(p.shown()[0].second, QStringLiteral("Insert Break"));
    QTreeWidgetItem* last = p.list->topLevelItem(29);
    EXPECT_TRUE(p.list->viewport()->rect().contains(p.list->visualItemRect(last)))
        << "the last page is not shown";
    EXPECT_GT(firstShown(), 0);
}

// Save As suggests the current list by the name the page's label and the save window's list
// show ("/" for the ":" its file name holds, no ".evn"), and saving under that name, or under
// the row of the list double-clicked, replaces that list's own file: no second file is
// written beside it, and the list saved is the one the page goes on with.
TEST(EventsPageProgram, SaveAsSuggestsTheListsShownNameAndReplacesItsOwnFile) {
    const struct {
        const char* file;
        const char* shown;
        bool byRow;  // the list's row double-clicked in place of Save
    } cases[] = {
        {"Rock:Pop", "Rock/Pop", false},
        {"Morning.evn", "Morning", false},
        {"Evening.evn", "Evening", true},
        {"Night", "Night", false},
    };
    EventsPageProgram p;
    const QDir folder(QDir(encodedecode::libpath()).filePath(QStringLiteral("Events")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString shown = QString::fromUtf8(c.shown);
        const QString path = p.eventsFile(QString::fromUtf8(c.file), {{"10:00", "Rules On"}});
        const QStringList before = folder.entryList(QDir::Files);
        p.open(shown);
        EXPECT_EQ(p.page->eventsfilenamedisplay()->text(), QStringLiteral("File: ") + shown);
        p.edit(0, 1, QStringLiteral("Rules Off"));

        QString suggested;
        savedlists::listsSave::setWhenShownForTesting([&](savedlists::listsSave& window) {
            suggested = window.listname()->text();
            ModalAnswer<QMessageBox> replace("the replace question", [](QMessageBox& box) {
                for (QAbstractButton* b : box.buttons())
                    if (b->text() == TR::TRReplace()) QTest::mouseClick(b, Qt::LeftButton);
            });
            if (!c.byRow) return QTest::mouseClick(window.save(), Qt::LeftButton);
            const QList<QListWidgetItem*> rows = window.files()->findItems(shown, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            // A double click as the window system gives it: a click, then the second press.
            const QPoint at = window.files()->visualItemRect(rows.first()).center();
            QTest::mouseClick(window.files()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(window.files()->viewport(), Qt::LeftButton, {}, at);
        });
        QTest::mouseClick(p.page->SaveEvents(), Qt::LeftButton);
        EXPECT_EQ(suggested, shown);
        EXPECT_EQ(folder.entryList(QDir::Files), before) << "a second file was written";
        EXPECT_EQ(p.page->eventsfilenamedisplay()->text(), QStringLiteral("File: ") + shown);
        p.edit(0, 0, QStringLiteral("11:00"));
        EXPECT_EQ(p.read(path), (Rows{{"11:00", "Rules Off"}})) << "the list saved is not current";
    }
}
