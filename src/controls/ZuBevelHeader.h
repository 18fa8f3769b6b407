#pragma once
// The bevelled caption bar over a list (and, flipped, the pane's footer): a gradient in the
// list font colour, lighter at the top, with its top corners rounded (the bottom ones when
// flipped); a bold caption with a shadow, centred in the bar (or, with a caption offset, in
// the space left of the search field), stepped down by up to 3 points until it fits; and a
// round close button at its left end, shown while the pointer is over the bar, pressed while
// the pointer is held on it. Without a close button the bar shows a drop-down glyph after
// its caption on hover (its owner opens a menu from the press). Main thread only.
#include <QString>
#include <QWidget>
#include <functional>

class ZuBevelHeader : public QWidget {
    Q_OBJECT
  public:
    explicit ZuBevelHeader(QWidget* parent = nullptr);

    QString caption;
    bool closeButton = true;
    bool flip = false;
    QString fontName = QStringLiteral("System");
    int fontSize = 13;
    int captionWidthOffset() const { return captionWidthOffset_; }
    void setCaptionWidthOffset(int offset);

    // The mouse-down handler of the bar's user: true consumes the press (no close-button
    // tracking). None: false.
    std::function<bool(int x, int y)> onMouseDown;

    // The caption's font size in pixels once stepped down to fit (from the system's size for a
    // font size of 0).
    int fittedFontSize() const;
    // The close button's span for a press (bounds included) and for a drag (excluded).
    bool insideCloseButton(int x) const;
    bool insideCloseButtonDragging(int x, int y) const;
    // The caption's left edge and the text drawn (the caption and, on hover, the glyph).
    int captionLeft() const;
    QString shownCaption() const;
    // The states the look is drawn from.
    bool mouseover() const { return mouseover_; }
    bool mousedown() const { return mousedown_; }

  signals:
    void Action();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QFont captionFont(int size) const;
    double buttonDiameter() const;
    void paintBar(QPainter& painter);
    void paintCaptionAndButton(QPainter& painter);

    int captionWidthOffset_ = 0;
    bool mouseover_ = false;
    bool mousedown_ = false;
    QPoint pressedAt_{-1, -1};
};
