// The rows, the overlay scroll bar and the interaction of the themed list box.
#include "controls/ZuListBox.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "controls/ClickTicks.h"
#include "controls/MenuChoice.h"
#include "controls/PadHotKeys.h"
#include "controls/WheelSteps.h"
#include "controls/ZuListBoxHeader.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "platform/text/DeliveredKeyText.h"

namespace {

// Per-row facts kept on the row's first cell.
constexpr int kIndentRole = Qt::UserRole + 1;
// InsertRow writes this for each row it makes; a row without it reads as no folder, since an unset
// role converts to false.
constexpr int kFolderRole = Qt::UserRole + 2;
constexpr int kExpandedRole = Qt::UserRole + 3;
// Unlike the other roles this one is kept on the cell it belongs to, in whichever column that is,
// so a row can hold several independent checks.
constexpr int kCheckRole = Qt::UserRole + 4;
constexpr int kRowTagRole = Qt::UserRole + 5;

// The disclosure zone lies strictly between 14 pixels left of a row's indent and the indent.
bool inDisclosureZone(int x, int indent) { return x > indent - 14 && x < indent; }

}  // namespace

// The order matters: the header replaces Qt's own before anything is set on it, and the row height
// is settled before the overlay exists, because the first FloatScrollRefresh divides by it.
ZuListBox::ZuListBox(QWidget* parent) : QTableWidget(parent) {
    header_ = new ZuListBoxHeader(*this);
    setHorizontalHeader(header_);
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by item makes the vertical scroll bar's value a row number. ScrollPosition, the
    // overlay's range and the row arithmetic in contextMenuEvent all depend on that; by pixel they
    // would be wrong.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The native bar is only hidden. It still holds the scroll position, which the overlay copies
    // and changes through setScrollPosition.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt sends moves only while a button is down, and neither the overlay nor
    // MouseMove would hear of a hovering pointer.
    setMouseTracking(true);
    horizontalHeader()->setStretchLastSection(true);
    installPainting();
    applyDefaultRowHeight();

    FloatScroll = new ZuFloatingScrollBar(this);
    FloatScroll->myList = this;
    FloatScroll->setMinimum(0);
    FloatScroll->hide();
    placeOverlay();
    connect(this, &QTableWidget::itemSelectionChanged, this,
            [this] { catchAll("ZuListBox.Change", [this] { rowSelectionChanged(); }); });
    FloatScrollRefresh();
}

ZuListBox::~ZuListBox() {
    // The overlay is a child of the list, so it is deleted by the QWidget base destructor, when
    // the Owner part of this object is already gone. Clearing its pointer here keeps it from
    // calling back into that part.
    if (FloatScroll) FloatScroll->myList = nullptr;
}

// ---- Rows ----

QTableWidgetItem* ZuListBox::cellItem(int row, int column) const {
    // An index outside the table gives null, which makes the setters built on this ignore it. A
    // cell inside the table without an item gets an empty one, owned by the table, so even this
    // const method can change the table; the getters call item() directly and create nothing.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        const_cast<ZuListBox*>(this)->setItem(row, column, it);
    }
    return it;
}

QTableWidgetItem* ZuListBox::rowItem(int row) const { return cellItem(row, 0); }

void ZuListBox::AddRow(const QStringList& cells) { InsertRow(rowCount(), cells, false); }
void ZuListBox::AddFolder(const QStringList& cells) { InsertRow(rowCount(), cells, true); }

void ZuListBox::InsertRow(int row, const QStringList& cells, bool folder) {
    // A negative row inserts at the top and one past the end appends.
    row = std::clamp(row, 0, rowCount());
    // Columns are added to fit the longest row and are not taken away for a shorter one, whose
    // remaining cells are filled with empty items below.
    if (columnCount() < cells.size()) setColumnCount(static_cast<int>(cells.size()));
    // An empty list of cells in an empty table still needs one column, because the folder mark is
    // stored on the item in column 0.
    if (columnCount() == 0) setColumnCount(1);
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
    item(row, 0)->setData(kFolderRole, folder);
}

void ZuListBox::RemoveRow(int row) {
    if (row >= 0 && row < rowCount()) removeRow(row);
}

QString ZuListBox::Cell(int row, int column) const {
    const QTableWidgetItem* it = (row >= 0 && row < rowCount()) ? item(row, column) : nullptr;
    return it ? it->text() : QString();
}

void ZuListBox::setCell(int row, int column, const QString& text) {
    if (auto* it = cellItem(row, column)) it->setText(text);
}

bool ZuListBox::CellCheck(int row, int column) const {
    const QTableWidgetItem* it = (row >= 0 && row < rowCount()) ? item(row, column) : nullptr;
    return it && it->data(kCheckRole).toBool();
}

void ZuListBox::setCellCheck(int row, int column, bool checked) {
    if (auto* it = cellItem(row, column)) it->setData(kCheckRole, checked);
}

bool ZuListBox::RowIsFolder(int row) const {
    const QTableWidgetItem* it = (row >= 0 && row < rowCount()) ? item(row, 0) : nullptr;
    return it && it->data(kFolderRole).toBool();
}

QVariant ZuListBox::RowTag(int row) const {
    const QTableWidgetItem* it = (row >= 0 && row < rowCount()) ? item(row, 0) : nullptr;
    return it ? it->data(kRowTagRole) : QVariant();
}

void ZuListBox::setRowTag(int row, const QVariant& tag) {
    if (auto* it = rowItem(row)) it->setData(kRowTagRole, tag);
}

int ZuListBox::CellAlignmentOffset(int row) const {
    const QTableWidgetItem* it = (row >= 0 && row < rowCount()) ? item(row, 0) : nullptr;
    return it ? it->data(kIndentRole).toInt() : 0;
}

void ZuListBox::setCellAlignmentOffset(int row, int pixels) {
    if (auto* it = rowItem(row)) it->setData(kIndentRole, pixels);
}

int ZuListBox::ColumnAlignmentOffset(int column) const {
    return column >= 0 && column < int(columnOffsets_.size())
               ? columnOffsets_[static_cast<std::size_t>(column)]
               : 0;
}

void ZuListBox::setColumnAlignmentOffset(int column, int pixels) {
    if (column < 0) return;
    // The vector grows on demand and fills the gap with zeros, the value the getter also gives for
    // columns beyond its end. It is not tied to columnCount, so offsets may be set before the
    // columns exist.
    if (column >= int(columnOffsets_.size())) columnOffsets_.resize(std::size_t(column) + 1, 0);
    columnOffsets_[static_cast<std::size_t>(column)] = pixels;
    viewport()->update();
}

bool ZuListBox::Expanded(int row) const {
    const QTableWidgetItem* it = (row >= 0 && row < rowCount()) ? item(row, 0) : nullptr;
    return it && it->data(kExpandedRole).toBool();
}

void ZuListBox::setExpanded(int row, bool expanded) {
    // Leaving early for plain rows and unchanged states lets the mouse and key handlers call this
    // without testing first, and keeps ExpandRow from adding a folder's rows twice.
    if (!RowIsFolder(row) || Expanded(row) == expanded) return;
    // Stored before either event is raised, so a handler that asks Expanded gets the new state.
    rowItem(row)->setData(kExpandedRole, expanded);
    if (expanded) {
        // The rows added here need a larger indent than the folder's. With indents 10, 24, 38, 10
        // from the folder down, closing it removes the 24 and the 38 and stops at the second 10; a
        // child at 10 would stay, along with everything after it.
        if (ExpandRow) ExpandRow(row);
    } else {
        // The rows below with a larger indent are this row's, at any depth.
        const int indent = CellAlignmentOffset(row);
        while (row + 1 < rowCount() && CellAlignmentOffset(row + 1) > indent) removeRow(row + 1);
        // Only rows below were removed, so the folder's own number still holds when the owner is
        // told.
        if (CollapseRow) CollapseRow(row);
    }
    viewport()->update();
}

void ZuListBox::setListIndex(int row) {
    if (row < 0 || row >= rowCount()) {
        // Any row outside the list means no row: the current cell is cleared along with the
        // selection, and ListIndex then returns -1.
        clearSelection();
        setCurrentCell(-1, -1);
        return;
    }
    // The row becomes the only selected row, whatever the selection mode.
    selectionModel()->setCurrentIndex(
        model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ZuListBox::Selected(int row) const {
    return selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
}

int ZuListBox::ScrollPosition() const { return verticalScrollBar()->value(); }

// The list keeps showing its first row when every row fits: no negative position.
void ZuListBox::setScrollPosition(int row) {
    // Rows added since the last layout count at once.
    if (verticalScrollBar()->maximum() < row) updateGeometries();
    // The scroll bar itself limits the upper end, so a row near the end of the list may not become
    // the first visible one.
    verticalScrollBar()->setValue(std::max(0, row));
    viewport()->update();
}

int ZuListBox::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

void ZuListBox::setRowHeight(int pixels) {
    // From here on the owner's height stands, and a font change no longer replaces it.
    rowHeightSet_ = true;
    // The header holds its sections to a minimum taken from the style, so that is lowered first or
    // a small height would not take effect.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(std::max(1, pixels));
}

void ZuListBox::applyDefaultRowHeight() {
    if (rowHeightSet_) return;
    verticalHeader()->setMinimumSectionSize(1);
    // A font sized in pixels reports a point size of -1 and so gets 20.
    verticalHeader()->setDefaultSectionSize(font().pointSize() == 11 ? 16 : 20);
}

// Asks whether the heading was hidden, not whether it is on screen: isVisible would be false for
// as long as the list itself is not shown, and the layout would then ignore the heading.
bool ZuListBox::HasHeading() const { return !horizontalHeader()->isHidden(); }

void ZuListBox::setHasHeading(bool shown) {
    horizontalHeader()->setVisible(shown);
    placeOverlay();
}

int ZuListBox::ColumnSortDirection(int column) const {
    return column >= 0 && column < int(sortDirections_.size())
               ? sortDirections_[static_cast<std::size_t>(column)]
               : 0;
}

// Records the direction and repaints the heading; the rows are not reordered here.
void ZuListBox::setColumnSortDirection(int column, int direction) {
    if (column < 0) return;
    if (column >= int(sortDirections_.size())) sortDirections_.resize(std::size_t(column) + 1, 0);
    sortDirections_[static_cast<std::size_t>(column)] = direction;
    horizontalHeader()->viewport()->update();
}

void ZuListBox::EditCell(int row, int column) {
    QTableWidgetItem* it = cellItem(row, column);
    if (!it) return;
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    // Noted before the editor opens, since closeEditor is told the widget but not the cell. The
    // edit triggers are all off, so a user's click or key does not start an edit by itself.
    editRow_ = row;
    editColumn_ = column;
    editItem(it);
}

void ZuListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    // The pair is reset before CellLostFocus runs. The handler can therefore start another edit
    // without its cell being wiped afterwards, and a further close for the same edit finds -1 and
    // raises nothing.
    const int row = std::exchange(editRow_, -1), column = std::exchange(editColumn_, -1);
    if (row < 0) return;
    catchAll("ZuListBox.CellLostFocus", [&] {
        if (CellLostFocus) CellLostFocus(row, column);
    });
}

void ZuListBox::DeleteAllRows() {
    setRowCount(0);
    setScrollPosition(0);
    if (FloatScroll) FloatScroll->setValue(0);
    FloatScrollRefresh();
}

// ---- Overlay scroll bar ----

void ZuListBox::FloatScrollRefresh() {
    catchAll("ZuListBox.FloatScrollRefresh", [this] {
        if (!FloatScroll) return;
        // At least 1, because the visible height is divided by it.
        const int rowPitch = std::max(1, RowHeight());
        // The range is worked out again only when one of these three has changed since the last
        // call; the value is compared on each call.
        if (height() != lastHeight || rowCount() != lastCount || rowPitch != lastRowHeight) {
            lastHeight = height();
            lastCount = rowCount();
            lastRowHeight = rowPitch;
            int visible = height();
            if (HasHeading()) visible -= horizontalHeader()->height();
            // The same 15 pixels that placeOverlay leaves free for the horizontal bar.
            if (horizontalScrollBar()->isVisible()) visible -= 15;
            // The last position that still fills the view. A list 220 high with a 20 pixel heading
            // and rows of 20 shows 10 rows, so 50 rows give a maximum of 40 and a page of 10. With
            // 5 rows the result is -5, and setScrollPosition turns a negative row into 0.
            FloatScroll->setMaximum(rowCount() - visible / rowPitch);
            FloatScroll->setPageStep(visible / rowPitch);
        }
        if (FloatScroll->value() != ScrollPosition()) FloatScroll->setValue(ScrollPosition());
        // After rows are removed the list can stand past its new end; this brings it back.
        if (FloatScroll->maximum() < ScrollPosition()) setScrollPosition(FloatScroll->maximum());
    });
}

// Below the heading, and above the horizontal scroll bar when it shows.
void ZuListBox::placeOverlay() {
    if (!FloatScroll) return;
    const QScrollBar* across = horizontalScrollBar();
    FloatScroll->MoveUpdate(*this, HasHeading() ? horizontalHeader()->height() : 0,
                            across && across->isVisible() ? 15 : 0);
}

// Not while the program starts up, nor for a list out of view or too small to carry it.
bool ZuListBox::scrollBarMayShow() const {
    if (encodedecode::startingup()) return false;
    if (x() < 0 || width() < 10 || height() < 10) return false;
    if (parentWidget() && parentWidget()->x() < 0) return false;
    return window()->isVisible();
}

void ZuListBox::scrollBarMoved(int value, bool now) {
    setScrollPosition(value);
    // setScrollPosition only schedules a repaint for the event loop; this one is done before the
    // call returns.
    if (now) viewport()->repaint();
}

void ZuListBox::rowSelectionChanged() {
    // Moving the selection can scroll the list to keep the row in view. Only then is the overlay
    // brought up to date and shown, while Change is raised for every selection change, including
    // one made through setListIndex.
    if (ScrollPosition() != lastScrollPos) {
        lastScrollPos = ScrollPosition();
        if (window()->isVisible() && FloatScroll) {
            FloatScrollRefresh();
            FloatScroll->ShowMe();
        }
    }
    if (Change) Change();
}

void ZuListBox::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    catchAll("ZuListBox.Resized", [this] {
        // The base class has laid out the heading and the horizontal bar by now, and both decide
        // where the overlay goes.
        placeOverlay();
        FloatScrollRefresh();
    });
}

void ZuListBox::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        catchAll("ZuListBox.FontChange", [this] { applyDefaultRowHeight(); });
}

// ---- Mouse ----

void ZuListBox::mousePressEvent(QMouseEvent* event) {
    // Stored before CellClick runs, so the handler can read the time of the very press it is
    // answering.
    pressTicks_ = clickticks::of(*event);
    const bool taken = catchAll(
        "ZuListBox.CellClick",
        [&] {
            // A right press leaves the selection to the menu that follows, which selects the
            // row as it opens (contextMenuEvent).
            if (event->button() == Qt::RightButton) return true;
            const QModelIndex index = indexAt(event->position().toPoint());
            if (!index.isValid() || event->button() != Qt::LeftButton) return false;
            viewport()->update();
            const QRect cell = visualRect(index);
            const int x = event->position().toPoint().x() - cell.left();
            const int y = event->position().toPoint().y() - cell.top();
            // With an indent of 20, x from 7 to 19 counts. The press is then taken, so the base
            // class does not see it and opening or closing a folder does not move the selection.
            if (inDisclosureZone(x, CellAlignmentOffset(index.row()))) {
                setExpanded(index.row(), !Expanded(index.row()));
                return true;
            }
            return CellClick && CellClick(index.row(), index.column(), x, y);
        },
        false);
    if (taken) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void ZuListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    catchAll("ZuListBox.DoubleClick", [this] {
        // A folder is toggled before DoubleClick is raised, so the handler finds its rows already
        // added or removed. For other rows setExpanded does nothing.
        if (ListIndex() >= 0) setExpanded(ListIndex(), !Expanded(ListIndex()));
        if (DoubleClick) DoubleClick();
    });
}

void ZuListBox::mouseMoveEvent(QMouseEvent* event) {
    // While a button is held the hover handling below is skipped, so a drag raises no MouseMove
    // and does not reach the overlay.
    if (event->buttons() != Qt::NoButton) {
        // A press begun in the rows and dragged up into the header presses it too.
        header_->followPointer(event->globalPosition().toPoint(), true);
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    catchAll("ZuListBox.MouseMove", [&] {
        // The event counts from the viewport, whereas the overlay and the owner are given the
        // list's own coordinates. Under a 20 pixel heading with no frame, y 5 becomes 25.
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        if (FloatScroll) FloatScroll->PointerMoved(at.x(), width());
        if (MouseMove) MouseMove(at.x(), at.y());
    });
    QTableWidget::mouseMoveEvent(event);
}

void ZuListBox::mouseReleaseEvent(QMouseEvent* event) {
    // On a release, buttons() holds those still down, so letting go of the last one passes false
    // and ends the header's press.
    header_->followPointer(event->globalPosition().toPoint(), event->buttons() != Qt::NoButton);
    QTableWidget::mouseReleaseEvent(event);
}

void ZuListBox::leaveEvent(QEvent* event) {
    QTableWidget::leaveEvent(event);
    catchAll("ZuListBox.MouseExit", [this] {
        if (FloatScroll) FloatScroll->PointerLeft();
        if (MouseExit) MouseExit();
    });
}

void ZuListBox::wheelEvent(QWheelEvent* event) {
    catchAll("ZuListBox.MouseWheel", [&] {
        const QPoint steps = wheelsteps::steps(*event);
        if (FloatScroll) {
            // The overlay is moved first and its value read back; the list follows only where the
            // two differ.
            FloatScroll->setValue(FloatScroll->value() + steps.y());
            if (ScrollPosition() != FloatScroll->value()) {
                setScrollPosition(FloatScroll->value());
                FloatScrollRefresh();
            }
        }
        if (horizontalScrollBar()->isVisible())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + steps.x());
    });
    // Accepted even at either end of the list, so the wheel does not go on to scroll a parent.
    event->accept();
}

// ---- Keys, focus, menus ----

void ZuListBox::keyPressEvent(QKeyEvent* event) {
    const bool taken = catchAll(
        "ZuListBox.KeyDown",
        [&] {
            // Catches up with changes to the rows or the position made since the last event,
            // before the key acts on them.
            FloatScrollRefresh();
            // A key used up here neither toggles a folder nor reaches KeyDown.
            if (padhotkeys::played(*event)) return true;
            // The text a hot key was stored under: the arrows and function keys too.
            QString key = keytext::delivered(*event);
            // With Ctrl held the desktop may give Space no text, or a control character.
            if (event->key() == Qt::Key_Space) key = QStringLiteral(" ");
            // Toggling does not take the key: Left and Right still go to KeyDown, and then to the
            // table if that declines them.
            if (ListIndex() >= 0 && event->key() == Qt::Key_Left) setExpanded(ListIndex(), false);
            if (ListIndex() >= 0 && event->key() == Qt::Key_Right) setExpanded(ListIndex(), true);
            return KeyDown && KeyDown(key);
        },
        false);
    if (taken) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ZuListBox::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    catchAll("ZuListBox.GotFocus", [this] {
        // Set before the event is raised, so the owner's handler and any painting it causes see
        // the new state.
        focused = true;
        if (GotFocus) GotFocus();
    });
}

void ZuListBox::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    catchAll("ZuListBox.LostFocus", [this] {
        focused = false;
        if (LostFocus) LostFocus();
    });
}

// The row under the pointer, counted below the header, becomes the only selected row
// unless it is selected already.
void ZuListBox::contextMenuEvent(QContextMenuEvent* event) {
    catchAll("ZuListBox.ConstructContextualMenu", [&] {
        const QPoint at = event->pos();
        // With row 12 at the top, rows of 20 and y 45, this gives 12 + 2 = 14. It relies on
        // scrolling by item and on equal row heights. A point below the last row gives a number
        // past the end, which leaves the selection alone.
        const int row = ScrollPosition() + at.y() / std::max(1, RowHeight());
        if (row >= 0 && row < rowCount() && !Selected(row)) setListIndex(row);
        // The menu lives only for this call, so the owner must not keep a pointer to it. It is
        // shown only if the owner returns true and has put something in it.
        QMenu menu(this);
        if (ConstructContextualMenu && ConstructContextualMenu(menu, at) && !menu.isEmpty())
            popUp(menu, event->globalPos());
    });
    event->accept();
}

void ZuListBox::popUp(QMenu& menu, QPoint globalAt) { menuchoice::exec(menu, globalAt); }

// ---- Drag and drop ----

void ZuListBox::startDrag(Qt::DropActions) {
    catchAll("ZuListBox.DragRow", [this] {
        const int row = currentRow();
        if (row < 0 || !DragRow) return;
        // Held here until the owner agrees, so a refused drag frees it. On release the ownership
        // goes to runDrag, and an override of that takes it over too.
        auto data = std::make_unique<QMimeData>();
        if (!DragRow(*data, row)) return;
        runDrag(data.release(), dragPicture(row));
    });
}

void ZuListBox::runDrag(QMimeData* data, const QImage& picture) {
    // Made on the heap because Qt disposes of a drag object itself once the drag is over;
    // setMimeData also hands it the data.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(picture));
    // Blocks until the drop or a cancel. The resulting action is not used, so a move does not
    // remove the row here.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

void ZuListBox::dropEvent(QDropEvent* event) {
    catchAll("ZuListBox.DropObject", [&] {
        // The base class is not called, so Qt inserts nothing itself. A changed row count is the
        // sign that the owner's handler added or removed rows, and only then is the overlay
        // refreshed and shown.
        const int before = rowCount();
        if (DropObject && event->mimeData()) DropObject(*event->mimeData(), event->dropAction());
        if (rowCount() != before && FloatScroll) {
            FloatScrollRefresh();
            FloatScroll->ShowMe();
        }
    });
    event->acceptProposedAction();
}
