#include "mainwindow/playlist/FormPlaylistHosts.h"

#include <QMenu>
#include <QTextEdit>
#include <algorithm>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Contextual1.h"
#include "controls/MenuChoice.h"
#include "controls/ZuButton.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/LibrarySort.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "platform/system/HeldKeys.h"
#include "playlists/pane/loadlist1.h"
#include "tools/WindowEffects.h"

PaneSelection& FormPaneHost::selection() { return w_.paneSelection; }

// The buttons, and a running preview, follow the selection.
void FormPaneHost::refreshButtons() { buttonstates::refreshButtons(w_); }

void FormPaneHost::setListToSort(cPlaylistControl* pane) { w_.listToSort = pane; }

bool FormPaneHost::requestsViewOn() { return w_.Requests2() && w_.Requests2()->value(); }

bool FormPaneHost::warnReplacePlaying() { return w_.WarnReplacePlaying(false); }

// A pane's header: a playlist or preview pane offers the menu bar's Playlist > Sort By, the
// library pane the stored Sort menu, whose items run the main window's sort handlers; no
// item is marked, the pane's caption names the order. Either copy starts with a disabled
// "Sort by:". A sort runs once the menu has finished with the click: Play Count shows the
// wait sheet and lets events run while it orders the library.
bool FormPaneHost::popUpSortMenu(cPlaylistControl*, bool playlistMenu, QPoint globalAt) {
    MenuCommands& commands = Menu::instance().commands();
    QMenu* menu = nullptr;
    if (playlistMenu) {
        // The same items as the menu bar's: a choice there is a choice of the item.
        menu = Menu::instance().copyOf(QStringLiteral("PlaylistSortBy"), &w_);
        if (!menu) return false;
    } else {
        menu = Contextual1::instance().Clone(QStringLiteral("SortLib"), &w_);
        if (!menu) return false;
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            action->setEnabled(commands.hasHandler(&w_, name));
            menuchoice::onChosen(action, &w_, [this, name] {
                catchAll("cPlaylistControl.header.SortLib",
                         [&] { Menu::instance().commands().dispatchTo(&w_, name); });
            });
        }
    }
    auto* title = new QAction(QStringLiteral("Sort by:"), menu);
    title->setObjectName(QStringLiteral("SortByTitle"));
    title->setEnabled(false);
    menu->insertAction(menu->actions().isEmpty() ? nullptr : menu->actions().first(), title);
    menuchoice::popup(menu, globalAt);
    return true;
}

bool FormPaneHost::isLeftPane(const cPlaylistControl* pane) {
    return pane && pane == w_.cLibrary();
}

ZuListHost::Index FormListHost::currentPlayingRecord() const { return w_.currentPlayingRecord; }

bool FormListHost::playlistStarted() const { return w_.playlistStarted; }

double FormListHost::movieticks() const { return w_.movieticks; }

double FormListHost::currentDeckLengthSegueTime() const {
    return w_.DeckCurrent ? w_.DeckCurrent->lengthSegueTime() : 0.0;
}

QString FormListHost::sortLib() const { return w_.sortLib; }

QString FormListHost::previewPlaylistName() const {
    const OpenPlaylistControl* pane = openPlaylists();
    return pane ? pane->previewPlaylistName : QString();
}

bool FormListHost::requestsViewOn() const { return w_.Requests2() && w_.Requests2()->value(); }

bool FormListHost::isHighlightedRequest(Index record) const {
    const auto& requests = w_.requests();
    return record > 0 && std::find(requests.begin(), requests.end(), record) != requests.end();
}

void FormListHost::rowsDisplayedIcon(bool playlist, const QString& icon) {
    cPlaylistControl* pane = playlist ? w_.cPlaylist() : w_.cLibrary();
    if (!pane || !pane->rowsDisplayedPlist()) return;
    pane->rowsDisplayedPlist()->pdf = icon;
    pane->rowsDisplayedPlist()->update();
}

void FormListHost::setCurrentSelectedRecord(Index record) { w_.currentSelectedRecord = record; }

// The flash is the window's one, which the playlist commands use too.
void FormListHost::selectButtFlash(int times, const QString& action, bool queued) {
    Seam<PlaylistNeighbours>::get().selectButtFlash(times, action, queued);
}

// The preferences' check boxes, as stored (read live: the store answers from memory).
bool FormListHost::enableTagTips() const {
    return encodedecode::resRead(SettingsIds::TagTips) == QLatin1String("1");
}

// Album artwork is stored the other way round: "1" means it is turned off.
bool FormListHost::showAlbumArt() const {
    return encodedecode::resRead(SettingsIds::ShowAlbumArt) != QLatin1String("1");
}

void FormListHost::saveComingUp() { PlayLog::instance().comingUp().arm(); }

void FormListHost::runTrackMenuItem(const QString& itemName) {
    Menu::instance().commands().dispatchFor(&w_, itemName);
}

// The menu pops up over the main window: its handlers answer, whichever window was in front.
bool FormListHost::trackMenuItemAnswered(const QString& itemName) const {
    return Menu::instance().commands().hasHandler(&w_, itemName);
}

// The list gives the key's text alone: the modifiers are those held with it.
bool FormListHost::keynoteShortcut(const QString& key) {
    return Seam<DeckKeyWindow>::get().keynoteShortcut(key, platform::HeldKeys::modifiers());
}

// The deck keys name the library list 3 and the playlist 4, as Control-3 and Control-4 do.
void FormListHost::focusPaneList(int kselIndex) {
    Seam<DeckKeyWindow>::get().focusPaneList(kselIndex == 1 ? 3 : 4);
}

bool FormListHost::hotKeyHeld() const {
    return platform::HeldKeys::instance().isDown(Qt::Key_QuoteLeft);
}

void FormListHost::playHotKey(const QString& key) { Seam<DeckKeyWindow>::get().playHotKeyPad(key); }

void FormListHost::reportPopover(const QString& warning) {
    report1& report = report1::instance();
    report.tbox()->clear();
    report.logline(warning, true, true, false);
}

QString FormReportWindow::text() { return report1::instance().text(); }

// Hidden first, so that the window fades in with its new text.
void FormReportWindow::showReport(const QString& text) {
    report1& window = report1::instance();
    window.replaceText(text);
    window.fadeIn();
}

// Closing empties the window's text.
void FormReportWindow::closeReport() {
    report1& window = report1::instance();
    encodedecode::fadeMe(&window, true);
    window.close();
}

FormPlaylistHosts::FormPlaylistHosts(form1& window) : pane_(window), list_(window) {
    Seam<PlaylistPaneHost>::install(&pane_);
    Seam<ZuListHost>::install(&list_);
    Seam<PaneReportWindow>::install(&report_);
}

FormPlaylistHosts::~FormPlaylistHosts() {
    // Only while ours are still the ones installed: a later window may have taken over.
    if (&Seam<PlaylistPaneHost>::get() == &pane_) Seam<PlaylistPaneHost>::install(nullptr);
    if (&Seam<ZuListHost>::get() == &list_) Seam<ZuListHost>::install(nullptr);
    if (&Seam<PaneReportWindow>::get() == &report_) Seam<PaneReportWindow>::install(nullptr);
}

bool FormPaneHost::flashMove(const QString& action) {
    if (!Seam<PlaylistNeighbours>::isInstalled()) return false;
    Seam<PlaylistNeighbours>::get().selectButtFlash(1, action, true);
    return true;
}
