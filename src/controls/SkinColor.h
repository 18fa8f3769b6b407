#pragma once
// The theme: three stored base colours (list bar, list font, request font), the colours
// derived from them, and the registry of controls that follow the theme. Colours are
// 0xAARRGGBB values whose alpha 0 means opaque. Main thread only.
#include <QColor>
#include <cstdint>

namespace SkinColor {

using Color = std::uint32_t;

// Conversions to and from Qt's colour (whose alpha runs the other way).
QColor toQColor(Color colour);
Color fromQColor(const QColor& colour);

// Channel helpers that never leave their range: channels below 0 become 0 and above 255
// become 255; saturation and value are held to 0..1 and the hue wraps around.
Color rgb(int red, int green, int blue, int alpha = 0);
Color hsv(double hue, double saturation, double value, int alpha = 0);
double hueOf(Color colour);
double saturationOf(Color colour);
double valueOf(Color colour);
inline int redOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blueOf(Color c) { return static_cast<int>(c & 0xFF); }

// The stored form of a colour ("&h" and eight hex digits) and its reading (also "#..." and
// bare hex); text that names no colour reads as 0.
QString colorText(Color colour);
Color colorFromText(const QString& text);

// The base colours, read from the settings at their first read and then kept for the run.
Color ListBarColor();
Color ListFontColor();
Color ListFontRequestColor();
// Assignments store the colour; the bar and font colours also notify the receivers.
void setListBarColor(Color colour);
void setListFontColor(Color colour);
void setListFontRequestColor(Color colour);

// Derived colours, computed at every read.
Color GlobalBarColor();
Color GlobalForeColor();
Color GlobalBackColor();
Color GlobalBackColorLow();
Color GlobalBorderColor();
Color ListBackColor();
Color ListBarColorLow();
Color disabledLabelColor();
// The system's window background of a window that takes it as its own colour: the
// under-page colour in the dark appearance, the window colour in the light one.
QColor systemWindowBackground();
// The colour of secondary labels (an elapsed time beside its controls): the window's text
// colour at 55 % opacity, so that it reads on the dark appearance as on the light one.
QColor secondaryLabelColor();

// A control that follows the theme.
class actionNotificationReceiver {
  public:
    virtual ~actionNotificationReceiver() = default;
    virtual void PerformAction() = 0;
};

// Registers and recolours at once. Receivers unregister before they go (ColorReceiverScope).
void AddColorReceiver(actionNotificationReceiver* receiver);
void RemoveColorReceiver(actionNotificationReceiver* receiver);
// Asks for one notification of all receivers: about 1 ms after a quiet spell, then
// coalesced into one delivery 20 ms after the last of a burst.
void UpdateColors();

// Registration for the lifetime of an object.
class ColorReceiverScope {
  public:
    explicit ColorReceiverScope(actionNotificationReceiver* receiver) : receiver_(receiver) {
        AddColorReceiver(receiver_);
    }
    ~ColorReceiverScope() { RemoveColorReceiver(receiver_); }
    ColorReceiverScope(const ColorReceiverScope&) = delete;
    ColorReceiverScope& operator=(const ColorReceiverScope&) = delete;

  private:
    actionNotificationReceiver* receiver_;
};

// Forgets the loaded colours, as at program start. For tests.
void resetForTesting();

}  // namespace SkinColor
