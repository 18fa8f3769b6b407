/*
 * Gives the two lists their common look and behaviour, and then the handling of keys, clicks and
 * drags in which they differ. Both constructors run setUpList() and install a ShiftedCells
 * delegate with their own column offsets. A key goes first to the pads, then to the list's own
 * keys, and what remains to QTableView. A drag starts in startDrag(), which picks the row to
 * picture; dragOut() then asks the model for the data and runs the drag with a strip painted by
 * dragStrip().
 */
#include "events/scheduler/SchedulerListViews.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <set>

#include "controls/PadHotKeys.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "platform/TickClock.h"

namespace {

constexpr int kRowHeight = 16;
// How long typed letters keep joining into one search, in the ticks of platform::ticks().
constexpr std::int64_t kTypeAheadTicks = 60;

// A key typed with the grave accent key held plays its pad, in either list.
bool playedPad(const QKeyEvent* event) {
    // The last argument is the result after a failure: the key then counts as not played and goes
    // on to the list.
    return catchAll(
        "App.UnhandledException", [&] { return padhotkeys::played(*event); }, false);
}

// Draws each cell as the list does, with its text moved sideways by a column's own offset
// (negative to the left), so that numbers stand clear of the column's edge.
class ShiftedCells final : public QStyledItemDelegate {
  public:
    ShiftedCells(std::vector<int> shifts, QObject* parent)
        : QStyledItemDelegate(parent), shifts_(std::move(shifts)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int column = index.column();
        // Columns past the end of the list of offsets are not shifted, and an offset of 0 takes
        // the ordinary painting path.
        const int dx = column < int(shifts_.size()) ? shifts_[size_t(column)] : 0;
        if (dx == 0) return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // With its text emptied, the style draws the background, selection and focus as usual. The
        // text is then drawn by hand at its shifted place; left in, it would appear twice.
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // Both edges move by dx, so the text slides without losing width. For a cell 100 wide with
        // a margin of 3 and dx of -4, the area starts at -1 and is 94 wide, the same width as with
        // no offset.
        const QRect area = cell.rect.adjusted(margin + dx, 0, dx - margin, 0);
        // The colour must follow the same state as the background the style has just drawn, or
        // selected text would not match its highlight in an inactive window.
        const QPalette::ColorGroup group =
            !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                  : QPalette::Inactive;
        const QPalette::ColorRole ink =
            (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, ink));
        painter->drawText(area, int(cell.displayAlignment),
                          cell.fontMetrics.elidedText(text, cell.textElideMode, area.width()));
        painter->restore();
    }

  private:
    std::vector<int> shifts_;
};

void setUpList(QTableView& view) {
    // Whole-row selection matters beyond looks: selectedRows() reports just the rows whose columns
    // are all selected, and drags and deletions are built on it.
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setDragEnabled(true);
    view.setAcceptDrops(true);
    view.setDragDropMode(QAbstractItemView::DragDrop);
    view.setDropIndicatorShown(false);
    view.setAlternatingRowColors(true);
    view.setShowGrid(false);
    view.setWordWrap(false);
    view.setFocusPolicy(Qt::StrongFocus);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(kRowHeight);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.horizontalHeader()->setSectionsClickable(true);
    view.horizontalHeader()->setHighlightSections(false);
    // A click on a heading sorts by that column (the models compare numbers as numbers).
    view.setSortingEnabled(true);
}

// A white strip with a dark frame and the cells of `row` in the list's font; with
// `multiple`, "(Multiple Selected)" in the first column alone.
QPixmap dragStrip(const QTableView& view, int row, bool multiple, int grey) {
    int width = 0;
    for (int c = 0; c < view.model()->columnCount(); ++c) width += view.columnWidth(c);
    // Never wider than the view, and at least 1, because a pixmap without width cannot be painted
    // on.
    width = std::max(1, std::min(width, view.width()));
    const int height = view.verticalHeader()->defaultSectionSize() + 2;
    QPixmap image(width, height);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor ink(grey, grey, grey);
    p.setPen(ink);
    // An outline drawn by drawRect() reaches one pixel past the given size, hence the -1 to keep
    // the right and bottom edges inside the image.
    p.drawRect(0, 0, width - 1, height - 1);
    p.setFont(view.font());
    int x = 0;
    for (int c = 0; c < view.model()->columnCount(); ++c) {
        const int w = view.columnWidth(c);
        QString text = view.model()->index(row, c).data().toString();
        if (multiple) text = c == 0 ? QStringLiteral("(Multiple Selected)") : QString();
        // Hidden columns have a width of 0 and are passed over.
        if (w > 0)
            p.drawText(QRect(x + 4, 0, std::max(0, w - 4), height - 2),
                       Qt::AlignLeft | Qt::AlignBottom, text);
        x += w;
    }
    return image;
}

// The selection's rows, in order.
std::set<int> selectedRowSet(const QTableView& view) {
    std::set<int> rows;
    for (const QModelIndex& i : view.selectionModel()->selectedRows()) rows.insert(i.row());
    return rows;
}

void dragOut(QTableView& view, int pixmapRow, bool multiple, int grey) {
    const std::set<int> rows = selectedRowSet(view);
    if (rows.empty()) return;
    QModelIndexList indexes;
    // One index per row is enough, since the models read nothing but the row from it.
    for (int r : rows) indexes << view.model()->index(r, 0);
    QMimeData* data = view.model()->mimeData(indexes);
    if (!data) return;
    // The drag takes ownership of the data, and Qt deletes the drag object itself once it is over.
    auto* drag = new QDrag(&view);
    drag->setMimeData(data);
    drag->setPixmap(dragStrip(view, pixmapRow, multiple, grey));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void takeFocus(QWidget& view) {
    view.window()->raise();
    view.window()->activateWindow();
    view.setFocus(Qt::MouseFocusReason);
}

}  // namespace

// ---- The schedule ----

// The number right-aligned 4 points in from its edge, the entry 4 points in from its left,
// the rotation right-aligned 6 points in.
ScheduleListView::ScheduleListView(QWidget* parent) : QTableView(parent) {
    setUpList(*this);
    setItemDelegate(new ShiftedCells({-4, 4, -6}, this));
}

void ScheduleListView::keyPressEvent(QKeyEvent* event) {
    // The order matters: a pad key must be caught before the printable keys are swallowed below.
    if (playedPad(event)) return;
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (delete_) delete_();
        return;
    }
    const QString text = event->text();
    // Swallowing these keeps Qt's own keyboard search from moving the selection. "a" (97) and
    // space (32) stop here, while Return (13), arrow keys without text and Control combinations go
    // on to the table.
    if (!text.isEmpty() && text.at(0).unicode() > 31 && text.at(0).unicode() != 127 &&
        !(event->modifiers() & Qt::ControlModifier)) {
        return;  // printable keys do nothing here
    }
    QTableView::keyPressEvent(event);
}

void ScheduleListView::mousePressEvent(QMouseEvent* event) {
    takeFocus(*this);
    QTableView::mousePressEvent(event);
}

// Only the row the drag started on is drawn, however many are selected.
void ScheduleListView::startDrag(Qt::DropActions) {
    catchAll("zaRorur.schedule.DragRow", [&] {
        // The current row serves for the picture alone. The data covers the whole selection, from
        // which the model takes the topmost row.
        const int row = currentIndex().isValid() ? currentIndex().row() : -1;
        if (row >= 0) dragOut(*this, row, false, 50);
    });
}

void ScheduleListView::dragEnterEvent(QDragEnterEvent* event) {
    // Set before the base class handles the event: a category dropped on the schedule is a copy
    // and stays in the palette.
    if (event->mimeData() && ZuListDrag::carries(*event->mimeData(), QStringLiteral("catt")))
        event->setDropAction(Qt::CopyAction);
    QTableView::dragEnterEvent(event);
}

// ---- The category palette ----

// The count right-aligned 5 points in from its edge.
SchedulerCategoryView::SchedulerCategoryView(QWidget* parent) : QTableView(parent) {
    setUpList(*this);
    setItemDelegate(new ShiftedCells({0, -5}, this));
}

bool SchedulerCategoryView::typeAhead(const QString& key, std::int64_t nowTicks) {
    // Keys without text, such as the arrows, and control characters are refused, so the caller
    // passes them on to the table.
    if (key.isEmpty() || key.at(0).unicode() <= 31) return false;
    // Each key extends the time. "r" at tick 100 holds until 160; "o" at 150 makes "ro" and holds
    // until 210; a key at 211 starts afresh.
    if (nowTicks > jumpmatchClear_) jumpmatch_.clear();
    jumpmatchClear_ = nowTicks + kTypeAheadTicks;
    jumpmatch_ += key;
    for (int r = 0; r < model()->rowCount(); ++r) {
        // Compares as many letters as were typed, from the top in the order shown. With Blues,
        // Jazz, Rock, "j" finds Jazz and "k" finds Rock, the first that does not sort before it.
        // If no row qualifies the selection stays, yet the key still counts as used.
        const QString lead = model()->index(r, 0).data().toString().left(jumpmatch_.size());
        if (lead.compare(jumpmatch_, Qt::CaseInsensitive) >= 0) {
            selectRow(r);
            scrollTo(model()->index(r, 0));
            break;
        }
    }
    return true;
}

void SchedulerCategoryView::keyPressEvent(QKeyEvent* event) {
    if (playedPad(event)) return;
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (!command && catchAll("zaRorur.categories.KeyDown",
                             [&] { return typeAhead(event->text(), platform::ticks()); })) {
        return;
    }
    QTableView::keyPressEvent(event);
}

void SchedulerCategoryView::mousePressEvent(QMouseEvent* event) {
    takeFocus(*this);
    QTableView::mousePressEvent(event);
}

void SchedulerCategoryView::startDrag(Qt::DropActions) {
    catchAll("zaRorur.categories.DragRow", [&] {
        const std::set<int> rows = selectedRowSet(*this);
        // The set is in ascending order, so its first element is the topmost selected row, which
        // the strip shows when it is the only one.
        if (!rows.empty()) dragOut(*this, *rows.begin(), rows.size() > 1, 51);
    });
}
