#pragma once
// The colour steps of the icon button: from its flags, hover level and the theme, the edge
// and centre colours of its embossed face and the grey that sets the face's opacity.
// Colours are 0xRRGGBB. HSV arithmetic that leaves 0..1 is clamped (saturation, value) or
// wrapped (hue); a grey has hue 0.
#include <cstdint>

namespace ZuButtonMod {

struct ButtonLookState {
    std::uint32_t foreColour = 0xB2B7C2;    // the theme's foreground (list font) colour
    std::uint32_t barColourLow = 0x121A31;  // the lower list-bar colour
    std::uint32_t controlTextColour = 0xFFFFFF;
    bool darkAppearance = false;
    bool inverse = false;
    bool darkMode = false;
    bool value = false;
    bool click = false;
    bool enabled = true;
    bool stealth = false;
    double fv = 0;
};

struct ButtonColours {
    std::uint32_t edge = 0;
    std::uint32_t centre = 0;
    std::uint32_t faceGrey = 0;
};

ButtonColours buttonColours(const ButtonLookState& state);

// HSV of a colour and back, each component 0..1.
struct Hsv {
    double h = 0, s = 0, v = 0;
};
Hsv hsvOf(std::uint32_t rgb);
std::uint32_t fromHsv(double h, double s, double v);

// The theme's foreground and lower bar colours as 0xRRGGBB.
std::uint32_t themeForeColour();
std::uint32_t themeBarColourLow();

}  // namespace ZuButtonMod
