#pragma once
// The drawn push button: a translucent rounded shape in the theme colour, prepared as four
// state pictures (off, off under the pointer, on, on under the pointer) at twice the size,
// and a caption with a shadow one point below it, made one point smaller and then cut
// behind "..." until it fits. A press inside the hot area (4 points in from the sides, 3 from
// top and bottom, taken from the current size) reports MouseDown; a release inside it flips
// a toggling button and reports MouseUp. Follows the theme. Main thread only.
#include <QImage>
#include <QWidget>
#include <array>

#include "controls/SkinColor.h"
#include "controls/ZuPushButtonInterface.h"

class ZuPushButtonV1 : public QWidget,
                       public ZuPushButtonInterface,
                       public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    enum Picture { ButtNormal, ButtNormalOver, ButtOn, ButtOnOver };

    explicit ZuPushButtonV1(QWidget* parent = nullptr);
    ~ZuPushButtonV1() override;

    bool DarkMode() const override { return mDarkMode_; }
    void setDarkMode(bool on) override { mDarkMode_ = on; }
    bool Default() const override { return mDefault_; }
    void setDefault(bool on) override;
    QString GetCaption() const override { return mCaption_; }
    void SetCaption(const QString& caption) override;
    bool Toggles() const override { return mToggles_; }
    void setToggles(bool on) override { mToggles_ = on; }
    bool Value() const override { return myValue_; }
    void setValue(bool on) override;

    // Presses the button from code: the pressed look, MouseDown and MouseUp at the centre;
    // the value does not flip. Nothing while disabled.
    void push();
    // Rebuilds the four state pictures from the shape colour and the default role.
    void SetupButton();
    // The theme changed: the text and shape colours follow it.
    void PerformAction() override;

    bool Bold = true;
    int CaptionPositionX = 0;
    int CaptionPositionY = 0;
    bool Flipped = false;
    // "SmallSystem" stands for "System" at 11 points, and a size of 0 for 13.
    QString TextFont = QStringLiteral("System");
    int TextSize = 13;
    SkinColor::Color TextColor = 0x8EECFF;
    SkinColor::Color TextColorOn = 0x000000;
    // 0x010203 stands for the theme's foreground colour.
    SkinColor::Color buttonColor = 0x000000;

    // The state the look is drawn from, for the windows and tests that read it.
    Picture shownPicture() const { return shown_; }
    bool pushedDown() const { return pushedDown_; }
    const QImage& picture(Picture which) const { return pictures_[which]; }
    // The caption as it is drawn at the current size ("..." cuts included).
    QString fittedCaption() const;
    // The narrowest width that draws `caption` whole at the text size: its width on this
    // system's font and the 7 points the caption keeps from either side.
    int widthToFit(const QString& caption) const;
    // The hot area: a point inside it presses and releases the button.
    bool insideHot(QPoint at) const;

  signals:
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void MouseEnter();
    void MouseExit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QImage drawButtonShape(int transparency, SkinColor::Color colour) const;
    QFont captionFont(int size) const;
    bool smallSystemFont() const;
    // The caption's size as it is drawn (SmallSystem: 11; 0: 13).
    int textSize() const;
    void settleTextFont();
    void show(Picture picture);
    Picture restingPicture() const { return myValue_ ? ButtOn : ButtNormal; }
    Picture overPicture() const { return myValue_ ? ButtOnOver : ButtNormalOver; }
    void drawCaption(QPainter& painter);

    QString mCaption_;
    bool mDarkMode_ = false;
    bool mDefault_ = false;
    bool lastDefault_ = false;
    bool mToggles_ = false;
    bool myValue_ = false;
    bool pushedDown_ = false;
    bool built_ = false;
    Picture shown_ = ButtNormal;
    std::array<QImage, 4> pictures_;
};
