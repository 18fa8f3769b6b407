// Playlist entries turned into records on a generated library of 100,000 tracks spread over
// a few volumes and home folders: by stored path, by unique ID, through the relocation
// prefixes (an entry from another disk), the prefix-list rebuild itself, and the title and
// artist fall-back. Then one record's Kelvara tag written and read back, and its tag-tip text.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kRecords = 100000;

// The store is held by pointer, so a Library can be moved without moving the zuDb. The four lists
// run in parallel: one index means the same track in each.
struct Library {
    std::unique_ptr<zuDb> db = std::make_unique<zuDb>();
    std::vector<QString> paths, ids, moved, titles;
};

Library& library() {
    static Library lib = [] {
        Library l;
        const QStringList roots = {"Disk A:Music:", "Disk B:Archive:", "Disk A:Users:ann:Music:",
                                   "Studio:Users:bob:Music:"};
        for (int i = 0; i < kRecords; ++i) {
            const auto r = l.db->newRecord();
            const QString folder = QStringLiteral("Artist %1:Album %2:").arg(i % 997).arg(i % 31);
            const QString name = QStringLiteral("Track %1.mp3").arg(i);
            // The roots take turns by index, while samples are taken at multiples of 100. As 100
            // divides by the four roots, each sampled track lies under the first: index 300 is
            // "Disk A:Music:Artist 300:Album 21:Track 300.mp3".
            const QString path = roots[i % roots.size()] + folder + name;
            l.db->filepath(r, 0, path);
            l.db->title(r, 0, QStringLiteral("Track %1").arg(i));
            l.db->artist(r, 0, QStringLiteral("Artist %1").arg(i % 997));
            // The base is past the range of a 32-bit int, hence the LL; index 300 gets
            // "3000000300-1".
            l.db->UniqueID(r, 0, QStringLiteral("%1-1").arg(3000000000LL + i));
            if (i % 100 == 0) {
                l.paths.push_back(path);
                l.ids.push_back(l.db->UniqueID(r, 0));
                // Only the volume name is replaced, so the rest of the path still matches a track
                // in the library, while no stored path begins with "Old Disk:".
                l.moved.push_back(QStringLiteral("Old Disk:") + path.section(u':', 1));
                l.titles.push_back(l.db->title(r, 0) + u'\t' + l.db->artist(r, 0));
            }
        }
        // The samples are strings and not record numbers, so sorting can't make them stale.
        l.db->sortDatabase(1);
        return l;
    }();
    return lib;
}

void BM_ResolveByPath(benchmark::State& state) {
    Library& l = library();
    size_t n = 0;
    // n walks through the 1000 samples and wraps round, so successive lookups ask for different
    // tracks. Title and ID are left empty, leaving the path as the only clue.
    for (auto _ : state)
        benchmark::DoNotOptimize(l.db->resolvePlaylistRecord({}, l.paths[n++ % l.paths.size()], {},
                                                             false, false, false));
}
BENCHMARK(BM_ResolveByPath);

void BM_ResolveByUniqueID(benchmark::State& state) {
    Library& l = library();
    size_t n = 0;
    // No library path starts with "Gone:", so the path can't give the match and the ID has to.
    for (auto _ : state)
        benchmark::DoNotOptimize(l.db->resolvePlaylistRecord(
            {}, QStringLiteral("Gone:x.mp3"), l.ids[n++ % l.ids.size()], false, false, false));
}
BENCHMARK(BM_ResolveByUniqueID);

void BM_ResolveRelocated(benchmark::State& state) {
    Library& l = library();
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(l.db->resolvePlaylistRecord({}, l.moved[n++ % l.moved.size()], {},
                                                             false, false, false));
}
BENCHMARK(BM_ResolveRelocated);

// One pass over the whole library: the cost paid at most once every ten minutes.
void BM_PrefixListRebuild(benchmark::State& state) {
    Library& l = library();
    for (auto _ : state) {
        // The reset is static and belongs to no single store. It sits inside the timed loop so
        // that every pass starts without the prefixes; the figure therefore includes one lookup as
        // well.
        zuDb::resetRelocationPrefixes();
        benchmark::DoNotOptimize(
            l.db->resolvePlaylistRecord({}, l.moved.front(), {}, false, false, false));
    }
}
BENCHMARK(BM_PrefixListRebuild)->Unit(benchmark::kMillisecond);

void BM_ResolveByTitleAndArtist(benchmark::State& state) {
    Library& l = library();
    size_t n = 0;
    // With path and ID both empty, only the tab-separated title and artist are left to find the
    // record.
    for (auto _ : state)
        benchmark::DoNotOptimize(l.db->resolvePlaylistRecord(l.titles[n++ % l.titles.size()], {},
                                                             {}, false, false, false));
}
BENCHMARK(BM_ResolveByTitleAndArtist);

struct TaggedFile {
    QTemporaryDir dir;
    zuDb db;
    zuDb::Index record = 0;
    QFileInfo file;
    TaggedFile() {
        const QString path = dir.filePath("song.mp3");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(4096, 'x'));
        // Closing flushes the bytes to disk before the QFileInfo is taken and before a benchmark
        // works on the file by its path.
        f.close();
        file = QFileInfo(path);
        record = db.newRecord();
        db.filepath(record, 0, encodedecode::ClassicPath(file));
        db.title(record, 0, "Title");
        db.artist(record, 0, "Artist");
        db.notes(record, 0, "Some notes about the track");
        db.segueTime(record, 0, "03:10.00");
    }
};

void BM_KelvTagWriteAll(benchmark::State& state) {
    TaggedFile t;
    // Every pass writes the same record to the same file, so only the first one meets the file as
    // the constructor left it.
    for (auto _ : state) t.db.updateTag(t.record, 0, false);
}
BENCHMARK(BM_KelvTagWriteAll)->Unit(benchmark::kMicrosecond);

void BM_KelvTagRead(benchmark::State& state) {
    TaggedFile t;
    // Written once outside the timed loop, so that there is a tag to read back.
    t.db.updateTag(t.record, 0, false);
    for (auto _ : state) t.db.copyKelvTagToRecord(t.record, t.file);
}
BENCHMARK(BM_KelvTagRead)->Unit(benchmark::kMicrosecond);

void BM_FormatSongTag(benchmark::State& state) {
    TaggedFile t;
    for (auto _ : state) benchmark::DoNotOptimize(t.db.formatSongTag(t.record));
}
BENCHMARK(BM_FormatSongTag);

}  // namespace

// A main of its own takes the place of BENCHMARK_MAIN, which would define a second one.
int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
