/*
 * Translates between the schedule texts as stored and as shown, and lays out the rows of the
 * schedule pop-up. One table pairs each stored text with its TR accessor, and a second array maps
 * pop-up rows to entries of that table, so both lookups by row go through the same index. The row
 * functions answer out-of-range rows with an empty text or false, while a malformed date text
 * throws.
 */
#include "categories/ReshuffleSchedules.h"

#include <QLocale>
#include <array>

#include "core/RuntimeException.h"
#include "core/TR.h"

namespace categories {

namespace {

struct Schedule {
    const char* stored;
    TR::Accessor shown;
};

// kPopup refers to these entries by position, so a new entry belongs at the end; one put in the
// middle would shift the pop-up's rows onto the wrong schedules.
constexpr std::array<Schedule, 20> kSchedules{{
    {"At Startup", TR::TRAtStartup},
    {"Never", TR::TRNever},
    {"Once A Day", TR::TROnceADay},
    {"Every 2 Days", TR::TREvery2Days},
    {"Every 3 Days", TR::TREvery3Days},
    {"Every 4 Days", TR::TREvery4Days},
    {"Every 5 Days", TR::TREvery5Days},
    {"Every 6 Days", TR::TREvery6Days},
    {"Every 7 Days", TR::TREvery7Days},
    {"Every 2 Weeks", TR::TREvery2Weeks},
    {"Once A Month", TR::TROnceAMonth},
    {"Every 1 Rotation", TR::TREvery1Rotation},
    {"Every 2 Rotations", TR::TREvery2Rotations},
    {"Every 3 Rotations", TR::TREvery3Rotations},
    {"Every 4 Rotations", TR::TREvery4Rotations},
    {"Every 5 Rotations", TR::TREvery5Rotations},
    {"Every 10 Rotations", TR::TREvery10Rotations},
    {"Every 25 Rotations", TR::TREvery25Rotations},
    {"Every 50 Rotations", TR::TREvery50Rotations},
    {"Every 100 Rotations", TR::TREvery100Rotations},
}};

// The pop-up's rows as indexes into kSchedules; -1 for a separator.
constexpr std::array<int, kPopupRows> kPopup{11, 2,  1,  -1, 2,  3,  4,  5,  6,  7,  8, 9,
                                             10, -1, 11, 12, 13, 14, 15, 16, 17, 18, 19};

const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

const QStringList& storedSchedules() {
    static const QStringList texts = [] {
        QStringList list;
        for (const Schedule& s : kSchedules) list.append(QString::fromLatin1(s.stored));
        return list;
    }();
    return texts;
}

QString shownSchedule(const QString& stored) {
    for (const Schedule& s : kSchedules) {
        if (stored.compare(QLatin1String(s.stored), Qt::CaseInsensitive) == 0) return s.shown({});
    }
    return {};
}

bool popupSeparator(int row) {
    return row >= 0 && row < kPopupRows && kPopup[static_cast<size_t>(row)] < 0;
}

QString popupShown(int row) {
    // The range tests are needed beside popupSeparator, which answers false for row 23 and would
    // let it index past the end.
    if (row < 0 || row >= kPopupRows || popupSeparator(row)) return {};
    return kSchedules[static_cast<size_t>(kPopup[static_cast<size_t>(row)])].shown({});
}

QString popupStored(int row) {
    if (row < 0 || row >= kPopupRows || popupSeparator(row)) return {};
    return QString::fromLatin1(
        kSchedules[static_cast<size_t>(kPopup[static_cast<size_t>(row)])].stored);
}

int popupRowForShown(const QString& cell) {
    for (int row = 0; row < kPopupRows; ++row) {
        // Separators are skipped because their shown text is empty and would match an empty cell.
        // Every 1 Rotation sits in rows 0 and 14, and its search ends at 0.
        if (!popupSeparator(row) && popupShown(row).compare(cell, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QDateTime lastReshuffle(const QString& stamp) {
    if (stamp.isEmpty()) return {};
    QDateTime when = QDateTime::fromString(stamp, kStampFormat);
    if (!when.isValid()) when = QDateTime::fromString(stamp, Qt::ISODate);
    if (!when.isValid())
        throw RuntimeException(QStringLiteral("reshuffle date \"%1\" is not a date").arg(stamp));
    return when;
}

QString lastDateCell(const QDate& date) {
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QStringLiteral("n/a");
}

}  // namespace categories
