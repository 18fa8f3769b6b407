#pragma once
// The number texts of the track editor and the scales its fields and sliders share. Every text
// is written with "." as its decimal point, whatever the system's locale, and read back as the
// leading decimal number of a text (0 when it has none). Stateless; any thread.
#include <QString>
#include <cstdint>

namespace editornumbers {

// The number a text begins with ("+2.5%" gives 2.5, "12:30" gives 12); 0 for none.
double leadingNumber(const QString& text);

// The format masks of the editor: "#%" (the value x 100, whole, then "%": 1.5 gives 150%),
// "###\%" (the value itself, whole, then "%": 99.6 gives 100%), "+##.0%" (sign always, the
// value x 100 with one decimal: 0.025 gives +2.5%), "###.0" (one decimal, no digit forced
// before the point: 0.5 gives .5) and "\:#00.0" (a colon, at least two whole digits and one
// decimal: 7.5 gives :07.5). Halves round away from zero.
QString percentOfFraction(double fraction);  // "#%"
QString wholePercent(double percent);        // "###\%"
QString signedPercent(double fraction);      // "+##.0%"
QString oneDecimal(double value);            // "###.0"
QString introText(double seconds);           // "\:#00.0"
// A file size: bytes / 1,000,000 with one decimal, no digit forced before the point, then
// " MB" (4,321,000 bytes give 4.3 MB, 500,000 bytes .5 MB).
QString megabytes(std::int64_t bytes);

// ---- Volume: the field's percent, the slider's position (0..510, 255 = 100 %) ----
// The left half of the slider covers 0 % to 100 %, the right half 100 % to 300 %.
// Percent to position: percent x 2.55 truncated; above 255 folded to (b - 255) / 2 + 255.
int volumePosition(double percent);
// Position to percent: above 255 first unfolded to 2 b - 255; then / 2.55.
double volumePercent(int position);
// The whole percentage a position shows, "###\%" of its percent, or the whole percentage
// that lands on it where there is one: every whole percentage from 0 to 300 shows again
// after its trip to the slider and back (150 gives position 318, which shows 150).
int wholeVolumePercent(int position);
// The level a save stores: percent x 2.55 rounded, held within 0 % to 300 %, the slider's
// range (0..765), so that a typed 999 % never puts a ten-fold gain on air.
std::int64_t storedVolumeLevel(double percent);
inline constexpr int kVolumeMaximum = 510;        // the slider's last position (300 %)
inline constexpr int kStoredVolumeMaximum = 765;  // the level of 300 %

// ---- Pitch: the field's offset in percent, the rate, the slider's rate x 10000 ----
inline constexpr double kPitchMaximum = 100;
inline constexpr double kPitchMinimum = -99;
// The field's text clamped into -99 .. +100 %: the clamped text ("+100.0%", "-99.0%") when
// it lay outside, else the text unchanged; the offset it stands for in `offset`.
QString clampedPitchText(const QString& text, double* offset);
// (100 + offset) / 100.
double pitchRate(double offsetPercent);
// 10000 x rate, rounded half away from zero.
int pitchPosition(double rate);
// The field's text for a slider position: "0.0%" within 0.001 of the normal rate.
QString pitchTextOfPosition(int position);
// The text a pitch field is normalised to when it loses the focus or is saved: "0.0%" when
// the offset lies within 0.1 of zero, else "+##.0%".
QString normalisedPitchText(const QString& text);

}  // namespace editornumbers
