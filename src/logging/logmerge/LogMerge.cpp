#include "logging/logmerge/LogMerge.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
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
    double seconds;
    int kind;  // 0 music, 1 traffic: at the same time the music row comes first
    int order;
    QString row;
};

void collect(const QString& text, int kind, std::vector<Line>& lines, QStringList& skipped) {
    const QStringList all = text.split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        const QString& line = all[i];
        const QString key = field(line, 2);
        const std::optional<double> seconds = timeKeySeconds(key);
        if (!seconds) {
            if (!line.trimmed().isEmpty())
                skipped << QStringLiteral("%1 %2: %3")
                               .arg(kind == 0 ? QStringLiteral("music") : QStringLiteral("traffic"))
                               .arg(i + 1)
                               .arg(line.trimmed().left(80));
            continue;
        }
        const QString rest = kind == 0 ? convertMusicLog(line) : convertTrafficLog(line);
        lines.push_back({*seconds, kind, i, key + u'\t' + rest});
    }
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

Merged merge(const QString& musicText, const QString& trafficText) {
    Merged merged;
    std::vector<Line> lines;
    collect(musicText, 0, lines, merged.skipped);
    const auto music = lines.size();
    collect(trafficText, 1, lines, merged.skipped);
    merged.musicRows = static_cast<int>(music);
    merged.trafficRows = static_cast<int>(lines.size() - music);
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.seconds != b.seconds) return a.seconds < b.seconds;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });
    for (const Line& line : lines) merged.rows << line.row;
    return merged;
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
