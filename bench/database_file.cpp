// Load and save of the library database file at 10,000 and 100,000 records, with and
// without the "tc]" line (the load also at 1,000,000 records with it, on one thread as well
// as on several, and at 1,000 and 3,000 records, where starting the reader threads weighs
// most; its CPU time is the whole process's), beside their floors: reading
// the same file line by line without parsing, and writing the same bytes (synced) without
// formatting; and the quit's test of whether a save would change the file. Peak resident memory of
// the process is reported as a counter (getrusage).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>

#include "core/ParallelChunks.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "library/DatabaseFormat.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"

namespace {

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class BenchDb : public zuDb {
  public:
    using zuDb::afterRecords;
    using zuDb::loadRecords;
    using zuDb::rec;
    // Off: the load reads the records and leaves the orders unsorted.
    bool sortAfterLoad = true;
    void sortDatabase(std::int64_t mode) override {
        if (sortAfterLoad) zuDb::sortDatabase(mode);
    }
};

// The library's folder, with the user defaults the program has beside it (the load writes
// a setting; without them it would report a failure each time).
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static ZuPreferences prefs(QDir(dir.path()).filePath(QStringLiteral("prefs.ini")));
    static const bool installed = (encodedecode::setZuPrefs(&prefs), true);
    (void)installed;
    return dir;
}

void fill(BenchDb& db, int records) {
    for (int k = 0; k < records; ++k) {
        const auto r = db.newRecord();
        auto& rc = db.rec(r);
        const QString n = QString::number(r);
        rc.song[1] = QStringLiteral("Title of track ") + n;
        rc.song[2] = QStringLiteral("Artist");
        rc.song[3] = QStringLiteral("Name ") + QString::number(r % 997);
        rc.song[5] = QStringLiteral("03:25.50");
        rc.song[6] = QStringLiteral("Pop/Rock");
        rc.song[9] = QStringLiteral("Album ") + QString::number(r % 5000);
        rc.song[10] = QString::number(1960 + r % 60);
        rc.song[12] =
            QStringLiteral(" title of track ") + n + QStringLiteral(" artist name album ");
        rc.song[14] = QString::number(r % 40);
        rc.song[15] = QStringLiteral("2024-05-01 10:00:00");
        rc.songFileID = 1000000u + static_cast<unsigned>(r);
        db.filepath(r, 0,
                    QStringLiteral("Music:Library:Artist %1:Album %2:%3.mp3")
                        .arg(r % 997)
                        .arg(r % 5000)
                        .arg(n));
        db.UniqueID(r, 0, QStringLiteral("3912345678-%1").arg(r, 0, 16));
    }
}

// The file of `records` records, saved once and kept per size and variant.
const QByteArray& databaseBytes(int records, bool withCount) {
    static std::map<std::pair<int, bool>, QByteArray> cache;
    auto& bytes = cache[{records, withCount}];
    if (bytes.isEmpty()) {
        encodedecode::setLibpath(folder().path());
        BenchDb db;
        fill(db, records);
        db.saveDatabase();
        QFile f(QDir(folder().path()).filePath(QStringLiteral("Kelvara Database")));
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        if (!withCount) {
            const qsizetype at = bytes.indexOf("tc] ");
            bytes.remove(at, bytes.indexOf('\n', at) - at + 1);
        }
    }
    return bytes;
}

void BM_Save(benchmark::State& state) {
    encodedecode::setLibpath(folder().path());
    BenchDb db;
    fill(db, static_cast<int>(state.range(0)));
    for (auto _ : state) db.saveDatabase();
    state.SetBytesProcessed(state.iterations() *
                            databaseBytes(static_cast<int>(state.range(0)), true).size());
    state.counters["peakMB"] = peakResidentMB();
}

// The quit's test of an unchanged library: the bytes a save would write, hashed and
// compared with the file's, in place of the save.
void BM_MatchesFile(benchmark::State& state) {
    encodedecode::setLibpath(folder().path());
    BenchDb db;
    fill(db, static_cast<int>(state.range(0)));
    db.saveDatabase();
    for (auto _ : state) benchmark::DoNotOptimize(db.databaseMatchesFile());
    state.SetBytesProcessed(state.iterations() *
                            databaseBytes(static_cast<int>(state.range(0)), true).size());
}

void BM_WriteSameBytesFloor(benchmark::State& state) {
    const QByteArray& bytes = databaseBytes(static_cast<int>(state.range(0)), true);
    const QByteArray path =
        QFile::encodeName(QDir(folder().path()).filePath(QStringLiteral("floor")));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (qsizetype at = 0; at < bytes.size(); at += 1 << 20) {
            benchmark::DoNotOptimize(
                ::write(fd, bytes.constData() + at,
                        static_cast<size_t>(std::min<qsizetype>(1 << 20, bytes.size() - at))));
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The floor of a load: the file's lines found one by one, without parsing them.
void readLines(const QByteArray& bytes) {
    qsizetype next = 0;
    QByteArrayView line;
    qsizetype lines = 0;
    while (dbformat::nextLine(bytes, next, line)) ++lines;
    benchmark::DoNotOptimize(lines);
}

// The start-up load of `bytes` into `db`: the records, then what follows them.
void loadInto(BenchDb& db, const QByteArray& bytes) {
    zuDb::LoadState load;
    db.loadRecords(bytes, load);
    db.afterRecords(load);
    benchmark::DoNotOptimize(db.recordCount());
}

// Times the load of `bytes` into a fresh library object, with or without the sort that
// follows it at start-up; making and destroying the object are outside the timing.
void timeLoads(benchmark::State& state, const QByteArray& bytes, bool sortAfterLoad) {
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<BenchDb>();
        db->sortAfterLoad = sortAfterLoad;
        state.ResumeTiming();
        loadInto(*db, bytes);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

// The load (as BM_Load with the program's threads) and its floor (as BM_ReadLinesFloor) over
// the same bytes in turns, each iteration one of each: the machine's speed swings by up to 2x
// from one run to the next, and in turns both see the same swing. The time shown is the
// load's; "floorMs" and "ratio" are the floor's mean and the load against it.
void BM_LoadInTurnsWithFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const QByteArray& bytes = databaseBytes(static_cast<int>(state.range(0)), true);
    double floorSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        const auto floorStart = Clock::now();
        readLines(bytes);
        const std::chrono::duration<double> floor = Clock::now() - floorStart;
        auto db = std::make_unique<BenchDb>();
        db->sortAfterLoad = false;
        const auto loadStart = Clock::now();
        loadInto(*db, bytes);
        const std::chrono::duration<double> took = Clock::now() - loadStart;
        db.reset();
        floorSeconds += floor.count();
        loadSeconds += took.count();
        state.SetIterationTime(took.count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floorMs"] = n > 0 ? 1000 * floorSeconds / n : 0;
    state.counters["ratio"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
    state.counters["load"] = benchsupport::loadAverage();
}

// The third argument is the load's thread count, as the sort's below.
void BM_Load(benchmark::State& state) {
    const QByteArray& bytes = databaseBytes(static_cast<int>(state.range(0)), state.range(1) != 0);
    parallel::threadsSetting().store(static_cast<std::size_t>(state.range(2)));
    // The start-up load fills a library object made just before it; making the object and
    // destroying it afterwards are outside the timing.
    timeLoads(state, bytes, false);
    parallel::threadsSetting().store(0);
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["peakMB"] = peakResidentMB();
}

void BM_ReadLinesFloor(benchmark::State& state) {
    const QByteArray& bytes = databaseBytes(static_cast<int>(state.range(0)), true);
    for (auto _ : state) readLines(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The start-up load as the program runs it: the records, then the sort of every order. Its
// file is current (1: saved by a run that had loaded it, so its stored orders hold the
// loaded record indexes in sorted order) or stale (0: saved by a run whose record indexes
// are not the title order, as after imports).
QByteArray savedLibraryFile(bool current) {
    encodedecode::setLibpath(folder().path());
    const QString path = QDir(folder().path()).filePath(QStringLiteral("Kelvara Database"));
    {
        BenchDb db;
        fill(db, 100000);
        db.sortDatabase(-1);
        db.saveDatabase();
    }
    if (current) {
        BenchDb db;
        db.dbLoad();
        db.saveDatabase();
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The second argument is the sort's thread count (0: as many as the machine has, at most 8;
// 1: the one-thread sort).
void BM_StartupLoad(benchmark::State& state) {
    static std::map<bool, QByteArray> files;
    parallel::threadsSetting().store(static_cast<std::size_t>(state.range(1)));
    const bool current = state.range(0) != 0;
    QByteArray& bytes = files[current];
    if (bytes.isEmpty()) bytes = savedLibraryFile(current);
    timeLoads(state, bytes, true);  // the start-up load sorts after it
    parallel::threadsSetting().store(0);
}

BENCHMARK(BM_ReadLinesFloor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)
    ->Args({1000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({3000, 1, 0})
    ->Args({3000, 1, 1})
    ->Args({10000, 1, 0})
    ->Args({10000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 0, 0})
    ->Args({1000000, 1, 0})
    ->Args({10000, 1, 1})
    ->Args({100000, 1, 1})
    ->Args({100000, 1, 2})
    ->Args({100000, 1, 4})
    ->Args({1000000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_LoadInTurnsWithFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_StartupLoad)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WriteSameBytesFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchesFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
