// The menu commands on the program as main() builds it, chosen as the menu bar chooses them
// (the items enabled first, then triggered): Events... opens the preferences window at its
// Events page, the scheduler and the category settings ask for the administrator, the list
// items follow the right pane's list and the request list, the cue position steps hold the
// cueing back, the application's commands answer with another window in front, the Sort By
// items stay on the playlist after the library's own sort menu, Edit > Paste reaches an
// empty search field, and Edit > Copy and Cut take its selected text. The preferences item is
// named as this system version names it.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"

namespace {

Menu& menu() { return Menu::instance(); }

bool enabled(const char* name) {
    menu().enableItems();
    const QAction* item = menu().item(QString::fromLatin1(name));
    return item && item->isEnabled();
}

// The item as the menu bar chooses it: only when enabled.
bool choose(const char* name) {
    if (!enabled(name)) return false;
    menu().item(QString::fromLatin1(name))->trigger();
    return true;
}

QWidget* shownWindow(const char* objectName) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(objectName) && top->isVisible()) return top;
    return nullptr;
}

// Closes the modal windows a command waits on (the login, the category settings sheet) and
// notes which ones came up.
class ModalCloser final {
  public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QWidget* sheet = shownWindow("CategorySettings");
            if (modal) {
                seen << modal->objectName();
                modal->reject();
            } else if (sheet) {
                seen << sheet->objectName();
                sheet->close();
            }
        });
        timer_.start(20);
    }
    QStringList seen;

  private:
    QTimer timer_;
};

class MenusProgram : public TonesProgram {
  protected:
    QStringList playlistTitles() const {
        QStringList titles;
        for (int row = 1; row <= playlist->listCount; ++row)
            titles << zuDbMod::zuData().title(playlist->recordAt(row), 0);
        return titles;
    }
    QStringList libraryTitles() const {
        QStringList titles;
        for (int row = 1; row <= library->listCount; ++row)
            titles << zuDbMod::zuData().title(library->recordAt(row), 0);
        return titles;
    }
};

TEST_F(MenusProgram, ThePreferencesItemIsNamedSettings) {
    const QAction* item = Menu::instance().item(QStringLiteral("FilePreferences"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), TR::TRSettings_ell());
}

TEST_F(MenusProgram, EventsOpensThePreferencesAtTheEventsPage) {
    w->adminmode = true;
    ASSERT_TRUE(choose("PlaylistPlaylistEvents"));
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->windowMade());
    EXPECT_TRUE(shell->window().isVisible());
    EXPECT_EQ(shell->window().currentPage(), prefs::Page::Events);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu popped up instead";
}

TEST_F(MenusProgram, TheSchedulerAndTheCategorySettingsAskForTheAdministrator) {
    // The main window in front again once a window over it has gone.
    const auto inFront = [&] {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w, 30000);
    };
    w->adminmode = false;
    {
        ModalCloser closer;
        ASSERT_TRUE(choose("PlaylistPlaylistScheduler"));
        ASSERT_TRUE(inFront());
        ASSERT_TRUE(choose("PlaylistCategorySettings"));
        EXPECT_EQ(closer.seen, (QStringList{"Enterpass", "Enterpass"}));
    }
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->windowMade() && shell->window().isVisible());
    w->adminmode = true;
    ModalCloser closer;
    ASSERT_TRUE(inFront());
    ASSERT_TRUE(choose("PlaylistPlaylistScheduler"));
    ASSERT_TRUE(shell->windowMade());
    EXPECT_TRUE(shell->window().isVisible());
    EXPECT_EQ(shell->window().currentPage(), prefs::Page::Scheduler);
    ASSERT_TRUE(inFront());
    ASSERT_TRUE(choose("PlaylistCategorySettings"));
    EXPECT_EQ(closer.seen, QStringList{"CategorySettings"}) << "no login in administration mode";
}

TEST_F(MenusProgram, ListItemsFollowTheRightPanesListAndTheRequests) {
    const char* const playlistItems[] = {"PlaylistSave", "PlaylistClear", "PlaylistRandomize",
                                         "PlaylistSaveasCategory", "PlaylistCuePositionForward"};
    for (const char* name : playlistItems) EXPECT_TRUE(enabled(name)) << name;
    // Every row played: only the cue position goes back.
    playlist->cueOffset = playlist->listCount;
    for (const char* name : playlistItems) EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("PlaylistCuePositionBack"));

    // The ambient video playlist in the right pane: its rows decide, Save included.
    RightPaneViews::of(*w).AmbientView(false);
    ASSERT_EQ(w->currentViewRight, QStringLiteral("ambient"));
    FormAmbient* ambient = FormAmbient::of(*w);
    ASSERT_NE(ambient, nullptr);
    ASSERT_EQ(ambient->pane().avList()->RowCount(), 0);
    for (const char* name : {"PlaylistSave", "PlaylistClear", "PlaylistRandomize"})
        EXPECT_FALSE(enabled(name)) << name;
    ambient->pane().AddRow(tracks[0], false);
    for (const char* name : {"PlaylistSave", "PlaylistClear", "PlaylistRandomize"})
        EXPECT_TRUE(enabled(name)) << name;

    // The request list in the left pane with its list focused: Clear clears it.
    ambient->pane().avList()->RemoveRow(0);
    ASSERT_TRUE(choose("FileRequests"));
    ASSERT_TRUE(w->Requests2()->value());
    focus(library);
    ASSERT_EQ(w->ksel, 1);
    EXPECT_TRUE(enabled("PlaylistClear"));
}

TEST_F(MenusProgram, CuePositionStepsHoldTheCueingBack) {
    ASSERT_TRUE(waitUntil([&] { return w->cueNextStep == 0; }, 30000));
    Timer* cueing = w->CueNextDelay();
    ASSERT_EQ(cueing->Period(), 100);
    ASSERT_TRUE(choose("PlaylistCuePositionForward"));
    EXPECT_EQ(playlist->cueOffset, 1);
    EXPECT_EQ(cueing->Period(), 666) << "the idle deck is re-cued only once the steps pause";
    EXPECT_NE(cueing->mode(), Timer::Off);
    ASSERT_TRUE(choose("PlaylistCuePositionBack"));
    EXPECT_EQ(playlist->cueOffset, 0);
}

TEST_F(MenusProgram, ApplicationCommandsAnswerWithAnotherWindowInFront) {
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 30000));
    ASSERT_EQ(menu().commands().frontWindow(), &other);
    for (const char* name : {"FileExportLibrary", "FileImportLibrary",
                             "LibraryToolsRefreshPlayCounts", "LibraryToolsSyncNetworkedLibrary",
                             "PlaybackVolumeUp", "PlaybackVolumeDown", "PlaybackMicOnOff"}) {
        EXPECT_TRUE(enabled(name)) << name;
        EXPECT_TRUE(menu().commands().hasHandler(QString::fromLatin1(name))) << name;
    }
    EXPECT_FALSE(enabled("PlaylistSave")) << "the main window's own items wait for it";
    w->volControl()->setValue(150, true);
    ASSERT_EQ(w->mastervol, 150);
    ASSERT_TRUE(choose("PlaybackVolumeUp"));
    EXPECT_TRUE(waitUntil([&] { return w->mastervol == 180; }, 30000)) << w->mastervol;
}

// Sort By acts on the pane whose caption was clicked last: the playlist until the library
// pane's caption is clicked, the library pane's list after it, with the sort in its caption.
TEST_F(MenusProgram, SortByActsOnThePaneWhoseCaptionWasClickedLast) {
    // The playlist and the library both in reverse title order.
    playlist->deleteAllRows(false);
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
        playlist->insertRow(*it, playlist->cueCount() + 1, false);
    ASSERT_TRUE(choose("SortbyTitle"));
    EXPECT_EQ(playlistTitles(), (QStringList{"Tone 0", "Tone 1", "Tone 2", "Tone 3"}));
    ASSERT_TRUE(choose("SortByReverseSort"));
    const QStringList reversed{"Tone 3", "Tone 2", "Tone 1", "Tone 0"};
    EXPECT_EQ(playlistTitles(), reversed);
    ZuList* libraryList = w->cLibrary()->list();
    for (int row = 1; row * 2 <= libraryList->listCount; ++row)
        libraryList->swapRow(row, libraryList->listCount + 1 - row);
    ASSERT_EQ(libraryTitles(), reversed);

    // The library pane's header pops up its own Sort menu; the operator closes it.
    ZuSearchHeader* header = w->cLibrary()->header();
    QTest::mouseClick(header, Qt::LeftButton, {},
                      QPoint(header->width() / 2, header->height() / 2));
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 30000));
    QApplication::activePopupWidget()->close();
    ASSERT_TRUE(choose("SortbyTitle"));
    EXPECT_EQ(libraryTitles(), (QStringList{"Tone 0", "Tone 1", "Tone 2", "Tone 3"}));
    EXPECT_TRUE(header->Caption().contains(TR::TRbyTitle())) << header->Caption().toStdString();
    EXPECT_EQ(playlistTitles(), reversed);
    ASSERT_TRUE(choose("SortByReverseSort"));
    EXPECT_EQ(libraryTitles(), reversed);
    EXPECT_EQ(playlistTitles(), reversed);
}

TEST_F(MenusProgram, EditPasteReachesAnEmptySearchField) {
    QGuiApplication::clipboard()->setText(QStringLiteral("Tone 2"));
    QLineEdit* field = w->cLibrary()->header()->search()->input();
    // A click into the field opens it with the keyboard.
    QTest::mouseClick(w->cLibrary()->header()->search(), Qt::LeftButton);
    if (!field->hasFocus()) QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 30000));
    ASSERT_TRUE(field->text().isEmpty());
    // The Edit menu opens over the field, and Paste is chosen in it.
    QMenu* edit = nullptr;
    for (QAction* title : w->menuBar()->actions())
        if (title->objectName() == QLatin1String("UntitledMenu12")) edit = title->menu();
    ASSERT_NE(edit, nullptr);
    edit->popup(w->mapToGlobal(QPoint(40, 0)));
    ASSERT_TRUE(waitUntil([&] { return edit->isVisible(); }, 30000));
    QAction* paste = menu().item(QStringLiteral("EditPaste"));
    ASSERT_TRUE(paste->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(paste).center());
    EXPECT_TRUE(waitUntil([&] { return field->text() == QLatin1String("Tone 2"); }, 30000))
        << field->text().toStdString();
    EXPECT_TRUE(field->isVisible());
}

// The Edit menu opened from the menu bar over the search field with its text selected: Copy
// and then Cut take the text to the clipboard, and Cut takes it out of the field.
TEST_F(MenusProgram, EditCopyAndCutTakeTheSearchFieldsSelection) {
    QGuiApplication::clipboard()->clear();
    QLineEdit* field = w->cLibrary()->header()->search()->input();
    QTest::mouseClick(w->cLibrary()->header()->search(), Qt::LeftButton);
    if (!field->hasFocus()) QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 30000));
    QTest::keyClicks(field, QStringLiteral("Tone 2"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(field->selectedText(), QStringLiteral("Tone 2"));
    QAction* editTitle = nullptr;
    for (QAction* title : w->menuBar()->actions())
        if (title->objectName() == QLatin1String("UntitledMenu12")) editTitle = title;
    ASSERT_NE(editTitle, nullptr);
    for (const char* name : {"EditCopy", "EditCut"}) {
        SCOPED_TRACE(name);
        // A closed menu may leave no window active on this platform, and the field left
        // drops its selection: the operator's click back and Ctrl+A give them back.
        if (!field->hasFocus()) {
            ASSERT_TRUE(windowInFront(w));
            field->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 30000));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        }
        ASSERT_EQ(field->selectedText(), QStringLiteral("Tone 2"));
        QMenu* edit = editTitle->menu();
        QTest::mouseClick(w->menuBar(), Qt::LeftButton, {},
                          w->menuBar()->actionGeometry(editTitle).center());
        ASSERT_TRUE(waitUntil([&] { return edit->isVisible(); }, 30000));
        QAction* item = menu().item(QString::fromLatin1(name));
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(item).center());
        EXPECT_TRUE(waitUntil(
            [&] { return QGuiApplication::clipboard()->text() == QLatin1String("Tone 2"); }, 30000))
            << QGuiApplication::clipboard()->text().toStdString();
        QGuiApplication::clipboard()->clear();
    }
    EXPECT_TRUE(field->text().isEmpty()) << field->text().toStdString();
}

}  // namespace
