#include "mainwindow/panes/FormLibraryPanes.h"

#include <QGuiApplication>
#include <QPropertyAnimation>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Canvas.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/Seam.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"

FormLibraryPanes& FormLibraryPanes::attach(form1& window) {
    if (FormLibraryPanes* existing = of(window)) return *existing;
    auto* panes = new FormLibraryPanes(window);
    librarypane::open(*panes);
    panes->connectLibraryPane();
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
    connect(pane, &cPlaylistControl::FindChange, this,
            [this](const QString& text) { librarypane::findChanged(*this, text); });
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

std::int64_t FormLibraryPanes::ticks() const { return platform::ticks(); }
int FormLibraryPanes::windowWidth() const { return w_.width(); }

QRect FormLibraryPanes::paneCanvas() const {
    Canvas* canvas = w_.MasterLibPlayCanvas();
    return canvas ? canvas->geometry() : QRect();
}

// The library pane's search header belongs to the pane, which does not have one yet.
bool FormLibraryPanes::globalSearchShowing() const { return false; }
void FormLibraryPanes::takeFocusFromControls() { w_.setFocus(); }
void FormLibraryPanes::emptySearchField() {}
bool FormLibraryPanes::searchFieldFocused() const { return w_.ksel == 4; }
void FormLibraryPanes::hideScrollBars() {}  // the panes' lists bring their scroll bars

bool FormLibraryPanes::adminGate() {
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

QRect FormLibraryPanes::panelRect(LeftPanel p) const {
    QWidget* widget = panel(p);
    return widget ? widget->geometry() : QRect();
}

void FormLibraryPanes::placePanel(LeftPanel p, const QRect& place) {
    QWidget* widget = panel(p);
    if (!widget) return;
    if (QPropertyAnimation* running = slides_.value(int(p))) running->stop();
    widget->setGeometry(place);
    widget->setVisible(true);
}

void FormLibraryPanes::slidePanel(LeftPanel p, const QRect& target, const QEasingCurve& curve) {
    QWidget* widget = panel(p);
    if (!widget) return;
    if (QPropertyAnimation* running = slides_.value(int(p))) running->stop();
    auto* slide = new QPropertyAnimation(widget, "geometry", widget);
    slide->setDuration(kSlideMilliseconds);
    slide->setEasingCurve(curve);
    slide->setEndValue(target);
    slides_.insert(int(p), slide);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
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

void FormLibraryPanes::setListEnabled(PaneList list, bool enabled) {
    QWidget* widget = list == PaneList::Library    ? panel(LeftPanel::Library)
                      : list == PaneList::Category ? panel(LeftPanel::CategoryBrowser)
                                                   : panel(LeftPanel::FolderView);
    if (widget) widget->setEnabled(enabled);
}

void FormLibraryPanes::focusList(PaneList list) {
    QWidget* widget = list == PaneList::Library    ? panel(LeftPanel::Library)
                      : list == PaneList::Category ? panel(LeftPanel::CategoryBrowser)
                                                   : panel(LeftPanel::FolderView);
    if (widget) widget->setFocus();
}

void FormLibraryPanes::unfocusLibraryList() {
    if (QWidget* library = panel(LeftPanel::Library); library && library->hasFocus())
        library->clearFocus();
}

void FormLibraryPanes::clearSelectionHolder() { w_.multiSelectList = nullptr; }
void FormLibraryPanes::setLibraryPreview(bool) {}  // the pane's list keeps it when it exists

void FormLibraryPanes::setArrowButtons(bool addAllVisible, bool addNextVisible) {
    if (w_.addall()) w_.addall()->setVisible(addAllVisible);
    if (w_.addnext()) w_.addnext()->setVisible(addNextVisible);
}

// With the interface buttons hidden, the button dialog's Add All box decides; it is not
// built yet and stands ticked.
bool FormLibraryPanes::addAllAllowed() const { return true; }

void FormLibraryPanes::displaysongs(bool refresh) { w_.displaysongs(refresh); }
void FormLibraryPanes::showKelvaraPlaylists(bool focus) { w_.showKelvaraPlaylists(focus); }
void FormLibraryPanes::displayLoadedPreview() {}  // the open playlists pane is not built yet

void FormLibraryPanes::rebuildCategoryBrowser() {
    if (QWidget* browser = panel(LeftPanel::CategoryBrowser)) browser->update();
}

void FormLibraryPanes::rebuildFolderView() {
    if (QWidget* folders = panel(LeftPanel::FolderView)) folders->update();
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
    if (w_.cLibrary()) w_.cLibrary()->CategoryName = name;
}

void FormLibraryPanes::swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) {
    views_.swapLeftDisplay(view, refresh, libraryOnly);
}

void FormLibraryPanes::emptyLibraryList(bool) { resultCount_ = 0; }

void FormLibraryPanes::fillWithMatches(const QString& text) {
    // A few milliseconds on a whole library: the search runs here, on the main thread.
    resultCount_ = zuDbMod::hasZuData() ? zuDbMod::zuData().searchEngine(text, results_, false) : 0;
}

void FormLibraryPanes::showResults() {
    if (w_.cLibrary()) w_.cLibrary()->update();
}

void FormLibraryPanes::openSearchFieldWide() {}

// ---- The library pane's events ----

void FormLibraryPanes::setKselIndex(int index) {
    if (w_.cLibrary()) w_.cLibrary()->kselIndex = index;
}

// The pane's lists take the drag type and the drop types once the pane has them.
void FormLibraryPanes::setDragType(const QString&) {}
void FormLibraryPanes::acceptDrops(const QStringList&) {}
void FormLibraryPanes::setViewName(const QString& name) { setPaneViewName(name); }
void FormLibraryPanes::mainloop() { w_.mainloop(); }

// Requests, removal and adding belong to the playlist editing, not built yet: nothing
// happens (a drop never removes rows it cannot see).
void FormLibraryPanes::noteRequest() {}
void FormLibraryPanes::arrowCursor() { w_.unsetCursor(); }
void FormLibraryPanes::removeSelectedPlaylistRows() {}
void FormLibraryPanes::removeSelectedAmbientRows() {}

bool FormLibraryPanes::optionHeld() const {
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

void FormLibraryPanes::addToPlaylist() {}
void FormLibraryPanes::selectFirstUncuedRow() {}
void FormLibraryPanes::insertBeforeSelected() {}
void FormLibraryPanes::emptySearchText() {}

void FormLibraryPanes::focusVisibleList() {
    if (w_.cLibrary()) w_.cLibrary()->setFocus();
}

void FormLibraryPanes::scrollVisibleListToTop() {}
void FormLibraryPanes::findGlobal(const QString& text) { find_.findGlobal(text, false); }

// ---- The sort menu ----

void FormLibraryPanes::showWait() { Seam<encodedecode::DialogService>::get().showme(false); }
void FormLibraryPanes::hideWait() { Seam<encodedecode::DialogService>::get().hideme(); }

void FormLibraryPanes::rebuildOrder(std::int64_t sortMode) {
    if (zuDbMod::hasZuData()) zuDbMod::zuData().sortDatabase(sortMode);
}

void FormLibraryPanes::setSortLib(const QString& order) {
    w_.sortLib = order;
    if (w_.cLibrary()) w_.cLibrary()->SortOrder = order;
}

void FormLibraryPanes::redrawPlaylist() {
    if (w_.cPlaylist()) w_.cPlaylist()->update();
}
