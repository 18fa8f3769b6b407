/*
 * Turns the editor's numbers into field text and back, and converts volume and pitch between the
 * field, slider and stored scales. Values are rounded before their sign is chosen, so one that
 * rounds to zero shows no minus. Volume has two scales: volumePosition folds the range above 100 %
 * to fit the slider, while storedVolumeLevel stays linear. Pitch text is read through
 * leadingNumber and written back through signedPercent.
 */
#include "editor/EditorNumbers.h"

#include <algorithm>
#include <cmath>

#include "core/encodedecode_time.h"

namespace editornumbers {

namespace {

// Rounded to `decimals` places, halves away from zero.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The magnitude with one decimal and at least `digits` whole digits ("%0*.1f").
QString oneDecimalPadded(double magnitude, int digits) {
    QString text = QString::number(rounded(magnitude, 1), 'f', 1);
    const qsizetype point = text.indexOf(u'.');
    // Padding follows the rounding, so 9.96 has already become 10.0 and gets no zero, while 7.5
    // becomes 07.5.
    if (point < digits) text.prepend(QString(digits - point, u'0'));
    return text;
}

}  // namespace

double leadingNumber(const QString& text) {
    const double n = encodedecode::leadingNumber(text);
    // Infinity and NaN become 0 here, so the pitch functions only compare and format finite
    // numbers.
    return std::isfinite(n) ? n : 0;
}

QString percentOfFraction(double fraction) {
    return QString::number(static_cast<qint64>(std::round(fraction * 100))) + u'%';
}

QString wholePercent(double percent) {
    return QString::number(static_cast<qint64>(std::round(percent))) + u'%';
}

QString signedPercent(double fraction) {
    const double percent = rounded(fraction * 100, 1);
    const QString magnitude = QString::number(std::fabs(percent), 'f', 1);
    // A fraction of -0.0004 rounds to negative zero, which is not below 0, and so reads +0.0%.
    return (percent < 0 ? u'-' : u'+') + magnitude + u'%';
}

QString oneDecimal(double value) {
    const double r = rounded(value, 1);
    QString text = QString::number(std::fabs(r), 'f', 1);
    if (text.startsWith(u'0')) text.remove(0, 1);  // "#" shows no leading zero
    return r < 0 ? u'-' + text : text;
}

// The sign is dropped: -7.5 also gives :07.5.
QString introText(double seconds) { return u':' + oneDecimalPadded(std::fabs(seconds), 2); }

QString megabytes(std::int64_t bytes) {
    return oneDecimal(static_cast<double>(bytes) / 1000000.0) + QStringLiteral(" MB");
}

int volumePosition(double percent) {
    // The clamp keeps the product well inside the integer range before the cast.
    auto b = static_cast<std::int64_t>(std::trunc(std::clamp(percent, -1e6, 1e6) * 2.55));
    // 150 % gives 382, and the integer division folds it to 127 / 2 + 255 = 318.
    if (b > 255) b = (b - 255) / 2 + 255;
    return static_cast<int>(b);
}

double volumePercent(int position) {
    const double b = position > 255 ? 2.0 * position - 255 : position;
    return b / 2.55;
}

int wholeVolumePercent(int position) {
    const auto rounded = static_cast<int>(std::round(volumePercent(position)));
    // Above 100 % one position spans about 0.78 %, and unfolding it lands up to 0.78 below
    // the percentage that was folded into it: rounding alone showed 150 % as 149 %. The
    // whole percentage that lands on this very position is the one it stands for.
    if (volumePosition(rounded) != position && volumePosition(rounded + 1) == position)
        return rounded + 1;
    // Some positions are reached by no whole percentage: 0 % gives position 0 and 1 % gives 2, so
    // position 1 keeps its rounded 0.
    return rounded;
}

std::int64_t storedVolumeLevel(double percent) {
    const double level = std::round(std::clamp(percent, 0.0, 1e6) * 2.55);
    return static_cast<std::int64_t>(std::clamp(level, 0.0, double(kStoredVolumeMaximum)));
}

// Text within the range comes back exactly as typed; 120 becomes +100.0% with an offset of 100.
// The lower limit of -99 keeps pitchRate at 0.01 or more. `offset` may be null.
QString clampedPitchText(const QString& text, double* offset) {
    double v = leadingNumber(text);
    QString out = text;
    if (v > kPitchMaximum) {
        v = kPitchMaximum;
        out = signedPercent(v / 100);
    } else if (v < kPitchMinimum) {
        v = kPitchMinimum;
        out = signedPercent(v / 100);
    }
    if (offset) *offset = v;
    return out;
}

double pitchRate(double offsetPercent) { return (100 + offsetPercent) / 100; }

int pitchPosition(double rate) { return static_cast<int>(std::round(10000 * rate)); }

QString pitchTextOfPosition(int position) {
    const double c = position * 0.0001 - 1;
    // Without this band, position 10006 would read +0.1%.
    return std::fabs(c) < 0.001 ? QStringLiteral("0.0%") : signedPercent(c);
}

// Does not limit the range; clampedPitchText does that.
QString normalisedPitchText(const QString& text) {
    const double v = leadingNumber(text);
    return std::fabs(v) < 0.1 ? QStringLiteral("0.0%") : signedPercent(v / 100);
}

}  // namespace editornumbers
