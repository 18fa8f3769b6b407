// form1.resized_draw: the layout pass of the main window for its size, the views of its two
// list panes, the mixer state and the buttons shown; the two resize events that run it; and
// the placement of the mixer panel between the two decks.
#include <QTimer>
#include <algorithm>

#include "categories/CatBrowserControl.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZualbumArt.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "decks/Controler.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/window/WindowEvents.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/pane/loadlist1.h"
#include "tools/HideButtonsDialog.h"
#include "tools/folderview/FolderList.h"
#include "tools/folderview/folderViewControl.h"

namespace {

constexpr double kFirstDeckMiniRatio = 0.145924;
constexpr int kParked = -9999;
constexpr int kNoRoom = -999;
constexpr int kSlot = 51;
constexpr int kMeterHeight = 226;

bool isView(const QString& view, const char* name) {
    return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The width of the side panel that shares the left pane with the library list.
int sideWidth(int leftWidth) {
    return std::min(std::max(static_cast<int>(leftWidth * 0.33), 140), 250);
}

// The frame of the two list panes for one pass: the panes end 79 pixels above the window's
// bottom; the left one runs from 100 to 13 pixels before the middle, the right one from 13
// pixels after it to 99 pixels before the canvas's right edge.
struct PaneFrame {
    int top = 0;
    int height = 0;
    int leftWidth = 0;
    int rightLeft = 0;
    int rightWidth = 0;
};

// The pane's list brought up to date and repainted (its Draw without a graphics context).
void redrawList(cPlaylistControl* pane) {
    if (ZuList* list = WindowCoords::need(pane)->list()) list->Draw(nullptr);
}

}  // namespace

// The panels that take a pane's place, as the opening made them.
QWidget* form1::layoutPanel(LayoutPanel which) const {
    switch (which) {
        case LayoutPanel::CategoryBrowser:
            return startup.standIns.catBrowser;
        case LayoutPanel::FolderView:
            return startup.standIns.folderView;
        case LayoutPanel::OpenPlaylists:
            return startup.standIns.openPlaylists;
        case LayoutPanel::Ambient:
            return startup.standIns.ambientPlaylist;
    }
    return nullptr;
}

namespace {
constexpr int kCuePositionBox = 19;  // the hide-buttons mask position of the cue buttons
}  // namespace

bool form1::cuePositionShown() const {
    // The cue-position button stays while buttons are hidden only when its box is on.
    return !startup.hideInterfaceButtons || HideButtonsDialog::instance().boxOn(kCuePositionBox);
}

void form1::resized_draw() {
    catchAll("form1.resized_draw", [this] {
        // Before the Open event has made the panels there is nothing to place.
        if (!layoutPanel(LayoutPanel::CategoryBrowser) && !layoutPanel(LayoutPanel::FolderView) &&
            !layoutPanel(LayoutPanel::OpenPlaylists) && !layoutPanel(LayoutPanel::Ambient))
            return;
        // The locks for the present size first, also when this size has not reached the
        // frame as a resize event yet (a hidden window gets it once shown).
        anchors_.apply();
        const bool twoDecks = WindowCoords::need(mixerButt_)->value();
        layOutTopStrip(twoDecks);
        const int half = frame_->width() / 2;
        int x = layOutRightTransport();
        x = makeRoomForCuePosition(x);
        WindowCoords at(frame_);
        at.setLeft(PL_rew_, x - 75);
        const PaneFrame pane = [&] {
            PaneFrame p;
            p.top = at.top(MasterLibPlayCanvas_) + 28;
            p.height = at.height(MasterLibPlayCanvas_) - 107;
            p.leftWidth = half - 113;
            p.rightLeft = half + 13;
            p.rightWidth = at.width(MasterLibPlayCanvas_) - 99 - p.rightLeft;
            return p;
        }();
        layOutPaneFrames(pane.top, pane.height, pane.rightWidth);
        layOutCentre(half, pane.top);
        layOutLeftPane(pane.top, pane.height, pane.leftWidth);
        layOutRightPane(pane.top, pane.height, pane.rightLeft, pane.rightWidth);
        if (twoDecks)
            layOutMetersAndArtForTwoDecks();
        else
            layOutMetersAndArtCompact();
        layOutKnobs();
    });
}

// Steps 1 to 3: the top strip's height from the window's height and the compact deck's
// width, the compact deck in it and the main canvas below it.
int form1::layOutTopStrip(bool twoDecks) {
    WindowCoords at(frame_);
    const int H = frame_->height();
    if (deckMiniRatio == 0) deckMiniRatio = kFirstDeckMiniRatio;
    // The deck's bound is applied last, so it wins over the minimum of 65.
    const double bounded =
        std::min(std::max(H * deckMiniRatio, 65.0), at.width(DeckMini_) * 0.12666 + 15);
    const int strip = static_cast<int>(bounded);
    at.setHeight(MasterCurrentSongCanvas_, strip);
    at.setHeight(DeckMini_, strip - 15);
    at.setTop(DeckMini_, at.top(MasterCurrentSongCanvas_) + 14);
    // In the two-deck layout the mixer switch places the canvas below the mixer.
    if (!twoDecks) at.setTop(MasterLibPlayCanvas_, strip - 5);
    at.setHeight(MasterLibPlayCanvas_, H - at.top(MasterLibPlayCanvas_));
    // The canvas's own controls follow its new size at once, as their locks say, before the
    // steps below read them.
    anchors_.apply();
    return strip;
}

// Step 5: the loop, jump-to and insert-break buttons from the right, in slots of 51. A hidden
// jump-to or insert-break button takes no slot but still moves to the cursor.
int form1::layOutRightTransport() {
    WindowCoords at(frame_);
    const int W = frame_->width();
    int x = WindowCoords::visible(looppl_) ? W - 145 : W - 94;
    at.setLeft(looppl_, x);
    if (WindowCoords::visible(jumpto_)) x -= kSlot;
    at.setLeft(jumpto_, x);
    if (WindowCoords::visible(insertBreakButt_)) x -= kSlot;
    at.setLeft(insertBreakButt_, x);
    return x;
}

// Steps 6 and 7: when the cue-position button would run into the segue buttons (where the
// last pass left them), the insert-break button gives up its slot.
int form1::makeRoomForCuePosition(int x) {
    WindowCoords at(frame_);
    if (x - 81 < at.right(segandset_) && WindowCoords::visible(insertBreakButt_) &&
        cuePositionShown()) {
        at.setLeft(insertBreakButt_, kNoRoom);
        x += kSlot;
    }
    return x;
}

// Step 9: the library and playlist panes' tops and heights for the views that use them.
void form1::layOutPaneFrames(int paneTop, int paneHeight, int rightWidth) {
    WindowCoords at(frame_);
    if (currentView.isEmpty() || isView(currentView, "library") ||
        isView(currentView, "category") || isView(currentView, "playlists")) {
        at.setTop(cLibrary_, paneTop);
        at.setHeight(cLibrary_, paneHeight);
    }
    if (currentViewRight.isEmpty() || isView(currentViewRight, "playlist")) {
        at.setTop(cPlaylist_, paneTop);
        at.setWidth(cPlaylist_, rightWidth);
        at.setHeight(cPlaylist_, paneHeight);
    }
}

// Steps 10 and 11: the add buttons between the panes and the transport centre.
void form1::layOutCentre(int half, int paneTop) {
    WindowCoords at(frame_);
    at.setLeft(addnext_, half - 12);
    at.setTop(addnext_, paneTop + 26);
    at.setLeft(addall_, half - 12);
    at.setTop(addall_, paneTop + 80);
    at.setLeft(play_, half - at.width(play_) - 8);
    at.setLeft(Segway_, half + 7);
    at.setLeft(segandset_, at.right(Segway_) + 10);
    at.setWidth(ptext_, at.left(play_) - 33 - at.left(ptext_));
}

// Step 12: the left pane by its view; the panels it does not show are parked.
void form1::layOutLeftPane(int paneTop, int paneHeight, int leftWidth) {
    WindowCoords at(frame_);
    QWidget* categories = layoutPanel(LayoutPanel::CategoryBrowser);
    QWidget* folders = layoutPanel(LayoutPanel::FolderView);
    QWidget* playlists = layoutPanel(LayoutPanel::OpenPlaylists);
    const auto besideSidePanel = [&](QWidget* side) {
        const int sw = sideWidth(leftWidth);
        at.setLeft(side, 100);
        at.setTop(side, paneTop);
        at.setHeight(side, paneHeight);
        at.setWidth(side, sw);
        at.setLeft(cLibrary_, 100 + sw + 1);
        at.setWidth(cLibrary_, leftWidth - sw - 1);
        redrawList(cLibrary_);
    };
    if (isView(currentView, "category")) {
        besideSidePanel(categories);
        at.setLeft(folders, kParked);
        at.setLeft(playlists, kParked);
    } else if (isView(currentView, "folders")) {
        at.setLeft(folders, 100);
        at.setTop(folders, paneTop);
        at.setWidth(folders, leftWidth);
        at.setHeight(folders, paneHeight);
        at.setLeft(categories, kParked);
        at.setLeft(playlists, kParked);
        at.setLeft(cLibrary_, kParked);
    } else if (isView(currentView, "playlists")) {
        besideSidePanel(playlists);
        at.setLeft(categories, kParked);
        at.setLeft(folders, kParked);
    } else {
        at.setLeft(cLibrary_, 100);
        at.setWidth(cLibrary_, leftWidth);
        redrawList(cLibrary_);
        at.setLeft(categories, kParked);
        at.setLeft(folders, kParked);
        at.setLeft(playlists, kParked);
    }
}

// Step 13: the right pane by its view.
void form1::layOutRightPane(int paneTop, int paneHeight, int rightLeft, int rightWidth) {
    WindowCoords at(frame_);
    QWidget* ambient = layoutPanel(LayoutPanel::Ambient);
    if (isView(currentViewRight, "ambient")) {
        at.setLeft(ambient, rightLeft);
        at.setTop(ambient, paneTop);
        at.setWidth(ambient, rightWidth);
        at.setHeight(ambient, paneHeight);
        at.setLeft(cPlaylist_, kParked);
    } else {
        at.setLeft(cPlaylist_, rightLeft);
        redrawList(cPlaylist_);
        at.setLeft(ambient, kParked);
    }
}

// Step 14, mixer hidden: the meter left of the compact deck, the artwork at its left end.
void form1::layOutMetersAndArtCompact() {
    WindowCoords at(frame_);
    const int deckLeft = at.left(DeckMini_);
    const int deckTop = at.top(DeckMini_);
    const int deckHeight = at.height(DeckMini_);
    at.setLeft(vuMeter_, deckLeft - 52);
    at.setWidth(vuMeter_, 35);
    at.setTop(vuMeter_, deckTop);
    at.setHeight(vuMeter_, deckHeight);
    WindowCoords::need(vuMeterNext_)->setVisible(false);
    vuMeterNext_->mode = false;
    ZualbumArt* art = WindowCoords::need(AlbumArt_);
    const int side = deckHeight - 8;
    at.setTop(art, deckTop + 4);
    art->myLeft = 0;  // no slide-in in this layout
    art->resize(side, side);
    art->myTop = deckTop + 4;
    art->myHeight = art->myWidth = side;
    at.setLeft(art, deckLeft + 4);
    WindowCoords::need(AlbumArtNext_)->myLeft = 0;
}

// Step 14, mixer shown: the mixer between the decks, a tall meter outside each deck and the
// artwork outside the meters. The meters come first: the artwork's places read them.
void form1::layOutMetersAndArtForTwoDecks() {
    moveMixerWindows();
    WindowCoords at(frame_);
    const int deckLeft = at.left(WindowCoords::need(ControllerLeft));
    const int meterLeft = std::max(deckLeft - 40, 14);
    int meterWidth = deckLeft - meterLeft - 10;
    if (meterWidth % 2 == 0) meterWidth += 1;
    if (meterWidth < 6) meterWidth = 0;
    at.setLeft(vuMeter_, meterLeft);
    vuMeter_->myLeft = meterLeft;
    at.setLeft(vuMeterNext_, at.right(WindowCoords::need(ControllerRight)) + 10);
    vuMeter_->resize(meterWidth, kMeterHeight);
    vuMeterNext_->resize(meterWidth, kMeterHeight);
    vuMeterNext_->mode = true;
    if (displayVU) vuMeterNext_->setVisible(true);

    // Both views keep their Left while the playing track's artwork is being updated.
    const bool updating = WindowCoords::need(AlbumArt_)->updating;
    const auto placeArt = [&](ZualbumArt* art, int left) {
        const int top = albumArtTop();
        const int side = albumArtSize();
        at.setTop(WindowCoords::need(art), top);
        art->resize(side, side);
        art->myTop = top;
        art->myHeight = art->myWidth = side;
        if (!updating) at.setLeft(art, left);
        art->myLeft = left;
    };
    placeArt(AlbumArt_, albumArtLeft());
    placeArt(AlbumArtNext_, albumArtNextLeft());
}

// Step 15: each knob below the column button above it when that button reaches down past
// the knob's own place, else at its place 154 pixels above the bottom.
void form1::layOutKnobs() {
    WindowCoords at(frame_);
    const int H = frame_->height();
    const auto placeKnob = [&](ZuKnob* knob, QWidget* above, QWidget* label) {
        if (WindowCoords::visible(above) && H - 154 < at.bottom(above) + 3) {
            at.setTop(knob, at.bottom(above) + 3);
            at.setHeight(knob, at.top(label) - at.top(knob) - 3);
        } else {
            at.setTop(knob, H - 154);
            at.setHeight(knob, 67);
        }
    };
    placeKnob(volControl_, avViewButt_, VolLabel_);
    placeKnob(previewVol_, settings_, previewVolLabel_);
}

void form1::showMixerWithoutAnimation() {
    catchAll("form1.mixer_click", [this] {
        WindowCoords at(frame_);
        QWidget* mixer = WindowCoords::need(static_cast<QWidget*>(mixerWin));
        WindowCoords::need(mixerButt_)->setValue(true);
        // The mixer layout needs 840 x 720; a smaller window grows to it on its screen.
        growForMixer(0);
        // The controls follow the grown frame before the canvas takes its new place.
        anchors_.apply();
        // The top strip goes up out of sight and the main canvas starts below the mixer.
        const int strip = at.height(MasterCurrentSongCanvas_);
        at.setTop(MasterCurrentSongCanvas_, static_cast<int>(-2.666 * strip));
        const int canvasTop = mixer->height() - 1;
        at.setTop(MasterLibPlayCanvas_, canvasTop);
        at.setWidth(MasterLibPlayCanvas_, frame_->width());
        at.setHeight(MasterLibPlayCanvas_, frame_->height() - canvasTop);
        at.setTop(vuMeter_, 12);
        at.setTop(vuMeterNext_, 12);
        resized_draw();
        // The deck that plays next takes the keys, as after a switch by hand.
        if (DeckNext && DeckNext->selectionBox) DeckNext->selectionBox->setFocus();
    });
}

void form1::moveMixerWindows() {
    catchAll("form1.moveMixerWindows", [this] {
        WindowCoords at(frame_);
        QWidget* mixer = WindowCoords::need(static_cast<QWidget*>(mixerWin));
        Controler* right = WindowCoords::need(ControllerRight);
        Controler* left = WindowCoords::need(ControllerLeft);
        const int mixerLeft = frame_->width() / 2 - (mixer->width() - 1) / 2;
        at.setLeft(mixer, mixerLeft);
        at.setTop(mixer, 2);
        at.setLeft(right, mixerLeft + mixer->width() + 4);
        at.setTop(right, 2);
        at.setLeft(left, mixerLeft - at.width(left) - 4);
        at.setTop(left, 2);
        right->setVisible(true);
        left->setVisible(true);
        mixer->setVisible(true);
    });
}

// Every step of a live resize: the controls first, then the floating scroll bars.
void form1::Event_Resizing() {
    catchAll("form1.Resizing", [this] { resizePass(false); });
}

// Once a resize has ended: the frame stored, a window that has just left full screen by the
// desktop's means kept within the screens, the scroll bars, then a last pass and one repaint
// of the whole window.
void form1::Event_Resized() {
    catchAll("form1.Resized", [this] {
        if (!isFullScreen()) storeWindowFrame();
        if (WindowEvents* events = WindowEvents::of(*this)) events->resizeEnded();
        ResizeFloatingScrollbars(false);
        resizePass(true);
    });
}

// One pass of the resize events at a time. A resize event that arrives while a pass runs
// (the pass itself may change sizes) is remembered, and the pass runs again once it is done,
// so the last size always wins; an ended resize arriving then makes the repeat the ended
// pass. The repeats are bounded, so a pass that keeps resizing cannot spin for ever.
void form1::resizePass(bool ended) {
    if (blockDoubleResizeDraw) {
        resizeArrivedDuringPass = true;
        resizeEndedDuringPass = resizeEndedDuringPass || ended;
        return;
    }
    blockDoubleResizeDraw = true;
    resizeArrivedDuringPass = resizeEndedDuringPass = false;
    // Both steps catch their own failures, so the guard is always released.
    for (int pass = 0; pass < kResizeRepeats; ++pass) {
        isResizing = !ended;
        resized_draw();
        if (ended)
            update();
        else
            ResizeFloatingScrollbars(false);
        if (!resizeArrivedDuringPass) break;
        ended = ended || resizeEndedDuringPass;
        resizeArrivedDuringPass = resizeEndedDuringPass = false;
    }
    blockDoubleResizeDraw = false;
}

void form1::storeWindowFrame() {
    // While the window is still being built, opened and placed its frame is not the operator's.
    if (encodedecode::startingup() || !startup.framePlaced || !isVisible() ||
        !encodedecode::ZuPrefs())
        return;
    encodedecode::windowPositionPrefs(*this);
}

void form1::ResizeFloatingScrollbars(bool all) {
    catchAll("form1.ResizeFloatingScrollbars", [this, all] {
        if (encodedecode::quitnow()) return;
        // With `all` every list's bar, else only those of the lists the two panes show;
        // each list is fetched afresh, and one without a bar is passed over.
        if (all || !isView(currentView, "folders")) moveListBars(cLibrary_);
        if (all || !isView(currentViewRight, "ambient")) moveListBars(cPlaylist_);
        if (CatBrowser && (all || isView(currentView, "category")))
            moveListBoxBar(CatBrowser->catList());
        if (OpenPlaylistControl* pane = openPlaylists();
            pane && (all || isView(currentView, "playlists"))) {
            pane->resizeDraw();
            moveListBoxBar(pane->files());
            moveListBoxBar(pane->files1());
        }
        if (FormAmbient* ambient = FormAmbient::of(*this);
            ambient && (all || isView(currentViewRight, "ambient"))) {
            moveListBoxBar(ambient->pane().avList());
            moveListBoxBar(ambient->pane().avListFiltered());
        }
        if (folderView && (all || isView(currentView, "folders")))
            for (QTreeWidget* tree : {folderView->list(), folderView->listFiltered()})
                if (auto* list = dynamic_cast<folderview::FolderList*>(tree);
                    list && list->FloatScroll) {
                    list->FloatScrollRefresh();
                    list->FloatScroll->MoveUpdate(*list);
                }
    });
}

// At once, without the fade: the two panes' lists, the saved playlists' two lists, the
// category list and the ambient video list (the filtered lists and the folder view's keep
// theirs).
void form1::HideFloatingScrollbars() {
    for (cPlaylistControl* pane : {cLibrary_, cPlaylist_}) {
        ZuList* list = pane ? pane->list() : nullptr;
        if (list && list->FloatScroll) list->FloatScroll->hide();
    }
    auto hideBar = [](ZuListBox* list) {
        if (list && list->FloatScroll) list->FloatScroll->hide();
    };
    if (OpenPlaylistControl* pane = openPlaylists()) {
        hideBar(pane->files());
        hideBar(pane->files1());
    }
    if (CatBrowser) hideBar(CatBrowser->catList());
    if (FormAmbient* ambient = FormAmbient::of(*this)) hideBar(ambient->pane().avList());
}

void form1::moveListBoxBar(ZuListBox* list) {
    if (!list || !list->FloatScroll) return;
    list->FloatScrollRefresh();
    list->placeOverlay();
}

void form1::moveListBars(QWidget* pane) {
    if (!pane) return;
    for (const char* name : {"list", "listFiltered"}) {
        auto* list = pane->findChild<ZuList*>(QLatin1String(name));
        if (list && list->FloatScroll) list->FloatScroll->MoveUpdate(*list);
    }
}

// The frame changed size: the locks for the new size first, then a live-resize pass; the
// pass of the ended resize follows once the size has stayed still for a moment.
void form1::frameResized() {
    catchAll("form1.Resizing", [this] {
        anchors_.apply();
        Event_Resizing();
        endResizeSoon();
    });
}

void form1::endResizeSoon() {
    if (!resizeEnded_) {
        resizeEnded_ = new QTimer(this);
        resizeEnded_->setSingleShot(true);
        resizeEnded_->setInterval(kResizeEndedMs);
        connect(resizeEnded_, &QTimer::timeout, this, [this] { Event_Resized(); });
    }
    resizeEnded_->start();
}
