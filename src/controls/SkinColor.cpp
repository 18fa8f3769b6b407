/*
 * Holds three base colours in one shared record, reads each from the settings when first asked
 * for, and works out the other theme colours from them at each call. The setters write the
 * setting, change the record and, for bar and font, call UpdateColors. That arms a single-shot
 * timer whose timeout runs PerformAction on the registered receivers. The timer is created by the
 * first AddColorReceiver, so colour changes before that notify nobody.
 */
#include "controls/SkinColor.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/CatchAll.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"

namespace SkinColor {

namespace {

constexpr std::int64_t kBarId = 3374;
constexpr std::int64_t kFontId = 3375;
constexpr std::int64_t kRequestId = 3009;

constexpr Color kDefaultBar = 0x192546;
constexpr Color kDefaultFont = 0xB2B7C2;
constexpr Color kDefaultRequest = 0x32FF32;

// Earlier default colours: a stored one reads as today's default.
constexpr std::array<Color, 4> kReplacedBar{0x1E2A4C, 0x001D43, 0x14204C, 0x081B43};
constexpr std::array<Color, 2> kReplacedFont{0x8EECFF, 0xAEE8F6};

// The flag tells a colour that really is 0 (opaque black) from one not read yet.
struct StoredColour {
    Color value = 0;
    bool loaded = false;
};

struct Theme {
    StoredColour bar, font, request;
    QTimer* updater = nullptr;  // exists from the first registration on
    // Not owned. As a set it holds a receiver registered twice only once.
    std::set<actionNotificationReceiver*> receivers;
    // The tick up to which UpdateColors counts further calls as part of the same burst.
    std::int64_t lastTicks = 0;
};

Theme& theme() {
    static Theme t;
    return t;
}

// Before the user defaults exist (tools, tests of single controls) the colour only lives
// for the run.
void store(std::int64_t id, Color colour) {
    if (encodedecode::ZuPrefs() == nullptr) return;
    encodedecode::resWrite(colorText(colour), id, QFileInfo(), true);
}

// A missing setting is written back with the fallback. A replaced default only reads as the
// fallback; its stored text stays as it is. Text that cannot be parsed gives 0, not the fallback.
template <size_t N>
Color loadColour(std::int64_t id, Color fallback, const std::array<Color, N>& replaced) {
    const QString text = encodedecode::resRead(id);
    if (text.isEmpty()) {
        store(id, fallback);
        return fallback;
    }
    const Color colour = colorFromText(text);
    return std::find(replaced.begin(), replaced.end(), colour) != replaced.end() ? fallback
                                                                                 : colour;
}

// Equal bar and font colours would make every list unreadable: all three start over.
void resetWhenUnreadable() {
    Theme& t = theme();
    // All 32 bits are compared, so colours that differ only in alpha pass.
    if (t.bar.value != t.font.value) return;
    setListFontColor(kDefaultFont);
    setListFontRequestColor(kDefaultRequest);
    setListBarColor(kDefaultBar);
}

void notifyReceivers() {
    catchAll("SkinColor.UpdateColors", [] {
        const auto receivers = theme().receivers;  // a receiver may unregister itself
        for (actionNotificationReceiver* receiver : receivers) {
            // An earlier receiver's action may have removed or destroyed a later one that is still
            // in the copy, so the live set is asked before each call. One added meanwhile is
            // missing from the copy, but AddColorReceiver has already run its action.
            if (theme().receivers.count(receiver)) receiver->PerformAction();
        }
    });
}

int clampChannel(int v) { return std::clamp(v, 0, 255); }

}  // namespace

QColor toQColor(Color c) {
    return QColor(redOf(c), greenOf(c), blueOf(c), 255 - static_cast<int>((c >> 24) & 0xFF));
}

Color fromQColor(const QColor& colour) {
    return rgb(colour.red(), colour.green(), colour.blue(), 255 - colour.alpha());
}

// Each channel is clamped before it is shifted; a negative or too large value would otherwise
// spill into its neighbours' bits.
Color rgb(int red, int green, int blue, int alpha) {
    return (static_cast<Color>(clampChannel(alpha)) << 24) |
           (static_cast<Color>(clampChannel(red)) << 16) |
           (static_cast<Color>(clampChannel(green)) << 8) | static_cast<Color>(clampChannel(blue));
}

Color hsv(double hue, double saturation, double value, int alpha) {
    auto finite = [](double x) { return std::isfinite(x) ? x : 0.0; };
    double h = finite(hue);
    // Keeps the fractional part: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    const double s = std::clamp(finite(saturation), 0.0, 1.0);
    const double v = std::clamp(finite(value), 0.0, 1.0);
    const QColor c =
        QColor::fromHsvF(static_cast<float>(h), static_cast<float>(s), static_cast<float>(v));
    return rgb(c.red(), c.green(), c.blue(), alpha);
}

double hueOf(Color c) {
    const double h = toQColor(c).hsvHueF();
    return h < 0 ? 0.0 : h;  // grey has no hue
}
double saturationOf(Color c) { return toQColor(c).hsvSaturationF(); }
double valueOf(Color c) { return toQColor(c).valueF(); }

QString colorText(Color colour) {
    // Padding keeps the alpha byte visible: 0x192546 becomes &h00192546. Only the digits are
    // upper-cased, not the prefix.
    return QStringLiteral("&h") + QString::number(colour, 16).rightJustified(8, u'0').toUpper();
}

Color colorFromText(const QString& text) {
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) {
        digits = digits.mid(2);
    } else if (digits.startsWith(u'#')) {
        digits = digits.mid(1);
    }
    bool ok = false;
    // More than 32 bits of digits fail to convert and so read as 0, like empty text.
    const uint value = digits.toUInt(&ok, 16);
    return ok ? static_cast<Color>(value) : 0;
}

Color ListBarColor() {
    Theme& t = theme();
    if (t.bar.loaded) return t.bar.value;
    t.bar.loaded = true;  // a nested read during loading returns the value so far
    t.bar.value = loadColour(kBarId, kDefaultBar, kReplacedBar);
    // Bar and font load each other, so that both are known before they are compared. The flag set
    // above ends this mutual recursion, and the bar value must be in place before this call
    // because ListFontColor already runs the comparison.
    ListFontColor();
    resetWhenUnreadable();
    return t.bar.value;
}

Color ListFontColor() {
    Theme& t = theme();
    if (t.font.loaded) return t.font.value;
    t.font.loaded = true;
    t.font.value = loadColour(kFontId, kDefaultFont, kReplacedFont);
    ListBarColor();
    resetWhenUnreadable();
    return t.font.value;
}

Color ListFontRequestColor() {
    Theme& t = theme();
    if (t.request.loaded) return t.request.value;
    t.request.loaded = true;
    t.request.value = loadColour(kRequestId, kDefaultRequest, std::array<Color, 0>{});
    return t.request.value;
}

void setListBarColor(Color colour) {
    store(kBarId, colour);
    theme().bar.value = colour;
    UpdateColors();
}

void setListFontColor(Color colour) {
    store(kFontId, colour);
    theme().font.value = colour;
    UpdateColors();
}

void setListFontRequestColor(Color colour) {
    store(kRequestId, colour);
    theme().request.value = colour;
}

Color GlobalBarColor() { return ListBarColor(); }
Color GlobalForeColor() { return ListFontColor(); }

Color GlobalBackColor() {
    const Color b = ListBarColor();
    // The default bar 0x192546 has value 70/255, about 0.27, so the background keeps its hue and
    // saturation at value 0.15.
    return hsv(hueOf(b), saturationOf(b), valueOf(b) > 0.5 ? 0.85 : 0.15);
}

Color GlobalBackColorLow() {
    const Color b = ListBarColor();
    // At value 0 hue and saturation no longer count, so a dark bar gives plain black.
    return hsv(hueOf(b), saturationOf(b), valueOf(b) > 0.5 ? 1.0 : 0.0);
}

Color GlobalBorderColor() {
    const Color f = ListFontColor();
    const double v = valueOf(f);
    // Moves the border away from the font's brightness: a dark 0.2 rises to 0.8, a bright 0.76
    // falls to 0.38. From about 0.33 up to 0.5 the first formula reaches 1 or more and is capped.
    const double border = std::min(v < 0.5 ? (v + 1) * 1.5 - 1 : 0.5 * v, 1.0);
    return hsv(hueOf(f), saturationOf(f), border);
}

Color ListBackColor() {
    const Color b = ListBarColor();
    // Relies on rgb to clamp: the default bar (25, 37, 70) would give -5, -5, -6 and becomes
    // black.
    return rgb(redOf(b) - 30, greenOf(b) - 42, blueOf(b) - 76);
}

Color ListBarColorLow() {
    const Color b = ListBarColor();
    return hsv(hueOf(b), saturationOf(b), valueOf(b) - 0.1);
}

Color disabledLabelColor() {
    const bool dark = qApp && QApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark ? 0x4B4B4B : 0x999999;
}

QColor systemWindowBackground() {
    // The under-page colour lies a little below the window colour of the dark appearance.
    constexpr int kUnderPageDarker = 125;
    const QColor window = qApp ? QApplication::palette().color(QPalette::Window) : QColor();
    // A factor of 125 divides the brightness by 1.25, so a grey of 50 becomes 40.
    return window.lightness() < 128 ? window.darker(kUnderPageDarker) : window;
}

QColor secondaryLabelColor() {
    constexpr double kSecondaryOpacity = 0.55;
    QColor text = qApp ? QApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
    text.setAlphaF(kSecondaryOpacity);
    return text;
}

void AddColorReceiver(actionNotificationReceiver* receiver) {
    if (receiver == nullptr) return;
    Theme& t = theme();
    if (t.updater == nullptr) {
        t.updater = new QTimer(qApp);  // lives for the run
        t.updater->setSingleShot(true);
        t.updater->setInterval(20);
        QObject::connect(t.updater, &QTimer::timeout, notifyReceivers);
    }
    t.receivers.insert(receiver);
    // Runs at registration, also for a receiver already in the set, so a new control need not wait
    // for the next change.
    receiver->PerformAction();
}

void RemoveColorReceiver(actionNotificationReceiver* receiver) {
    theme().receivers.erase(receiver);
}

void UpdateColors() {
    Theme& t = theme();
    if (t.updater == nullptr) return;
    const std::int64_t now = platform::ticks();
    // A call is fast once the last burst's window has passed, or when the clock reads over 60
    // ticks below that mark, as after a clock set back. With lastTicks 0, a call at tick 100 fires
    // after 1 ms and moves the mark to 120; one at 110 waits 20 ms, and one at 121 is fast again.
    const bool fast = t.lastTicks < now || now < t.lastTicks - 60;
    if (fast) t.lastTicks = now + 20;
    t.updater->start(fast ? 1 : 20);  // replaces a firing still pending
}

void resetForTesting() {
    Theme& t = theme();
    t.bar = {};
    t.font = {};
    t.request = {};
    t.receivers.clear();
    t.lastTicks = 0;
    // The timer itself stays for later registrations; only a pending firing is dropped.
    if (t.updater) t.updater->stop();
}

}  // namespace SkinColor
