/*
 * Decides which drags the ambient list takes, and moves its own rows when they are dropped inside
 * it. A drop passes the same test as the drag before it, then its offset is stored, own rows are
 * moved, and the base class handles the drop last. The last move is remembered so that
 * rowAfterMove can translate old row indexes into new ones.
 */
#include "media/ambient/AmbientListBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"

AmbientListBox::AmbientListBox(QWidget* parent) : ZuListBox(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool AmbientListBox::accepts(const QMimeData& data, const QObject* source) const {
    // Tested first: rows from another list of this kind are refused here, even if their data also
    // carries an accepted type.
    if (ZuListDrag::carries(data, QStringLiteral("avpl"))) return source == this;
    if (!ZuListDrag::acceptedType(data, acceptedTypes).isEmpty()) return true;
    // File drops arrive as URLs rather than as a raw type, so "path" stands for them.
    return acceptedTypes.contains(QStringLiteral("path")) && data.hasUrls();
}

int AmbientListBox::dropIndexAt(int y) const {
    const double h = std::max(1, RowHeight());
    // Adding a third of the row height shifts the border between rows. With rows 30 high and no
    // scrolling, y 19 gives 29 and index 0, while y 20 gives 30 and index 1.
    const double y1 = std::trunc(h / 3.0 + y);
    int t = static_cast<int>(std::trunc(y1 / h)) + ScrollPosition();
    if (t < 0 || t > rowCount()) t = rowCount();
    return t;
}

void AmbientListBox::moveSelectedRows(int to) {
    std::vector<int> rows;
    std::vector<QStringList> moved;
    for (int r = 0; r < rowCount(); ++r) {
        if (!Selected(r)) continue;
        rows.push_back(r);
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c) cells << Cell(r, c);
        moved.push_back(cells);
    }
    // Cleared before the early return, so after a move with nothing selected rowAfterMove gives
    // each row back unchanged.
    movedRows_.clear();
    if (rows.empty()) return;
    int target = to;
    // Removed from the bottom up, so the indexes still to be removed stay valid. Each row taken
    // from above the drop point lowers the target by one: moving rows 1 and 3 of A B C D E to 4
    // gives target 2 and the order A C B D E.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < to) --target;
        RemoveRow(*it);
    }
    target = std::clamp(target, 0, rowCount());
    movedRows_ = rows;
    movedTo_ = target;
    clearSelection();
    for (size_t i = 0; i < moved.size(); ++i) InsertRow(target + static_cast<int>(i), moved[i]);
    for (size_t i = 0; i < moved.size(); ++i)
        selectionModel()->select(model()->index(target + static_cast<int>(i), 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int AmbientListBox::rowAfterMove(int row) const {
    const auto moved = std::find(movedRows_.begin(), movedRows_.end(), row);
    // Moved rows keep their order: after that same move, old row 3 is second in movedRows_ and now
    // stands at 2 + 1 = 3.
    if (moved != movedRows_.end()) return movedTo_ + static_cast<int>(moved - movedRows_.begin());
    // A row left in place closes up over the rows taken above it, and makes way for them
    // where they went in.
    const auto above = std::count_if(movedRows_.begin(), movedRows_.end(),
                                     [row](int taken) { return taken < row; });
    // In the same example C (row 2) closes up to 1 and stays there, while E (row 4) closes up to
    // 2, reaches movedTo_ and makes way to 4.
    const int closed = row - static_cast<int>(above);
    return closed >= movedTo_ && !movedRows_.empty() ? closed + static_cast<int>(movedRows_.size())
                                                     : closed;
}

void AmbientListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData() || !accepts(*event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    catchAll("AmbientListBox.DragEnter", [&] {
        if (!ZuListDrag::carries(*event->mimeData(), QStringLiteral("avpl")))
            viewport()->setCursor(Qt::DragCopyCursor);
        if (DragEnter) DragEnter();
    });
}

void AmbientListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && accepts(*event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AmbientListBox::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    catchAll("AmbientListBox.DragExit", [&] {
        viewport()->setCursor(Qt::ArrowCursor);
        if (DragExit) DragExit();
    });
}

void AmbientListBox::dropEvent(QDropEvent* event) {
    if (!event->mimeData() || !accepts(*event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    viewport()->setCursor(Qt::ArrowCursor);
    // Stored before the move and before the base class's handler, so a drop handler called from
    // there reads this drop's offset.
    dropY_ = event->position().toPoint().y();
    // Rows of this list dragged within it move first; the pane then only renumbers.
    if (ZuListDrag::carries(*event->mimeData(), QStringLiteral("avpl")))
        catchAll("AmbientListBox.MoveRows", [&] { moveSelectedRows(dropIndexAt(dropY_)); });
    ZuListBox::dropEvent(event);
}
