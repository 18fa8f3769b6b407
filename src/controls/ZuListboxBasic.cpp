#include "controls/ZuListboxBasic.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include "core/CatchAll.h"

namespace {

// Fills each cell with its row's colour, lets the owner paint over it, then draws the cell's
// text and icon without the style's own selection fill.
class BasicRowDelegate final : public QStyledItemDelegate {
  public:
    explicit BasicRowDelegate(ZuListboxBasic& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* g, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        catchAll("ZuListboxBasic.CellBackgroundPaint", [&] {
            g->fillRect(option.rect, list_.rowBackground(index.row()));
            if (list_.CellBackgroundPaint)
                list_.CellBackgroundPaint(*g, index.row(), index.column(), option.rect);
        });
        QStyleOptionViewItem plain = option;
        if (plain.state & QStyle::State_Selected) {
            plain.palette.setColor(QPalette::Text, plain.palette.color(QPalette::HighlightedText));
            plain.state &= ~QStyle::State_Selected;
        }
        // The row colour is the only background: no hover or focus shading of the style.
        plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        plain.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(g, plain, index);
    }

  private:
    ZuListboxBasic& list_;
};

}  // namespace

ZuListboxBasic::ZuListboxBasic(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new BasicRowDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
}

QColor ZuListboxBasic::rowBackground(int row) const {
    const bool selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
    if (selected) {
        const bool focusControl = window()->focusWidget() == this;
        return QColor(focusControl ? kSelectedFocused : kSelectedUnfocused);
    }
    if (stripedRows && row % 2 == 1) return palette().color(QPalette::AlternateBase);
    return palette().color(QPalette::Base);
}

void ZuListboxBasic::contextMenuEvent(QContextMenuEvent* event) {
    // A right click comes through the viewport, in its coordinates.
    const QPoint at = event->pos();
    const int row = rowAt(at.y());
    if (row >= 0 && !selectionModel()->isRowSelected(row, QModelIndex())) {
        clearSelection();
        selectRow(row);
    }
    QMenu menu(this);
    if (ConstructContextualMenu && ConstructContextualMenu(menu, at) && !menu.isEmpty())
        popUp(menu, event->globalPos());
    event->accept();
}

void ZuListboxBasic::popUp(QMenu& menu, QPoint globalAt) { menu.exec(globalAt); }
