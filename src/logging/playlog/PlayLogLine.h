#pragma once
// The lines of the daily play log: a text line (date, time, "> " and the text) and a track
// line (date, time and 16 values of the record), fields joined by one TAB, no header, no
// quoting. Readers take the columns by position, so a value is written on one line of plain
// text (plaintext::oneLine: TAB and line breaks as spaces, no control characters) when the
// line is built: columns never shift, a line never breaks, and no reader stops at a NUL. The
// path keeps all but its TABs and line breaks, so that it still leads to its file.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class zuDbData;

namespace playlog {

// The 16 values after the date and time, as the record holds them now (record 0 is the
// scratch record of streams and cue sub-tracks: its values are taken when the play is
// queued, never when the line is written). `soundEnd`, when above 0, is where the track's
// sound ends in a file cut short: the length is then what plays of it, from the cue-in to
// that end at most.
QStringList trackValues(const zuDbData& db, std::int64_t record, double soundEnd = 0);
// The place of the length among those values, and the length as trackValues gives it.
constexpr int kLengthValue = 6;
// The place of the stored location among them.
constexpr int kPathValue = 13;
QString lengthColumn(const zuDbData& db, std::int64_t record, double soundEnd);

QString textLine(const QDateTime& queuedAt, const QString& text);
QString trackLine(const QDateTime& queuedAt, const QStringList& values);

// "Log " and the date in its SQL form: the name of the day's log file.
QString dayFileName(const QDate& day);

}  // namespace playlog
