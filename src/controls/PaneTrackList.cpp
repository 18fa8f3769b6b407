/*
 * Keeps record rows with a selection, paints them as plain lines and turns mouse, focus and drag
 * events into signals for the owner. Records, meta texts and selection flags sit in parallel
 * arrays used from index 1, so adding or removing a row must touch all three. A mouse press
 * changes the flags, then calls Draw, which brings the selected record in line and decides whether
 * Change is raised. Painting alters no list state.
 */
#include "controls/PaneTrackList.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "core/CatchAll.h"
#include "core/encodedecode_time.h"

PaneTrackList::PaneTrackList(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

void PaneTrackList::setCueCount(int) { emit CountChanged(cueCount()); }

void PaneTrackList::addRow(Index record, bool reveal, const QString& metaKey,
                           const QString& metaValue, bool select) {
    // A negative offset means no cue start is set: the row being added becomes the first cue. With
    // 3 rows present the offset becomes 3, the new row is 4 and cueCount() gives 1.
    if (cueOffset < 0) cueOffset = listCount;
    ++listCount;
    if (static_cast<size_t>(listCount) >= listRecords.size()) resizeRows(listCount);
    listRecords[static_cast<size_t>(listCount)] = record;
    rowMetaRaw[static_cast<size_t>(listCount)] =
        metaKey.isEmpty() ? QString() : metaKey + QLatin1Char('\t') + metaValue;
    selectedRows[static_cast<size_t>(listCount)] = 0;
    if (reveal) emit CountChanged(cueCount());
    if (select) setSelected(listCount, true);
}

void PaneTrackList::deleteAllRows(bool redrawNow) {
    setRows({});
    listCount = 0;
    selCount = 0;
    cueOffset = 0;
    ScrollPosition = 0;
    selectedRow = 0;
    if (redrawNow) Draw();
}

void PaneTrackList::removeRows(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, listCount);
    if (first > last) return;
    const auto from = listRecords.begin() + first, to = listRecords.begin() + last + 1;
    listRecords.erase(from, to);
    rowMetaRaw.erase(rowMetaRaw.begin() + first, rowMetaRaw.begin() + last + 1);
    selectedRows.erase(selectedRows.begin() + first, selectedRows.begin() + last + 1);
    listCount -= last - first + 1;
    // A selected row below the gap moves up with its record, one inside it is dropped: removing
    // 3..5 turns selected row 7 into 4, and 4 into 0.
    if (selectedRow > last)
        selectedRow -= last - first + 1;
    else if (selectedRow >= first)
        selectedRow = 0;
    updateSelectionCount();
    emit CountChanged(cueCount());
}

bool PaneTrackList::Selected(int row) {
    return row >= 1 && row <= listCount && selectedRows[static_cast<size_t>(row)] != 0;
}

void PaneTrackList::setSelected(int row, bool on) {
    if (row < 1 || row > listCount) return;
    selectedRows[static_cast<size_t>(row)] = on ? 1 : 0;
    // Switching a row off leaves selectedRow where it is; the next Draw finds that row unselected
    // and clears the record.
    if (on) {
        selectedRow = row;
        selectedRecord = listRecords[static_cast<size_t>(row)];
        selectedRecordRaw = selectedRecord;
    }
    selCount = 0;
    for (int r = 1; r <= listCount; ++r) selCount += selectedRows[static_cast<size_t>(r)] ? 1 : 0;
}

void PaneTrackList::updateSelectionCount() {
    selCount = 0;
    for (int r = 1; r <= listCount; ++r) selCount += selectedRows[static_cast<size_t>(r)] ? 1 : 0;
}

void PaneTrackList::Draw() {
    updateSelectionCount();
    // Nothing selected: no selected record either.
    selectedRecordRaw = Selected(selectedRow) ? rowRecord(selectedRow) : 0;
    // A negative record stays visible only in the raw field: raw -5 gives selectedRecord 0.
    selectedRecord = std::max<Index>(selectedRecordRaw, 0);
    // The old values start at -1, so the first Draw raises Change. They are stored before the
    // signal, so a handler that calls Draw again does not raise it endlessly.
    if (selCount != selCountOld_ || selectedRow != selectedRowOld_ || listCount != listCountOld_ ||
        selectedRecord != selectedRecordOld_) {
        selCountOld_ = selCount;
        selectedRowOld_ = selectedRow;
        listCountOld_ = listCount;
        selectedRecordOld_ = selectedRecord;
        emit Change();
    }
    update();
}

void PaneTrackList::TotalTimeDisplay(int, bool) {
    emit TimeChange(lengthInSeconds > 0
                        ? QStringLiteral(", ") +
                              encodedecode::convertTimeSecondsToDisplay(lengthInSeconds, true)
                        : QString());
}

// One text line per mode step plus 2 pixels: a 16 pixel font gives 18, 34 or 50. Painting and hit
// testing must share this value.
int PaneTrackList::rowPitch() const { return QFontMetrics(font()).height() * (mode + 1) + 2; }

void PaneTrackList::paintEvent(QPaintEvent*) {
    catchAll("PaneTrackList.Paint", [this] {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(backColorSpacer ? backColorSpacer : 0x0D1B2E));
        const int pitch = rowPitch();
        const QColor text = QColor::fromRgb(fontcolor ? fontcolor : 0xB2B7C2);
        for (int slot = 0; slot * pitch < height(); ++slot) {
            const int row = ScrollPosition + slot + 1;
            if (row > listCount) break;
            // One pixel less than the pitch, so the spacer colour shows as a line between rows.
            const QRect band(0, slot * pitch, width(), pitch - 1);
            painter.fillRect(band, QColor::fromRgb(slot % 2 ? backColorLow : backColorHi));
            if (drawSelection && Selected(row)) painter.fillRect(band, QColor(80, 120, 200, 120));
            painter.setPen(row <= cueOffset ? text.darker(160) : text);
            painter.drawText(band.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::number(listRecords[static_cast<size_t>(row)]));
        }
    });
}

void PaneTrackList::mousePressEvent(QMouseEvent* event) {
    const int y = static_cast<int>(event->position().y());
    const bool add = event->modifiers() & Qt::ControlModifier;
    catchAll("PaneTrackList.MouseDown", [&] {
        // Inverts the paint layout: with ScrollPosition 10, pitch 18 and y 40, 40 / 18 is 2 and
        // the row is 13. A plain click below the last row clears the selection, as setSelected
        // ignores that row.
        const int row = ScrollPosition + y / std::max(rowPitch(), 1) + 1;
        if (!add)
            for (int r = 1; r <= listCount; ++r) selectedRows[static_cast<size_t>(r)] = 0;
        setSelected(row, add ? !Selected(row) : true);
        Draw();
    });
}

void PaneTrackList::mouseDoubleClickEvent(QMouseEvent*) {
    catchAll("PaneTrackList.myDoubleClick", [this] { emit myDoubleClick(); });
}

void PaneTrackList::focusInEvent(QFocusEvent*) {
    catchAll("PaneTrackList.GotFocus", [this] {
        // Set before the signal, so that handlers already read the new state.
        focused = true;
        emit GotFocus();
    });
}

void PaneTrackList::focusOutEvent(QFocusEvent*) {
    catchAll("PaneTrackList.LostFocus", [this] {
        focused = false;
        emit LostFocus();
    });
}

void PaneTrackList::dragEnterEvent(QDragEnterEvent* event) {
    for (const QString& type : acceptedDragTypes)
        if (event->mimeData()->hasFormat(QStringLiteral("application/x-kelvara-") + type) ||
            (type == QLatin1String("path") && event->mimeData()->hasUrls())) {
            event->accept();
            return;
        }
    event->ignore();
}

void PaneTrackList::dragLeaveEvent(QDragLeaveEvent*) {
    catchAll("PaneTrackList.DragExit", [this] { emit DragExit(); });
}

void PaneTrackList::dropEvent(QDropEvent* event) {
    // The mime data belongs to the drag, so a handler must copy what it needs before it returns.
    PaneDropItem item{event->mimeData(), event->dropAction(),
                      static_cast<int>(event->position().y())};
    catchAll("PaneTrackList.DropObject", [&] { emit DropObject(item); });
    event->acceptProposedAction();
}
