// Creating and filling a record store of 100,000 records, as a library load does: every
// record gets its text columns, a path and a unique ID. Reports the peak resident memory
// of the process (getrusage) beside the time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "library/zuDb.h"

namespace {

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void fill(zuDb& db, int records) {
    for (int i = 0; i < records; ++i) {
        const auto r = db.newRecord();
        const QString n = QString::number(r);
        db.title(r, 0, QStringLiteral("Title of track ") + n);
        db.artist(r, 0, QStringLiteral("Artist"));
        db.artistLast(r, 0, QStringLiteral("Name ") + QString::number(r % 997));
        db.album(r, 0, QStringLiteral("Album ") + QString::number(r % 5000));
        db.year(r, 0, QString::number(1960 + r % 60));
        db.segueTime(r, 0, QStringLiteral("03:25.50"));
        db.categories(r, 0, QStringLiteral("Pop/Rock"));
        db.filepath(r, 0,
                    QStringLiteral("Music:Library:Artist %1:Album %2:%3.mp3")
                        .arg(r % 997)
                        .arg(r % 5000)
                        .arg(n));
        db.UniqueID(r, 0, db.generateNewUniqueID());
    }
}

// Growth alone: empty records through every +10000 step (runs first, so that its peak
// memory is its own).
void BM_AppendEmpty100k(benchmark::State& state) {
    for (auto _ : state) {
        zuDb db;
        for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(db.newRecord());
    }
    state.counters["peak_rss_MB"] = peakResidentMB();
}
BENCHMARK(BM_AppendEmpty100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CreateAndFill100k(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        zuDb db;
        fill(db, records);
        benchmark::DoNotOptimize(db.FindRecordByPath(QStringLiteral("Music:none.mp3")));
        state.PauseTiming();
        state.counters["peak_rss_MB"] = peakResidentMB();
        state.ResumeTiming();
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_CreateAndFill100k)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
