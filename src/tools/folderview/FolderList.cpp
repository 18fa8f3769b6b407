#include "tools/folderview/FolderList.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include "controls/PadHotKeys.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

namespace folderview {

namespace {

const QColor kMissingRed(255, 0, 0);

// The text of a missing file's row in red, on a selected row too.
class MissingMarkDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(kRecordRole).toString().startsWith(u'M')) return;
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            option->palette.setColor(group, QPalette::Text, kMissingRed);
            option->palette.setColor(group, QPalette::HighlightedText, kMissingRed);
        }
    }
};

}  // namespace

QString tagOf(const QTreeWidgetItem* row) {
    return row ? row->data(0, kRecordRole).toString() : QString();
}

bool isMissing(const QTreeWidgetItem* row) { return tagOf(row).startsWith(u'M'); }

FolderList::FolderList(QWidget* parent, const char* name) : QTreeWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setColumnCount(1);
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setIndentation(14);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setExpandsOnDoubleClick(true);
    setItemDelegate(new MissingMarkDelegate(this));
    // The floating bar stands in for the platform's scroll bars; the hidden vertical bar
    // still counts the rows, one step a row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    FloatScroll = new ZuFloatingScrollBar(this);
    FloatScroll->myList = this;
    FloatScroll->setMinimum(0);
    FloatScroll->hide();
    QScrollBar* rows = verticalScrollBar();
    connect(rows, &QScrollBar::rangeChanged, this, [this] { FloatScrollRefresh(); });
    // A scroll by the keys, the wheel or a new selection shows the bar at its new place.
    connect(rows, &QScrollBar::valueChanged, this,
            [this](int value) { FloatScroll->setValue(value); });
}

FolderList::~FolderList() {
    if (FloatScroll) FloatScroll->myList = nullptr;
}

void FolderList::FloatScrollRefresh() {
    catchAll("FolderList.FloatScrollRefresh", [this] {
        const QScrollBar* rows = verticalScrollBar();
        FloatScroll->setMaximum(rows->maximum());
        FloatScroll->setPageStep(std::max(1, rows->pageStep()));
        if (FloatScroll->value() != rows->value()) FloatScroll->setValue(rows->value());
    });
}

void FolderList::scrollBarMoved(int value, bool now) {
    verticalScrollBar()->setValue(value);
    if (now) viewport()->repaint();
}

// Not while the program starts up, nor for a list out of view or too small to carry it.
bool FolderList::scrollBarMayShow() const {
    if (encodedecode::startingup()) return false;
    if (!isVisible() || x() < 0 || width() < 10 || height() < 10) return false;
    if (parentWidget() && parentWidget()->x() < 0) return false;
    return window()->isVisible();
}

void FolderList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    FloatScroll->MoveUpdate(*this);
    FloatScroll->raise();
}

// The pointer near the right edge brings the bar in; elsewhere it fades.
void FolderList::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) {
        FloatScroll->PointerMoved(viewport()->mapTo(this, event->position().toPoint()).x(),
                                  width());
    }
    QTreeWidget::mouseMoveEvent(event);
}

void FolderList::leaveEvent(QEvent* event) {
    QTreeWidget::leaveEvent(event);
    FloatScroll->PointerLeft();
}

void FolderList::PerformAction() {
    using namespace SkinColor;
    QPalette p = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, toQColor(ListBarColor()));
        p.setColor(group, QPalette::Text, toQColor(ListFontColor()));
    }
    p.setColor(QPalette::Active, QPalette::Highlight, toQColor(ListFontColor()));
    p.setColor(QPalette::Active, QPalette::HighlightedText, toQColor(ListBackColor()));
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               toQColor(hsv(hueOf(ListBarColorLow()), 0.2, valueOf(ListBackColor()) + 0.3)));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, toQColor(ListFontColor()));
    setPalette(p);
    viewport()->update();
}

int FolderList::firstShownRow() const {
    // The rows shown, in order, are counted up to the one at the top of the view.
    const QTreeWidgetItem* top = itemAt(0, 0);
    if (!top) return 0;
    int n = 0;
    for (QTreeWidgetItem* row = topLevelItem(0); row && row != top; row = itemBelow(row)) ++n;
    return n;
}

int FolderList::rowsInView() const {
    const QTreeWidgetItem* any = topLevelItem(0);
    const int height = any ? visualItemRect(any).height() : 0;
    const int rowHeight = height > 0 ? height : fontMetrics().height() + 4;
    return std::max(1, viewport()->height() / rowHeight);
}

QStringList FolderList::mimeTypes() const { return {ZuListDrag::mimeType(QStringLiteral("plst"))}; }

QMimeData* FolderList::dragPayload(const QTreeWidgetItem* row) const {
    QString tag = tagOf(row);
    if (tag.isEmpty() || tag == u"0") return nullptr;
    if (tag.startsWith(u'M')) tag.remove(0, 1);
    return ZuListDrag::rowData(QStringLiteral("plst"), tag.toLongLong()).release();
}

// Only the dragged row's record travels: the current row, else the first of the rows.
QMimeData* FolderList::mimeData(const QList<QTreeWidgetItem*>& items) const {
    return catchAll(
        objectName() == u"list" ? "folderViewControl.list.DragRow"
                                : "folderViewControl.listFiltered.DragRow",
        [&]() -> QMimeData* {
            const QTreeWidgetItem* current = currentItem();
            if (current && items.contains(const_cast<QTreeWidgetItem*>(current)))
                return dragPayload(current);
            return dragPayload(items.isEmpty() ? nullptr : items.first());
        },
        static_cast<QMimeData*>(nullptr));
}

// A key typed with the grave accent key held plays its pad, before the pane's type-ahead.
void FolderList::keyPressEvent(QKeyEvent* event) {
    const bool pad = catchAll(
        "ZuListBox.KeyDown", [&] { return padhotkeys::played(*event); }, false);
    if (pad || (onKey && onKey(event))) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// Select All of the filtered list is the list's own (its file rows), not the menu's. Tab and
// Shift+Tab are the list's keys too: they reach its key handling, which takes them and does
// nothing, so they never move the focus out of the list.
bool FolderList::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && objectName() == u"listFiltered") {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return QTreeWidget::event(event);
}

// A right press leaves the selection to the menu that follows (contextMenuEvent).
void FolderList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void FolderList::contextMenuEvent(QContextMenuEvent* event) {
    // A click outside the selection selects the clicked row alone first, in one change: an
    // empty selection on the way would stop a preview that follows the selection, and the
    // menu's Preview would then start the row instead of stopping the preview.
    if (QTreeWidgetItem* row = itemAt(event->pos()); row && !row->isSelected())
        setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (onContextMenu) onContextMenu(event->globalPos());
    event->accept();
}

}  // namespace folderview
