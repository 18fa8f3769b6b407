#pragma once
// The log window's list: the rows of a LogListModel painted in the theme's list colours
// (stripes that go on below the last row, the selection, event rows in red), each cell's text
// 2 pixels in from its left edge, rows 20 pixels high, no grid and no focus ring. A heading or
// a cell's text wider than its column is drawn a pixel smaller at a time (down to 7 pixels), so
// the designed widths hold them whole at the desktop's font. The program's floating scroll bar
// serves in place of a vertical one; the horizontal bar shows when the columns need it.
#include <QFont>
#include <QTableView>

#include "controls/ZuFloatingScrollBar.h"

class QHeaderView;
class QKeyEvent;

namespace logwindow {

class LogListModel;

class LogListView final : public QTableView, private ZuFloatingScrollBar::Owner {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 20;
    static constexpr int kTextOffset = 2;  // where a cell's text starts

    explicit LogListView(LogListModel* model, QWidget* parent = nullptr);
    // A cell's `text` as drawn within `width` pixels: whole when it fits, else cut with an
    // ellipsis, always in the list's own font.
    static QString cellText(const QFont& font, const QString& text, int width);
    // The font `heading` is drawn in within a section `width` pixels wide.
    static QFont headingFont(const QHeaderView& header, const QString& heading, int width);
    // The keys the list takes itself: the arrows, the page keys, Home and End.
    static bool movesSelection(const QKeyEvent& event);
    LogListModel* logModel() const { return model_; }

    ZuFloatingScrollBar* FloatScroll = nullptr;
    // Places the floating bar beside the rows: below the headings, above the horizontal bar.
    void placeFloatScroll();
    // Brings the bar's range, page and value in step with the list.
    void FloatScrollRefresh();

  signals:
    void focusChanged(bool in);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void scrollBarMoved(int value, bool now) override;
    bool scrollBarMayShow() const override;

    LogListModel* model_;
};

}  // namespace logwindow
