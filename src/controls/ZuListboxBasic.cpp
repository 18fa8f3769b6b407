/*
 * Paints the rows of an item view and answers its right click. BasicListRows installs a delegate
 * on the view that keeps a reference back to it, so the row colour, the column indents, the row
 * height and the owner's callback are read afresh whenever a cell is painted or measured. A right
 * click settles the selection first and only then calls the owner, whose menu can therefore act on
 * the selected rows.
 */
#include "controls/ZuListboxBasic.h"

#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/MenuChoice.h"
#include "core/CatchAll.h"

namespace {

// Fills each cell with its row's colour, lets the owner paint over it, then draws the cell's
// text and icon without the style's own selection fill.
class BasicRowDelegate final : public QStyledItemDelegate {
  public:
    BasicRowDelegate(BasicListRows& rows, QObject* parent)
        : QStyledItemDelegate(parent), rows_(rows) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        catchAll("ZuListboxBasic.CellBackgroundPaint", [&] {
            g->fillRect(option.rect, rows_.rowBackground(index));
            // The owner's result is not looked at here: text and icon follow either way.
            if (rows_.CellBackgroundPaint)
                rows_.CellBackgroundPaint(*g, index.row(), index.column(), option.rect);
        });
        QStyleOptionViewItem plain = option;
        if (plain.state & QStyle::State_Selected) {
            // With the selected state cleared below, the style draws with the Text role, so that
            // role must take the highlighted colour first.
            plain.palette.setColor(QPalette::Text, plain.palette.color(QPalette::HighlightedText));
            plain.state &= ~QStyle::State_Selected;
        }
        // The row colour is the only background: no hover or focus shading of the style.
        plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        plain.backgroundBrush = Qt::NoBrush;
        // Only the left edge moves. The fill above used the whole cell, so the indent shows the
        // row's colour.
        plain.rect.setLeft(plain.rect.left() + rows_.ColumnAlignmentOffset(index.column()));
        QStyledItemDelegate::paint(g, plain, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += rows_.ColumnAlignmentOffset(index.column());
        if (rows_.defaultRowHeight > 0) size.setHeight(rows_.defaultRowHeight);
        return size;
    }

  private:
    BasicListRows& rows_;
};

}  // namespace

BasicListRows::BasicListRows(QAbstractItemView& view) : view_(view) {
    // The view does not own a delegate set on it; as its parent it deletes this one.
    view.setItemDelegate(new BasicRowDelegate(*this, &view));
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
}

int BasicListRows::ColumnAlignmentOffset(int column) const {
    return columnOffsets_.value(column, 0);
}

void BasicListRows::setColumnAlignmentOffset(int column, int points) {
    columnOffsets_.insert(column, points);
    view_.viewport()->update();
}

QColor BasicListRows::rowBackground(int row) const {
    return rowBackground(view_.model()->index(row, 0));
}

QColor BasicListRows::rowBackground(const QModelIndex& index) const {
    const int row = index.row();
    const QItemSelectionModel* selection = view_.selectionModel();
    // The parent is passed because row numbers in a tree repeat under each parent.
    if (selection && selection->isRowSelected(row, index.parent())) {
        // The system's selection colour, emphasized while this list has the window's focus.
        const bool focusControl = view_.window()->focusWidget() == &view_;
        return view_.palette().color(focusControl ? QPalette::Active : QPalette::Inactive,
                                     QPalette::Highlight);
    }
    if (stripedRows && row % 2 == 1) return view_.palette().color(QPalette::AlternateBase);
    return view_.palette().color(QPalette::Base);
}

void BasicListRows::contextMenu(QContextMenuEvent* event) {
    // A right click comes through the viewport, in its coordinates.
    const QPoint at = event->pos();
    const QModelIndex under = view_.indexAt(at);
    QItemSelectionModel* selection = view_.selectionModel();
    // A click on an already selected row keeps a multiple selection; one on empty space changes
    // nothing, yet the owner is still asked.
    if (under.isValid() && !selection->isRowSelected(under.row(), under.parent()))
        selection->setCurrentIndex(under,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QMenu menu(&view_);
    // The menu lives on this stack frame, so popUp must not keep it after returning.
    if (ConstructContextualMenu && ConstructContextualMenu(menu, at) && !menu.isEmpty())
        popUp(menu, event->globalPos());
    event->accept();
}

void BasicListRows::popUp(QMenu& menu, QPoint globalAt) { menuchoice::exec(menu, globalAt); }

ZuListboxBasic::ZuListboxBasic(QWidget* parent) : ZuListboxBasicOf<QTableWidget>(parent) {
    setShowGrid(false);
}
