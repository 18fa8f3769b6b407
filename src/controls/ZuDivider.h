#pragma once
// The main window's transparent top strip, whose bottom 14 rows are a grip by which the
// operator makes the strip taller or lower. The strip never sets its own height: each drag
// step reports the wanted height (at least 35) and the window turns it into its share of the
// window's height and lays itself out again. While the pointer hovers over the grip (x 11
// to 74) the strip shows the resize cursor, the grip in the foreground colour and a guide
// line across to the compact deck. Main thread only.
#include <QWidget>
#include <functional>

class ZuDivider : public QWidget {
    Q_OBJECT
  public:
    explicit ZuDivider(QWidget* parent = nullptr);

    // Where the hover guide line ends (the compact deck's left edge less 10); 0: none.
    std::function<int()> guideLineEnd;

    bool showIcon() const { return showIcon_; }
    // Whether a point is in the grip rows, and in its hover columns.
    bool inGripRows(int y) const { return y > height() - 15; }
    bool overGrip(int x, int y) const { return x > 10 && x < 75 && inGripRows(y); }

  signals:
    // A drag step asks for this strip height.
    void heightWanted(int height);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void setHover(bool on);

    bool dragging_ = false;
    double lastY_ = 0;  // the y of the press or of the drag step last acted on
    int mouseDownHeight_ = 0;
    int mouseDownY_ = 0;
    bool showIcon_ = false;
};
