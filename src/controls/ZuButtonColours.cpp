/*
 * Turns a button's flags, hover level and theme colours into the edge colour, centre colour and
 * face grey of its embossed face. Each colour step splits a colour into HSV, moves the components
 * and joins them again, so it rounds to 8 bits per channel every time. buttonColours derives a
 * base pair first, then shifts or replaces it by state, and applies the hover level last; a
 * pressed button leaves before that.
 */
#include "controls/ZuButtonColours.h"

#include <algorithm>
#include <cmath>

#include "controls/SkinColor.h"

namespace ZuButtonMod {

Hsv hsvOf(std::uint32_t rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0,
                 b = (rgb & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    Hsv out;
    out.v = high;
    out.s = high > 0 ? range / high : 0;
    if (range > 0) {
        double h = 0;
        if (high == r)
            h = std::fmod((g - b) / range, 6.0);
        else if (high == g)
            h = (b - r) / range + 2;
        else
            h = (r - g) / range + 4;
        h /= 6;
        // Reds that lean to blue give a negative hue, because fmod keeps the sign: 0xFF0080 gives
        // about -0.084, stored as 0.916.
        out.h = h < 0 ? h + 1 : h;
    }
    return out;
}

std::uint32_t fromHsv(double h, double s, double v) {
    // Wraps by whole turns, so -0.08 becomes 0.92. A tiny negative hue can round to exactly 1,
    // which the % 6 below sends back to sector 0.
    h = h - std::floor(h);
    s = std::clamp(s, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    const double c = v * s, hp = h * 6, x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const double m = v - c;
    auto channel = [m](double value) {
        return static_cast<std::uint32_t>(std::lround((value + m) * 255)) & 0xFF;
    };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

namespace {

std::uint32_t shifted(std::uint32_t rgb, double dh, double ds, double dv) {
    const Hsv c = hsvOf(rgb);
    return fromHsv(c.h + dh, c.s + ds, c.v + dv);
}

std::uint32_t withValue(std::uint32_t rgb, double v) {
    const Hsv c = hsvOf(rgb);
    return fromHsv(c.h, c.s, v);
}

// Greys and unsaturated reds of hue 0 take the program's blue hue.
std::uint32_t blueForGrey(std::uint32_t rgb) {
    const Hsv c = hsvOf(rgb);
    return c.h == 0 && c.s < 0.8 ? fromHsv(0.61, c.s, c.v) : rgb;
}

// The first match wins, so a disabled button ignores its other flags. A higher grey means a
// fainter face, its opacity being 255 minus the grey: 85 disabled, 175 plain, 231 lit.
std::uint32_t faceGreyOf(const ButtonLookState& s) {
    if (!s.enabled) return 0xAAAAAA;
    if (s.stealth) return 0x909090;
    if (s.value) return 0x181818;
    if (s.inverse) return 0x303030;
    return 0x505050;
}

}  // namespace

ButtonColours buttonColours(const ButtonLookState& s) {
    std::uint32_t f = s.inverse ? s.barColourLow : s.foreColour;
    std::uint32_t a = 0, b = 0;
    if (s.darkMode && !s.inverse) {
        a = s.darkAppearance ? 0xAAAAAA : 0x3B93F8;
        b = s.darkAppearance ? s.controlTextColour : 0x9FDFEF;
    } else {
        if (s.value && hsvOf(f).s > 0.6) f = shifted(f, 0, -0.5, 0.5);
        a = shifted(f, -0.0007841, 0.6736233, 0.2039216);
        b = shifted(f, -0.08125, 0.2522538, 0.1764706);
    }
    a = blueForGrey(a);
    b = blueForGrey(b);
    // Returns before the hover steps, so fv has no effect here, and grey 0 makes the face fully
    // opaque.
    if (s.click) return {a, b, 0x000000};

    if (s.value) {
        a = shifted(a, 0.015, -0.006, -0.01);
    } else if (s.darkMode) {
        if (!s.darkAppearance) {
            a = shifted(a, 0, 0.0525584, -0.0627451);
            b = shifted(b, 0, 0.0240164, -0.0627451);
        }
    } else {
        // Drops the pair derived above. The added 0.8 clamps at 1, so the default foreground
        // 0xB2B7C2 (value 0.76) gets a centre of full value.
        a = f;
        b = shifted(f, 0, 0, 0.8);
    }
    const std::uint32_t g = faceGreyOf(s);
    // Hover lowers the grey and so makes the face denser: plain 0x50 (80) at fv 1 becomes about
    // 36, raising the opacity from 175 to 219.
    const std::uint32_t m = withValue(g, hsvOf(g).v * (1 - s.fv / 1.8));

    if (s.inverse) {
        a = withValue(a, hsvOf(a).v * (2 * s.fv + 1));
        b = withValue(b, hsvOf(b).v * (2 * s.fv + 1));
    } else if (s.darkMode && !s.darkAppearance) {
        // Both colours are black at fv 0 and reach the full pair at fv 1. This test precedes the
        // lit one, so lit buttons in this mode take this path too.
        a = withValue(a, hsvOf(a).v * s.fv);
        b = withValue(b, hsvOf(b).v * s.fv);
    } else if (s.value) {
        // Only lit buttons brighten here; plain buttons show the hover through the face grey.
        double av = hsvOf(a).v, bv = hsvOf(b).v;
        if (av > 0.5) {
            // Leaves a full centre room to brighten: from 0.9 it reaches about 0.956 at fv 1.
            if (bv >= 1) bv = 0.9;
            bv = bv + (1 - bv) * s.fv / 1.8;
            av = av + (1 - av) * s.fv / 1.8;
        } else {
            av = av * (1 - s.fv / 1.5);
            bv = bv * (1 - s.fv / 1.5);
        }
        if (hsvOf(a).s < 0.5) a = shifted(a, 0, 0.333, 0);
        av += 0.333;
        a = withValue(a, av);
        b = withValue(b, bv);
    }
    return {a, b, m};
}

std::uint32_t themeForeColour() { return SkinColor::GlobalForeColor() & 0xFFFFFFu; }

std::uint32_t themeBarColourLow() { return SkinColor::ListBarColorLow() & 0xFFFFFFu; }

}  // namespace ZuButtonMod
