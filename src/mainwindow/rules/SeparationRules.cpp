/*
 * Looks for the play that puts a playlist row too close to an earlier one, and words the result.
 * lastClash walks the log lines: lineMatches first compares the texts under the rule, and only a
 * matching line has its moment worked out and measured by timeSeparation. The functions hold no
 * state, so a result depends on the arguments, the locale and the time zone in use. The log-side
 * texts are trimmed here for artist, album and title, while the row is used as given.
 */
#include "mainwindow/rules/SeparationRules.h"

#include <QLocale>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_date.h"
#include "mainwindow/rules/RulesPlayLog.h"
#include "mainwindow/startup/StartupSettings.h"

namespace rules::separation {
namespace {

// Two empty texts count as equal here. Where an empty text must not match, use bothEqual or test
// for emptiness first.
bool equal(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool bothEqual(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && equal(a, b);
}

// `part` as a run of whole words of `whole`.
bool wordsWithin(const QString& whole, const QString& part) {
    // The blanks put around both texts make the ends of a text count as word borders: "Band" is
    // found in "Big Band" but not in "Bandana". An empty part would turn into a search for two
    // blanks, so artistConflict rules out empty texts before it asks.
    return (u' ' + whole + u' ').contains(u' ' + part + u' ', Qt::CaseInsensitive);
}

// The play's moment: the logged day at the logged hour and minute of the clock on the wall,
// so that a play logged on the day the clocks change is placed at its own hour. An hour or
// minute out of range runs on into the next ones.
std::optional<QDateTime> playMoment(const QStringList& fields) {
    QDateTime day;
    if (!encodedecode::ZuParseDate(playlog::field(fields, 1), day) || !day.isValid())
        return std::nullopt;
    // value() gives an empty text for a missing piece, so a clock without a colon cannot read past
    // the end of the list.
    const QStringList clock = playlog::field(fields, 2).split(u':');
    const auto hour = static_cast<qint64>(settingtext::number(clock.value(0)));
    const auto minute = static_cast<qint64>(settingtext::number(clock.value(1)));
    if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60) {
        const QDateTime onTheWall(day.date(),
                                  QTime(static_cast<int>(hour), static_cast<int>(minute)));
        // A clock time that the day skips can give an invalid moment; it then falls through to the
        // count from the start of the day.
        if (onTheWall.isValid()) return onTheWall;
    }
    // Hour 25 and minute 10 add 90600 seconds to the start of the day, which is 01:10 on the next
    // day when no clock change lies between.
    return day.date().startOfDay().addSecs(hour * 3600 + minute * 60);
}

QString related(const QString& text) {
    // Trimmed before it is measured, so one letter among blanks is dropped too. Otherwise a stray
    // character could match as a word in another related artist text.
    const QString t = text.trimmed();
    return t.size() < 2 ? QString() : t;
}

// The fields a rule reads of a line, and whether the line matches the row.
bool lineMatches(Rule rule, const RowTrack& row, const QStringList& f) {
    switch (rule) {
        case Rule::Artist: {
            const QString artist = playlog::field(f, 4).trimmed();
            const QString rel = related(playlog::field(f, 11));
            // One of the two texts is enough to go on, since a related artist can clash without an
            // artist.
            if (artist.isEmpty() && rel.isEmpty()) return false;
            return artistConflict(artist, row.artist, rel, row.relatedArtist);
        }
        case Rule::Album: {
            const QString artist = playlog::field(f, 4).trimmed();
            const QString album = playlog::field(f, 5).trimmed();
            if (artist.isEmpty() && album.isEmpty()) return false;
            // Album and artist must both agree, so two albums that share a title such as "Greatest
            // Hits" do not clash across artists. If both sides lack an artist, the album alone
            // decides.
            return equal(album, row.album) && equal(artist, row.artist);
        }
        case Rule::Title: {
            const QString title = playlog::field(f, 3).trimmed();
            return !title.isEmpty() && equal(title, row.title);
        }
        case Rule::SameHour:
            // Compared as logged: a blank at an end never matches a trimmed row text.
            return equal(playlog::field(f, 3), row.title) &&
                   equal(playlog::field(f, 4), row.artist);
    }
    return false;
}

// Both bounds are exclusive. For a row at 14:00, a play at 14:30 the day before is 1410 minutes
// away and counts, while plays at 13:00 (1500) and 15:00 (1380) do not, if no clock change lies
// between.
constexpr double kSameHourFrom = 1380, kSameHourTo = 1500;

QString minutesText(int minutes) { return QString::number(minutes); }

}  // namespace

int timeSeparation(const QString& line, const QDateTime& rowStart, double upper, double lower) {
    return catchAll(
        "form1.RulesCheckTimeSeperation",
        [&] {
            const std::optional<QDateTime> play = playMoment(line.split(u'\t'));
            if (!play) return -1;
            // Measured in elapsed time, not as a difference of clock readings, and kept fractional
            // so that the window is tested before anything is cut off.
            const double distance = static_cast<double>(rowStart.toSecsSinceEpoch()) / 60.0 -
                                    static_cast<double>(play->toSecsSinceEpoch()) / 60.0;
            const bool inside =
                lower > -1 ? distance < upper && distance > lower : distance < upper;
            // A row at 14:00:30 and a play at 13:47 are 13.5 minutes apart: with an upper bound of
            // 15 the answer is 13, with an upper bound of 13 it is -1.
            return inside ? static_cast<int>(std::trunc(distance)) : -1;
        },
        -1);
}

bool artistConflict(const QString& logArtist, const QString& rowArtist, const QString& logRelated,
                    const QString& rowRelated) {
    return catchAll(
        "form1.RulesTrackHasArtistConflict",
        [&] {
            if (bothEqual(logArtist, rowArtist)) return true;
            // Both must hold text before wordsWithin is asked. It is asked both ways round because
            // either text may be the longer one.
            if (!logRelated.isEmpty() && !rowRelated.isEmpty() &&
                (wordsWithin(logRelated, rowRelated) || wordsWithin(rowRelated, logRelated)))
                return true;
            return bothEqual(logRelated, rowArtist) || bothEqual(logArtist, rowRelated);
        },
        false);
}

std::optional<int> lastClash(Rule rule, const RowTrack& row, const QStringList& lines,
                             const QDateTime& rowStart, double minutes) {
    const bool sameHour = rule == Rule::SameHour;
    const double upper = sameHour ? kSameHourTo : minutes;
    // -1 switches the lower bound off in timeSeparation.
    const double lower = sameHour ? kSameHourFrom : -1;
    std::optional<int> clash;
    for (const QString& line : lines) {
        if (!lineMatches(rule, row, line.split(u'\t'))) continue;
        const int apart = timeSeparation(line, rowStart, upper, lower);
        // A later line replaces an earlier one, even with a larger distance: clashes of 12 and
        // then 40 minutes give 40. The order of the lines therefore decides which minutes are
        // told.
        if (apart != -1) clash = apart;
    }
    return clash;
}

bool applies(Rule rule, const RowTrack& row) {
    switch (rule) {
        case Rule::Artist:
            return !row.artist.isEmpty();
        case Rule::Album:
            return !row.album.isEmpty();
        case Rule::Title:
            return !row.title.isEmpty();
        case Rule::SameHour:
            return true;
    }
    return false;
}

int limitMinutes(Rule rule, double minutes) {
    // A separation of 12.9 minutes becomes 12.
    return rule == Rule::SameHour ? static_cast<int>(kSameHourTo)
                                  : static_cast<int>(std::trunc(minutes));
}

QString warningText(Rule rule, const RowTrack& row, int minutes) {
    // Begins with a blank and ends the sentence, so the texts before it need no blank at their
    // end. The same-hour warning leaves it out and so does not use the minutes.
    const QString within =
        u' ' + minutesText(minutes) + u' ' + TR::TRminutes() + QStringLiteral(".");
    switch (rule) {
        case Rule::Artist:
            return row.artist + u' ' + TR::TROrRelatedArtistPlayedWithin() + within;
        case Rule::Album:
            return TR::TRTheAlbum() + QStringLiteral(" \u201C") + row.album +
                   QStringLiteral("\u201D ") + TR::TRPlayedWithin() + within;
        case Rule::Title:
            return QStringLiteral("\u201C") + row.title + QStringLiteral("\u201D ") +
                   TR::TRPlayedWithin() + within;
        case Rule::SameHour:
            return row.title + u' ' + TR::TRwasPlayedInTheSameHourYesterday_();
    }
    return {};
}

QString noticeText(Rule rule, const RowTrack& row, const QDateTime& rowStart) {
    QString subject, closing;
    switch (rule) {
        case Rule::Artist:
            subject = row.artist;
            closing = QStringLiteral("out of minimum artist separation range.");
            break;
        case Rule::Album:
            subject = row.album;
            closing = QStringLiteral("out of minimum album separation range.");
            break;
        case Rule::Title:
            subject = row.title;
            closing = QStringLiteral("out of minimum title separation range.");
            break;
        case Rule::SameHour:
            subject = row.artist;
            closing = QStringLiteral("out of the same hour as yesterday.");
            break;
    }
    // The default locale decides how date and time look, so the text differs between systems and
    // should not be parsed.
    const QLocale locale;
    return locale.toString(rowStart.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(rowStart.time(), QLocale::ShortFormat) + u' ' + TR::TRRulesWarning() +
           QStringLiteral(":\r") +
           QStringLiteral("The Playlist is not long enough to move \u201C") + subject +
           QStringLiteral("\u201D\r") + closing;
}

}  // namespace rules::separation
