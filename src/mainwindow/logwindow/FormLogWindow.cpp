#include "mainwindow/logwindow/FormLogWindow.h"

#include <QCoreApplication>
#include <QTableView>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/DeckKeyWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/log1.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus/FormPrintCommand.h"
#include "tools/WindowEffects.h"
#include "tools/wait1.h"

FormLogWindow& FormLogWindow::attach(form1& window) {
    FormLogWindow* found = of(window);
    return found ? *found : *new FormLogWindow(window);
}

FormLogWindow* FormLogWindow::of(const form1& window) {
    return window.findChild<FormLogWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

FormLogWindow::FormLogWindow(form1& window) : QObject(&window), w_(window) {
    Seam<logwindow::LogWindowHost>::install(this);
    if (ZuButtonMod::ZuButton* button = w_.Logbutt())
        connect(button, &ZuButtonMod::ZuButton::MouseUp, this,
                [this] { catchAll("form1.Logbutt.MouseUp", [&] { log_click(); }); });
    Menu::instance().commands().addWindowHandler(&w_, QStringLiteral("PlaylistShowLog"), [this] {
        catchAll("form1.PlaylistShowLog", [&] { log_click(); });
        return true;
    });
    // The frame and widths of a window made during the run are kept for the next one.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        catchAll("log1.Close", [&] {
            if (log_) log_->saveFrameAndWidths();
        });
    });
}

FormLogWindow::~FormLogWindow() {
    if (&Seam<logwindow::LogWindowHost>::get() == this)
        Seam<logwindow::LogWindowHost>::install(nullptr);
}

logwindow::log1& FormLogWindow::logWindow() {
    if (!log_) log_ = new logwindow::log1(&w_);
    return *log_;
}

void FormLogWindow::log_click() {
    logwindow::log1& window = logWindow();
    if (window.isVisible()) {
        encodedecode::fadeMe(&window, true);
        focusMainWindow();
        return;
    }
    window.displaylog();
    window.logbox()->setFocus();
}

bool FormLogWindow::waitCancelPressed(bool letEventsRun) {
    return wait1::instance().cancelPressed(letEventsRun);
}

void FormLogWindow::mainloop() { w_.mainloop(); }

// The new playlist: named after the log, no rows, no marks in the library, no playlist
// chained after it.
void FormLogWindow::replacePlaylist(const QString& name) {
    cPlaylistControl* pane = w_.cPlaylist();
    if (!pane || !pane->list()) return;
    pane->setPlaylistName(name);
    if (zuDbMod::hasZuData()) zuDbMod::zuData().inPlaylistMarkClearAll();
    ZuList& list = *pane->list();
    list.listCount = 0;
    list.cueOffset = 0;
    list.ScrollPosition = 0;
    list.lengthInSeconds = 0.0;
    w_.loadnext.clear();
}

FormLogWindow::Index FormLogWindow::resolveLogEntry(const QString& titleArtist, const QString& path,
                                                    const QString& uniqueID) {
    if (!zuDbMod::hasZuData()) return -1;
    return zuDbMod::zuData().resolvePlaylistRecord(titleArtist, path, uniqueID, false, false,
                                                   false);
}

std::uint32_t FormLogWindow::labelColour(Index record) {
    if (!zuDbMod::hasZuData()) return 0;
    return zuDbData::toColor(zuDbMod::zuData().labelColor(record, 0, false));
}

int FormLogWindow::appendToPlaylist(Index record) {
    cPlaylistControl* pane = w_.cPlaylist();
    if (!pane || !pane->list()) return 0;
    pane->list()->addRow(record, false);
    return pane->list()->cueCount();
}

void FormLogWindow::playlistFilled() {
    cPlaylistControl* pane = w_.cPlaylist();
    if (pane && pane->list()) pane->list()->ScrollPosition = 0;
    w_.mainloop();
    if (w_.cLibrary() && w_.cLibrary()->list()) w_.cLibrary()->list()->Draw();
    if (pane && pane->list()) pane->list()->Draw();
}

// The log row's track is the one the track commands act on, not tracks a pane's list still
// has chosen; the main window's track buttons follow it.
void FormLogWindow::setCurrentSelectedRecord(Index record) {
    w_.currentSelectedRecord = record;
    w_.multiSelectList = nullptr;
    buttonstates::refreshButtons(w_);
}

// The log window has no track commands of its own: the main window's act on the record the
// row's selection made current. Remove from Requests takes the row's own track off, as the
// ambient list's does: the main window's command takes the library pane's chosen rows.
void FormLogWindow::runTrackCommand(const QString& item) {
    if (item == QLatin1String("TrackRemovefromRequests")) {
        w_.removeTrackFromRequests(w_.currentSelectedRecord);
        return;
    }
    Menu::instance().commands().dispatchTo(&w_, item);
}

void FormLogWindow::playHotKey(const QString& key) {
    Seam<DeckKeyWindow>::get().playHotKeyPad(key);
}

void FormLogWindow::fade(QWidget* window, bool hide) { encodedecode::fadeMe(window, hide); }

void FormLogWindow::focusMainWindow() {
    w_.activateWindow();
    w_.raise();
}

void FormLogWindow::leaveSearchField() {
    if (w_.ksel != 4) return;
    w_.setFocus(Qt::OtherFocusReason);  // the main window itself, not the field
    w_.ksel = 0;
}

void FormLogWindow::printGrid(QTableView* grid, const QString& title, const QString& subtitle) {
    formprint::printListBox(grid, title, subtitle, true);
}
