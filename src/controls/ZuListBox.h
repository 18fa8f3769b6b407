#pragma once
// The themed list box of the panes and windows: flat rows of text cells whose hierarchy is
// the indent of each row's first cell (folder rows open and close; the owner adds a folder's
// rows when it opens, the list removes them when it closes). It paints its own row
// backgrounds (theme colours, or the system's list colours), embossed check boxes, folder
// triangles and column headers, and carries the floating overlay scroll bar in place of the
// native ones. The owner fills the rows and answers the events below; an event it leaves
// unset is not handled. Main thread only.
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTableWidget>
#include <array>
#include <functional>
#include <vector>

#include "controls/ZuFloatingScrollBar.h"

class QMenu;
class QMimeData;
class QPainter;
class ZuListBoxHeader;

class ZuListBox : public QTableWidget, private ZuFloatingScrollBar::Owner {
    Q_OBJECT
    friend class ZuListBoxHeader;

  public:
    explicit ZuListBox(QWidget* parent = nullptr);
    ~ZuListBox() override;

    // ---- Look, set by the owner ----
    bool drawSelection = true;     // selected rows take the theme's selection colour
    bool drawStripes = false;      // alternate rows take the lower bar colour
    bool useLowBarColor = false;   // every row's base colour is the lower bar colour
    bool useSystemColors = false;  // rows follow the system's list colours, not the theme
    bool drawCheckboxes = false;   // every cell of a row gets a check box at its left

    // ---- State read by owners and the painting ----
    bool focused = false;         // between GotFocus and LostFocus
    std::array<int, 101> colW{};  // each column header's width as last painted
    bool resizing = false;        // the mouse is pressed on a header divider
    int lastHeight = 0, lastCount = 0, lastRowHeight = 0, lastScrollPos = 0;
    ZuFloatingScrollBar* FloatScroll = nullptr;

    // ---- Rows ----
    int RowCount() const { return rowCount(); }
    void AddRow(const QStringList& cells);
    void AddFolder(const QStringList& cells);
    // Inserts before `row` (at the end when past it).
    void InsertRow(int row, const QStringList& cells, bool folder = false);
    void RemoveRow(int row);
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    bool RowIsFolder(int row) const;
    // A value the owner keeps with a row (a folder's identifier, say); not shown.
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    // The indent in pixels of a row's first cell: its depth in the hierarchy.
    int CellAlignmentOffset(int row) const;
    void setCellAlignmentOffset(int row, int pixels);
    // Where a column's text starts, in pixels; a check box fills the space before it.
    int ColumnAlignmentOffset(int column) const;
    void setColumnAlignmentOffset(int column, int pixels);
    bool Expanded(int row) const;
    // Opening a folder row raises ExpandRow for the owner to add its rows; closing it
    // removes the rows below it with a larger indent, then raises CollapseRow.
    void setExpanded(int row, bool expanded);

    int ListIndex() const { return currentRow(); }
    void setListIndex(int row);
    bool Selected(int row) const;
    // The first visible row.
    int ScrollPosition() const;
    void setScrollPosition(int row);
    int RowHeight() const;
    void setRowHeight(int pixels);
    bool HasHeading() const;
    void setHasHeading(bool shown);
    int SortedColumn = -1;
    // 1 ascending, -1 descending, 0 none.
    int ColumnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);

    // Opens the cell's text for editing in place; CellLostFocus follows when the edit ends.
    void EditCell(int row, int column);

    // Removes every row and returns the list and its overlay to the top.
    void DeleteAllRows();
    // Brings the overlay's range, page step and value in step with the list.
    void FloatScrollRefresh();
    // Puts the overlay back over the list's right edge, below the heading and above the
    // horizontal scroll bar while they show.
    void placeOverlay();

    // ---- Painting, public for the owners and the tests ----
    QColor rowBackground(int row) const;
    QColor cellTextColor(int row) const;
    // The three points of a folder row's triangle, for a row of height `rowHeight` at
    // indent `indent`: an open chevron through them where chevronDisclosure() holds, a
    // filled triangle otherwise.
    static QPolygonF disclosureTriangle(int rowHeight, int indent, bool expanded);
    static bool chevronDisclosure();
    // The check box picture of a cell `cellHeight` high under `colour`.
    static QImage checkBoxPicture(bool checked, int columnOffset, int cellHeight,
                                  const QColor& colour);
    static int checkBoxInset(int columnOffset);
    // The picture a row drag shows.
    QImage dragPicture(int row) const;

    // ---- Events raised to the owner ----
    // After the cell is filled in the row colour (the painter's pen holds that colour; the
    // owner may change it, and the check box is drawn in the pen colour it leaves).
    std::function<void(QPainter& g, int row, int column, const QRect& cell)> CellBackgroundPaint;
    // After the text colour (the pen) and the folder triangle; true: the owner drew the text.
    std::function<bool(QPainter& g, int row, int column, const QRect& cell)> CellTextPaint;
    // The words a cell shows for the text it holds, where the owner names it otherwise (a
    // key's text by the key's name); the cell keeps the text, which is what it compares and
    // sorts by.
    std::function<QString(int row, int column, const QString& text)> CellShownText;
    // A click on a cell, x and y from the cell's top left; true: the owner took it. While it
    // runs, pressTicks() is when the press was made.
    std::function<bool(int row, int column, int x, int y)> CellClick;
    // When the list's last press was made (clickticks of its event); 0 before the first.
    double pressTicks() const { return pressTicks_; }
    std::function<void()> DoubleClick;
    // An edit in place ended (committed or not); the cell holds the text as it stands.
    std::function<void(int row, int column)> CellLostFocus;
    std::function<void()> Change;
    std::function<void(int row)> ExpandRow;
    std::function<void(int row)> CollapseRow;
    // Fills `menu` for a right click at `at` (viewport coordinates); true shows it.
    std::function<bool(QMenu& menu, QPoint at)> ConstructContextualMenu;
    // A typed key as text (character 28 the left arrow, 29 the right arrow); true takes it.
    std::function<bool(const QString& key)> KeyDown;
    // Puts the dragged row into `data`; true starts the drag.
    std::function<bool(QMimeData& data, int row)> DragRow;
    std::function<void(const QMimeData& data, Qt::DropAction action)> DropObject;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseExit;

  protected:
    // Pops the menu up (tests look at it instead).
    virtual void popUp(QMenu& menu, QPoint globalAt);
    // Runs the drag (tests look at it instead).
    virtual void runDrag(QMimeData* data, const QImage& picture);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void scrollBarMoved(int value, bool now) override;
    bool scrollBarMayShow() const override;
    void rowSelectionChanged();
    void applyDefaultRowHeight();
    QTableWidgetItem* rowItem(int row) const;
    QTableWidgetItem* cellItem(int row, int column) const;
    void installPainting();

    ZuListBoxHeader* header_ = nullptr;
    std::vector<int> columnOffsets_;
    std::vector<int> sortDirections_;
    bool rowHeightSet_ = false;
    int editRow_ = -1, editColumn_ = -1;  // the cell being edited in place
    double pressTicks_ = 0;
};
