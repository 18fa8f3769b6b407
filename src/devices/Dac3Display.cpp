/*
 * Turns deck values into short byte reports and hands each one to the send_ callback, built either
 * from hex text by SendHex or from numbers by sendBytes. Decimal digits travel two to a byte, with
 * a hex B in a place that stays blank. BPM and pitch share the same digit places, so showBPM lets
 * just one of their updates through. The position bar is sent only when its step changes, while
 * the time digits go out on each call.
 */
#include "devices/Dac3Display.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Two decimal digits read as one hexadecimal byte ("42" is 0x42), held to 99.
int decimalDigitsAsHex(long long value) {
    const long long held = std::clamp<long long>(value, 0, 99);
    return static_cast<int>((held / 10) * 16 + held % 10);
}

}  // namespace

QByteArray Dac3Display::hexBytes(const QString& hex) {
    QByteArray bytes;
    // toUInt gives 0 for a token it cannot read, so the report still has one byte per token.
    for (const QString& token : hex.split(QLatin1Char(' ')))
        bytes.append(static_cast<char>(token.toUInt(nullptr, 16) & 255));
    return bytes;
}

void Dac3Display::sendBytes(std::initializer_list<int> bytes) {
    QByteArray report;
    for (int b : bytes) report.append(static_cast<char>(b & 255));
    send_(report);
}

void Dac3Display::ResetDisplay() {
    sendBytes({0x99, 0x00, 0x00});
    sendBytes({0x99, 0x01, 0x00});
    sendBytes({0x99, 0x02, 0x00});
    SendHex(QStringLiteral("70 0A 0C"));
    SendHex(QStringLiteral("70 0B 0C"));
}

QString Dac3Display::digitText(double value) {
    // One decimal, the rest dropped (cut in the text, as shown: 95.2 stays 95.2); four digits
    // at most, so 999.9 is the largest shown.
    const double magnitude = std::min(std::fabs(value), 999.9);
    QString text = QString::number(magnitude, 'f', 6);
    text.truncate(text.indexOf(QLatin1Char('.')) + 2);
    text.remove(QLatin1Char('.'));
    // 5.25 has become "52" here, is padded to "0052" and ends as "BB52"; 120 arrives as "1200" and
    // keeps all four digits.
    QString digits = text.rightJustified(4, QLatin1Char('0'));
    if (digits.startsWith(QStringLiteral("00"))) digits.replace(0, 2, QStringLiteral("BB"));
    if (digits.startsWith(QLatin1Char('0'))) digits.replace(0, 1, QStringLiteral("B"));
    return digits;
}

void Dac3Display::sendDigits(bool left, const QString& digits) {
    SendHex(QStringLiteral("80 %1 %2").arg(left ? 'A' : '4').arg(digits.left(2)));
    SendHex(QStringLiteral("80 %1 %2").arg(left ? 'B' : '5').arg(digits.mid(2, 2)));
}

void Dac3Display::UpdateBPM(bool left, double bpm) {
    if (!showBPM) return;
    const QString s = left ? QStringLiteral("C") : QStringLiteral("B");
    for (const char* code : {"90 0%1 08", "90 0%1 07", "90 1%1 09", "90 1%1 05", "90 0%1 06"})
        SendHex(QString::fromLatin1(code).arg(s));
    sendDigits(left, digitText(bpm));
}

void Dac3Display::UpdatePitch(bool left, double x) {
    if (showBPM) return;
    const QString s = left ? QStringLiteral("C") : QStringLiteral("B");
    const auto hex = [&](const char* code) { SendHex(QString::fromLatin1(code).arg(s)); };
    // Only an exact zero blanks the digits; 0.05 goes on and is sent as "BB00".
    if (x == 0) {
        SendHex(QStringLiteral("80 %1 BB").arg(left ? 'A' : '4'));
        SendHex(QStringLiteral("80 %1 BB").arg(left ? 'B' : '5'));
        for (const char* code : {"90 0%1 09", "90 0%1 08", "90 0%1 07", "90 0%1 06", "90 0%1 05"})
            hex(code);
        return;
    }
    // digitText drops the sign, so this code is the one difference between equal negative and
    // positive pitches.
    hex(x < 0 ? "90 0%1 08" : "90 1%1 08");
    hex("90 1%1 07");
    hex("90 1%1 09");
    hex("90 0%1 05");
    hex("90 1%1 06");
    sendDigits(left, digitText(x));
}

void Dac3Display::UpdatePosition(bool left, double position, double length) {
    // A track too short to divide by shows as just begun.
    const double span = length - 0.01;
    // At 90 of 180.01 seconds the span is 180 and the step is 5. The 0.01 taken off lets step 10
    // come up just before the end.
    const int step =
        span > 0 ? std::clamp(static_cast<int>(std::floor(10 * position / span)), 0, 10) : 0;
    int& last = left ? Lpos : Rpos;
    if (step == last) return;
    last = step;
    const QString s = left ? QStringLiteral("B") : QStringLiteral("A");
    // A change resends all ten segments: step 5 gives segments 0 to 4 the digit 0 and segments 5
    // to 9 the digit 1.
    for (int n = 0; n <= 9; ++n)
        SendHex(QStringLiteral("60 %1%2 %3").arg(step <= n ? '1' : '0').arg(s).arg(n));
}

void Dac3Display::UpdateTime(bool left, long long first, long long second, long long third,
                             long long fourth, bool fourthShown, bool mark) {
    const int d = left ? 6 : 0;
    const int on = left ? 0x1C : 0x1B;
    const int off = left ? 0x0C : 0x0B;
    // The first pair is blank for 0, 0x7B for 7 (digit, then blank) and 0x42 for 42. The second
    // pair blanks its leading place instead, so 7 is 0xB7 and 0 still shows as 0xB0.
    int firstByte = 0xBB;
    if (first > 0 && first < 10) firstByte = static_cast<int>(first) * 16 + 0xB;
    if (first >= 10) firstByte = decimalDigitsAsHex(first);
    sendBytes({0x80, d, firstByte});
    sendBytes({0x80, d + 1,
               second < 10 ? 0xB0 + static_cast<int>(std::max(0LL, second))
                           : decimalDigitsAsHex(second)});
    sendBytes({0x90, on, 0x0D});
    sendBytes({0x80, d + 2, decimalDigitsAsHex(third)});
    // The trailing space matters: hexBytes reads the empty last token as 00, so this report has
    // four bytes where its neighbours have three.
    SendHex(
        QStringLiteral("90 %1 0E ").arg(fourthShown ? on : off, 2, 16, QLatin1Char('0')).toUpper());
    sendBytes({0x80, d + 3, fourthShown ? decimalDigitsAsHex(fourth) : 0xBB});
    sendBytes({0x90, mark ? on : off, 0x0A});
}
