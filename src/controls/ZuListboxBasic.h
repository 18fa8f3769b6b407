#pragma once
// The plain list box of the dialogs and settings pages: rows in the system's list colours
// (striped unless told otherwise, the selection emphasised while the list is its window's
// focus control), whatever the theme. A right click first makes the row under the pointer
// the only selected row unless it is selected already, then asks the owner for the menu.
// Main thread only.
#include <QColor>
#include <QTableWidget>
#include <functional>

class QMenu;
class QPainter;

class ZuListboxBasic : public QTableWidget {
  public:
    explicit ZuListboxBasic(QWidget* parent = nullptr);

    // Odd rows (1, 3, 5 ...) that are not selected take the secondary content colour.
    bool stripedRows = true;

    // The background of a row as the list paints it.
    QColor rowBackground(int row) const;

    // The owner's painting over a cell's background (optional; true: the owner painted).
    std::function<bool(QPainter& g, int row, int column, const QRect& cell)> CellBackgroundPaint;
    // The owner's contextual menu: fills `menu` for a right click at `at` (viewport
    // coordinates); true shows it.
    std::function<bool(QMenu& menu, QPoint at)> ConstructContextualMenu;

    // The fixed colours of the rows: selection with and without the focus, stripes, rows.
    static constexpr QRgb kSelectedFocused = 0x106CD6;
    static constexpr QRgb kSelectedUnfocused = 0xDCDCDC;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Pops the menu up (tests look at it instead).
    virtual void popUp(QMenu& menu, QPoint globalAt);
};
