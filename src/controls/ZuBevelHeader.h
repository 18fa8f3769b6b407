#pragma once
// The bevelled caption bar over a list (and, flipped, the pane's footer): a caption centred
// in the bar (or, with a caption offset, in the space left of the search field), stepped
// down by up to 3 points until it fits, and an optional round close button at its left end.
// The caption is plain text. Main thread only.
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

    // The caption's font size once stepped down to fit.
    int fittedFontSize() const;
    // The close button's hit area (x range) for the current height.
    bool insideCloseButton(int x) const;

  signals:
    void Action();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QFont captionFont(int size) const;

    int captionWidthOffset_ = 0;
    bool trackingClose_ = false;
};
