// The Mixer button's switch between the compact layout (the top strip with the compact deck,
// its meter and the playing track's art) and the mixer layout (the mixer panel with both
// decks, their meters and art at the top of the window). Every move is animated, except
// while the program starts, when the layout pass places everything at once.
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "controls/AnimationKit.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZualbumArt.h"
#include "controls/Zuvu.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/mixer/MixerPanelSwitch.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playlists/pane/loadlist1.h"

namespace {

// Ease-in-out cubic, the curve of every move of the switch.
const QEasingCurve& switchCurve() {
    static const QEasingCurve curve = AnimationKit::bezier(0.645, 0.045, 0.355, 1);
    return curve;
}

// The notice about a screen below the mixer layout's size; from system version 13 on the
// system's settings are "System Settings".
QString screenSizeNotice() {
    QString text = TR::TRTheMixerDisplayRequiestAMinimumScreenSizeOf_();
    const QString old = QStringLiteral("System Preferences");
    const qsizetype at = text.indexOf(old);
    if (encodedecode::macOSVersion() >= 13 && at >= 0)
        text.replace(at, old.size(), QStringLiteral("System Settings"));
    return text;
}

// The mixer layout needs a main screen of 840 x 720; on a smaller one the operator is told,
// and the layout is made all the same. While the program starts, the alert is a notice
// that holds nothing up.
void noticeWhenMainScreenIsSmall() {
    const QScreen* main = QGuiApplication::primaryScreen();
    if (!main) return;
    const QSize size = main->geometry().size();
    if (size.height() < mixerpanel::kShownMinimum.height() ||
        size.width() < mixerpanel::kShownMinimum.width())
        Seam<encodedecode::AlertService>::get().dialog(screenSizeNotice());
}

}  // namespace

void form1::mixerSwitchMoveEnded() {
    catchAll("form1.resized_draw_animation", [this] {
        if (!switchPending_) return;
        QWidget* const moving[] = {mixerWin,
                                   ControllerLeft,
                                   ControllerRight,
                                   MasterCurrentSongCanvas_,
                                   MasterLibPlayCanvas_,
                                   vuMeter_,
                                   vuMeterNext_,
                                   AlbumArt_,
                                   AlbumArtNext_,
                                   this};
        for (QWidget* w : moving)
            if (AnimationKit::runningMove(w)) return;  // the last move to end lays out
        switchPending_ = false;
        resized_draw();
        showFloatingScrollbars();
    });
}

void form1::showFloatingScrollbars() {
    for (cPlaylistControl* pane : {cLibrary_, cPlaylist_}) {
        if (!pane) continue;
        for (ZuList* list : pane->findChildren<ZuList*>()) {
            if (!list->FloatScroll) continue;
            list->FloatScroll->MoveUpdate(*list);
            list->FloatScroll->show();
        }
    }
    // The open playlists pane's bars come back with the pane, as the ambient list's bar does
    // where its pane shows.
    if (OpenPlaylistControl* pane = openPlaylists(); pane && pane->isVisible())
        for (ZuListBox* list : {pane->files(), pane->files1()}) {
            list->FloatScroll->MoveUpdate(*list);
            list->FloatScroll->ShowMe();
        }
    if (AmbientPlaylist && AmbientPlaylist->isVisible()) {
        AmbientListBox* list = AmbientPlaylist->avList();
        if (list && list->FloatScroll && list->isVisible()) {
            list->FloatScroll->MoveUpdate(*list);
            list->FloatScroll->ShowMe();
        }
    }
}

// Moves a control to a place in window coordinates: animated over `seconds`, or at once.
void form1::moveInWindow(QWidget* control, const QRect& place, double seconds) {
    if (!control) return;
    QRect inParent = place;
    if (QWidget* parent = control->parentWidget(); parent && parent != frame_)
        inParent.translate(-parent->mapTo(frame_, QPoint(0, 0)));
    if (seconds > 0) {
        AnimationKit::Animate(control, inParent, seconds, &switchCurve());
    } else {
        control->setGeometry(inParent);
    }
}

void form1::mixer_click() {
    catchAll("form1.mixer_click", [this] {
        // The lists' floating scroll bars wait until the moves have ended.
        for (cPlaylistControl* pane : {cLibrary_, cPlaylist_}) {
            if (!pane) continue;
            for (ZuList* list : pane->findChildren<ZuList*>())
                if (list->FloatScroll) list->FloatScroll->hide();
        }
        if (AmbientPlaylist && AmbientPlaylist->avList() && AmbientPlaylist->avList()->FloatScroll)
            AmbientPlaylist->avList()->FloatScroll->hide();
        if (OpenPlaylistControl* pane = openPlaylists())
            for (ZuListBox* list : {pane->files(), pane->files1()}) list->FloatScroll->hide();
        // The compact deck rides in the top strip.
        WindowCoords at(frame_);
        cControllerMini* mini = WindowCoords::need(DeckMini_);
        if (mini->parentWidget() != MasterCurrentSongCanvas_) {
            const QRect place(at.left(mini), at.top(mini), mini->width(), mini->height());
            mini->setParent(MasterCurrentSongCanvas_);
            moveInWindow(mini, place, 0);
            mini->show();
        }
        const bool starting = encodedecode::startingup();
        switchPending_ = !starting;
        if (WindowCoords::need(mixerButt_)->value()) {
            hideMixer(starting ? 0 : mixerpanel::kMoveSeconds);
        } else if (starting) {
            noticeWhenMainScreenIsSmall();
            showMixerWithoutAnimation();
            showFloatingScrollbars();
        } else {
            showMixer(mixerpanel::kMoveSeconds);
        }
    });
}

void form1::hideMixer(double seconds) {
    WindowCoords at(frame_);
    mixerButt_->setValue(false);
    setFocus();
    for (QWidget* panel :
         {static_cast<QWidget*>(ControllerLeft), static_cast<QWidget*>(ControllerRight),
          static_cast<QWidget*>(mixerWin)}) {
        if (!panel) continue;
        moveInWindow(panel, {at.left(panel), mixerpanel::kParkTop, panel->width(), panel->height()},
                     seconds);
        // They stay visible, parked above the window.
        panel->setEnabled(false);
    }
    frame_->setMinimumSize(mixerpanel::kHiddenMinimum);
    const int strip = at.height(MasterCurrentSongCanvas_);
    moveInWindow(MasterLibPlayCanvas_,
                 {at.left(MasterLibPlayCanvas_), strip - 5, at.width(MasterLibPlayCanvas_),
                  frame_->height() - (strip - 5)},
                 seconds);
    // (A window kept below a menu bar of its own screen is the desktop's business here.)
    moveInWindow(MasterCurrentSongCanvas_,
                 {at.left(MasterCurrentSongCanvas_), 0, at.width(MasterCurrentSongCanvas_), strip},
                 seconds);
    // Where the strip will stand: the compact deck's place once it is back at the top.
    const int miniLeft = at.left(DeckMini_);
    const int miniHeight = DeckMini_->height();
    moveInWindow(vuMeter_, {miniLeft - 52, 14, 35, miniHeight}, seconds);
    moveInWindow(vuMeterNext_,
                 {at.left(vuMeterNext_), mixerpanel::kParkTop, vuMeterNext_->width(),
                  vuMeterNext_->height()},
                 seconds);
    // The playing track's artwork is loaded for the record just set.
    AlbumArt_->record = currentPlayingRecord;
    AlbumArt_->Update(QImage(), -1);
    AlbumArt_->setVisible(true);
    AlbumArt_->myLeft = 0;
    AlbumArt_->myTop = 18;
    AlbumArt_->myHeight = AlbumArt_->myWidth = miniHeight - 8;
    moveInWindow(AlbumArt_, {miniLeft + 4, 18, miniHeight - 8, miniHeight - 8}, seconds);
    AlbumArtNext_->myLeft = 0;
    AlbumArtNext_->myTop = mixerpanel::kParkTop;
    moveInWindow(AlbumArtNext_,
                 {at.left(AlbumArtNext_), mixerpanel::kParkTop, AlbumArtNext_->width(),
                  AlbumArtNext_->height()},
                 seconds);
    if (seconds == 0) {
        resized_draw();
        showFloatingScrollbars();
    }
}

// The window takes the mixer layout's minimum and grows to it within the free area of the
// screen it is on (its content, the design frame), clear of the desktop's panels: moved there
// with the switch, or placed at once while the program starts. Gives the growth.
QSize form1::growForMixer(double seconds) {
    frame_->setMinimumSize(mixerpanel::kShownMinimum);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect freeArea = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QRect content(geometry().topLeft(), frame_->size());
    const QRect grown = mixerpanel::grownWindow(content, freeArea);
    const QSize growth = grown.size() - content.size();
    if (!growth.isNull() || grown.topLeft() != content.topLeft()) {
        const QRect window(grown.topLeft(), size() + growth);
        if (seconds > 0)
            AnimationKit::Animate(this, window, seconds, &switchCurve());
        else
            setGeometry(window);
    }
    return growth;
}

void form1::showMixer(double seconds) {
    WindowCoords at(frame_);
    QWidget* mixer = WindowCoords::need(static_cast<QWidget*>(mixerWin));
    Controler* left = WindowCoords::need(ControllerLeft);
    Controler* right = WindowCoords::need(ControllerRight);
    mixerButt_->setValue(true);
    noticeWhenMainScreenIsSmall();

    const QSize growth = growForMixer(seconds);

    const int strip = at.height(MasterCurrentSongCanvas_);
    moveInWindow(MasterCurrentSongCanvas_,
                 {at.left(MasterCurrentSongCanvas_), mixerpanel::stripParkTop(strip),
                  at.width(MasterCurrentSongCanvas_) + growth.width(), strip},
                 seconds);
    const int canvasTop = mixer->height() - 1;
    moveInWindow(
        MasterLibPlayCanvas_,
        {at.left(MasterLibPlayCanvas_), canvasTop, at.width(MasterLibPlayCanvas_) + growth.width(),
         frame_->height() + growth.height() - canvasTop},
        seconds);

    for (QWidget* w : {mixer, static_cast<QWidget*>(right), static_cast<QWidget*>(left),
                       static_cast<QWidget*>(AlbumArtNext_)})
        w->setVisible(false);
    vuMeterNext_->mode = false;
    vuMeterNext_->setVisible(false);
    moveMixerWindows();
    // The three panels come down from above the window.
    for (QWidget* w : {mixer, static_cast<QWidget*>(right), static_cast<QWidget*>(left),
                       static_cast<QWidget*>(vuMeterNext_), static_cast<QWidget*>(AlbumArtNext_)})
        at.setTop(w, mixerpanel::kParkTop);
    for (QWidget* w : {mixer, static_cast<QWidget*>(right), static_cast<QWidget*>(left)}) {
        w->setVisible(true);
        w->setEnabled(true);
    }
    const int mixerLeft = mixerpanel::mixerLeft(frame_->width() + growth.width(), mixer->width());
    moveInWindow(mixer, {mixerLeft, 2, mixer->width(), mixer->height()}, seconds);
    moveInWindow(right, {mixerLeft + mixer->width() + 4, 2, right->width(), right->height()},
                 seconds);
    moveInWindow(left, {mixerLeft - (left->width() + 4), 2, left->width(), left->height()},
                 seconds);

    // The meters beside the decks, from where the decks were placed.
    const mixerpanel::Meter meter = mixerpanel::leftMeter(at.left(left));
    vuMeter_->myLeft = meter.left;
    moveInWindow(vuMeter_, {meter.left, 12, meter.width, mixerpanel::kMeterHeight}, seconds);
    const int rightMeter = at.left(right) + right->width() + 10;
    vuMeterNext_->mode = displayVU;
    vuMeterNext_->setVisible(displayVU);
    moveInWindow(vuMeterNext_, {rightMeter, 12, meter.width, mixerpanel::kMeterHeight}, seconds);

    // The decks' album art, where the layout puts it ("1" stored means artwork is off).
    const bool showArt = encodedecode::resRead(SettingsIds::ShowAlbumArt) != QLatin1String("1");
    const int side = albumArtSize(), top = albumArtTop();
    AlbumArt_->record = left->dbRecord();
    AlbumArt_->Update(QImage(), -1);
    AlbumArt_->setVisible(showArt);
    AlbumArtNext_->Update(QImage(), -1);
    AlbumArt_->myLeft = albumArtLeft();
    AlbumArt_->myTop = top;
    AlbumArt_->myWidth = AlbumArt_->myHeight = side;
    moveInWindow(AlbumArt_, {albumArtLeft(), top, side, side}, seconds);
    if (at.left(AlbumArtNext_) < 0) {
        at.setLeft(AlbumArtNext_, albumArtNextLeft());
        AlbumArtNext_->resize(side, side);
    }
    if (showArt) AlbumArtNext_->setVisible(true);
    AlbumArtNext_->myLeft = albumArtNextLeft();
    AlbumArtNext_->myTop = top;
    AlbumArtNext_->myWidth = AlbumArtNext_->myHeight = side;
    moveInWindow(AlbumArtNext_, {albumArtNextLeft(), top, side, side}, seconds);

    if (DeckNext && DeckNext->selectionBox) DeckNext->selectionBox->setFocus();
    if (seconds == 0) {
        resized_draw();
        showFloatingScrollbars();
    }
}
