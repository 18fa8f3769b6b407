#pragma once
// The plain list box of the dialogs and settings pages: rows in the system's list colours
// (striped unless told otherwise, the selection emphasised while the list is its window's
// focus control), whatever the theme. A right click first makes the row under the pointer
// the only selected row unless it is selected already, then asks the owner for the menu.
// The dialogs' lists are tables, trees or plain lists: ZuListboxBasicOf gives any of Qt's
// item widgets this behaviour, and ZuListboxBasic is the table form. Main thread only.
#include <QColor>
#include <QContextMenuEvent>
#include <QHash>
#include <QTableWidget>
#include <functional>

class QAbstractItemView;
class QMenu;
class QModelIndex;
class QPainter;

// The rows' colours and the right click, for the item view it is made for.
class BasicListRows {
  public:
    virtual ~BasicListRows() = default;

    // Odd rows (1, 3, 5 ...) that are not selected take the secondary content colour.
    bool stripedRows = true;
    // The height of every row of a view that sizes its rows by their cells (a plain list;
    // a table's rows follow its header); 0 keeps the style's.
    int defaultRowHeight = 0;
    // The indent of a column's cells before their text and icon (0 for none).
    int ColumnAlignmentOffset(int column) const;
    void setColumnAlignmentOffset(int column, int points);

    // The background of a top-level row, or of a row of any level, as the list paints it.
    QColor rowBackground(int row) const;
    QColor rowBackground(const QModelIndex& index) const;

    // The owner's painting over a cell's background (optional; true: the owner painted).
    std::function<bool(QPainter& g, int row, int column, const QRect& cell)> CellBackgroundPaint;
    // The owner's contextual menu: fills `menu` for a right click at `at` (viewport
    // coordinates); true shows it.
    std::function<bool(QMenu& menu, QPoint at)> ConstructContextualMenu;

  protected:
    // Paints the view's rows and selects whole rows from now on.
    explicit BasicListRows(QAbstractItemView& view);
    // The right click: the row under the pointer selected, then the owner's menu.
    void contextMenu(QContextMenuEvent* event);
    // Pops the menu up (tests look at it instead).
    virtual void popUp(QMenu& menu, QPoint globalAt);

  private:
    QAbstractItemView& view_;
    QHash<int, int> columnOffsets_;
};

template <class View>
class ZuListboxBasicOf : public View, public BasicListRows {
  public:
    explicit ZuListboxBasicOf(QWidget* parent = nullptr)
        : View(parent), BasicListRows(static_cast<QAbstractItemView&>(*this)) {}

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override { contextMenu(event); }
};

class ZuListboxBasic : public ZuListboxBasicOf<QTableWidget> {
  public:
    explicit ZuListboxBasic(QWidget* parent = nullptr);
};
