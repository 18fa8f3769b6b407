#include "devices/DenonHC4500.h"

#include <algorithm>
#include <cmath>

#include "core/PlainText.h"

namespace {

constexpr int kBlank = 111;

// One byte per character; a character without an ASCII form shows as "?".
QByteArray asciiOf(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return bytes;
}

QByteArray twelve(QByteArray text) {
    text.append(QByteArray(12, ' '));
    return text.left(12);
}

}  // namespace

// The title's controllers skip 5 (high halves) and 37 (low halves); the BPM's run 14 to 25
// and 46 to 57.
void DenonHC4500::sendText(bool left, const QByteArray& text, bool title) {
    for (int i = 1; i <= 12; ++i) {
        const int c = static_cast<unsigned char>(text[i - 1]);
        const int high = title ? (i <= 4 ? i : i + 1) : 13 + i;
        send_(status(left), high, c / 16);
        send_(status(left), high + 32, c % 16);
    }
}

// A control character would reach the display as a code it acts on.
void DenonHC4500::UpdateTrackName(bool left, const QString& text) {
    sendText(left, twelve(asciiOf(plaintext::oneLine(text))), true);
}

// Past 999.9 the text is cut to the display's twelve places; short texts are padded with
// spaces so that no place keeps an older character.
void DenonHC4500::UpdateBPM(bool left, double bpm) {
    QByteArray text;
    if (bpm >= 1) text = QByteArray::number(bpm, 'f', 1) + " bpm   ";
    sendText(left, twelve(text), false);
}

void DenonHC4500::UpdatePitch(bool left, double pitch) {
    pitch = std::clamp(pitch, -99.99, 99.99);
    const int hundredths = int(std::lround(std::fabs(pitch) * 100));
    send_(status(left), 70, hundredths / 100);
    send_(status(left), 71, hundredths % 100);
    send_(status(left), 69, pitch < 0 ? 2 : (pitch > 0 ? 1 : 0));
    send_(status(left), 77, 11);
}

// A control-change value has seven bits: numbers past 127 would bleed into the status.
void DenonHC4500::UpdateTime(bool left, std::int64_t intro, std::int64_t minutes,
                             std::int64_t seconds, std::int64_t hundredths, bool showHundredths,
                             bool remaining) {
    const auto value = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, 127)); };
    send_(status(left), 65, intro > 0 ? value(intro) : kBlank);
    send_(status(left), 66, value(minutes));
    send_(status(left), 67, value(seconds));
    send_(status(left), 68, showHundredths ? value(hundredths) : kBlank);
    if (remaining)
        send_(status(left), 77, 2);
    else
        send_(status(left), 78, 2);
}

// The bar shows how far the track has played, in kPositionSteps steps.
void DenonHC4500::UpdatePosition(bool left, double position, double length) {
    int v = 0;
    if (length >= 1 && position > 0)
        v = int(std::min(1.0, position / length) * (kPositionSteps - 1));
    int& last = left ? lastPositionLeft_ : lastPositionRight_;
    if (v == last) return;
    last = v;
    send_(status(left), 72, v);
}

// The bar is sent back to 0, and remembered so: the next position is sent again.
void DenonHC4500::ResetDisplay(bool left) {
    UpdateTrackName(left, QString(12, QLatin1Char(' ')));
    UpdateBPM(left, 0);
    for (const auto& [controller, value] : {std::pair{65, kBlank},
                                            {66, kBlank},
                                            {67, kBlank},
                                            {68, kBlank},
                                            {78, 2},
                                            {69, 0},
                                            {70, kBlank},
                                            {71, kBlank},
                                            {78, 11},
                                            {72, 0}})
        send_(status(left), controller, value);
    (left ? lastPositionLeft_ : lastPositionRight_) = 0;
}
