#pragma once
// The texts of the Playback page's seconds fields: the fade lengths read and shown in the
// user's locale with one decimal, the auto-trim range always with a period.
#include <QLocale>
#include <QString>

namespace playbacktiming {

// The number the text begins with, the locale's decimal separator or a period before the
// fraction; 0 when it does not begin with one.
double readLocaleSeconds(const QString& text, const QLocale& locale = QLocale());
// The seconds to the nearest tenth with digits before the separator only where they count
// (2.5, 20.0, .5).
QString tenths(double seconds, const QLocale& locale = QLocale());
// The number the text begins with, a period before the fraction.
double readPlainNumber(const QString& text);
// Plain decimal text without trailing zeros (7, 7.5).
QString plainDecimal(double value);

}  // namespace playbacktiming
