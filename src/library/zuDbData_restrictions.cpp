// Date and daypart restrictions of a record, and the tests that say whether it may play.
#include <QDate>
#include <QTime>
#include <optional>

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

// The instant a SameMoment holds for one store on this thread, read when first asked.
struct Moment {
    const zuDbData* store = nullptr;
    bool read = false;
    QDateTime at;
};
thread_local Moment moment;

// The library's clock, which the program around it may set.
QDateTime now(const zuDbData& store) {
    if (moment.store != &store) return Seam<LibraryHost>::get().now();
    if (!moment.read) {
        moment.at = Seam<LibraryHost>::get().now();
        moment.read = true;
    }
    return moment.at;
}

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

// A run of n decimal digits at `at`, or -1.
int digitsAt(QStringView t, qsizetype at, qsizetype n) {
    int value = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "HH:mm" or "HH:mm:ss" at `at` to the end of the text.
std::optional<QTime> timeDigits(QStringView t, qsizetype at) {
    const qsizetype n = t.size() - at;
    if ((n != 5 && n != 8) || t[at + 2] != u':' || (n == 8 && t[at + 5] != u':')) {
        return std::nullopt;
    }
    const int h = digitsAt(t, at, 2);
    const int m = digitsAt(t, at + 3, 2);
    const int sec = n == 8 ? digitsAt(t, at + 6, 2) : 0;
    if (h < 0 || m < 0 || sec < 0) return std::nullopt;
    return QTime(h, m, sec);  // invalid when out of range, as the reader finds it
}

// The date of a stored restriction date, read from its digits where it has the shape the
// program writes ("yyyy-MM-dd", then " HH:mm" or " HH:mm:ss"). The toolkit's reader places the
// text in local time, which asks the system's time zone on every call (tens of microseconds),
// and it finds a local time that a daylight saving change skips invalid, which would lift the
// restriction; a date is a date in any zone. Other shapes go to that reader. Nothing when the
// text is no date.
std::optional<QDate> readRestrictionDate(const QString& text) {
    const QString t = text.trimmed();
    const auto byTheToolkit = [&t]() -> std::optional<QDate> {
        const QDateTime d = readDate(t);
        return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
    };
    const bool shaped = (t.size() == 10 || t.size() == 16 || t.size() == 19) && t[4] == u'-' &&
                        t[7] == u'-' && (t.size() == 10 || t[10] == u' ');
    if (!shaped) return byTheToolkit();
    const int y = digitsAt(t, 0, 4);
    const int mo = digitsAt(t, 5, 2);
    const int d = digitsAt(t, 8, 2);
    const std::optional<QTime> time = t.size() == 10 ? QTime(0, 0) : timeDigits(t, 11);
    if (y < 0 || mo < 0 || d < 0 || !time) return byTheToolkit();
    const QDate date(y, mo, d);
    if (!date.isValid() || !time->isValid()) return std::nullopt;
    return date;
}

QString onText(const QVariant& on) { return on.toBool() ? QStringLiteral("True") : QString(); }

// Whether a stored switch is on, as its value reads as a truth value; the program's own two
// texts without building a value around them.
bool storedOn(const QString& stored) {
    if (stored.isEmpty()) return false;
    if (stored == u"True") return true;
    return QVariant(stored).toBool();
}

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

// The time text of a stored daypart: all of it, or the word after a date.
QString daypartTimeText(const QString& stored) {
    const QString trimmed = stored.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? trimmed : trimmed.section(u' ', 1, 1);
}

QDateTime daypart(const zuDbData& store, const QString& stored) {
    const QDateTime current = now(store);
    const QDateTime d =
        readDate(current.date().toString(QStringLiteral("yyyy-MM-dd ")) + daypartTimeText(stored));
    return d.isValid() ? d : current;
}

// The minute of the day of a stored daypart time, read from its digits where it is "HH:mm"
// or "HH:mm:ss" (see readRestrictionDate); other texts as the daypart reader reads them.
int daypartMinute(const zuDbData& store, const QString& stored) {
    const QString time = daypartTimeText(stored);
    const std::optional<QTime> t = timeDigits(time, 0);
    const QTime read = t && t->isValid() ? *t : daypart(store, stored).time();
    return read.hour() * 60 + read.minute();
}

// No stored time reads as the current date and time, as a picker shows a time not yet set;
// read as a date alone it would be midnight, a time nobody chose.
QDateTime storedDaypart(const zuDbData& store, const QString& stored) {
    return stored.trimmed().isEmpty() ? now(store) : daypart(store, stored);
}

}  // namespace

QVariant zuDbData::restrictDaypartStart(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return QString();
    return storedDaypart(*this, rec(index).song[kDaypartStart]);
}

void zuDbData::restrictDaypartStart(Index index, std::int64_t sortMode, const QVariant& time) {
    setColumn(index, sortMode, kDaypartStart, valueText(time));
}

QVariant zuDbData::restrictDaypartStop(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return QString();
    return storedDaypart(*this, rec(index).song[kDaypartStop]);
}

void zuDbData::restrictDaypartStop(Index index, std::int64_t sortMode, const QVariant& time) {
    setColumn(index, sortMode, kDaypartStop, valueText(time));
}

bool zuDbData::restrictDateAllowedToday(Index index, std::int64_t sortMode) const {
    return catchAll(
        "zuDbData.restrictDateAllowedToday",
        [&] {
            const QDate today = now(*this).date();
            Index resolved = index;
            if (!resolve(resolved, sortMode)) return true;
            const RecordColumns& song = rec(resolved).song;
            if (!storedOn(song[kDateOn])) return true;
            const std::optional<QDate> start = readRestrictionDate(song[kDateStart]);
            const std::optional<QDate> stop = readRestrictionDate(song[kDateStop]);
            if (!start || !stop) return true;  // unreadable never blocks
            return !(today < *start || today > *stop);
        },
        true);  // an error is reported and never reads as a restriction
}

bool zuDbData::restrictDaypartAllowedNow(Index index, std::int64_t sortMode) const {
    return catchAll(
        "zuDbData.restrictDaypartAllowedNow",
        [&] {
            const QTime current = now(*this).time();
            Index resolved = index;
            if (!resolve(resolved, sortMode)) return true;
            if (!storedOn(rec(resolved).song[kDaypartOn]) || !current.isValid()) return true;
            const QString& startText = rec(resolved).song[kDaypartStart];
            const QString& stopText = rec(resolved).song[kDaypartStop];
            // An empty time is no restriction (the reader would give the current time).
            if (startText.trimmed().isEmpty() || stopText.trimmed().isEmpty()) return true;
            const int s = daypartMinute(*this, startText);
            const int e = daypartMinute(*this, stopText);
            const int n = current.hour() * 60 + current.minute();
            if (e < s) return !(e < n && n < s);
            return !(n < s || n > e);
        },
        true);
}

zuDbData::SameMoment::SameMoment(const zuDbData& store) : outermost_(moment.store == nullptr) {
    if (outermost_) moment = Moment{&store, false, {}};
}

zuDbData::SameMoment::~SameMoment() {
    if (outermost_) moment = Moment{};
}
