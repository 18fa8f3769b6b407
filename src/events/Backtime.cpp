/*
 * Adds each waiting row's calcSelTime to now until the start minute drops, which marks the hour.
 * The gaps on both sides of the hour decide which row to change and what length would fit, and
 * candidate then searches the library for it. The figures are logged whether or not a row is
 * replaced, except when there is no cue or no library data.
 */
#include "events/Backtime.h"

#include <cmath>

#include "controls/ZuListModel.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace events {

namespace {

int secondsPastHour(const QDateTime& moment) {
    return moment.time().minute() * 60 + moment.time().second();
}

// An empty list admits every record. Otherwise one shared name is enough, compared whole: "Pop"
// does not match "Pop Gold".
bool inCategories(const QString& recordCategories, const QStringList& wanted) {
    if (wanted.isEmpty()) return true;
    const QStringList parts = recordCategories.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& name : wanted)
        if (parts.contains(name, Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

BacktimeFigures Backtime::run(const QString& text, ZuListModel& list, const QDateTime& now) {
    BacktimeFigures figures;
    if (list.cueCount() < 1 || !zuDbMod::hasZuData()) return figures;

    // The first position whose start minute wraps below the one before it.
    int crossing = 0;
    // Starting from 0 means position 1 never counts as the crossing, because no minute is below 0.
    int previousMinute = 0;
    QDateTime lastStart = now;
    for (int i = 1; i <= list.cueCount(); ++i) {
        lastStart = now.addMSecs(static_cast<qint64>(list.calcSelTime(i) * 1000));
        crossing = i;
        if (lastStart.time().minute() < previousMinute) break;
        previousMinute = lastStart.time().minute();
        // With five rows and no wrap, crossing becomes 6, so position below is 5, the last row.
        if (i == list.cueCount()) crossing = i + 1;
    }
    figures.difference1 = secondsPastHour(lastStart);
    int position = crossing - 1;
    figures.secondsToStart = list.calcSelTime(position);
    figures.difference2 =
        3600 - secondsPastHour(now.addMSecs(static_cast<qint64>(figures.secondsToStart * 1000)));

    zuDb& db = zuDbMod::zuData();
    // Rows starting at 10:57:00 and 11:01:00 give gaps of 180 and 60: the 240 second row between
    // them is to shrink to 180. Starts at 10:59:00 and 11:03:00 give 60 and 180, so the row
    // before, say 200 seconds, is to grow to 260.
    figures.lengthen = figures.difference1 > figures.difference2;
    // This can reach 0, the playing row; the position test below then prevents a replacement.
    if (figures.lengthen) --position;
    figures.position = position;
    const std::int64_t record = list.CuedRecord(position);
    const double length = record > 0 ? db.lengthSeconds(record, 0) : 0;
    figures.target = figures.lengthen ? length + figures.difference2 : length - figures.difference1;

    if (std::abs(figures.difference1 - figures.difference2) > kTolerance && position >= 1 &&
        record > 0) {
        const QString categories = text.section(QStringLiteral("with Cats: "), 1, 1).trimmed();
        if (const std::int64_t pick = candidate(categories, figures.target, list); pick > 0) {
            const int row = list.cueOffset + position;
            // Must come before replaceTrack, since it reads the category of the row that is about
            // to change.
            db.shoeboxReconcileTrack(record, list.rowMeta(row, QStringLiteral("category")));
            list.replaceTrack(row, pick, true);
            figures.replaced = record;
        }
    }
    logFigures(figures, record);
    return figures;
}

std::int64_t Backtime::candidate(const QString& categories, double target, ZuListModel& list) {
    zuDb& db = zuDbMod::zuData();
    const QStringList wanted = categories.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The first record that passes wins, not the closest. A difference of exactly 20 seconds is
    // refused, and the file lookup comes last, so it runs only for records that passed the other
    // tests.
    for (std::int64_t j = 1; j <= db.trackCount(); ++j) {
        const std::int64_t record = db.trackRecord(j, 1);
        if (record < 1 || std::abs(db.lengthSeconds(record, 0) - target) >= kTolerance) continue;
        if (!inCategories(db.categories(record, 0), wanted)) continue;
        bool waiting = false;
        // Counting from 0 also rules out the track now playing.
        for (int p = 0; p <= list.cueCount() && !waiting; ++p)
            waiting = list.CuedRecord(p) == record;
        if (waiting) continue;
        // A stream has no length to fit; a track's file is looked for as the players look
        // for it (the library keeps its location in its colon form).
        if (db.filepath(record, 0).contains(QLatin1String("://"))) continue;
        if (encodedecode::isNone(db.getSongFile(record, 0, false))) continue;
        return record;
    }
    return 0;
}

void Backtime::logFigures(const BacktimeFigures& figures, std::int64_t record) {
    const QString title =
        zuDbMod::hasZuData() && record > 0 ? zuDbMod::zuData().title(record, 0) : QString();
    controls_.debugLine(QStringLiteral("tracks: %1").arg(figures.position));
    controls_.debugLine(QStringLiteral("minutes: %1").arg(figures.secondsToStart / 60));
    controls_.debugLine(QStringLiteral("difference 1: %1").arg(figures.difference1 / 60.0));
    controls_.debugLine(QStringLiteral("difference 2: %1").arg(figures.difference2 / 60.0));
    controls_.debugLine(
        (figures.lengthen ? QStringLiteral("DIF #2 used: ") : QStringLiteral("DIF #1 used: ")) +
        title);
    controls_.debugLine(QStringLiteral("new target: %1").arg(figures.target / 60));
}

}  // namespace events
