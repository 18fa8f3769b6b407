#pragma once
// The push button on the platform's own QPushButton, drawn by the system: a toggling
// button stays down while on, the default button answers Return, and in dark-panel mode a
// non-default button's title takes the theme's low bar colour. A completed click (or a
// press from code) flips a toggling button and then reports MouseUp at the button's centre.
// No other key presses it. Main thread only.
#include <QPushButton>

#include "controls/SkinColor.h"
#include "controls/ZuPushButtonInterface.h"

class ZuPushButtonV2 : public QPushButton,
                       public ZuPushButtonInterface,
                       public SkinColor::actionNotificationReceiver {
    Q_OBJECT
  public:
    explicit ZuPushButtonV2(QWidget* parent = nullptr);
    ~ZuPushButtonV2() override;

    bool DarkMode() const override { return mDarkMode_; }
    void setDarkMode(bool on) override { mDarkMode_ = on; }
    bool Default() const override { return defaultBool_; }
    void setDefault(bool on) override;
    QString GetCaption() const override { return text(); }
    void SetCaption(const QString& caption) override;
    bool Toggles() const override { return mToggles_; }
    void setToggles(bool on) override { mToggles_ = on; }
    bool Value() const override { return myValue_; }
    void setValue(bool on) override;

    // Does nothing: the button does not follow the theme.
    void PerformAction() override;

  signals:
    void Action();
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void clicked_();
    void applyTitleLook();

    bool defaultBool_ = false;
    bool mDarkMode_ = false;
    bool mToggles_ = false;
    bool myValue_ = false;
};
