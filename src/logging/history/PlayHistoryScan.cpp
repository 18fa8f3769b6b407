/*
 * Turns tab-separated log lines into plays per date and hour. PlayHistoryScan::read takes paths
 * such as logFiles gives, tests each line against the track's keys, finds its hour with hourOf and
 * counts it through addPlay; rows then gives a sorted copy. The rows, the total and the line count
 * are never reset, so a second read on the same object adds to the first.
 */
#include "logging/history/PlayHistoryScan.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "core/encodedecode_date.h"

namespace playhistory {

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void addLogsOf(const QString& folder, QStringList& files) {
    const QDir dir(folder);
    if (!dir.exists()) return;
    for (const QFileInfo& item : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        const QString name = item.fileName();
        if (!name.startsWith(QLatin1String("Log "), Qt::CaseInsensitive) || name.contains(u'('))
            continue;
        // A link is replaced by the file it leads to; one that leads nowhere is dropped.
        const QFileInfo target(item.canonicalFilePath());
        if (target.isFile()) files << target.absoluteFilePath();
    }
}

}  // namespace

QStringList logFiles(const QString& logsFolder) {
    QStringList files;
    addLogsOf(logsFolder, files);
    addLogsOf(QDir(logsFolder).filePath(QStringLiteral("Archived Logs")), files);
    return files;
}

int hourOf(const QString& time) {
    static const QRegularExpression leading(QStringLiteral(R"(^\s*(\d+))"));
    const QRegularExpressionMatch m = leading.match(time);
    int hour = m.hasMatch() ? m.captured(1).toInt() : 0;
    const QString half = time.section(u' ', 1, 1).trimmed();
    // 12 PM is already 12, and an hour above 12 is on the 24-hour clock, so neither is raised.
    if (same(half, QStringLiteral("PM")) && hour < 12) hour += 12;
    if (same(half, QStringLiteral("AM")) && hour == 12) hour = 0;
    return hour >= 0 && hour < 24 ? hour : -1;
}

QString playsGlyph(int count) {
    if (count <= 0) return {};
    // Each run of signs is consecutive, so the count is an offset into it: 3 gives U+278C, and 12
    // gives U+24EC in the second run.
    if (count <= 10) return QString(QChar(0x278A + count - 1));
    if (count <= 20) return QString(QChar(0x24EB + count - 11));
    return QString::number(count);
}

bool PlayHistoryScan::matches(const QStringList& f) const {
    const QString field3 = f.value(2), field4 = f.value(3);
    // The title must be set but the artist may be empty, and then only lines with an empty artist
    // match. A column that a short line lacks reads as empty.
    const bool byName =
        !keys_.title.isEmpty() && same(field3, keys_.title) && same(field4, keys_.artist);
    const bool byPath = !keys_.path.isEmpty() && same(f.value(15), keys_.path);
    const bool byID = !keys_.uniqueID.isEmpty() && same(f.value(16), keys_.uniqueID);
    return byName || byPath || byID;
}

void PlayHistoryScan::addPlay(const QString& dateText, const QString& sortKey, int hour) {
    // Refused before anything is counted, so the total stays the sum of the cells.
    if (hour < 0 || hour > 23) return;
    auto row = std::find_if(rows_.begin(), rows_.end(),
                            [&](const HistoryRow& r) { return same(r.dateText, dateText); });
    if (row == rows_.end()) {
        rows_.push_back({dateText, sortKey, {}});
        // push_back may move the rows, so the iterator is taken again.
        row = rows_.end() - 1;
    }
    ++row->plays[static_cast<std::size_t>(hour)];
    ++total_;
}

bool PlayHistoryScan::read(const QStringList& files, const Progress& progress) {
    const QLocale locale;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        while (!file.atEnd()) {
            // An empty callback never cancels. After a cancel, the plays counted so far stay in
            // the rows.
            if (++lines_ % 50 == 0 && progress && !progress()) return false;
            QByteArray bytes = file.readLine();
            if (bytes.endsWith('\n')) bytes.chop(1);
            if (bytes.endsWith('\r')) bytes.chop(1);
            const QStringList fields = QString::fromUtf8(bytes).split(u'\t');
            if (!matches(fields)) continue;
            const int hour = hourOf(fields.value(1));
            if (hour < 0) continue;  // no hour of the day: no cell to count it in
            const QString dateField = fields.value(0);
            QDateTime date;
            if (encodedecode::ZuParseDate(dateField, date) && date.isValid())
                addPlay(locale.toString(date.date(), QLocale::ShortFormat),
                        date.date().toString(Qt::ISODate), hour);
            else
                addPlay(dateField, dateField, hour);
        }
    }
    return true;
}

std::vector<HistoryRow> PlayHistoryScan::rows() const {
    std::vector<HistoryRow> sorted = rows_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const HistoryRow& a, const HistoryRow& b) {
        // ISO dates compare as text in date order: "2024-03-07" comes before "2024-02-28" here.
        return a.sortKey > b.sortKey;
    });
    return sorted;
}

}  // namespace playhistory
