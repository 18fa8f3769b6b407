/*
 * Adds a track line at the end of the rules history, then judges only the oldest line, whose date
 * and time columns are read back to tell its age.
 */
#include "logging/playlog/RulesHistory.h"

#include "core/encodedecode_date.h"

namespace playlog {

namespace {

constexpr double kMaxAgeMinutes = 360;
constexpr qsizetype kMaxLastIndex = 1000;

}  // namespace

void appendToRulesHistory(QStringList& history, const QString& trackLine, const QDateTime& now) {
    history << trackLine;
    const QStringList columns = history.first().split(u'\t');
    QDateTime date;
    if (columns.size() < 2 || !encodedecode::ZuParseDate(columns[0], date)) {
        history.removeFirst();
        return;
    }
    const QStringList clock = columns[1].split(u':');
    const int hour = clock.value(0).toInt();
    const int minute = clock.value(1).toInt();
    const QDateTime entry(date.date(), QTime(hour, minute));
    const double age = now.toSecsSinceEpoch() / 60.0 - entry.toSecsSinceEpoch() / 60.0;
    if (age > kMaxAgeMinutes || history.size() - 1 > kMaxLastIndex) history.removeFirst();
}

}  // namespace playlog
