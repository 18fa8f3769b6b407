#pragma once
// The column header of the themed list box: each cell filled in the list bar colour (lighter
// while the mouse is pressed in the header, unless on a column divider), a separator before
// every column but the first, the sort chevron of the sorting column and the title in the
// list font colour. Main thread only.
#include <QHeaderView>

class ZuListBox;

class ZuListBoxHeader final : public QHeaderView {
  public:
    explicit ZuListBoxHeader(ZuListBox& list);

    // The mouse button is down with the pointer in the header's band.
    bool pressed() const { return pressed_ && pointerInBand_; }
    // A mouse move or release over the rows: with a button down, the header is pressed while
    // the pointer (global coordinates) stands in its band, wherever the press began.
    void followPointer(const QPoint& global, bool buttonDown);
    // The fill of every header cell in the present mouse state.
    QColor fillColour() const;

  protected:
    void paintSection(QPainter* g, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Notes whether the pointer at `mouseX` (header coordinates, -1 for none) is on a divider.
    void resizingCheck(int mouseX);
    void paintBackground(QPainter& g, const QRect& rect, int column) const;
    void paintContent(QPainter& g, const QRect& rect, int column) const;

    ZuListBox& list_;
    bool pressed_ = false;        // the mouse button is down
    bool pointerInBand_ = false;  // the pointer's height lies within the header's band
};
