#include "logging/logmerge/LogMerge.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <vector>

namespace logmerge {

namespace {

// Field n (from 1) of a "|"-separated line; empty when the line lacks it. Tabs inside a
// field would shift the playlist's columns, so they become blanks.
QString field(const QString& line, int n) {
    QString value = line.section(u'|', n - 1, n - 1);
    if (line.count(u'|') < n - 1) value.clear();
    value.replace(u'\t', u' ');
    value.remove(u'\r');
    return value;
}

struct Line {
    double seconds;  // from midnight of the log's first day, so later days count on
    QString row;
};

constexpr double kDay = 86400;

// The lines of a log that carry a time key, in file order. A time more than half a day
// before the one before it belongs to the next day: a log whose day runs past midnight keeps
// counting on. A key that is no clock time still gives its row, at the time of the line before
// it in its log (the start of the day for a first line), and is named in `unread`.
std::vector<Line> timedLines(const QString& text, int kind, QStringList& unread) {
    std::vector<Line> lines;
    double day = 0, previous = 0;
    const QStringList all = text.split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        const QString& line = all[i];
        const QString key = field(line, 2);
        if (key.trimmed().isEmpty()) continue;
        const std::optional<double> seconds = timeKeySeconds(key);
        if (!seconds) {
            unread << QStringLiteral("%1 %2: %3")
                          .arg(kind == 0 ? QStringLiteral("music") : QStringLiteral("traffic"))
                          .arg(i + 1)
                          .arg(key.trimmed().left(40));
        } else {
            if (!lines.empty() && day + *seconds < previous - kDay / 2) day += kDay;
            previous = day + *seconds;
        }
        const QString rest = kind == 0 ? convertMusicLog(line) : convertTrafficLog(line);
        lines.push_back({previous, key + u'\t' + rest});
    }
    return lines;
}

}  // namespace

QStringList encodingRows() {
    return {QStringLiteral("Unicode (UFT-8)"),
            QStringLiteral("Latin-1 (ISO-8859-1)"),
            QStringLiteral("Windows-1251"),
            QStringLiteral("Windows-1252"),
            QStringLiteral("GB2312"),
            QStringLiteral("Shift JIS"),
            QStringLiteral("GBK"),
            QStringLiteral("EUC-KR")};
}

QString decoderName(int row) {
    static const char* const names[] = {"UTF-8",  "ISO-8859-1", "windows-1251", "windows-1252",
                                        "GB2312", "Shift_JIS",  "GBK",          "EUC-KR"};
    return QString::fromLatin1(row >= 0 && row < 8 ? names[row] : names[0]);
}

QString decode(const QByteArray& bytes, int row) {
    QStringDecoder decoder(decoderName(row).toLatin1().constData(),
                           QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    return decoder.decode(data);
}

std::optional<double> timeKeySeconds(const QString& key) {
    static const QRegularExpression time(QStringLiteral(
        R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,3}))?)?\s*([AaPp][Mm])?\s*$)"));
    const QRegularExpressionMatch m = time.match(key);
    if (!m.hasMatch()) return std::nullopt;
    int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).toInt();
    const QString fraction = m.captured(4);
    const QString half = m.captured(5).toUpper();
    if (minutes > 59 || seconds > 59) return std::nullopt;
    if (!half.isEmpty()) {
        if (hours < 1 || hours > 12) return std::nullopt;
        hours = hours % 12 + (half == QLatin1String("PM") ? 12 : 0);
    } else if (hours > 24) {
        return std::nullopt;
    }
    double value = hours * 3600.0 + minutes * 60.0 + seconds;
    if (!fraction.isEmpty()) value += fraction.toDouble() / std::pow(10.0, fraction.size());
    return value;
}

QString convertMusicLog(const QString& line) {
    const QString titleArtist = field(line, 6);
    const QStringList parts = titleArtist.split(QStringLiteral(" / "));
    const QString title = parts.value(0).trimmed();
    const QString artist = parts.size() > 1 ? parts[1].trimmed() : QString();
    return title + u'\t' + artist + u'\t' + field(line, 4).trimmed();
}

QString convertTrafficLog(const QString& line) {
    return field(line, 3).trimmed() + u'\t' + field(line, 6).trimmed() + u'\t' +
           field(line, 4).trimmed();
}

// The music rows keep the music log's order; each traffic line comes before the first music
// line of a later time, and what traffic is left when the music runs out follows at the end.
Merged merge(const QString& musicText, const QString& trafficText) {
    Merged merged;
    const std::vector<Line> music = timedLines(musicText, 0, merged.unreadTimes);
    const std::vector<Line> traffic = timedLines(trafficText, 1, merged.unreadTimes);
    merged.musicRows = static_cast<int>(music.size());
    merged.trafficRows = static_cast<int>(traffic.size());
    std::size_t next = 0;
    for (const Line& m : music) {
        for (; next < traffic.size() && traffic[next].seconds < m.seconds; ++next)
            merged.rows << traffic[next].row;
        merged.rows << m.row;
    }
    for (; next < traffic.size(); ++next) merged.rows << traffic[next].row;
    return merged;
}

QString unreadTimesText(const QStringList& unread) {
    if (unread.isEmpty()) return {};
    constexpr int kShown = 20;
    QString text = (unread.size() == 1
                        ? QStringLiteral("1 line has a time that cannot be read as a clock time")
                        : QStringLiteral("%1 lines have a time that cannot be read as a clock "
                                         "time")
                              .arg(unread.size())) +
                   QStringLiteral("; each follows the line before it in its log:\n") +
                   unread.mid(0, kShown).join(u'\n');
    if (unread.size() > kShown)
        text += QStringLiteral("\nand %1 more.").arg(unread.size() - kShown);
    return text;
}

QString playlistText(const Merged& merged) {
    return QStringLiteral("Comments\tName\tArtist\tTime\n") + merged.rows.join(u'\n');
}

std::optional<QDate> dateOfLogName(const QString& fileName) {
    static const QRegularExpression digits(QStringLiteral(R"(^(\d\d)(\d\d)(\d\d))"));
    const QRegularExpressionMatch m = digits.match(fileName);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(2000 + m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString weekdayPlaylistName(const QDate& date) {
    static const char* const names[] = {"1-Sunday",   "2-Monday", "3-Tuesday", "4-Wednesday",
                                        "5-Thursday", "6-Friday", "7-Saturday"};
    // Qt counts Monday 1 to Sunday 7.
    return QString::fromLatin1(names[date.dayOfWeek() % 7]);
}

}  // namespace logmerge
