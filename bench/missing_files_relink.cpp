// The missing-files window's Find over 5,000 missing tracks: after the operator has located
// one of them, the other listed tracks are looked for in that file's folder and relinked.
// The tracks' files moved together from one folder to another (each iteration relinks all
// 5,000), and half of them moved (2,500 relinked, 2,500 stay listed). Each iteration puts
// the old locations back first (not timed). Counters: the tracks relinked and the load.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "logging/missing/MissingFiles.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kMissing = 5000;

struct MovedTracks {
    QTemporaryDir dir;
    std::unique_ptr<zuDb> db = std::make_unique<zuDb>();
    std::vector<zuDb::Index> records;
    std::vector<QString> oldPaths;
    QString allMoved;   // every track's file lies here now
    QString halfMoved;  // every second track's file lies here now

    MovedTracks() {
        allMoved = dir.path() + QStringLiteral("/All");
        halfMoved = dir.path() + QStringLiteral("/Half");
        QDir().mkpath(allMoved);
        QDir().mkpath(halfMoved);
        for (int i = 0; i < kMissing; ++i) {
            const QString name = QStringLiteral("%1 Track %2.mp3").arg(i % 12 + 1).arg(i);
            write(allMoved + u'/' + name);
            if (i % 2 == 0) write(halfMoved + u'/' + name);
            const zuDb::Index r = db->newRecord();
            oldPaths.push_back(
                encodedecode::ClassicPath(QFileInfo(dir.path() + QStringLiteral("/Gone/") + name)));
            db->filepath(r, 0, oldPaths.back());
            records.push_back(r);
        }
    }
    static void write(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write("ID3");
    }
    void putBack() {
        for (std::size_t i = 0; i < records.size(); ++i) db->filepath(records[i], 0, oldPaths[i]);
    }
};

MovedTracks& tracks() {
    static MovedTracks moved;
    return moved;
}

void relinkFrom(benchmark::State& state, const QString& folder) {
    MovedTracks& moved = tracks();
    std::size_t relinked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        moved.putBack();
        std::vector<zuDb::Index> listed = moved.records;
        state.ResumeTiming();
        relinked = missingfiles::relinkFromFolder(*moved.db, QFileInfo(folder), listed).size();
    }
    state.SetItemsProcessed(state.iterations() * kMissing);
    state.counters["relinked"] = double(relinked);
    state.counters["load"] = benchsupport::loadAverage();
}

void BM_RelinkAllFromOneFolder(benchmark::State& state) { relinkFrom(state, tracks().allMoved); }
BENCHMARK(BM_RelinkAllFromOneFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RelinkHalfFromOneFolder(benchmark::State& state) { relinkFrom(state, tracks().halfMoved); }
BENCHMARK(BM_RelinkHalfFromOneFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
