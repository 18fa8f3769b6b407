/*
 * Bounds-checked access to rows of three texts: a place outside them reads as empty, and a write
 * or move there changes nothing.
 */
#include "library/RotationListModel.h"

QString RotationListModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column > 2) return {};
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void RotationListModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column > 2) return;
    rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

// `to` counts with the row already taken out: moving 0 to 2 in A, B, C gives B, C, A.
void RotationListModel::moveRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to) return;
    Row row = rows_[static_cast<size_t>(from)];
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, row);
}
