#include "controls/ItemRowLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>

namespace itemrowlook {

namespace {

// Lays the style's option out as the default delegate does, to find where the text goes.
class OptionProbe final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::initStyleOption;
    using QStyledItemDelegate::QStyledItemDelegate;
};

class RowLookDelegate final : public QAbstractItemDelegate {
  public:
    RowLookDelegate(QAbstractItemView& view, QAbstractItemDelegate* inner)
        : QAbstractItemDelegate(&view), inner_(inner), probe_(this) {
        // The view listens to its delegate; the inner one's editors report through it.
        connect(inner, &QAbstractItemDelegate::commitData, this,
                &QAbstractItemDelegate::commitData);
        connect(inner, &QAbstractItemDelegate::closeEditor, this,
                &QAbstractItemDelegate::closeEditor);
        connect(inner, &QAbstractItemDelegate::sizeHintChanged, this,
                &QAbstractItemDelegate::sizeHintChanged);
    }

    int height = 0, offset = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!inner_) return;
        const int shift = textShift(option, index);
        if (shift <= 0) {
            inner_->paint(painter, option, index);
            return;
        }
        // The row's background spans the whole row; the content starts further right.
        QStyleOptionViewItem whole = option;
        probe_.initStyleOption(&whole, index);
        QStyle* style = whole.widget ? whole.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &whole, painter, whole.widget);
        QStyleOptionViewItem moved = option;
        moved.rect.setLeft(option.rect.left() + shift);
        inner_->paint(painter, moved, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = inner_ ? inner_->sizeHint(option, index) : QSize();
        if (height > 0) size.setHeight(height);
        size.rwidth() += std::max(0, textShift(option, index));
        return size;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        return inner_ ? inner_->createEditor(parent, option, index) : nullptr;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (inner_) inner_->destroyEditor(editor, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (inner_) inner_->setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (inner_) inner_->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        if (inner_) inner_->updateEditorGeometry(editor, option, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!inner_) return false;
        QStyleOptionViewItem moved = option;
        moved.rect.setLeft(option.rect.left() + std::max(0, textShift(option, index)));
        return inner_->editorEvent(event, model, moved, index);
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        return inner_ ? inner_->helpEvent(event, view, option, index) : false;
    }

  protected:
    // The view filters its editors' events through its delegate: the inner one commits and
    // closes them on Return, Escape and Tab.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QObject* inner = inner_.data();
        return inner ? inner->eventFilter(watched, event) : false;
    }

  private:
    // How far the first column's content moves right for its text to start at the offset.
    int textShift(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (offset <= 0 || index.column() != 0) return 0;
        QStyleOptionViewItem laid = option;
        probe_.initStyleOption(&laid, index);
        QStyle* style = laid.widget ? laid.widget->style() : QApplication::style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &laid, laid.widget);
        // The style draws the text a margin inside its rectangle.
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, laid.widget) + 1;
        return offset - (text.left() + margin - option.rect.left());
    }

    QPointer<QAbstractItemDelegate> inner_;
    mutable OptionProbe probe_;
};

RowLookDelegate* lookOf(const QAbstractItemView* view) {
    return view ? dynamic_cast<RowLookDelegate*>(view->itemDelegate()) : nullptr;
}

}  // namespace

void set(QAbstractItemView* view, int height, int offset) {
    if (view == nullptr) return;
    RowLookDelegate* look = lookOf(view);
    if (look == nullptr) {
        look = new RowLookDelegate(*view, view->itemDelegate());
        view->setItemDelegate(look);
    }
    look->height = height;
    look->offset = offset;
    // The views keep their rows' sizes: they lay the rows out again.
    view->doItemsLayout();
    view->viewport()->update();
}

int rowHeight(const QAbstractItemView* view) {
    const RowLookDelegate* look = lookOf(view);
    return look ? look->height : 0;
}

int textOffset(const QAbstractItemView* view) {
    const RowLookDelegate* look = lookOf(view);
    return look ? look->offset : 0;
}

}  // namespace itemrowlook
