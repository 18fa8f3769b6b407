#pragma once
// The rotation list of the category rotation settings window, as a plain model: one row per
// rotation entry (title, artist as shown, record index as decimal text), the 1-based row of
// the next track (cuepos), the category shown, and the top visible row. The window draws it;
// the library fills it and stores it back (zuDb::shoeboxRotationList, shoeBoxRotationUpdate).
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class RotationListModel {
  public:
    using Row = std::array<QString, 3>;

    // Emptied, the list shows its top again.
    void deleteAllRows() {
        rows_.clear();
        scrollTop = 0;
    }
    void addRow(const QString& title, const QString& artist, const QString& record) {
        rows_.push_back({title, artist, record});
    }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The empty text outside the rows or columns 0..2.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Moves one row to another place (the window's drag reorder).
    void moveRow(int from, int to);

    int cuepos = 0;            // 1-based row of the next track; 0 = none
    QString rotationCatShown;  // the category the list shows; empty when closed
    int scrollTop = 0;         // the top visible row, counted from 0
    int redrawCount = 0;       // bumped at each redraw request

    void scrollTo(int topRow) { scrollTop = topRow; }
    void redraw() { ++redrawCount; }

  private:
    std::vector<Row> rows_;
};
