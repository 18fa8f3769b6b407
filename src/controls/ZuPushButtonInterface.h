#pragma once
// What the push button container asks of the inner button it shows: the drawn one
// (ZuPushButtonV1) or the one on the platform's push button (ZuPushButtonV2).
#include <QString>

class ZuPushButtonInterface {
  public:
    virtual ~ZuPushButtonInterface() = default;

    // Drawn for a dark panel.
    virtual bool DarkMode() const = 0;
    virtual void setDarkMode(bool on) = 0;
    // The window's default button (Return presses it).
    virtual bool Default() const = 0;
    virtual void setDefault(bool on) = 0;
    virtual QString GetCaption() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // A click flips Value before the click is reported.
    virtual bool Toggles() const = 0;
    virtual void setToggles(bool on) = 0;
    virtual bool Value() const = 0;
    virtual void setValue(bool on) = 0;
};
