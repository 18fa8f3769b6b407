#include "mainwindow/panes/FormLibraryPanes.h"

#include <QLineEdit>
#include <QMimeData>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/CatBrowserControl.h"
#include "controls/AnimationKit.h"
#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlist/FormPlaylistEdits.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/system/HeldKeys.h"
#include "playlists/pane/loadlist1.h"
#include "tools/HideButtonsDialog.h"
#include "tools/folderview/folderViewControl.h"

FormLibraryPanes& FormLibraryPanes::attach(form1& window) {
    if (FormLibraryPanes* existing = of(window)) return *existing;
    auto* panes = new FormLibraryPanes(window);
    librarypane::open(*panes);
    panes->connectLibraryPane();
    panes->connectViewButtons();
    panes->registerMenuItems();
    return *panes;
}

FormLibraryPanes* FormLibraryPanes::of(const form1& window) {
    return window.findChild<FormLibraryPanes*>(QString(), Qt::FindDirectChildrenOnly);
}

FormLibraryPanes::FormLibraryPanes(form1& window)
    : QObject(&window),
      w_(window),
      views_(*this, {window.currentView, window.lastSearchView, window.swappingDisplay}),
      find_(*this, {window.currentView, window.lastSearchView, window.sortLib,
                    window.sortReturnAfterMatchBPM}) {}

void FormLibraryPanes::connectLibraryPane() {
    cPlaylistControl* pane = w_.cLibrary();
    if (!pane) return;
    connect(pane, &cPlaylistControl::DoubleClick, this,
            [this] { librarypane::doubleClicked(*this); });
    connect(pane, &cPlaylistControl::Action, this, [this] { librarypane::closeClicked(*this); });
    connect(pane, &cPlaylistControl::DropObject, this, [this](const QMimeData* data, ZuList*) {
        if (!data) return;
        QStringList keys;
        for (const QString& key : {dragkeys::kPlay, dragkeys::kAmbient, dragkeys::kTrackList})
            if (ZuListDrag::carries(*data, key)) keys << key;
        librarypane::dropped(*this, keys);
    });
    connect(pane, &cPlaylistControl::FindChange, this,
            [this](const QString& text) { librarypane::findChanged(*this, text); });
}

void FormLibraryPanes::connectViewButtons() {
    // The Category button opens the browser beside the library, and closes it again.
    if (ZuButtonMod::ZuButton* category = w_.browseCategories()) {
        connect(category, &ZuButtonMod::ZuButton::MouseUp, this,
                [this] { views_.swapLeftDisplay(QStringLiteral("category"), true, false); });
    }
    // Open Playlist shows the saved playlists beside the library, or leaves them.
    if (ZuButtonMod::ZuButton* open = w_.loadlist()) {
        connect(open, &ZuButtonMod::ZuButton::MouseUp, this,
                [this] { formplaylistedits::load_click(w_); });
    }
}

void FormLibraryPanes::registerMenuItems() {
    MenuCommands& commands = Menu::instance().commands();
    for (const LibrarySortItem& item : librarySortItems()) {
        const QString name = QString::fromLatin1(item.itemName);
        commands.addWindowHandler(&w_, name, [this, name] { return runLibrarySort(*this, name); });
    }
    const QString folders = QString::fromLatin1(kSortLibFolders);
    commands.addWindowHandler(&w_, folders,
                              [this, folders] { return runLibrarySort(*this, folders); });
    commands.addWindowHandler(&w_, QStringLiteral("FileFind"), [this] { return find_.fileFind(); });
}

// ---- The panels ----

QWidget* FormLibraryPanes::panel(LeftPanel panel) const {
    const StartupStandIns& standIns = w_.startup.standIns;
    switch (panel) {
        case LeftPanel::Library:
            return w_.cLibrary();
        case LeftPanel::CategoryBrowser:
            return standIns.catBrowser;
        case LeftPanel::OpenPlaylists:
            return standIns.openPlaylists;
        case LeftPanel::FolderView:
            return standIns.folderView;
    }
    return nullptr;
}

// Panels may lie in one of the window's canvases: places are kept in window content
// coordinates (those of the design frame) and turned into the parent's here.
QPoint FormLibraryPanes::originOf(const QWidget* widget) const {
    if (!w_.designFrame() || !widget->parentWidget()) return {};
    const WindowCoords at(w_.designFrame());
    return {at.left(widget) - widget->x(), at.top(widget) - widget->y()};
}

std::int64_t FormLibraryPanes::ticks() const { return platform::ticks(); }
int FormLibraryPanes::windowWidth() const { return w_.width(); }

QRect FormLibraryPanes::paneCanvas() const {
    Canvas* canvas = w_.MasterLibPlayCanvas();
    return canvas ? canvas->geometry().translated(originOf(canvas)) : QRect();
}

namespace {
ZuSearchField* searchField(const form1& window) {
    cPlaylistControl* pane = window.cLibrary();
    return pane && pane->header() ? pane->header()->search() : nullptr;
}

ZuList* libraryList(const form1& window) {
    return window.cLibrary() ? window.cLibrary()->list() : nullptr;
}

void hide(ZuFloatingScrollBar* bar) {
    if (bar) bar->hide();
}
}  // namespace

bool FormLibraryPanes::globalSearchShowing() const {
    const ZuSearchField* field = searchField(w_);
    return field && !field->input()->text().isEmpty() &&
           field->mode.compare(TR::TRSearch() + QStringLiteral(" All"), Qt::CaseInsensitive) == 0;
}

void FormLibraryPanes::takeFocusFromControls() { w_.setFocus(); }

void FormLibraryPanes::emptySearchField() {
    // Emptied, the field searches at once (a global search ends through the pane's find), and
    // closes as a field that has lost the keys: its border, its menu icon and its text box go.
    if (ZuSearchField* field = searchField(w_)) field->findClear(false);
}

bool FormLibraryPanes::searchFieldFocused() const { return w_.ksel == 4; }

void FormLibraryPanes::hideScrollBars() {
    if (cPlaylistControl* pane = w_.cLibrary()) {
        hide(pane->list()->FloatScroll);
        hide(pane->listFiltered()->FloatScroll);
    }
}

bool FormLibraryPanes::adminGate() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

QRect FormLibraryPanes::panelRect(LeftPanel p) const {
    QWidget* widget = panel(p);
    return widget ? widget->geometry().translated(originOf(widget)) : QRect();
}

void FormLibraryPanes::placePanel(LeftPanel p, const QRect& place) {
    QWidget* widget = panel(p);
    if (!widget) return;
    // A move still running goes on: the slide started next from this place replaces it, as
    // the animated move decides for a target already moving.
    widget->setGeometry(place.translated(-originOf(widget)));
    widget->setVisible(true);
}

void FormLibraryPanes::slidePanel(LeftPanel p, const QRect& target, const QEasingCurve& curve) {
    QWidget* widget = panel(p);
    if (!widget) return;
    // The program's animated move: its end lays the main window out again, which hides the
    // panels a view switch left out of view.
    AnimationKit::Animate(widget, target.translated(-originOf(widget)), kSlideSeconds, &curve);
}

void FormLibraryPanes::setPanelEnabled(LeftPanel p, bool enabled) {
    if (QWidget* widget = panel(p)) widget->setEnabled(enabled);
}

void FormLibraryPanes::setButtonLit(PaneButton button, bool lit) {
    ZuButtonMod::ZuButton* b = button == PaneButton::Category       ? w_.browseCategories()
                               : button == PaneButton::OpenPlaylist ? w_.loadlist()
                                                                    : w_.Requests2();
    if (b) b->setValue(lit);
}

void FormLibraryPanes::setListEnabled(LeftPaneList list, bool enabled) {
    QWidget* widget = list == LeftPaneList::Library          ? libraryList(w_)
                      : list == LeftPaneList::Category       ? panel(LeftPanel::CategoryBrowser)
                      : list == LeftPaneList::SavedPlaylists ? savedPlaylistsList()
                                                             : panel(LeftPanel::FolderView);
    if (widget) widget->setEnabled(enabled);
}

// The list itself takes the keys: the panes around the category and folder lists take no
// focus, and keys given to them would reach no list.
void FormLibraryPanes::focusList(LeftPaneList list) {
    QWidget* widget = nullptr;
    if (list == LeftPaneList::Library)
        widget = libraryList(w_);
    else if (list == LeftPaneList::Category)
        widget = w_.CatBrowser ? w_.CatBrowser->catList() : nullptr;
    else if (list == LeftPaneList::Folder)
        widget = w_.folderView ? w_.folderView->visibleList() : nullptr;
    else
        widget = savedPlaylistsList();
    if (widget) widget->setFocus(Qt::OtherFocusReason);
}

// The saved playlists' list, or the music library's playlists beside it when a playlist is
// chosen there alone: the focus of the first would take that choice away.
QWidget* FormLibraryPanes::savedPlaylistsList() const {
    OpenPlaylistControl* pane = openPlaylists();
    if (!pane) return nullptr;
    if (pane->files()->selectedItems().isEmpty() && !pane->files1()->selectedItems().isEmpty())
        return pane->files1();
    return pane->files();
}

void FormLibraryPanes::unfocusLibraryList() {
    if (ZuList* list = libraryList(w_)) list->focused = false;
}

void FormLibraryPanes::clearSelectionHolder() { w_.multiSelectList = nullptr; }
void FormLibraryPanes::setLibraryPreview(bool preview) {
    if (ZuList* list = libraryList(w_)) list->isPreview = preview;
}

void FormLibraryPanes::setArrowButtons(bool addAllVisible, bool addNextVisible) {
    if (w_.addall()) w_.addall()->setVisible(addAllVisible);
    if (w_.addnext()) w_.addnext()->setVisible(addNextVisible);
}

// With the interface buttons hidden, the button dialog's Add All box decides.
bool FormLibraryPanes::addAllAllowed() const {
    constexpr int kAddAllPosition = 26;  // the Add All box of the button dialog
    return HideButtonsDialog::instance().mayShow(kAddAllPosition);
}

void FormLibraryPanes::displaysongs(bool refresh) { w_.displaysongs(refresh); }
// The left pane shows the saved playlists: the first time in a run, their pane's two sections
// take their stored states, after the pane has been laid out.
void FormLibraryPanes::showKelvaraPlaylists(bool focus) {
    if (OpenPlaylistControl* pane = openPlaylists(); pane && !sectionsRestored_) {
        sectionsRestored_ = true;
        pane->resizeDraw();
        pane->restoreSections();
    }
    w_.showKelvaraPlaylists(focus);
}
void FormLibraryPanes::displayLoadedPreview() {
    if (OpenPlaylistControl* pane = openPlaylists()) pane->displayLoadedPreview();
}

void FormLibraryPanes::rebuildCategoryBrowser() {
    if (w_.CatBrowser) w_.CatBrowser->buildCatList();
}

void FormLibraryPanes::rebuildFolderView() {
    if (w_.folderView) w_.folderView->updateList();
}

// ---- The global find ----

void FormLibraryPanes::stopJumpSearch() {
    if (Timer* timer = w_.jumpSearchTimer()) timer->setMode(Timer::Off);
}

bool FormLibraryPanes::requestsLit() const { return w_.Requests2() && w_.Requests2()->value(); }

void FormLibraryPanes::setRequestsLit(bool lit) {
    if (w_.Requests2()) w_.Requests2()->setValue(lit);
}

QString FormLibraryPanes::paneViewName() const {
    return w_.cLibrary() ? w_.cLibrary()->ViewName() : QString();
}

void FormLibraryPanes::setPaneViewName(const QString& name) {
    if (w_.cLibrary()) w_.cLibrary()->setViewName(name);
}

void FormLibraryPanes::setPaneCategoryName(const QString& name) {
    if (w_.cLibrary()) w_.cLibrary()->setCategoryName(name);
}

void FormLibraryPanes::swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) {
    views_.swapLeftDisplay(view, refresh, libraryOnly);
}

void FormLibraryPanes::emptyLibraryList(bool searchResults) {
    ZuList* list = libraryList(w_);
    if (!list) return;
    if (searchResults) list->allowDupSelection = false;
    list->deleteAllRows(false);
}

void FormLibraryPanes::fillWithMatches(const QString& text) {
    ZuList* list = libraryList(w_);
    if (!list || !zuDbMod::hasZuData()) return;
    // A few milliseconds on a whole library: the search runs here, on the main thread.
    list->listCount = int(zuDbMod::zuData().searchEngine(text, list->listRecords, false));
}

void FormLibraryPanes::showResults() {
    ZuList* list = libraryList(w_);
    if (!list) return;
    list->Draw();
    if (list->FloatScroll) list->FloatScroll->ShowMe();
}

void FormLibraryPanes::clearAndFocusSearchField() {
    if (ZuSearchField* field = searchField(w_)) field->findClear(true);
}

void FormLibraryPanes::openSearchFieldWide() {
    if (w_.cLibrary() && w_.cLibrary()->header()) w_.cLibrary()->header()->forceSearchResize(true);
}

// ---- The library pane's events ----

void FormLibraryPanes::setKselIndex(int index) {
    if (w_.cLibrary()) w_.cLibrary()->kselIndex = index;
}

void FormLibraryPanes::setDragType(const QString& key) {
    if (cPlaylistControl* pane = w_.cLibrary()) {
        pane->list()->dragType = key;
        pane->listFiltered()->dragType = key;
    }
}

void FormLibraryPanes::acceptDrops(const QStringList& keys) {
    if (cPlaylistControl* pane = w_.cLibrary()) {
        pane->list()->acceptedDragTypes = keys;
        pane->listFiltered()->acceptedDragTypes = keys;
    }
}
void FormLibraryPanes::setViewName(const QString& name) { setPaneViewName(name); }
void FormLibraryPanes::mainloop() { w_.mainloop(); }

void FormLibraryPanes::noteRequest() { w_.note_Click(false, false); }
void FormLibraryPanes::arrowCursor() { w_.unsetCursor(); }
// Playlist rows dragged out onto the library pane leave the playlist.
void FormLibraryPanes::removeSelectedPlaylistRows() { formplaylistedits::rem_click(w_); }
// Ambient rows dragged out onto the library pane leave the ambient list.
void FormLibraryPanes::removeSelectedAmbientRows() {
    if (FormAmbient* ambient = FormAmbient::of(w_)) ambient->pane().DeleteSelected();
}

bool FormLibraryPanes::optionHeld() const { return platform::HeldKeys::optionKey(); }

void FormLibraryPanes::addToPlaylist() { w_.add_click(); }
void FormLibraryPanes::selectFirstUncuedRow() {
    if (w_.cPlaylist()) w_.cPlaylist()->list()->listIndex(false, 1);
}
void FormLibraryPanes::insertBeforeSelected() { w_.insert_click(false); }
void FormLibraryPanes::emptySearchText() {
    if (ZuSearchField* field = searchField(w_)) field->input()->clear();
}

void FormLibraryPanes::focusVisibleList() {
    if (w_.cLibrary()) w_.cLibrary()->listVisible()->setFocus();
}

void FormLibraryPanes::scrollVisibleListToTop() {
    if (w_.cLibrary()) w_.cLibrary()->listVisible()->ScrollPosition = 0;
}
void FormLibraryPanes::findGlobal(const QString& text) { find_.findGlobal(text, false); }

// ---- The sort menu ----

void FormLibraryPanes::showWait() { Seam<encodedecode::DialogService>::get().showme(false); }
void FormLibraryPanes::hideWait() { Seam<encodedecode::DialogService>::get().hideme(); }

void FormLibraryPanes::rebuildOrder(std::int64_t sortMode) {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().sortDatabase(sortMode);
}

void FormLibraryPanes::setSortLib(const QString& order) { w_.sortLib = order; }

void FormLibraryPanes::redrawPlaylist() {
    if (w_.cPlaylist() && w_.cPlaylist()->list()) w_.cPlaylist()->list()->Draw();
}
