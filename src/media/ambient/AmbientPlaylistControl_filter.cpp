// The search filter: the rows of `avList` that match copied into the filtered list, which
// shows in its place; each filtered row names its row of `avList` by its position cell.
#include "controls/ZuFloatingScrollBar.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"

int AmbientPlaylistControl::mainRow(int filteredRow) const {
    if (filteredRow < 0 || filteredRow >= avListFiltered_->RowCount()) return -1;
    return static_cast<int>(leadingNumber(avListFiltered_->Cell(filteredRow, PositionCell))) - 1;
}

// The rows chosen in the filtered view are the rows selected in `avList`.
void AmbientPlaylistControl::mirrorSelection() {
    avList_->clearSelection();
    const int current = avListFiltered_->ListIndex();
    const int main = mainRow(current);
    if (main >= 0 && main < avList_->RowCount()) avList_->setListIndex(main);
    for (int r = 0; r < avListFiltered_->RowCount(); ++r) {
        if (!avListFiltered_->Selected(r)) continue;
        const int m = mainRow(r);
        if (m >= 0 && m < avList_->RowCount())
            avList_->selectionModel()->select(
                avList_->model()->index(m, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void AmbientPlaylistControl::Find(const QString& text, const QString& mode) {
    if (text.isEmpty()) {
        if (avListFiltered_->FloatScroll) avListFiltered_->FloatScroll->HideMe();
        avListFiltered_->hide();
        avList_->show();
        if (avList_->FloatScroll) avList_->FloatScroll->ShowMe();
        return;
    }
    int first = PositionCell;
    int last = kCells - 1;
    if (mode.compare(QLatin1String("titles"), Qt::CaseInsensitive) == 0) {
        first = last = TitleCell;
    } else if (mode.compare(QLatin1String("artists"), Qt::CaseInsensitive) == 0) {
        first = last = ArtistCell;
    }
    finding_ = true;
    int n = 0;
    for (int row = 0; row < avList_->RowCount(); ++row) {
        bool hit = false;
        for (int c = first; c <= last && !hit; ++c)
            hit = avList_->Cell(row, c).contains(text, Qt::CaseInsensitive);
        if (!hit) continue;
        QStringList cells;
        for (int c = 0; c < kCells; ++c) cells << avList_->Cell(row, c);
        if (n < avListFiltered_->RowCount()) {
            for (int c = 0; c < kCells; ++c) avListFiltered_->setCell(n, c, cells[c]);
        } else {
            avListFiltered_->AddRow(cells);
        }
        ++n;
    }
    while (avListFiltered_->RowCount() > n)
        avListFiltered_->RemoveRow(avListFiltered_->RowCount() - 1);
    // The filtered selection is the one of `avList`: a row rewritten with another track
    // never keeps the selection of the track that stood there.
    avListFiltered_->clearSelection();
    for (int r = 0; r < n; ++r) {
        const int m = mainRow(r);
        if (m >= 0 && m < avList_->RowCount() && avList_->Selected(m))
            avListFiltered_->selectionModel()->select(
                avListFiltered_->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    finding_ = false;
    if (avListFiltered_->isHidden()) showFiltered();
    if (avListFiltered_->FloatScroll) {
        avListFiltered_->FloatScroll->MoveUpdate(*avListFiltered_);
        avListFiltered_->FloatScrollRefresh();
        avListFiltered_->FloatScroll->ShowMe();
    }
}

void AmbientPlaylistControl::showFiltered() {
    avList_->hide();
    if (avList_->FloatScroll) avList_->FloatScroll->HideMe();
    avListFiltered_->setFont(avList_->font());
    avListFiltered_->setRowHeight(avList_->RowHeight());
    avListFiltered_->setGeometry(avList_->geometry());
    avListFiltered_->show();
}
