/*
 * Brings the two panes to rest after an animated move. The animation code reaches
 * resized_draw_animation through the MoveCompletion seam, where the object installs itself on
 * construction. That method compares each pane's current view with the one last settled and calls
 * settleLeft or settleRight on a difference; these hide the panels that slid out and show the bars
 * of the lists in view. Event_Restore shows bars from the current views alone and leaves the
 * remembered ones untouched.
 */
#include "mainwindow/window/PaneSettle.h"

#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchHeader.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/pane/loadlist1.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"

namespace {

bool isView(const QString& view, const char* name) {
    return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void hidePanel(QWidget* panel) {
    // isHidden tells whether the panel itself was hidden, not whether it can be seen, so a panel
    // inside a hidden parent is still hidden here and does not reappear with that parent.
    if (panel && !panel->isHidden()) panel->hide();
}

// Null for a missing list as well as for a list without a bar, so showBar and hideBar accept
// whatever the window has at the moment.
ZuFloatingScrollBar* barOf(ZuList* list) { return list ? list->FloatScroll : nullptr; }

void showBar(ZuList* list) {
    if (ZuFloatingScrollBar* bar = barOf(list)) bar->ShowMe();
}

void hideBar(ZuList* list) {
    if (ZuFloatingScrollBar* bar = barOf(list)) bar->hide();
}

void hideBars(cPlaylistControl* pane) {
    if (!pane) return;
    hideBar(pane->list());
    hideBar(pane->listFiltered());
}

// The ambient video playlist's lists, while the window has the pane.
AmbientPlaylistControl* ambientPane(const form1& window) {
    FormAmbient* ambient = FormAmbient::of(window);
    // The pane belongs to FormAmbient, so callers must expect null and look it up again each time
    // rather than keep the pointer.
    return ambient ? &ambient->pane() : nullptr;
}

void showBar(ZuListBox* list) {
    if (list && list->FloatScroll) list->FloatScroll->ShowMe();
}

void hideBar(ZuListBox* list) {
    if (list && list->FloatScroll) list->FloatScroll->hide();
}

}  // namespace

PaneSettle& PaneSettle::attach(form1& window) {
    if (PaneSettle* existing = of(window)) return *existing;
    // The window is the QObject parent and deletes the object; a second attach finds the same
    // child, so one window never gets two.
    return *new PaneSettle(window);
}

PaneSettle* PaneSettle::of(const form1& window) {
    return window.findChild<PaneSettle*>(QString(), Qt::FindDirectChildrenOnly);
}

PaneSettle::PaneSettle(form1& window) : QObject(&window), w_(window) {
    Seam<AnimationKit::MoveCompletion>::install(this);
}

PaneSettle::~PaneSettle() {
    // The seam is cleared just when it still points here. If another PaneSettle was installed
    // later, it stays in place.
    if (&Seam<AnimationKit::MoveCompletion>::get() == this)
        Seam<AnimationKit::MoveCompletion>::install(nullptr);
}

void PaneSettle::resized_draw_animation() {
    // The one end of every move: the mixer switch's relayout first, then the panes.
    w_.mixerSwitchMoveEnded();
    // A throw in settleLeft skips the rest of this pass, but lastViewRight_ is then still the old
    // view, so the right pane is settled at the end of the next move.
    catchAll("form1.resized_draw_animation", [this] {
        w_.repaint();
        w_.ResizeFloatingScrollbars(false);
        ZuButtonMod::ZuButton* mixer = WindowCoords::need(w_.mixerButt());
        mixer->update();
        // A mixer change forgets both views, so both panes are settled again even though their
        // names are the same as before.
        if (mixer->value() != lastMixer_) {
            lastMixer_ = mixer->value();
            lastView_.clear();
            lastViewRight_.clear();
        }
        // Ignoring case matches isView, so a view name that differs in case alone does not count
        // as a change.
        if (w_.currentView.compare(lastView_, Qt::CaseInsensitive) != 0) settleLeft();
        if (w_.currentViewRight.compare(lastViewRight_, Qt::CaseInsensitive) != 0) settleRight();
        const QString& v = w_.currentView;
        // Done at the end of every move, not just on a change of view. The folder view is left out
        // because settleLeft hides the library pane there.
        if (isView(v, "library") || isView(v, "playlists") || isView(v, "category"))
            if (w_.cLibrary() && w_.cLibrary()->header())
                w_.cLibrary()->header()->forceSearchResize(false);
        // The next deck's position display and loop waveform are repainted on each pass too,
        // whether or not a view changed.
        if (Controler* next = w_.DeckNext) {
            if (next->CurPos) next->CurPos->update();
            if (next->loopWave) next->loopWave->update();
        }
    });
}

// The left pane's panels that are not in view are hidden; the library list's bar shows in
// every view but the folder view.
void PaneSettle::settleLeft() {
    // Remembered first: a step that fails leaves the view settled until it changes again.
    lastView_ = w_.currentView;
    const QString& v = w_.currentView;
    QWidget* openPlaylists = w_.layoutPanel(form1::LayoutPanel::OpenPlaylists);
    QWidget* catBrowser = w_.layoutPanel(form1::LayoutPanel::CategoryBrowser);
    QWidget* folderView = w_.layoutPanel(form1::LayoutPanel::FolderView);
    // A floating bar is a child of its list, so a hidden panel takes its lists' bars with it.
    if (isView(v, "library")) {
        // The library pane itself is not shown here; settling hides what left and shows bars, and
        // takes for granted that the move has already brought in the panel in view.
        hidePanel(openPlaylists);
        hidePanel(catBrowser);
        hidePanel(folderView);
    } else if (isView(v, "category")) {
        settleCategoryBrowser();
        hidePanel(openPlaylists);
        hidePanel(folderView);
    } else if (isView(v, "playlists")) {
        // The control may not exist, in which case just the other panels are hidden.
        if (OpenPlaylistControl* pane = ::openPlaylists()) {
            pane->resizeDraw();
            showBar(pane->files());
            showBar(pane->files1());
        }
        hidePanel(catBrowser);
        hidePanel(folderView);
        // The pane's two sections take settings 3206 and 3207 when the pane is first shown
        // (FormLibraryPanes::showKelvaraPlaylists); here only this run's first settling is
        // noted.
        initPlaylistDisclosure_ = true;
    } else if (isView(v, "folders")) {
        // The folder view's list comes back as a base type; anything but a FolderList with a bar
        // is passed over, and the hiding below still happens.
        if (folderViewControl* folders = w_.folderView)
            if (auto* list = dynamic_cast<folderview::FolderList*>(folders->list());
                list && list->FloatScroll) {
                list->FloatScroll->MoveUpdate(*list);
                list->FloatScrollRefresh();
                list->FloatScroll->ShowMe();
            }
        hideBars(w_.cLibrary());
        hidePanel(w_.cLibrary());
        hidePanel(openPlaylists);
        hidePanel(catBrowser);
    }
    // Tested by exclusion, so a view name that matches none of the branches above also gets the
    // library list's bar.
    if (!isView(v, "folders") && w_.cLibrary()) showBar(w_.cLibrary()->list());
}

// The category list, filled when it has no chosen row, takes the keys unless a search field
// holds them; its bar shows.
void PaneSettle::settleCategoryBrowser() {
    CatBrowserControl* browser = w_.CatBrowser;
    ZuListBox* list = browser ? browser->catList() : nullptr;
    if (!list) return;
    // A chosen row means the list is already filled and in use, so neither its contents nor the
    // focus is touched and just the bar is shown.
    if (list->ListIndex() == -1) {
        browser->buildCatList();
        browser->repaint();
        if (w_.ksel != 4) list->setFocus();
    }
    showBar(list);
}

void PaneSettle::settleRight() {
    // Noted before the work, as in settleLeft, so a failing step is not repeated at the end of
    // every later move.
    lastViewRight_ = w_.currentViewRight;
    const QString& v = w_.currentViewRight;
    QWidget* ambient = w_.layoutPanel(form1::LayoutPanel::Ambient);
    AmbientPlaylistControl* ambientLists = ambientPane(w_);
    if (isView(v, "playlist")) {
        if (w_.cPlaylist()) showBar(w_.cPlaylist()->list());
        // The ambient lists' bars are hidden one by one as well as their panel, and each list is
        // skipped when the ambient pane does not exist.
        if (ambientLists) {
            hideBar(ambientLists->avList());
            hideBar(ambientLists->avListFiltered());
        }
        hidePanel(ambient);
    } else if (isView(v, "ambient")) {
        hideBars(w_.cPlaylist());
        hidePanel(w_.cPlaylist());
        if (ambientLists) showBar(ambientLists->avList());
    }
}

// Does not look at lastView_ or lastViewRight_: no view changes while the window is minimised, so
// the settling test would find nothing to do. It shows bars and hides nothing, so calling it again
// does no harm.
void PaneSettle::Event_Restore() {
    const QString& v = w_.currentView;
    if ((isView(v, "library") || isView(v, "category")) && w_.cLibrary())
        showBar(w_.cLibrary()->list());
    if (isView(v, "category") && w_.CatBrowser) showBar(w_.CatBrowser->catList());
    const QString& right = w_.currentViewRight;
    if (isView(right, "playlist") && w_.cPlaylist()) showBar(w_.cPlaylist()->list());
    if (isView(right, "ambient"))
        if (AmbientPlaylistControl* ambientLists = ambientPane(w_)) showBar(ambientLists->avList());
    if (isView(v, "playlists"))
        if (OpenPlaylistControl* pane = ::openPlaylists()) {
            showBar(pane->files());
            showBar(pane->files1());
        }
}
