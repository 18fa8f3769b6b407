/*
 * Converts between the timing fields' text and numbers, with locale-aware and period-only
 * variants.
 */
#include "preferences/outputs/PlaybackTimingText.h"

#include "core/encodedecode_time.h"

namespace playbacktiming {

double readLocaleSeconds(const QString& text, const QLocale& locale) {
    QString plain = text.trimmed();
    const QString separator = locale.decimalPoint();
    // With a comma locale "2,5" becomes "2.5"; a typed period still works.
    if (separator != QLatin1String(".")) plain.replace(separator, QStringLiteral("."));
    return encodedecode::leadingNumber(plain);
}

QString tenths(double seconds, const QLocale& locale) {
    QString text = QString::number(seconds, 'f', 1);
    // Drops the leading zero, so 0.5 gives ".5"; this must precede the separator swap, since it
    // looks for a period.
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

double readPlainNumber(const QString& text) { return encodedecode::leadingNumber(text.trimmed()); }

QString plainDecimal(double value) { return QString::number(value, 'g', 15); }

}  // namespace playbacktiming
