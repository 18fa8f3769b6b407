#pragma once
// The full-screen exit warning: a rounded dark label with "Press ‘Esc’ to exit full screen
// video." over the middle of the video, fading away over 6 seconds. A transparent child of
// the video window (no top-level overlay, so that it also works under Wayland); it lets
// every click through. Main thread only.
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

class QVariantAnimation;

class VideoExitWarning : public QWidget {
    Q_OBJECT
  public:
    explicit VideoExitWarning(QWidget* parent);

    // The text size for an overlay width: trunc(width / 80), at least 15, at most 30.
    static int textSize(int overlayWidth);
    // The label's figures for an overlay of `overlay` size and a text of tw × th.
    struct Layout {
        QRectF label;      // the rounded rectangle
        double arc = 0;    // corner arc width and height
        QPointF baseline;  // left end of the text's baseline
    };
    static Layout layoutFor(const QSizeF& overlay, double tw, double th);

    // Places the overlay at `rect` (in the parent's coordinates), lays out the label, shows it
    // fully visible and starts the fade.
    void present(const QRect& rect);
    // Places the overlay and its label at `rect` again, the fade going on as it was: the
    // window under it took its full-screen bounds only after the warning was given.
    void place(const QRect& rect);

    QString text() const { return text_; }
    QFont textFont() const { return font_; }
    Layout layout() const { return layout_; }
    double opacity() const { return opacity_; }
    bool fading() const;

    static constexpr int kFadeMs = 6000;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QFont font_;
    Layout layout_;
    double opacity_ = 1.0;
    QVariantAnimation* fade_ = nullptr;
};
