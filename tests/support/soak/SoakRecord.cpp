/*
 * Appends a run's events to a text file and parses them back into the RunRecord that runSoak
 * checks. Writer and reader agree only through field positions, so a column must move on both
 * sides at once. A line too short for its kind is skipped without a report.
 */
#include "support/soak/SoakRecord.h"

#include <algorithm>

namespace soak {

RecordWriter::RecordWriter(const QString& path) : file_(path) {
    file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

// Nothing is escaped, so a tab or newline inside a field would shift or split the columns.
void RecordWriter::line(const QStringList& fields) {
    file_.write((fields.join(u'\t') + u'\n').toUtf8());
}

RunRecord readRecord(const QString& path) {
    RunRecord run;
    QFile file(path);
    // The default record has opened false, which runSoak reports as a fault.
    if (!file.open(QIODevice::ReadOnly)) return run;
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(bytes).split(u'\t');
        if (f.size() < 2) continue;
        const QString& kind = f[0];
        const qint64 ms = f[1].toLongLong();
        // Counts lines of every kind, since runSoak dates a kill by it.
        run.lastMs = std::max(run.lastMs, ms);
        if (kind == QLatin1String("open") && f.size() >= 6) {
            run.opened = true;
            run.openMs = ms;
            run.openCueOffset = f[2].toInt();
            // Splitting an empty string would give one empty ID instead of no rows.
            run.openQueue = f[3].isEmpty() ? QStringList() : f[3].split(u',');
            run.openRecords = f[4].toLongLong();
            run.openWhole = f[5] == QLatin1String("1");
        } else if (kind == QLatin1String("play") && f.size() >= 5) {
            // For "-", hasSegue is false and the error parses as 0.
            RecordedPlay p{ms,
                           f[2],
                           f[3].toLongLong(),
                           f[4] != QLatin1String("-"),
                           f[4].toLongLong(),
                           f.value(5) == QLatin1String("cue"),
                           f.value(6)};
            run.plays.push_back(p);
        } else if (kind == QLatin1String("stuck")) {
            run.stuck << f.mid(1).join(u' ');
        } else if (kind == QLatin1String("stall")) {
            run.stalls << f.mid(1).join(u' ');
        } else if (kind == QLatin1String("hour") && f.size() >= 7) {
            // A "-" counts as saved, so no failed save is reported; f[8] is not kept.
            run.hours.push_back({ms, f[2].toLongLong(), f[3].toInt(), f[4] != QLatin1String("0"),
                                 f[5].toLongLong(), f[6].toInt(), f.value(7).toInt(),
                                 f.value(9).toInt(), f.value(10).toLongLong()});
        } else if (kind == QLatin1String("end") && f.size() >= 3) {
            run.ended = true;
            run.endMs = ms;
            run.realSeconds = f[2].toDouble();
        }
    }
    return run;
}

}  // namespace soak
