#pragma once
// The skinned push and toggle button: an icon (by name, see ZuIcons) and an optional
// caption rendered as one embossed shape in theme colours, with a lit state (`value`), a
// pressed look, a disabled look, a hover flash that fades in and out on a 30 ms timer, a
// stealth mode (invisible until hovered) and two alternative colour schemes.
//
// The look is built in a picture twice the control's size and cached under a key of
// everything that changes it; a paint with an unchanged key only scales the cached picture.
// The button never changes `value` itself: a click raises events and its users toggle.
#include <QImage>
#include <QString>
#include <QWidget>

#include "controls/SkinColor.h"

class QPainter;
class QTimer;

namespace ZuButtonMod {

class ZuButton : public QWidget, public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuButton(QWidget* parent = nullptr);
    ~ZuButton() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool value() const { return valueStore_; }
    // Every assignment raises ValueChanged, also when the value stays the same.
    void setValue(bool on);

    bool Bold = false;
    bool captionOnLeft = false;
    bool darkMode = false;
    bool drawCaption = true;
    bool drawIconFlipped = false;
    bool flipped = false;
    QString Font = QStringLiteral("SmallSystem");
    int FontSize = 0;  // 0: 11 for "SmallSystem", 13 for other fonts
    bool forceDraw = false;
    bool inverse = false;
    QString pdf;  // the icon's name; empty draws no icon
    bool stealth = false;
    int iconOffsetX = -1;
    int iconOffsetY = -1;

    // Starts the hover fade from `level` (0 flashes from nothing, other levels fade out from
    // there); -1 keeps the current level and direction.
    void fade(double level);
    void Flip(bool on);
    // One fade step, then a rebuild at the next paint (also the theme-change notification).
    void PerformAction() override;

    // The state the look is built from, for the windows and tests that read it.
    double hoverLevel() const { return fv_; }
    bool hovered() const { return over_; }
    bool pressedLook() const { return click_; }
    bool fadeRunning() const;
    QString iconCacheState() const { return iconCacheState_; }
    // The finished picture at twice the size (null before the first paint).
    const QImage& iconCache() const { return iconCache_; }

    // The icon's alignment in a work picture of w2 x h2 for this button's flags.
    QString alignment(int w2, int h2) const;

    // The pointer events as the canvas raises them (the Qt events come here).
    void MouseDownAt(int x, int y);
    void MouseUpAt(int x, int y);
    void MouseEnterNow();
    void MouseExitNow();

  signals:
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();
    void MouseEnter();
    void MouseExit();
    void ValueChanged();
    // The control opened, after it began to follow the theme.
    void Open();
    // Raised while the picture is rebuilt, with the work surface (twice the size), after
    // the caption and before the icon.
    void Paint(QPainter* surface);

  protected:
    // True keeps the hover and pressed state when the pointer leaves (subclasses).
    virtual bool keepHoverOnExit() { return false; }
    // Content drawn into the work surface by subclasses, before the icon.
    virtual void paintContent(QPainter&) {}
    // A release strictly inside the button: raises MouseUp (subclasses may add to it).
    virtual void releasedInside() { emit MouseUp(); }

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QString stateKey() const;
    void rebuild();
    void drawCaptionText(QPainter& work, const QString& align, int w2, int h2);
    void drawIcon(QPainter& work, const QString& align);

    QString caption_;
    bool valueStore_ = false;
    bool click_ = false;
    bool dragOver_ = false;
    double fv_ = 0;
    bool over_ = false;
    bool overfadeDown_ = false;
    QTimer* t_ = nullptr;
    QImage icon_;
    QImage iconCache_;
    QString iconCacheState_;
    bool colourReceiver_ = false;
};

}  // namespace ZuButtonMod
