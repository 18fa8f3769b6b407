// The time caption of a list: its total playing time and, in the playlist, when a row will
// start and how long until then.
#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "controls/ZuList.h"
#include "core/CatchAll.h"
#include "core/encodedecode_time.h"
#include "platform/TimeSource.h"

namespace {

// Totals from a quarter of an hour to six hours read better as a clock (1:02:03).
constexpr double kClockFrom = 900;
constexpr double kClockTo = 21600;
constexpr double kHalfDay = 43200;

// The rows ahead of a position, as a digest: a start time stays valid while they stay.
std::uint64_t digestRows(const ZuListModel& list, int position) {
    std::uint64_t hash = 0xCBF29CE484222325ULL ^ static_cast<std::uint64_t>(list.cueOffset);
    for (int i = 1; i < position; ++i) {
        hash ^= static_cast<std::uint64_t>(list.recordAt(list.cueOffset + i));
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

QString longTime(const QTime& time) {
    // The user's long time without its zone name.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(zone);
    return QLocale().toString(time, format);
}

}  // namespace

bool ZuListModel::isDirtySinceLastAsked(int depth) {
    return catchAll(
        "ZuList.isDirtySinceLastAsked",
        [&] {
            const int count = listCount - (cueOffset + 1);
            if (count != isDirtyTrackCount_) {
                isDirtyTrackCount_ = count;
                return true;
            }
            // Each step digests the row number, the digest so far and the record, so a
            // changed record, an exchange or a shift inside the window all show.
            QByteArray hash;
            const Index last =
                std::min<Index>(listCount, static_cast<Index>(cueOffset) + 1 + depth);
            for (Index i = cueOffset + 1; i <= last; ++i) {
                QCryptographicHash step(QCryptographicHash::Sha256);
                step.addData(QByteArray::number(i));
                step.addData(hash);
                step.addData(QByteArray::number(recordAt(i)));
                hash = step.result();
            }
            if (hash == isDirtyHash_) return false;
            isDirtyHash_ = hash;
            return true;
        },
        false);
}

QString ZuListModel::timeCaption(int position, bool force, const QDateTime& now) {
    QString selection;
    if (isPlaylist) {
        if (position == -1) {
            const int current = listIndex();
            if (current > 0) position = current;
        }
        const std::uint64_t ahead = digestRows(*this, position);
        if (force || !lastSelTime_.valid || lastSelTime_.position != position ||
            lastSelTime_.rowsAhead != ahead) {
            lastSelTime_ = {position, ahead, std::trunc(calcSelTime(position)), true};
        }
        const double seconds = lastSelTime_.seconds;
        const QDateTime end = now.addSecs(static_cast<qint64>(seconds));
        const QString endText = end.date() != now.date() && seconds > kHalfDay
                                    ? QLocale().toString(end.date(), QLocale::ShortFormat) + u' ' +
                                          QLocale().toString(end.time(), QLocale::ShortFormat)
                                    : longTime(end.time());
        const QString period = encodedecode::formatSecondsToPeriod(seconds, true);
        if (!period.isEmpty()) selection = endText + QStringLiteral(" in ") + period;
    }
    QString total = encodedecode::formatSecondsToPeriod(lengthInSeconds, false);
    if (isPlaylist && lengthInSeconds > kClockFrom && lengthInSeconds < kClockTo &&
        !total.isEmpty()) {
        total = encodedecode::convertTimeSecondsToDisplay(lengthInSeconds, true, true, false);
        if (total.startsWith(u'0')) total.remove(0, 1);
    }
    if (total.isEmpty()) return {};
    total.prepend(QStringLiteral(", "));
    return selection.isEmpty() ? total : total + QStringLiteral(" \u2022 ") + selection;
}

void ZuList::TotalTimeDisplay(int position, bool force) {
    catchAll("ZuList.TotalTimeDisplay",
             [&] { emit TimeChange(timeCaption(position, force, platform::currentDateTime())); });
}
