// Mouse handling of the track list: clicks to cursor and selection, double clicks, the two
// warning hot spots of a playlist, the track menu, row dragging, hover tips, the scroll
// bar's fade-in near the right edge, and the wheel.
#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>
#include <cmath>

#include "controls/ClickTicks.h"
#include "controls/Contextual1.h"
#include "controls/MenuChoice.h"
#include "controls/WheelSteps.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/Seam.h"

namespace {

// Clears the one-drag-at-a-time flag however the drag ends.
class DragGuard {
  public:
    explicit DragGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~DragGuard() { flag_ = false; }
    // A copy would clear the flag when it went away, while the drag was still running.
    DragGuard(const DragGuard&) = delete;
    DragGuard& operator=(const DragGuard&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// A track row's menu: every item of the stored Track menu; the insert-break items and
// Remove from Playlist only in a playlist, Remove from Requests only in another list while
// the Requests view is on.
void ZuList::fillTrackMenu(QMenu& menu) {
    ZuListHost& host = Seam<ZuListHost>::get();
    const bool requests = host.requestsViewOn();
    Contextual1& store = Contextual1::instance();
    store.copyInto(QStringLiteral("TrackMenu"), menu);
    // Everything is shown first, then the items that do not suit this list are hidden, so the two
    // calls below must follow.
    Contextual1::setAllVisible(menu, true);
    Contextual1::setVisible(
        menu, {"TrackMenuSeparatorInsertBreak", "TrackInsertBreak", "TrackRemovefromPlaylist"},
        isPlaylist);
    Contextual1::setVisible(menu, {"TrackRemovefromRequests"}, !isPlaylist && requests);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const QString name = action->objectName();
        action->setEnabled(host.trackMenuItemAnswered(name));
        // The handler holds its own copy of the name, because the loop's variable is gone by the
        // time an item is chosen.
        menuchoice::onChosen(action, this, [name] {
            catchAll("ZuList.TrackMenu", [&] { Seam<ZuListHost>::get().runTrackMenuItem(name); });
        });
    }
}

void ZuList::popUpTrackMenu(QMenu& menu) { menuchoice::exec(menu, QCursor::pos()); }

bool ZuList::MouseDown(int x, int y, bool contextual, double clickTicks) {
    return catchAll(
        "ZuList.MouseDown",
        [&] {
            myDrawTipsTimer.stop();
            drawTipsNow = false;
            Draw();
            mouseDownX_ = x;
            mouseDownY_ = y;
            // Taken before the click moves the cursor; compared below to tell whether both clicks
            // of a pair hit the same row.
            const int before = listIndex();

            const int k = slotAt(y);
            // Counted from the cue offset, as listIndex expects: scrolled by 5, slot 2 is position
            // 7, while a playlist's pinned slot is 1.
            const int clicked = isPlaylist && k == 1 ? 1 : ScrollPosition + k;
            // A right click makes the row under the pointer the menu's row: an unselected
            // row becomes the only selected one (Shift extends to it), a selected row keeps
            // the selection it is in.
            menuPress_ = contextual;
            // Clears the flag even if listIndex throws. On the normal path it is cleared by hand
            // right after the call, because this object lives on while the dialog or menu below is
            // open.
            struct EndMenuPress {
                bool& flag;
                ~EndMenuPress() { flag = false; }
            } endMenuPress{menuPress_};
            listIndex(false, clicked);
            menuPress_ = false;

            // The click area of the warning picture at the left of the first four rows. Requiring
            // a track above 0 keeps unused warnings, whose number reads as 0, from matching.
            if (isPlaylist && selectedRecord > 0 && listIndex() <= 4 && x < 15) {
                for (int i = 1; i <= 4; ++i) {
                    if (RuleWarnings[i][1].toLongLong() != selectedRecord) continue;
                    Seam<encodedecode::AlertService>::get().dialog(
                        TR::TRRulesWarning() + u':' + u'\r' + u' ' + RuleWarnings[i][0] +
                        QStringLiteral("\r\r(") +
                        TR::TRTurnThisWarningOffUnderTheRulesTabInPreferences_() + u')');
                    return true;
                }
            }

            // The click area of the badge in the pinned row: the 25 pixels left of the middle, so
            // x from 176 to 199 in a list 400 wide. It answers only if the row before the cue
            // point, or the track on air when there is none, and the next row both need the
            // subscription.
            if (isPlaylist && selectedRecord > 0 && listIndex() == 1 && width() / 2.0 - 25 < x &&
                x < width() / 2.0 && y < pitch()) {
                if (library->needsASS(CuedRecord(0)) == 1 &&
                    library->needsASS(CuedRecord(1)) == 1) {
                    Seam<ZuListHost>::get().reportPopover(
                        QStringLiteral("\rWarning: Only one Apple Music subscription track can be "
                                       "played at a time due to limitations imposed by Apple "
                                       "Music.\r"));
                    return true;
                }
            }

            if (contextual) {
                setFocus(Qt::MouseFocusReason);
                // The click that opens the menu must not pair with a later one as a double click.
                doubleClickTicks = 0;
                if (selectedRecord > 0) {
                    // Told before the menu opens, because a chosen item passes the host only its
                    // name and not the track. Rows without a track get no menu and go on as a
                    // plain click.
                    Seam<ZuListHost>::get().setCurrentSelectedRecord(selectedRecord);
                    QMenu menu(this);
                    fillTrackMenu(menu);
                    popUpTrackMenu(menu);
                    return true;
                }
            }

            if (before != clicked) doubleClickTicks = 0;
            const bool control = heldModifiers() & Qt::MetaModifier;
            // The Control key is left out, since Control with a click asks for the menu.
            if (clickticks::quick(doubleClickTicks, clickTicks) && !control) {
                emit myDoubleClick();
                // Moves the stored time back by a whole double-click span, so a third quick click
                // does not form another pair with the first.
                doubleClickTicks -= clickticks::kDoubleClickTicks;
                Draw();
            } else {
                doubleClickTicks = clickTicks;
                setFocus(Qt::MouseFocusReason);
            }
            return true;
        },
        false);
}

// A drag needs the pointer to leave a square of 4 pixels each way around the press: from (100,
// 50), x 96 to 104 with y 46 to 54 is still a click. The press must also lie on the current row.
// With pitch 16, rowHeight 14 and ScrollPosition 5, position 7 is slot 2 with its top at 16, which
// accepts presses from y 16 to 33.
bool ZuList::dragStartsAt(int x, int y) {
    if (x >= mouseDownX_ - 4 && x <= mouseDownX_ + 4 && y >= mouseDownY_ - 4 &&
        y <= mouseDownY_ + 4) {
        return false;
    }
    const int index = listIndex();
    if (index <= 0) return false;
    const int slot = index == 1 && isPlaylist ? 1 : index - ScrollPosition;
    const int top = (slot - 1) * pitch();
    return top <= mouseDownY_ && mouseDownY_ <= top + rowHeight + 3;
}

// Makes the picture that follows the pointer: a grab of the row with a white outline, faded by a
// mask. The format needs an alpha channel, or the mask could not make it translucent.
QImage ZuList::dragImage(int top) {
    const QSize size(width(), rowHeight + 2);
    QImage image = grab(QRect(1, top + 1, width(), rowHeight + 2))
                       .toImage()
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // On a dense screen the grab has more pixels than the logical size asked for, so it is brought
    // back to that size.
    if (image.size() != size) image = image.scaled(size);
    QPainter p(&image);
    p.setPen(QColor(255, 255, 255));
    // One less each way, because the outline of drawRect reaches one pixel beyond the given width
    // and height.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    // Most opaque in the centre: the old mask's greys 102 at the centre to 153 at the rim.
    QRadialGradient gradient(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() / 2.0);
    gradient.setColorAt(0.0, QColor(0, 0, 0, 255 - 102));
    gradient.setColorAt(1.0, QColor(0, 0, 0, 255 - 153));
    // This mode multiplies what is already painted by the gradient's alpha and ignores its black.
    // The row and its outline keep 60% (153 of 255) in the centre, falling to 40% at half the
    // width and beyond.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(image.rect(), gradient);
    return image;
}

void ZuList::runDrag(QDrag& drag) { drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction); }

void ZuList::startRowDrag(int top) {
    const Index record = recordAt(cueOffset + listIndex());
    auto* drag = new QDrag(this);
    drag->setPixmap(QPixmap::fromImage(dragImage(top)));
    // The press point relative to the row's top, so the picture stays under the pointer where the
    // row was gripped.
    drag->setHotSpot(QPoint(mouseDownX_, mouseDownY_ - top));
    // The drag object takes ownership of the data, hence the release.
    drag->setMimeData(ZuListDrag::rowData(dragType, record).release());
    // Set before the drag runs, so that a release handled afterwards leaves the selection alone.
    MovedTracks = true;
    // The drag runs its own event loop until the drop, during which further mouse events can
    // arrive here; the flag keeps a second drag from starting inside the first.
    if (!doingDrag) {
        DragGuard guard(doingDrag);
        runDrag(*drag);
    }
    drag->deleteLater();
    // The press that began a drag does not count as the first click of a pair.
    doubleClickTicks = 0;
}

void ZuList::MouseDrag(int x, int y) {
    catchAll("ZuList.MouseDrag", [&] {
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
        if (!dragStartsAt(x, y)) return;
        const int index = listIndex();
        // The same slot calculation as in dragStartsAt, so the picture shows the row that was
        // tested there.
        const int slot = index == 1 && isPlaylist ? 1 : index - ScrollPosition;
        startRowDrag((slot - 1) * pitch());
    });
}

void ZuList::MouseUp(int x, int y) {
    catchAll("ZuList.MouseUp", [&] {
        mouseDownX_ = x;
        mouseDownY_ = y;
        myDragTimer.stop();
        const auto keys = heldModifiers();
        // Narrowing the selection to the current row waits for the release and is skipped after a
        // drag, so several selected rows can be dragged together. Held Command or Shift keeps a
        // selection that is being extended.
        if (!MovedTracks && !(keys & (Qt::ControlModifier | Qt::ShiftModifier))) {
            listIndex(true, selectedRow - cueOffset);
        }
        MovedTracks = false;
    });
}

void ZuList::MouseMove(int x, int y) {
    catchAll("ZuList.MouseMove", [&] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
        // The strip that brings in the scroll bar: x from 286 to 296 in a list 300 wide. Elsewhere
        // the bar goes away unless it is being held.
        if (width() - 14 <= x && x <= width() - 4) {
            FloatScroll->fadeIn = true;
            FloatScroll->fadeTimer.start(35);
        } else {
            FloatScroll->fadeIn = false;
            if (!FloatScroll->clickedBar) FloatScroll->HideMe();
        }
        const int k = slotAt(y);
        if (k < 0) return;
        // The row by scrolling alone; the pinned slot is corrected below once the list is known to
        // reach this far.
        const Index shown = static_cast<Index>(cueOffset) + ScrollPosition + k;
        if (Seam<ZuListHost>::get().enableTagTips() && listCount >= shown) {
            const Index row = isPlaylist && k == 1 ? cueOffset + 1 : shown;
            if (row < 0 || row >= static_cast<Index>(listRecords.size())) return;
            const Index rec = recordAt(row);
            myDrawTipsTimer.setSingleShot(true);
            // Every move restarts the timer, so it runs out only when the pointer rests: after 666
            // ms, or 100 ms while tips are already showing.
            myDrawTipsTimer.start(drawTipsNow ? 100 : 666);
            setTipTimerRecord(rec);
            if (isPlaylist && k >= 1 && k <= 4 && x < 20) {
                for (int i = 1; i <= 4; ++i) {
                    if (RuleWarnings[i][1].toLongLong() == rec) DrawTips(nullptr, x, k, rec);
                }
            }
            // Only a change of record refreshes the tip; one already on screen belongs to the row
            // just left and is taken away by the repaint.
            if (rec != lastRecordOver) {
                lastRecordOver = rec;
                DrawTips(nullptr, x, k, rec);
                if (drawTipsNow) {
                    drawTipsNow = false;
                    Draw();
                }
            }
            return;
        }
        // Below the last row, or with tips switched off, the tip goes and the remembered record is
        // dropped, so returning to the same track counts as new.
        if (drawTipsNow) {
            drawTipsNow = false;
            Draw();
        }
        myDrawTipsTimer.stop();
        lastRecordOver = -1;
    });
}

void ZuList::MouseExit() {
    catchAll("ZuList.MouseExit", [&] {
        lastRecordOver = -1;
        myDragTimer.stop();
        myDrawTipsTimer.stop();
        drawTipsNow = false;
        Draw();
        // Moving onto the scroll bar also leaves the list, so the bar is hidden only when the
        // pointer is outside it and it is not being held. Both are compared in screen coordinates.
        const QRect bar(FloatScroll->mapToGlobal(QPoint(0, 0)), FloatScroll->size());
        if (!bar.contains(QCursor::pos()) && !FloatScroll->clickedBar) FloatScroll->HideMe();
    });
}

bool ZuList::MouseWheel(double deltaY) {
    return catchAll(
        "ZuList.MouseWheel",
        [&] {
            // No vertical movement scrolls nothing but still brings up a hidden bar.
            if (deltaY == 0) {
                if (!FloatScroll->isVisible() || FloatScroll->opacity() <= 0) FloatScroll->ShowMe();
                return true;
            }
            // Up to three lines make one row, so a single notch moves by one. Larger values lose
            // their fraction (4.7 gives 4), and a fraction below 1 still moves one row in its
            // direction.
            int rows = static_cast<int>(std::trunc(deltaY));
            if (deltaY >= 1 && deltaY <= 3) rows = 1;
            if (deltaY <= -1 && deltaY >= -3) rows = -1;
            if (rows == 0) rows = deltaY > 0 ? 1 : -1;
            FloatScroll->setValue(FloatScroll->value() + rows);
            // The value is read back from the bar instead of being added up here, so the list
            // follows whatever position the bar accepted. A plain repaint is enough for that; the
            // next Draw catches up with the bookkeeping.
            if (FloatScroll->value() != ScrollPosition) {
                ScrollPosition = FloatScroll->value();
                update();
            }
            drawTipsNow = false;
            myDrawTipsTimer.stop();
            return true;
        },
        false);
}

void ZuList::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Control with the left button counts as a right click; Qt reports that key as Meta on macOS.
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    MouseDown(p.x(), p.y(), contextual, clickticks::of(*event));
}

// A second press within the toolkit's double-click time arrives here too; the list's own
// rule decides.
void ZuList::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ZuList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A held left button can only mean a drag; tips and the scroll bar's strip are for a free
    // pointer.
    if (event->buttons() & Qt::LeftButton) {
        MouseDrag(p.x(), p.y());
    } else {
        MouseMove(p.x(), p.y());
    }
}

void ZuList::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseUp(p.x(), p.y());
}

void ZuList::enterEvent(QEnterEvent*) {
    // Forgetting the last record makes the first row entered count as new.
    lastRecordOver = -1;
    drawTipsNow = false;
}

void ZuList::leaveEvent(QEvent*) { MouseExit(); }

void ZuList::wheelEvent(QWheelEvent* event) {
    // One notch is three lines; a positive delta moves toward the end of the list.
    MouseWheel(3 * wheelsteps::notches(*event).y());
    // Keeps the event from going on to the parent widget, which might scroll as well.
    event->accept();
}
