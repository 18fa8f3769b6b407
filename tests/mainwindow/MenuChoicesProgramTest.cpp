// The pop-up menus and the menu bar of the program as main() builds it, each opened and chosen
// in by the pointer: the chosen item's command starts only once the menu has finished with the
// click, while the menu it was chosen in is still there or as a queued call, never inside the
// menu's own handling of the click (a command that lets events run would have the menu
// deleted under that handling). Sort by Play Count from the library caption's menu, which
// shows the wait sheet and lets events run while it orders the library, sorts the library by
// plays and leaves the program running.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "TonesProgram.h"
#include "controls/MenuChoice.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/lists/listsSelect.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "events/EventOptionsMenu.h"
#include "library/events/EventsFile.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/missing/report2.h"
#include "platform/Seam.h"
#include "preferences/EventsPage.h"
#include "preferences/LoggingPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "support/CompactDeckSpot.h"
#include "support/ContextMenuChoice.h"
#include "support/EventRows.h"

namespace {

class MenuChoicesProgram : public TonesProgram {
  protected:
    // What a command's start saw.
    struct Start {
        QString item;
        bool queued = false;
        bool inClick = false;    // inside the menu's handling of the click
        bool menuThere = false;  // the menu it was chosen in not yet deleted
    };

    void SetUp() override {
        TonesProgram::SetUp();
        menuchoice::setStartWatcherForTesting([this](const QString& item, bool queued) {
            starts.push_back({item, queued, menuClickUnderway(), !menuChosenIn().isNull()});
        });
    }
    void TearDown() override {
        menuchoice::setStartWatcherForTesting(nullptr);
        TonesProgram::TearDown();
    }

    // `item` chosen in the menu that `open` pops up: its command started, after the click.
    void expectChosenAfterTheClick(const std::function<void()>& open, const char* item) {
        SCOPED_TRACE(item);
        starts.clear();
        // A closed menu may leave no window active on this platform: the main window comes
        // back to the front then, as the operator's next click would bring it.
        QWidget* front = QApplication::activeWindow();
        if (!front || !front->isVisible() || front->windowType() == Qt::Popup) {
            ASSERT_TRUE(windowInFront(w));
            front = w;
        }
        const QWidgetList before = shownWindows();
        // A modal window the command opens (an editor) is closed once the command has started:
        // it runs its own event loop inside the click.
        QTimer modalCloser;
        QObject::connect(&modalCloser, &QTimer::timeout, [&] {
            if (starts.empty()) return;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        modalCloser.start(20);
        ASSERT_NO_FATAL_FAILURE(chooseFromMenuOpenedBy(open, item));
        ASSERT_TRUE(waitUntil([&] { return !starts.empty(); }, 30000))
            << "no command started for " << item;
        const Start start = starts.front();
        EXPECT_EQ(start.item, QLatin1String(item));
        EXPECT_FALSE(start.inClick) << "the command ran inside the menu's handling of the click";
        EXPECT_TRUE(start.menuThere || start.queued)
            << "the command started after its menu was deleted, and was not queued";
        settle();
        closeWindowsOpenedSince(before);
        // The window the menu came from in front again for the next menu, where it can be.
        if (front) windowInFront(front);
    }
    // A press of `button` and its release at `at` of `widget`, as the window system delivers
    // them to its window.
    static std::function<void()> pressAt(QWidget* widget, QPoint at,
                                         Qt::MouseButton button = Qt::RightButton) {
        return [widget, at, button] {
            QWidget* shell = widget->window();
            QWindow* handle = shell->windowHandle();
            const QPoint inShell = widget->mapTo(shell, at);
            QTest::mousePress(handle, button, {}, inShell);
            QTest::mouseRelease(handle, button, {}, inShell);
        };
    }
    static QPoint middle(const QWidget* widget) { return widget->rect().center(); }
    // The rows of a list view, once nothing lies over them (a pane's slide has ended), with
    // its window in front.
    static void waitForRows(const ViewRows& rows, int last) {
        QWidget* shell = rows.view->window();
        ASSERT_TRUE(windowInFront(shell));
        QWidget* port = rows.view->viewport();
        const auto reached = [&](int row) {
            return shell->childAt(port->mapTo(shell, rows.at(row))) == port;
        };
        ASSERT_TRUE(waitUntil(
            [&] {
                for (int row = 0; row <= last; ++row)
                    if (!reached(row)) return false;
                return true;
            },
            30000));
    }
    QPoint rowPoint(ZuList* list, int slot) { return QPoint(40, rowMiddle(list, slot)); }
    static QWidgetList shownWindows() {
        QWidgetList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !qobject_cast<QMenu*>(top)) shown << top;
        return shown;
    }
    // The windows a command opened (the history, an editor) go, and a preview it started
    // stops.
    void closeWindowsOpenedSince(const QWidgetList& before) {
        for (QWidget* top : shownWindows()) {
            if (before.contains(top)) continue;
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
            else
                top->close();
        }
        if (w->eplay != 0) OpenedProgram::press(w->previewbutt());
    }

    std::vector<Start> starts;
};

TEST_F(MenuChoicesProgram, PlayCountFromTheLibraryCaptionsMenuSortsTheLibraryByPlays) {
    zuDb& db = zuDbMod::zuData();
    const int plays[] = {3, 9, 1, 5};
    for (std::size_t i = 0; i < tracks.size(); ++i)
        db.playcount(tracks[i], 0, QString::number(plays[i]));
    ZuSearchHeader* caption = w->cLibrary()->header();
    const QPointer<form1> window(w);

    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(caption, QPoint(caption->width() / 2, caption->height() / 2)), "SortLibPlayCount"));
    ASSERT_TRUE(waitUntil([&] { return w->sortLib == TR::TRbyPlays(); }, 20000))
        << w->sortLib.toStdString();
    const std::vector<std::int64_t> byPlays{tracks[1], tracks[3], tracks[0], tracks[2]};
    EXPECT_TRUE(waitUntil(
        [&] {
            std::vector<std::int64_t> shown;
            for (int row = 1; row <= library->listCount; ++row)
                shown.push_back(library->recordAt(row));
            return shown == byPlays;
        },
        30000));
    EXPECT_TRUE(waitUntil([] { return menuChosenIn().isNull(); }, 30000))
        << "the caption's menu is deleted once it has closed";
    settle();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(encodedecode::errorPending());
}

// The menus of the main window's panes and its menu bar.
TEST_F(MenuChoicesProgram, TheMainWindowsMenusRunTheirCommandsAfterTheClick) {
    // The menu bar's File menu, opened from the bar of the window in front: its Find is the
    // main window's. It comes first, while the main window is surely the active one: on this
    // platform a pop-up closed before may leave no window active, or the closed pop-up itself.
    QMenuBar* bar = w->menuBar();
    QAction* file = nullptr;
    for (QAction* title : bar->actions())
        if (title->objectName() == QLatin1String("File")) file = title;
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(windowInFront(w));
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center()); },
        "FileFind"));

    ZuSearchHeader* libraryCaption = w->cLibrary()->header();
    ZuSearchHeader* playlistCaption = w->cPlaylist()->header();
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(libraryCaption, QPoint(libraryCaption->width() / 2, 8)), "SortLibTitle"));
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(playlistCaption, QPoint(playlistCaption->width() / 2, 8)), "SortbyTitle"));
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(library, rowPoint(library, 2)), "TrackPreview"));
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(playlist, rowPoint(playlist, 2)), "TrackPreview"));

    // The library's search field, open with the keyboard: its magnifier offers the modes.
    ZuSearchField* search = libraryCaption->search();
    search->focusInput();
    ASSERT_TRUE(waitUntil([&] { return search->input()->hasFocus(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(search->MagImage(), middle(search->MagImage()), Qt::LeftButton), "Titles"));
}

// A deck's track menu and the compact deck's, on the tracks on air and cued.
TEST_F(MenuChoicesProgram, TheDecksMenusRunTheirCommandsAfterTheClick) {
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));
    Controler* cued = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (Controler* deck : {w->ControllerLeft, w->ControllerRight})
                if (deck && deck->dbRecord() > 0 && deck->dbRecord() != w->currentPlayingRecord)
                    cued = deck;
            return cued != nullptr;
        },
        20000));
    w->doubleClickTicks = 0;  // the press that follows is no double click
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(cued->selectionBox, QPoint(cued->selectionBox->width() / 2, 6)),
        "TrackRemovefromRequests"));

    QPoint spot;
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));
    w->doubleClickTicks = 0;
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(w->window(), spot), "TrackRemovefromRequests"));
}

// The lists of the other views: the ambient video list (its rows and their repeat cell), the
// folders view (its rows and its search modes), the log window and the missing-files window.
TEST_F(MenuChoicesProgram, TheOtherListsMenusRunTheirCommandsAfterTheClick) {
    ViewRows rows;
    ASSERT_NO_FATAL_FAILURE(showAmbient(rows));
    ASSERT_NO_FATAL_FAILURE(waitForRows(rows, 1));
    AmbientListBox* ambient = FormAmbient::of(*w)->pane().avList();
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(ambient->viewport(), rows.at(1)), "TrackPreview"));
    const QPoint repeat =
        ambient->visualRect(ambient->model()->index(0, AmbientPlaylistControl::RepeatCell))
            .center();
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(ambient->viewport(), repeat, Qt::LeftButton), "10x"));

    ASSERT_NO_FATAL_FAILURE(showFolders(rows));
    ASSERT_NO_FATAL_FAILURE(waitForRows(rows, 1));
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(rows.view->viewport(), rows.at(1)), "TrackPreview"));
    ZuSearchField* search = w->folderView->header()->search();
    search->focusInput();
    ASSERT_TRUE(waitUntil([&] { return search->input()->hasFocus(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(search->MagImage(), middle(search->MagImage()), Qt::LeftButton), "Filenames"));

    ASSERT_NO_FATAL_FAILURE(showLog(rows));
    ASSERT_NO_FATAL_FAILURE(waitForRows(rows, 1));
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(rows.view->viewport(), rows.at(1)), "TrackPreview"));

    // A record whose file has gone: the refresh lists it in the missing-files window.
    zuDb& db = zuDbMod::zuData();
    const std::int64_t gone = db.newRecord();
    db.filepath(gone, 0, QDir(opened->data.path()).filePath(QStringLiteral("gone.wav")));
    db.title(gone, 0, QStringLiteral("Gone"));
    db.refreshDatabase(nullptr);
    missingfiles::report2* missing = missingfiles::report2::current();
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(waitUntil([&] { return missing->isVisible(); }, 30000));
    QTableWidget* missingRows = missing->logbox();
    ASSERT_GE(missingRows->rowCount(), 1);
    const QPoint first = missingRows->visualRect(missingRows->model()->index(0, 0)).center();
    QTest::mouseClick(missingRows->viewport(), Qt::LeftButton, {}, first);
    ASSERT_NO_FATAL_FAILURE(
        expectChosenAfterTheClick(pressAt(missingRows->viewport(), first), "TrackShowHistory"));
}

// The preferences' menus: the Events page's New Event and an event's options, and the
// Logging page's variables.
TEST_F(MenuChoicesProgram, ThePreferencesMenusRunTheirCommandsAfterTheClick) {
    QDir(encodedecode::libpath()).mkpath(QStringLiteral("Events"));
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    prefs::PreferencesWindow* prefs = &shell->window();
    prefs->showMe(prefs::pageTitle(prefs::Page::Events), false);
    ASSERT_TRUE(windowInFront(prefs));
    prefs::EventsPage& events = prefs->eventsPage();
    // The kind chosen opens the event editor, which the watch closes.
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(events.NewEvent(), middle(events.NewEvent()), Qt::LeftButton),
        qPrintable(TR::TRAdjustMasterVolume())));

    // An events list of one event, opened by the page's Open button: a press on its options
    // cell pops up the options.
    const QString path = QDir(encodedecode::libpath()).filePath(QStringLiteral("Events/Menus.evn"));
    QString error;
    ASSERT_TRUE(events::saveEventsFile(path, eventRows({{"20:00", "Rules Off"}}), &error))
        << error.toStdString();
    savedlists::listsSelect::setWhenShownForTesting([](savedlists::listsSelect& chooser) {
        const QList<QListWidgetItem*> found =
            chooser.files()->findItems(QStringLiteral("Menus"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        chooser.files()->setCurrentItem(found.first());
        QTest::mouseClick(chooser.buttonOK(), Qt::LeftButton);
    });
    QTest::mouseClick(events.OpenList(), Qt::LeftButton);
    savedlists::listsSelect::setWhenShownForTesting({});
    QTreeWidget* list = events.EventList();
    ASSERT_TRUE(waitUntil([&] { return list->topLevelItemCount() == 1; }, 30000));
    const QPoint options = list->visualRect(list->model()->index(0, 2)).center();
    ASSERT_TRUE(windowInFront(prefs));
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(list->viewport(), options, Qt::LeftButton),
        qPrintable(events::EventOptionsMenu::text(events::EventOptionsMenu::Default))));

    // The Logging page's variables, offered while the now-playing address is sent to.
    prefs->showMe(prefs::pageTitle(prefs::Page::Logging), false);
    ASSERT_TRUE(windowInFront(prefs));
    prefs::LoggingPage& logging = prefs->logging();
    logging.LoggingShoutcastUpdate()->setChecked(true);
    QPushButton* variables = logging.SendToUrlInsertVar();
    ASSERT_TRUE(waitUntil([&] { return variables->isVisible() && variables->isEnabled(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(expectChosenAfterTheClick(
        pressAt(variables, middle(variables), Qt::LeftButton), qPrintable(TR::TRTitle())));
    logging.LoggingShoutcastUpdate()->setChecked(false);
}

}  // namespace
