#pragma once
// The push button the program's windows place: one button with one set of settings and
// three events (MouseDown, MouseUp = the click, Open), showing one of two inner buttons
// chosen when it opens: the drawn button (ZuPushButtonV1) on dark panels (`darkMode`) or
// when the window asks for it (`V1Override`), otherwise the platform's push button in the
// theme's colours (ZuPushButtonV2). The button opens when it is first shown, or earlier
// when code first reads its value or pushes it; settings made before that are kept and
// handed to the shown button then. Main thread only.
#include <QFont>
#include <QWidget>
#include <optional>

#include "controls/SkinColor.h"

class ZuPushButtonInterface;
class ZuPushButtonV1;
class ZuPushButtonV2;

class ZuPushButton : public QWidget {
    Q_OBJECT
  public:
    explicit ZuPushButton(QWidget* parent = nullptr);
    ZuPushButton(const QString& caption, QWidget* parent);

    // Set by the placing window before the button opens.
    bool darkMode = false;
    bool V1Override = false;
    int CaptionPositionY = 0;

    bool Bold() const;
    void setBold(bool on);
    QString Caption() const { return mCaption_; }
    void setCaption(const QString& caption);
    void SetCaption(const QString& caption) { setCaption(caption); }
    bool Default() const { return mDefault_; }
    void setDefault(bool on);
    SkinColor::Color TextColor() const { return mTextColor_.value_or(0); }
    void setTextColor(SkinColor::Color colour) { mTextColor_ = colour; }
    SkinColor::Color TextColorOn() const { return mTextColorOn_.value_or(0); }
    void setTextColorOn(SkinColor::Color colour) { mTextColorOn_ = colour; }
    int TextSize() const;
    void setTextSize(int size);
    bool Toggles() const { return mToggles_; }
    void setToggles(bool on);
    bool Value();
    void setValue(bool on);

    // Presses the shown button from code; the window's MouseUp handler runs.
    void Push();
    // Chooses and configures the shown inner button (once); then raises Open.
    void open();
    bool isOpen() const { return b_ != nullptr; }

    ZuPushButtonInterface* b() const { return b_; }
    ZuPushButtonV1* b1() const { return b1_; }
    ZuPushButtonV2* b2() const { return b2_; }
    // Whether the drawn inner button is the shown one.
    bool showsDrawn() const;

    // 84 x 29, wider where the caption needs it, so laid-out buttons never clip their caption.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {captionWidth(), 20}; }

  signals:
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void Open();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeInnerButtons();
    void fitPlatformCaption();
    int captionMargin() const;
    int captionWidth() const;
    static void retire(QWidget* inner);

    ZuPushButtonV1* b1_;
    ZuPushButtonV2* b2_;
    ZuPushButtonInterface* b_ = nullptr;
    QString mCaption_;
    QFont b2Font_;  // the platform button's font as asked, before any fitting
    bool mDefault_ = false;
    bool mToggles_ = false;
    std::optional<SkinColor::Color> mTextColor_;
    std::optional<SkinColor::Color> mTextColorOn_;
};
