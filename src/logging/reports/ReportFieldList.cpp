/*
 * Holds the field list as tree items and converts it to and from lists of LayoutRow. The default
 * list and sorting both end in setRows, which clears the tree and builds new items, so item
 * pointers don't survive either. Single changes arrive at cellChanged, which cleans the text,
 * notices a fresh tick and emits rowsChanged. While filling_ is set it ignores them, so a bulk
 * change sends one signal at its end. Drops and mouse presses go to the base class first and are
 * then followed by renumbering or opening a cell.
 */
#include "logging/reports/ReportFieldList.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

#include "controls/ClickTicks.h"
#include "core/CatchAll.h"
#include "logging/logwindow/LogRow.h"
#include "logging/reports/ReportPresets.h"

namespace reports {

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
// Kept beside the check state because itemChanged doesn't pass the old value: comparing the two
// tells a fresh tick from typed text.
constexpr int kTickRole = Qt::UserRole + 2;  // the tick as last seen

int tagOf(const QTreeWidgetItem* item) { return item->data(0, kTagRole).toString().toInt(); }

// Sets a flag on the scope's way out, however it leaves.
class Filling {
  public:
    explicit Filling(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring its earlier value, so a nested scope on the same flag
    // would end the outer one's cover early.
    ~Filling() { flag_ = false; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

  private:
    bool& flag_;
};

}  // namespace

ReportFieldList::ReportFieldList(QWidget* parent) : ZuListboxBasicOf<QTreeWidget>(parent) {
    setObjectName(QStringLiteral("columsToUse"));
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("#"), QStringLiteral("Field Name"), QStringLiteral("Width")});
    setRootIsDecorated(false);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        catchAll("LogSaveDialog.columsToUse.CellAction", [&] { cellChanged(item, column); });
    });
    ResetColumnsToUse();
}

void ReportFieldList::ResetColumnsToUse() {
    sortDefault = true;
    QList<LayoutRow> rows;
    for (const ReportField& f : resetColumnsToUse())
        rows.append({QString::number(f.fieldNumber), QString::number(f.fieldNumber + 1), f.ticked,
                     f.name, f.width});
    setRows(rows);
}

void ReportFieldList::addRow(const LayoutRow& row) {
    // With the tree as parent the item is in the list at once, so the setters below can fire
    // itemChanged; call this only while filling_ is set.
    auto* item = new QTreeWidgetItem(this);
    // Rows move between others, never into one.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable |
                   Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    item->setData(0, kTagRole, row.tag);
    item->setText(NumberColumn, row.number);
    item->setCheckState(NameColumn, row.ticked ? Qt::Checked : Qt::Unchecked);
    item->setText(NameColumn, row.name);
    item->setText(WidthColumn, row.width);
    item->setData(NameColumn, kTickRole, row.ticked);
}

QList<LayoutRow> ReportFieldList::rows() const {
    QList<LayoutRow> rows;
    for (int r = 0; r < topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = topLevelItem(r);
        rows.append({item->data(0, kTagRole).toString(), item->text(NumberColumn),
                     item->checkState(NameColumn) == Qt::Checked, item->text(NameColumn),
                     item->text(WidthColumn)});
    }
    return rows;
}

void ReportFieldList::setRows(const QList<LayoutRow>& rows) {
    {
        Filling filling(filling_);
        clear();
        for (const LayoutRow& row : rows) addRow(row);
    }
    // Sent after the scope has closed, so a cell changed by a listener is handled by cellChanged
    // as usual.
    emit rowsChanged();
}

QList<ReportField> ReportFieldList::fields() const {
    QList<ReportField> fields;
    for (const LayoutRow& row : rows())
        fields.append({row.name, row.width, row.tag.toInt(), row.ticked});
    return fields;
}

// Equal keys keep their present order, and a "#" that isn't a number counts as 0. With sortDefault
// off, "3", "x", "1" become "x", "1", "3"; the numbers aren't rewritten here.
void ReportFieldList::sortRows() {
    QList<LayoutRow> all = rows();
    const auto key = [this](const LayoutRow& row) {
        return sortDefault ? row.tag.toInt() : row.number.toInt();  // not a number: 0
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const LayoutRow& a, const LayoutRow& b) { return key(a) < key(b); });
    setRows(all);
}

void ReportFieldList::renumber() {
    {
        Filling filling(filling_);
        for (int r = 0; r < topLevelItemCount(); ++r)
            topLevelItem(r)->setText(NumberColumn, QString::number(r + 1));
    }
    emit rowsChanged();
}

bool ReportFieldList::isFreeTextRow(const QTreeWidgetItem* item) const {
    // Tag 18, the last log column, gives false and 19, the first custom field, gives true. A tag
    // that isn't a number reads as 0 and so counts as a log column.
    return item && tagOf(item) > logwindow::kLogColumns - 1;
}

void ReportFieldList::dropEvent(QDropEvent* event) {
    // The base class has to move the row first, because renumber takes the numbers from the new
    // positions.
    QTreeWidget::dropEvent(event);
    catchAll("LogSaveDialog.columsToUse.DropObject", [&] { renumber(); });
}

// Log-column rows keep the names the default list or a preset gave them; every row's width
// can be typed.
bool ReportFieldList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // editItem comes through here too, so the check also covers the cells that cellClicked and
    // cellChanged open.
    if (index.isValid() && index.column() != WidthColumn &&
        !isFreeTextRow(topLevelItem(index.row())))
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void ReportFieldList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    const int across = viewport()->width();
    // Both shares round down and "#" takes what is left, so the three fill the viewport exactly:
    // 303 pixels give 196, 75 and 32.
    const int name = across * 65 / 100, width = across * 25 / 100;
    setColumnWidth(NameColumn, name);
    setColumnWidth(WidthColumn, width);
    setColumnWidth(NumberColumn, across - name - width);
}

void ReportFieldList::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    catchAll("LogSaveDialog.columsToUse.CellClick",
             [&] { cellClicked(index, clickticks::of(*event)); });
}

// A second mouse-down within half a second opens any cell of a free-text row for typing.
void ReportFieldList::cellClicked(const QModelIndex& index, double clickTicks) {
    // Only the time is compared, not the cell: a quick second press on another row opens the cell
    // under that second press. Presses on empty space are timed too.
    const bool quick = clickticks::quick(lastPress_, clickTicks);
    lastPress_ = clickTicks;
    QTreeWidgetItem* item = index.isValid() ? topLevelItem(index.row()) : nullptr;
    if (quick && isFreeTextRow(item) && !editing()) editItem(item, index.column());
}

void ReportFieldList::cellChanged(QTreeWidgetItem* item, int column) {
    if (filling_) return;
    const QString cleaned = cleanLayoutText(item->text(column));
    if (cleaned != item->text(column)) {
        item->setText(column, cleaned);  // comes back here once with the clean text
        return;
    }
    const bool ticked = item->checkState(NameColumn) == Qt::Checked;
    // True only on the change from unticked to ticked, so finishing a name edit on a ticked row
    // doesn't open the editor again.
    const bool tickedNow = ticked && !item->data(NameColumn, kTickRole).toBool();
    {
        // Storing the tick is an item change itself and would call this method again without the
        // guard.
        Filling filling(filling_);
        item->setData(NameColumn, kTickRole, ticked);
    }
    // Ticking a free-text row opens its name for typing at once.
    if (column == NameColumn && tickedNow && isFreeTextRow(item) &&
        state() != QAbstractItemView::EditingState)
        editItem(item, NameColumn);
    emit rowsChanged();
}

}  // namespace reports
