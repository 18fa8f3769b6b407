/*
 * Supplies made-up categories and reshuffle rows for display in place of real ones. The schedule
 * rows are built from the name list by position, so the order of the names decides which schedule
 * and which range of last dates a row gets. The random source is passed in by the caller, and the
 * dates count back from the day given.
 */
#include "categories/SampleCategories.h"

#include "platform/system/HeldKeys.h"

namespace categories {

const QStringList& sampleCategoryNames() {
    static const QStringList names = {
        QStringLiteral(" A Heavy"),      QStringLiteral(" B Medium"),
        QStringLiteral(" C Light"),      QStringLiteral(" D New"),
        QStringLiteral(" G Gold"),       QStringLiteral(" H Hold"),
        QStringLiteral(" R Recurrent"),  QStringLiteral(" R2 Recurrent"),
        QStringLiteral(" S Spice"),      QStringLiteral("* Ads"),
        QStringLiteral("* IDs"),         QStringLiteral("* Jingles"),
        QStringLiteral("* Promos"),      QStringLiteral("* PSAs"),
        QStringLiteral("* Shows"),       QStringLiteral("Alternative"),
        QStringLiteral("Ballad"),        QStringLiteral("Blues"),
        QStringLiteral("Classic Rock"),  QStringLiteral("Country"),
        QStringLiteral("Dance"),         QStringLiteral("Disco"),
        QStringLiteral("Electronic"),    QStringLiteral("Electronica"),
        QStringLiteral("Hard Rock"),     QStringLiteral("Hip Hop"),
        QStringLiteral("Indie"),         QStringLiteral("Instrumental"),
        QStringLiteral("Jazz"),          QStringLiteral("K-Pop"),
        QStringLiteral("Latin"),         QStringLiteral("Lo-Fi"),
        QStringLiteral("Metal"),         QStringLiteral("Musicals"),
        QStringLiteral("New Wave"),      QStringLiteral("Pop"),
        QStringLiteral("R&B"),           QStringLiteral("Rap"),
        QStringLiteral("Reggae"),        QStringLiteral("Retro"),
        QStringLiteral("Rock"),          QStringLiteral("Singer"),
        QStringLiteral("Songwriter"),    QStringLiteral("Soul"),
        QStringLiteral("Sound Effects"), QStringLiteral("Soundtrack"),
        QStringLiteral("Tango"),
    };
    return names;
}

bool sampleKeysHeld() {
    // The keys are read at the moment of the call, so a caller that needs one answer for a whole
    // fill has to keep the result.
    return platform::HeldKeys::shiftKey() && platform::HeldKeys::controlKey() &&
           platform::HeldKeys::optionKey();
}

std::vector<SampleScheduleRow> sampleScheduleRows(
    const QDate& today, const std::function<std::int64_t(std::int64_t, std::int64_t)>& draw) {
    static const QStringList schedules =
        QStringLiteral(
            "Once A Day,Once A Day,Once A Day,Once A Day,Every 1 Rotation,Every 1 Rotation,"
            "Every 3 Rotations,Every 2 Rotations,Every 1 Rotation,Every 1 Rotation,Once A Day,"
            "Once A Day,Every 1 Rotation,Every 1 Rotation,Never,Every 1 Rotation")
            .split(u',');
    std::vector<SampleScheduleRow> rows;
    const QStringList& names = sampleCategoryNames();
    for (int j = 0; j < names.size(); ++j) {
        // Sixteen schedules serve 47 names: rows 0 to 15 take their own, and rows 16 to 46 repeat
        // the last one, Every 1 Rotation.
        SampleScheduleRow row{names[j], schedules[std::min<int>(j, 15)], {}};
        auto daysAgo = [&](std::int64_t low, std::int64_t high) {
            return today.addDays(-draw(low, high));
        };
        // This test comes before those by row number, so rows 10 and 11, which are daily, get
        // today and not the 2 to 4 days of the range 9 to 13. It ignores case because the list
        // spells the text with a capital A.
        if (row.schedule.compare(QLatin1String("Once a Day"), Qt::CaseInsensitive) == 0) {
            row.lastDate = today;
        } else if (j == 4) {
            row.lastDate = daysAgo(15, 25);
        } else if (j == 5) {
            // never reshuffled
        } else if (j >= 6 && j <= 8) {
            row.lastDate = daysAgo(5, 10);
        } else if (j >= 9 && j <= 13) {
            row.lastDate = daysAgo(2, 4);
        } else if (j == 14) {
            // From row 15 on, about one row in three gets a date; the others keep a null one.
            row.lastDate = daysAgo(11, 14);
        } else if (draw(1, 3) == 1) {
            row.lastDate = daysAgo(25, 365);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace categories
