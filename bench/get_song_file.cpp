// zuDbData::getSongFile over a library of 50,000 records on a generated temporary tree, with
// 1% of the files moved to another folder of their volume (found again by file ID and
// relinked). Each iteration is one full pass, as a library scan makes it: the moved records
// get their old paths back and the kept search state is dropped before it (not timed).
// Counters: records per second, the records found, and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

namespace {

constexpr int kRecords = 50000;
constexpr int kMovedEvery = 100;  // 1%

struct Library {
    QTemporaryDir dir;
    std::unique_ptr<zuDb> db = std::make_unique<zuDb>();
    std::vector<std::pair<zuDb::Index, QString>> moved;  // record and its old path

    Library() {
        const QString media = dir.path() + QStringLiteral("/media");
        const QString volume = media + QStringLiteral("/Music");
        QDir().mkpath(dir.path() + QStringLiteral("/home"));
        setenv("HOME", QFile::encodeName(dir.path() + QStringLiteral("/home")).constData(), 1);
        platform::files::setMediaRoots({media});
        platform::files::setFakeMountTableForTesting(QList<platform::files::MountEntry>{
            {QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/root")},
            {volume, QStringLiteral("ext4"), QStringLiteral("/dev/music")}});
        QDir().mkpath(volume + QStringLiteral("/Moved"));

        for (int i = 0; i < kRecords; ++i) {
            const QString folder =
                QStringLiteral("%1/Artist %2/Album %3").arg(volume).arg(i / 100).arg(i / 10 % 10);
            if (i % 10 == 0) QDir().mkpath(folder);
            const QString path =
                QStringLiteral("%1/%2 Track %3.mp3").arg(folder).arg(i % 10).arg(i);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) std::abort();
            f.write("ID3");
            f.close();

            const zuDb::Index r = db->newRecord();
            db->filepath(r, 0, encodedecode::ClassicPath(QFileInfo(path)));
            db->fileID(r, 0, encodedecode::ZuGetFileID(QFileInfo(path)));
            if (i % kMovedEvery == kMovedEvery / 2) {
                moved.emplace_back(r, db->filepath(r, 0));
                QFile::rename(path,
                              volume + QStringLiteral("/Moved/") + QFileInfo(path).fileName());
            }
        }
    }
    ~Library() {
        platform::files::setFakeMountTableForTesting(std::nullopt);
        platform::files::setMediaRoots({});
    }
};

Library& library() {
    static Library lib;
    return lib;
}

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_GetSongFileScan(benchmark::State& state) {
    Library& lib = library();
    std::int64_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [record, path] : lib.moved) lib.db->filepath(record, 0, path);
        platform::files::clearInodeIndexes();
        getsongfile::forgetVolumes();
        found = 0;
        state.ResumeTiming();
        for (zuDb::Index r = 1; r <= lib.db->recordCount(); ++r)
            found += encodedecode::isNone(lib.db->getSongFile(r, 0, false)) ? 0 : 1;
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["found"] = double(found);
    state.counters["moved"] = double(lib.moved.size());
    state.counters["peak_rss_MB"] = peakResidentMB();
}
BENCHMARK(BM_GetSongFileScan)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pass with nothing moved: one path look-up and one ID read per record.
void BM_GetSongFileAllInPlace(benchmark::State& state) {
    Library& lib = library();
    for (const auto& [record, path] : lib.moved) lib.db->getSongFile(record, 0, false);
    for (auto _ : state)
        for (zuDb::Index r = 1; r <= lib.db->recordCount(); ++r)
            benchmark::DoNotOptimize(lib.db->getSongFile(r, 0, false));
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["peak_rss_MB"] = peakResidentMB();
}
BENCHMARK(BM_GetSongFileAllInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
