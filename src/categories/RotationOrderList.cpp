/*
 * Draws and reorders the rotation list: a delegate paints the row of the next track green, and the
 * list reports a finished drag through a callback. The delegate keeps a reference to the list and
 * reads the cue position and palette at each paint, so setCuepos needs only to repaint the
 * viewport.
 */
#include "categories/RotationOrderList.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The cue row's cells filled green over the list's own background, darker while selected.
class CueRowDelegate final : public QStyledItemDelegate {
  public:
    explicit CueRowDelegate(RotationOrderList& list) : QStyledItemDelegate(&list), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cue position counts from 1 and model rows from 0: cue 3 paints row 2, and cue 0
        // gives -1, which matches no row.
        if (index.row() != list_.cuepos() - 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const bool dark = list_.palette().color(QPalette::Base).lightness() < 128;
        const QColor green = dark ? (selected ? QColor(45, 160, 45) : QColor(60, 120, 60))
                                  : (selected ? QColor(50, 150, 50) : QColor(150, 255, 150));
        painter->fillRect(option.rect, green);
        QStyleOptionViewItem plain = option;
        // Without this the style would draw its selection highlight over the green just filled.
        plain.state &= ~QStyle::State_Selected;
        plain.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, plain, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(16);
        return size;
    }

  private:
    RotationOrderList& list_;
};

}  // namespace

RotationOrderList::RotationOrderList(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new CueRowDelegate(*this));
    // Sorted once by a click on a heading, never kept sorted: the rows stay where they are
    // dragged.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
}

void RotationOrderList::setCuepos(int cuepos) {
    cuepos_ = cuepos;
    viewport()->update();
}

void RotationOrderList::dropEvent(QDropEvent* event) {
    // The base class moves the rows first, so the callback reads them in their new order.
    QTreeWidget::dropEvent(event);
    if (reordered) reordered();
}
