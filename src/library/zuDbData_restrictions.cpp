// Date and daypart restrictions of a record, and the tests that say whether it may play.
#include <QDate>
#include <QTime>

#include "core/CatchAll.h"
#include "library/seams/LibraryHost.h"
#include "library/zuDbData.h"

namespace {

enum Column {
    kDateOn = 18,
    kDateStart = 19,
    kDateStop = 29,
    kDaypartOn = 30,
    kDaypartStart = 31,
    kDaypartStop = 32,
};

// The library's clock, which the program around it may set.
QDateTime now() { return Seam<LibraryHost>::get().now(); }

const QString kSqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The SQL text of a date value; other values as their own text.
QString valueText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime().toString(kSqlDateTime);
        case QMetaType::QDate:
            return value.toDate().startOfDay().toString(kSqlDateTime);
        case QMetaType::QTime:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        default:
            return value.toString();
    }
}

// A date or date-and-time text; invalid when it is neither.
QDateTime readDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid()) return d;
    }
    return {};
}

QString onText(const QVariant& on) { return on.toBool() ? QStringLiteral("True") : QString(); }

}  // namespace

QVariant zuDbData::restrictDateEnabled(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kDateOn);
}

void zuDbData::restrictDateEnabled(Index index, std::int64_t sortMode, const QVariant& on) {
    setColumn(index, sortMode, kDateOn, onText(on));
}

QVariant zuDbData::restrictDateStart(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kDateStart);
}

void zuDbData::restrictDateStart(Index index, std::int64_t sortMode, const QVariant& date) {
    setColumn(index, sortMode, kDateStart, valueText(date));
}

QVariant zuDbData::restrictDateStop(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kDateStop);
}

void zuDbData::restrictDateStop(Index index, std::int64_t sortMode, const QVariant& date) {
    setColumn(index, sortMode, kDateStop, valueText(date));
}

QVariant zuDbData::restrictDaypartEnabled(Index index, std::int64_t sortMode) const {
    return column(index, sortMode, kDaypartOn);
}

void zuDbData::restrictDaypartEnabled(Index index, std::int64_t sortMode, const QVariant& on) {
    setColumn(index, sortMode, kDaypartOn, onText(on));
}

namespace {

QVariant daypart(const QString& stored) {
    const QString trimmed = stored.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString time = blank < 0 ? trimmed : trimmed.section(u' ', 1, 1);
    const QDateTime current = now();
    const QDateTime d = readDate(current.date().toString(QStringLiteral("yyyy-MM-dd ")) + time);
    return d.isValid() ? d : current;
}

}  // namespace

QVariant zuDbData::restrictDaypartStart(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return QString();
    return daypart(rec(index).song[kDaypartStart]);
}

void zuDbData::restrictDaypartStart(Index index, std::int64_t sortMode, const QVariant& time) {
    setColumn(index, sortMode, kDaypartStart, valueText(time));
}

QVariant zuDbData::restrictDaypartStop(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return QString();
    return daypart(rec(index).song[kDaypartStop]);
}

void zuDbData::restrictDaypartStop(Index index, std::int64_t sortMode, const QVariant& time) {
    setColumn(index, sortMode, kDaypartStop, valueText(time));
}

bool zuDbData::restrictDateAllowedToday(Index index, std::int64_t sortMode) const {
    return catchAll(
        "zuDbData.restrictDateAllowedToday",
        [&] {
            const QDate today = now().date();
            if (!restrictDateEnabled(index, sortMode).toBool()) return true;
            const QDateTime start = readDate(restrictDateStart(index, sortMode).toString());
            const QDateTime stop = readDate(restrictDateStop(index, sortMode).toString());
            if (!start.isValid() || !stop.isValid()) return true;  // unreadable never blocks
            return !(today < start.date() || today > stop.date());
        },
        true);  // an error is reported and never reads as a restriction
}

bool zuDbData::restrictDaypartAllowedNow(Index index, std::int64_t sortMode) const {
    return catchAll(
        "zuDbData.restrictDaypartAllowedNow",
        [&] {
            const QTime current = now().time();
            if (!restrictDaypartEnabled(index, sortMode).toBool()) return true;
            Index resolved = index;
            if (!resolve(resolved, sortMode)) return true;
            // An empty time is no restriction (the reader would give the current time).
            if (rec(resolved).song[kDaypartStart].trimmed().isEmpty() ||
                rec(resolved).song[kDaypartStop].trimmed().isEmpty()) {
                return true;
            }
            const QDateTime start = restrictDaypartStart(index, sortMode).toDateTime();
            const QDateTime stop = restrictDaypartStop(index, sortMode).toDateTime();
            if (!start.isValid() || !stop.isValid()) return true;
            const int s = start.time().hour() * 60 + start.time().minute();
            const int e = stop.time().hour() * 60 + stop.time().minute();
            const int n = current.hour() * 60 + current.minute();
            if (e < s) return !(e < n && n < s);
            return !(n < s || n > e);
        },
        true);
}
