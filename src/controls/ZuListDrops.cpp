// Drag feedback and drops: the start time of the hovered row in the pane's caption, the
// insert line of a playlist, auto-scroll near the top and bottom edges. The list inserts
// nothing itself; the owner gets the drop with the position it points at.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "platform/TickClock.h"

int ZuList::insertPointAt(int y, const QMimeData& data) {
    if (pitch() <= 0) return 0;
    int b = static_cast<int>(std::trunc((y + rowHeight / 3.0) / pitch()));
    b = std::clamp(b, 0, std::max(cueCount(), 0));
    if (b == 0) return 0;
    // Gaps next to the dragged row itself would move nothing. The row above gap b is the one
    // in slot b (the pinned row for slot 1), the row below it the one in slot b + 1.
    const bool ownRows = ZuListDrag::carries(data, QStringLiteral("play"));
    const int above = static_cast<int>(slotRow(b));
    const int below = static_cast<int>(slotRow(b + 1));
    if (ownRows && selCount == 1 && Selected(above)) return 0;
    if (ownRows && Selected(below)) return 0;
    return b;
}

int ZuList::dropPositionAt(int y) const {
    if (pitch() <= 0) return std::max(cueCount(), 0) + 1;
    const int b = std::clamp(static_cast<int>(std::trunc((y + rowHeight / 3.0) / pitch())), 0,
                             std::max(cueCount(), 0));
    if (b == 0) return 1;
    const Index above = slotRow(b);
    return static_cast<int>(std::clamp<Index>(above - cueOffset + 1, 1, cueCount() + 1));
}

void ZuList::armDragScroll(int direction, int period) {
    // A running scroll keeps its beat while the pointer moves in the band: restarting it at
    // every move would hold it back for as long as the drag keeps moving. A nearer pointer
    // (a shorter period) takes effect at once, a farther one from the next step.
    dragScrollPeriod_ = period;
    const bool running = myDragTimer.isActive() && dragDirection == direction;
    dragDirection = direction;
    if (!running || myDragTimer.remainingTime() > period) myDragTimer.start(period);
}

bool ZuList::DragOver(int y, const QMimeData& data) {
    catchAll("ZuList.DragOver", [&] {
        if (isPlaylist && pitch() > 0) {
            const std::int64_t now = platform::ticks();
            if (refreshTime < now) {
                refreshTime = now + 5;
                const int r = static_cast<int>(std::trunc((y + rowHeight / 3.0) / pitch())) + 1;
                const int position = r == 1 ? 1 : r + ScrollPosition;
                if (position != lastRowTimeDisplayed || lastLitInsertPoint == 0) {
                    lastRowTimeDisplayed = position;
                    TotalTimeDisplay(position, false);
                }
            }
            const int b = insertPointAt(y, data);
            if (b != lastLitInsertPoint) {
                const int before = lastLitInsertPoint;
                lastLitInsertPoint = b;
                if (before == 0) {
                    repaint();
                } else {
                    update();
                }
            }
        }
        if (y < 20) {
            armDragScroll(0, 5 * std::max(y, 0) + 1);
        } else if (y > height() - 20) {
            armDragScroll(1, 5 * std::max(height() - y, 0) + 1);
        } else {
            myDragTimer.stop();
        }
    });
    return false;
}

void ZuList::DragExitList() {
    catchAll("ZuList.DragExit", [&] {
        myDragTimer.stop();
        lastLitInsertPoint = 0;
        Draw();
        if (isPlaylist) TotalTimeDisplay(-1, false);
        emit DragExit();
    });
}

void ZuList::DropObjectOn(const QMimeData& data, Qt::DropAction action, int y) {
    catchAll("ZuList.DropObject", [&] {
        myDragTimer.stop();
        MovedTracks = true;
        lastLitInsertPoint = 0;
        ZuListDropItem item;
        item.rawType = ZuListDrag::acceptedType(data, acceptedDragTypes);
        item.record = ZuListDrag::record(data, item.rawType, library->recordCount()).value_or(0);
        item.files = ZuListDrag::localFiles(data);
        item.data = &data;
        item.action = action;
        item.y = y;
        item.position = dropPositionAt(y);
        emit DropObject(item);
        drawTipsNow = false;
        myDrawTipsTimer.stop();
        lastRecordOver = -1;
    });
}

// A drag is taken only when it carries one of the list's own kinds, at its entry, at every move
// and at the drop, so that the source is told the list refuses anything else: taken at a
// move, a drag the entry refused would be dropped on the list and nothing would come of it.
bool ZuList::takesDrag(const QMimeData* data) const {
    return data && !ZuListDrag::acceptedType(*data, acceptedDragTypes).isEmpty();
}

void ZuList::dragEnterEvent(QDragEnterEvent* event) {
    if (takesDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZuList::dragMoveEvent(QDragMoveEvent* event) {
    if (!takesDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    DragOver(static_cast<int>(event->position().y()), *event->mimeData());
    event->acceptProposedAction();
}

void ZuList::dragLeaveEvent(QDragLeaveEvent*) { DragExitList(); }

void ZuList::dropEvent(QDropEvent* event) {
    if (!takesDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    DropObjectOn(*event->mimeData(), event->dropAction(), static_cast<int>(event->position().y()));
    event->acceptProposedAction();
}
