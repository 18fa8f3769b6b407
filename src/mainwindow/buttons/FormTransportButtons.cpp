/*
 * Connects the segue pair, the jump button and the default segue box to the window's playlist
 * actions, and attaches the cue stepping where its button exists. The connections are made once,
 * in the constructor, and act on the window's state at the time of the click. The segue handlers
 * set a flag on the window before they call it, while the jump changes the playlist's cue offset
 * directly and leaves the cueing of the deck to follow.
 */
#include "mainwindow/buttons/FormTransportButtons.h"

#include <QPainter>

#include "controls/Canvas.h"
#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_logging.h"
#include "mainwindow/buttons/CuePositionStepping.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "platform/Seam.h"

namespace {

// A diameter: the drawing halves it to a corner radius of 8.
constexpr int kCornerSize = 16;

}  // namespace

// Returning the existing child keeps the signals from being connected twice, which would run each
// click's action twice.
FormTransportButtons& FormTransportButtons::attach(form1& window) {
    if (auto* existing =
            window.findChild<FormTransportButtons*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FormTransportButtons(window);
}

FormTransportButtons::FormTransportButtons(form1& window) : QObject(&window), w_(window) {
    wireSegue();
    wireJumpTo();
    wireDefaultSegue();
    if (window.PL_rew()) CuePositionStepping::attach(window);
}

void FormTransportButtons::wireSegue() {
    using ZuButtonMod::ZuButton;
    ZuButton* segue = w_.Segway();
    ZuButton* segueAndSet = w_.segandset();
    // Both buttons are needed, since the handlers of one act on the other.
    if (!segue || !segueAndSet) return;
    connect(segue, &ZuButton::MouseDown, this, [this] {
        catchAll("form1.Segway.MouseDown", [this] {
            // The option key makes a plain segue press set the same flag as the segandset button;
            // it is set before the call so that it already holds while the segue runs.
            if (w_.playlistOperator && w_.playlistOperator->optionKey()) w_.setSegFlag = true;
            w_.segway_clicked();
        });
    });
    // Clicks and keys that came while the segue ran are not acted on afterwards.
    connect(segue, &ZuButton::MouseUp, this, [] { encodedecode::FlushEvents(); });
    // With segueAndSet as the context object, Qt drops the connection when that button goes, so
    // the captured pointer is not used after it.
    connect(segue, &ZuButton::MouseEnter, segueAndSet, [segueAndSet] { segueAndSet->fade(0); });
    connect(segue, &ZuButton::MouseExit, segueAndSet, [segueAndSet] { segueAndSet->fade(1); });
    connect(segueAndSet, &ZuButton::MouseDown, this, [this] {
        w_.setSegFlag = true;
        w_.segway_click();
    });
}

void FormTransportButtons::wireJumpTo() {
    if (ZuButtonMod::ZuButton* jumpto = w_.jumpto())
        connect(jumpto, &ZuButtonMod::ZuButton::MouseUp, this, [this] { jumpto_MouseUp(); });
}

void FormTransportButtons::jumpto_MouseUp() {
    catchAll("form1.jumpto.MouseUp", [this] {
        cPlaylistControl* pane = w_.cPlaylist();
        if (!pane) return;
        ZuList& list = *pane->list();
        // The selected row, counted from the cue position; 1 is already the next to play.
        const int index = list.listIndex();
        if (index < 2) return;
        // Asked before anything changes: a true answer leaves the list and its cue position as
        // they were.
        if (w_.WarnReplacePlaying(false)) return;
        Seam<PlaylistNeighbours>::get().selectButtFlash(1, QString(), true);
        // With cueOffset 3 and the fourth row after the cue selected, the offset becomes 3 + 3 =
        // 6. That row now counts as 1, which is why the selection is set to 1 below.
        list.cueOffset += index - 1;
        list.ScrollPosition = 0;
        list.listIndex(false, 1);
        list.calculateTotalListTime();
        list.Draw();
        // The cueing sees that the idle deck no longer holds the next row and cues it.
    });
}

void FormTransportButtons::wireDefaultSegue() {
    Canvas* box = w_.defseg();
    if (!box) return;
    connect(box, &Canvas::Paint, this, [this](QPainter* g) { defseg_Paint(*g); });
    connect(box, &Canvas::MouseDown, this,
            [] { Seam<encodedecode::PreferencesService>::get().showMe(QString(), true); });
}

// A rounded box in the theme's colours, a line between its two label rows.
void FormTransportButtons::defseg_Paint(QPainter& g) {
    const Canvas* box = w_.defseg();
    const int w = box->width(), h = box->height();
    const QColor bar = SkinColor::toQColor(SkinColor::GlobalBarColor());
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(SkinColor::toQColor(SkinColor::GlobalBackColor()));
    // The half-pixel inset keeps the one-pixel outline inside the box: at a width of 100 its path
    // runs from 0.5 to 99.5, so the stroke covers 0 to 100 and is not cut off.
    const QRectF whole(0.5, 0.5, w - 1, h - 1);
    g.drawRoundedRect(whole, kCornerSize / 2.0, kCornerSize / 2.0);
    g.setPen(QPen(bar, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(whole, kCornerSize / 2.0, kCornerSize / 2.0);
    g.setRenderHint(QPainter::Antialiasing, false);  // a sharp line on its pixel row
    // Whole-number halving puts the line on row 20 of a box 41 high, and it stops one pixel short
    // of each side, where the outline runs.
    g.drawLine(1, h / 2, w - 2, h / 2);
}
