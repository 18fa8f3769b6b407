#pragma once
// Time texts of the whole program: durations and positions in seconds as display time
// ("03:25.50", "01:02:05", "1h 2m 05s"), rounded period texts ("1.5 hours"), and
// time-of-day texts ("3:15 PM", "15:30:00"). The forms are part of the file formats:
// record fields, playlists and logs keep them. Everything here is stateless and may run
// on any thread.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace encodedecode {

// Seconds as display time text: minutes (two digits at least), ":", seconds (two digits,
// or with two decimals and "." as the mark whatever the locale). `wholeSeconds` drops the
// fraction (never rounds up); `withHours` puts hours in front from one hour on (minutes
// then run 00-59); `unitLetters` writes "1h 2m 05s" (days "1d " from 24 h on with hours).
// A rest that rounds to 60.00 s carries into the minute. Negative values are written as
// their magnitude with one leading "-". Failure: reported, empty text.
QString convertTimeSecondsToDisplay(double seconds, bool wholeSeconds = false,
                                    bool withHours = false, bool unitLetters = false);

// Reads display time text back: "m:s" with two fields, "h:m:s" otherwise (a text without a
// colon is read as hours, "45" gives 162000); each field is read as a number from its start
// ("05.50" is 5.5, "15 PM" is 15). Never negative.
double convertTimeDisplayToSeconds(const QString& text);

// A length of time as a rounded period: "2m 5s"/"2 minutes", "1h 2m 5s"/"1 hour",
// "1.5 days", "4.3 weeks", "12.2 months", "2 years" (one-decimal numbers in the user's
// locale). Empty under one minute.
QString formatSecondsToPeriod(double seconds, bool shortForm);

// True when two time-of-day texts ("3:15 PM", "15:15:00", "15.15") name the same time.
// `ignoreSeconds` compares hours and minutes only; `relaxSeconds` does so too when either
// text has no seconds.
bool compareTimeString(const QString& a, const QString& b, bool ignoreSeconds = false,
                       bool relaxSeconds = false);

// Today at the time of day of `text` ("3.15", "3h15", "7 PM", "0930", "153045"); values
// outside their range roll over into the next unit. nullopt when the text has no
// separator and is not 4 or 6 digits long. Failure: reported, nullopt.
std::optional<QDateTime> parseTime(const QString& text);

// The weekday number 1 (Sunday) to 7 (Saturday) of an English weekday name or
// abbreviation ("Sun", "M", "Tu", "Thurs", "S" = Saturday); only the part before the
// first "/" counts. 0 when the text names no weekday.
int convertDayToValue(const QString& text);

// The number at the start of a text, as the time and date readers read their fields:
// leading blanks, an optional sign, digits, an optional fraction and exponent; reading stops
// at the first character that cannot continue the number. 0 when there is none.
double leadingNumber(QStringView text);

// A number truncated toward zero to a whole number, held within +-1e15 (0 for NaN).
qint64 truncatedWhole(double value);

}  // namespace encodedecode
