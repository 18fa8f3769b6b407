// The Events page of the program as main() builds it, with lists opened through its own Open
// button and the list chooser: a list switched in by a scheduled event, or mended by the
// repair after an Open, is what the page shows and what an edit of a cell writes back into;
// Escape closes the chooser and loads nothing; New Event takes its playlist or events list
// from the chooser; the list and the editor's fields are the dialogs' plain controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <functional>

#include "../playback/AVEngineTestSupport.h"
#include "controls/ZuListboxBasic.h"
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

TEST(EventsPageProgram, EscapeClosesTheOpenAndAppendChoosersAndLoadsNothing) {
    EventsPageProgram p;
    const QFileInfo before = p.page->eventsList().eventsFile();
    // With no saved list to choose, then with one.
    for (bool saved : {false, true}) {
        if (saved) p.eventsFile(QStringLiteral("Other.evn"), {{"10:00", "Rules On"}});
        for (QPushButton* button : {p.page->OpenList(), p.page->AppendList()}) {
            bool closed = false;
            savedlists::listsSelect::setWhenShownForTesting([&](savedlists::listsSelect& chooser) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && chooser.isAncestorOf(focus) ? focus : chooser.files(),
                                Qt::Key_Escape);
                closed = !chooser.isVisible();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(closed) << button->text().toStdString() << " saved " << saved;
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
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        QWidget* editor = QApplication::activeModalWidget();
        above = editor->windowHandle() &&
                editor->windowHandle()->transientParent() == p.prefs->windowHandle();
        onTop = editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
    EXPECT_TRUE(above);
    EXPECT_TRUE(onTop);

    QApplication::setActiveWindow(p.w);
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        QWidget* editor = QApplication::activeModalWidget();
        onTop = editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    p.w->eventEngine().openEventEditor(TR::TRInsertBreak(), -1);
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
        std::function<void()> readEditor = [&] {
            auto* editor = qobject_cast<EventEditor*>(QApplication::activeModalWidget());
            if (!editor) {
                QTimer::singleShot(20, readEditor);
                return;
            }
            event = editor->myevent();
            QTest::mouseClick(editor->Cancel(), Qt::LeftButton);
        };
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
            QTimer::singleShot(0, readEditor);
        });
        QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !event.isEmpty(); }, 5000));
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
    EXPECT_TRUE(selected == QColor(BasicListRows::kSelectedFocused) ||
                selected == QColor(BasicListRows::kSelectedUnfocused))
        << selected.name().toStdString();
    EXPECT_EQ(QColor(shown.pixel(QPoint(2, rowCentre(1).y()))),
              p.list->palette().color(QPalette::AlternateBase));

    p.page->setMenuRunnerForTesting([](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == TR::TRInsertBreak()) return action;
        return nullptr;
    });
    QString typed;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        auto* editor = qobject_cast<EventEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        QLineEdit* time = editor->Time();
        QTest::mouseClick(time, Qt::LeftButton);
        time->setFocus(Qt::MouseFocusReason);
        QApplication::clipboard()->setText(QStringLiteral("10:00\r30"));
        QTest::keyClick(time, Qt::Key_V, Qt::ControlModifier);
        typed = time->text();
        QTest::mouseClick(editor->Cancel(), Qt::LeftButton);
    });
    QTest::mouseClick(p.page->NewEvent(), Qt::LeftButton);
    EXPECT_EQ(typed, QStringLiteral("10:00\t30"));
}
