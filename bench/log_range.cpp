// A year of daily play logs (365 files, 200 plays and a few events a day) read into a log
// range, against reading the same files' bytes as text in the same run (aim: within 5
// times), and one BMI report of that range.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "logging/logwindow/LogFiles.h"
#include "logging/playlog/PlayLogLine.h"
#include "logging/reports/ReportPresets.h"
#include "logging/reports/ReportWriter.h"
#include "support/BenchSupport.h"

namespace {

// 2024 has 366 days, so 365 days from 1 January end on 30 December; yearEnd() derives the same
// last day from this count.
constexpr int kDays = 365;
constexpr int kPlaysPerDay = 200;
const QDate kFirstDay(2024, 1, 1);

// Builds the whole set of files in its constructor, one per day under the name
// playlog::dayFileName gives. The folder lasts as long as this object, because QTemporaryDir
// removes it on destruction.
struct YearOfLogs {
    QTemporaryDir dir;
    qint64 bytes = 0;
    YearOfLogs() {
        // The fixed seed repeats the same random sequence on every run, so timings of different
        // runs compare like with like.
        std::mt19937 rng(29);
        for (int d = 0; d < kDays; ++d) {
            const QDate day = kFirstDay.addDays(d);
            QFile file(QDir(dir.path()).filePath(playlog::dayFileName(day)));
            if (!file.open(QIODevice::WriteOnly)) std::abort();
            QByteArray text;
            QDateTime at(day, QTime(0, 2, 0));
            for (int p = 0; p < kPlaysPerDay; ++p) {
                // True for p = 0, 50, 100 and 150, which gives four event lines a day, each at the
                // same time as the play after it.
                if (p % 50 == 0)
                    text += playlog::textLine(at, QStringLiteral("Opened Playlist: Show %1").arg(p))
                                .toUtf8() +
                            '\n';
                const QString title =
                    benchsupport::syllableWord(rng) + u' ' + benchsupport::syllableWord(rng);
                // Kept in a variable because the same word must appear in several fields of the
                // line and in the file path.
                const QString artist = benchsupport::syllableWord(rng);
                text += playlog::trackLine(
                            at, {title, artist, benchsupport::syllableWord(rng),
                                 QStringLiteral("1998"), QStringLiteral("Rock/Gold"), QString(),
                                 QStringLiteral("3:45"), QString::number(p), QString(), artist,
                                 QString(), QStringLiteral("Label"),
                                 QStringLiteral("USRC1760%1").arg(p, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("/music/%1/%2.mp3").arg(artist, title),
                                 QStringLiteral("%1-%2").arg(d).arg(p), QStringLiteral("120")})
                            .toUtf8() +
                        '\n';
                // Seven minutes a play keeps a 24-hour day's plays inside its own file: the last,
                // p = 199, falls 83,580 seconds after 00:02, at 23:15. Beyond 206 plays the times
                // would run into the next day.
                at = at.addSecs(420);
            }
            file.write(text);
            // Counts encoded UTF-8 bytes, the total from which both read benchmarks report their
            // throughput.
            bytes += text.size();
        }
    }
};

// Built on the first call and then shared, so the benchmarks all read identical files.
YearOfLogs& logs() {
    static YearOfLogs y;
    return y;
}

QDateTime yearStart() { return QDateTime(kFirstDay, QTime(0, 0)); }
QDateTime yearEnd() { return QDateTime(kFirstDay.addDays(kDays - 1), QTime(23, 59, 59)); }

// The same bytes read and decoded, file by file, as any reader of them must.
void BM_ReadSameBytes(benchmark::State& state) {
    const QDir dir(logs().dir.path());
    for (auto _ : state) {
        qint64 chars = 0;
        for (int d = 0; d < kDays; ++d) {
            QFile file(dir.filePath(playlog::dayFileName(kFirstDay.addDays(d))));
            if (!file.open(QIODevice::ReadOnly)) std::abort();
            // Decoding is part of the baseline; summing the lengths gives DoNotOptimize a result
            // that depends on every file.
            chars += QString::fromUtf8(file.readAll()).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * logs().bytes);
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);

void BM_ReadYearIntoRange(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop so that each pass starts empty and pays for growing the vector
        // again.
        std::vector<logwindow::LogRow> rows;
        QString error;
        if (!logwindow::readRange(logs().dir.path(), yearStart(), yearEnd(), rows, error))
            std::abort();
        benchmark::DoNotOptimize(rows.data());
        state.counters["rows"] = static_cast<double>(rows.size());
    }
    state.SetBytesProcessed(state.iterations() * logs().bytes);
}
BENCHMARK(BM_ReadYearIntoRange)->Unit(benchmark::kMillisecond);

void BM_BmiReportOfTheYear(benchmark::State& state) {
    std::vector<logwindow::LogRow> rows;
    QString error;
    // Read once ahead of the loop, leaving only the report writing timed.
    logwindow::readRange(logs().dir.path(), yearStart(), yearEnd(), rows, error);
    const reports::ReportOptions options =
        reports::presetOptions(QStringLiteral("BMI Electronic Music Report"));
    reports::ReportContext context;
    // A fixed save time, later than the last log day, keeps the clock out of the report's input.
    context.saveStart = QDateTime(QDate(2025, 1, 2), QTime(9, 0));
    for (auto _ : state) {
        const QByteArray report = reports::writeReport(rows, options, context);
        benchmark::DoNotOptimize(report.data());
        state.counters["bytes"] = static_cast<double>(report.size());
    }
}
BENCHMARK(BM_BmiReportOfTheYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
