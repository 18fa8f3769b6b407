/*
 * Turns a field number and a record into the text printed in a list cell. rowCells answers for a
 * whole row: it settles break and marker rows itself and calls cell once per chosen field for a
 * track. cell passes most database texts through unchanged, and sends the two restriction fields
 * and the intro time through the formatting helpers. Those helpers read stored values leniently
 * and fall back to the stored text when it cannot be parsed.
 */
#include "tools/print/TrackCells.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>

#include "core/TR.h"

namespace trackcells {
namespace {

constexpr std::int64_t kByRecord = 0;
const QString kDash = QStringLiteral(" \u2013 ");

// The stored forms: "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd" or ISO.
QDateTime readStored(const QVariant& v) {
    // Values that already carry a date type skip the parsing. A bare date becomes the start of its
    // day.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString t = v.toString().trimmed();
    // Each form must match the whole text, so "2024-05-01 13:45" fails the first and is read by
    // the second. The order therefore decides nothing but the number of attempts.
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid()) return d;
    }
    // This last attempt takes texts such as "2024-05-01T13:45:00". If it fails too, the result is
    // invalid, and the callers test for that. A time alone, such as "06:00", ends up here and is
    // invalid, as it has no date.
    return QDateTime::fromString(t, Qt::ISODate);
}

QDate asDate(const QVariant& v) { return readStored(v).date(); }

QTime asTime(const QVariant& v) { return readStored(v).time(); }

QString dateRange(const QVariant& start, const QVariant& stop, const QLocale& locale) {
    // An empty start means there is no range to print, whatever the stop holds.
    if (start.toString().isEmpty()) return {};
    const QDate a = asDate(start), b = asDate(stop);
    // One unreadable end is enough to print both as stored, so a range does not mix a localised
    // date with a raw text.
    if (!a.isValid() || !b.isValid()) return start.toString() + kDash + stop.toString();
    return locale.toString(a, QLocale::ShortFormat) + kDash +
           locale.toString(b, QLocale::ShortFormat);
}

QString timeRange(const QVariant& start, const QVariant& stop, const QLocale& locale) {
    if (start.toString().isEmpty()) return {};
    // Only the time part counts here; the date stored along with it is ignored. A value stored as
    // a date alone reads as midnight.
    const QTime a = asTime(start), b = asTime(stop);
    if (!a.isValid() || !b.isValid()) return start.toString() + kDash + stop.toString();
    return locale.toString(a, QLocale::ShortFormat) + kDash +
           locale.toString(b, QLocale::ShortFormat);
}

QString introText(double seconds) {
    // Seconds are rounded to the nearest whole, halves away from zero, and padded to two digits:
    // 7.4 gives ":07" and 12.5 gives ":13". Nothing is carried into minutes, so 75 gives ":75".
    const auto whole = static_cast<long long>(std::llround(seconds));
    return QLatin1Char(':') + QStringLiteral("%1").arg(whole, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The numbers here must stay in step with those in cell. The print window uses one number for the
// box, the heading and the cell, so a case moved in one switch alone would put texts under the
// wrong heading. A number outside 0 to 26 gives an empty text.
QString caption(int field) {
    switch (field) {
        case 0:
            return TR::TRTitle();
        case 1:
            return TR::TRArtist();
        case 2:
            return TR::TRAlbum();
        case 3:
            return TR::TRCategories();
        case 4:
            return TR::TRYear();
        case 5:
            return TR::TRHighestChart();
        case 6:
            return TR::TRPopularity();
        case 7:
            return TR::TRMood();
        case 8:
            return TR::TRVocalist();
        case 9:
            return TR::TRVolume();
        case 10:
            return TR::TRPitch();
        case 11:
            return TR::TRBPM();
        case 12:
            return TR::TRIntroTime();
        case 13:
            return TR::TRStartTime();
        case 14:
            return TR::TREndTime();
        case 15:
            return TR::TREndingType();
        case 16:
            return TR::TRPlayCount();
        case 17:
            return TR::TRLastPlayed();
        case 18:
            return TR::TRRestrictPlayDates();
        case 19:
            return TR::TRRestrictDayparts();
        case 20:
            return TR::TRRelatedArtist();
        case 21:
            return TR::TRComposer();
        case 22:
            return TR::TRLyricist();
        case 23:
            return TR::TRPublisher();
        case 24:
            return TR::TRRecordID();
        case 25:
            return TR::TRNotes();
        case 26:
            return TR::TRFileLocation();
        default:
            return {};
    }
}

QString cell(const zuDbData& db, zuDbData::Index r, int field, const QLocale& locale) {
    switch (field) {
        case 0:
            return db.title(r, kByRecord);
        case 1:
            return db.artistFull(r, kByRecord);
        case 2:
            return db.album(r, kByRecord);
        case 3:
            return db.categories(r, kByRecord);
        case 4:
            return db.year(r, kByRecord);
        case 5:
            return db.highestChart(r, kByRecord);
        case 6:
            return db.popularity(r, kByRecord);
        case 7:
            return db.energyMood(r, kByRecord);
        case 8:
            return db.vocalist(r, kByRecord);
        case 9:
            // The volume comes as a number, unlike the neighbouring fields, and is printed without
            // locale formatting.
            return QString::number(db.volumeLevel(r, kByRecord));
        case 10:
            return db.pitchOffset(r, kByRecord);
        case 11:
            return db.bpm(r, kByRecord);
        case 12:
            return introText(db.introTimeSecondsREL(r, kByRecord));
        case 13:
            return db.cueinTime(r, kByRecord);
        case 14:
            return db.segueTime(r, kByRecord);
        case 15:
            return db.endingType(r, kByRecord);
        case 16:
            return db.playcount(r, kByRecord);
        case 17:
            return db.lastPlay(r, kByRecord);
        case 18:
            return dateRange(db.restrictDateStart(r, kByRecord), db.restrictDateStop(r, kByRecord),
                             locale);
        case 19:
            // The stored times read as the current time when empty: the column is filled only
            // for a track whose daypart restriction is on.
            if (!db.restrictDaypartEnabled(r, kByRecord).toBool()) return {};
            return timeRange(db.restrictDaypartStart(r, kByRecord),
                             db.restrictDaypartStop(r, kByRecord), locale);
        case 20:
            return db.relatedArtist(r, kByRecord);
        case 21:
            return db.composer(r, kByRecord);
        case 22:
            return db.lyricist(r, kByRecord);
        case 23:
            return db.publisher(r, kByRecord);
        case 24:
            return db.recordID(r, kByRecord);
        case 25:
            // The single-line form of the notes is used, since the text goes into one cell of a
            // row.
            return db.notesSingleLine(r, kByRecord);
        case 26:
            return db.filepath(r, kByRecord);
        default:
            return {};
    }
}

QStringList rowCells(const zuDbData& db, zuDbData::Index record, const std::vector<int>& fields,
                     const QLocale& locale) {
    // Negative indexes stand for rows without a track: -1 and -2 are breaks, and lower ones are
    // markers. They must be caught before cell, which uses the index to read a record. The single
    // text is returned however many fields were chosen.
    if (record == -1 || record == -2) return {TR::TRBREAK_WaitForSegue()};
    if (record < 0) return {QStringLiteral("Marker Track")};
    QStringList cells;
    // The cells follow the order of fields, the same order the print window uses for its headings.
    for (int field : fields) cells << cell(db, record, field, locale);
    return cells;
}

}  // namespace trackcells
