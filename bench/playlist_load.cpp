// A 5,000-row saved playlist loaded into an on-air playlist (read and resolved against a
// 20,000-track library on the load job's threads, rows handed over in batches and placed),
// against reading the same file's lines alone in the same run. The main-loop tick is not on
// this road: the load leaves the main thread free between batches.
//
// Two libraries: one whose locations are POSIX paths of missing files (each entry costs a
// look at the disk, misses by location and resolves by unique ID), and one that keeps its
// locations in the colon form the library's imports store ("ColonPaths": entries resolve by
// location without the disk).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "controls/ZuListModel.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/zuDb.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kRecords = 20000;
constexpr int kRows = 5000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<zuDb> db = std::make_unique<zuDb>();
    QString path;
    explicit Fixture(bool colonPaths) {
        std::vector<std::int64_t> rows;
        for (int i = 0; i < kRecords; ++i) {
            const auto r = db->newRecord();
            db->title(r, 0, QStringLiteral("Track %1").arg(i));
            db->artist(r, 0, QStringLiteral("Artist %1").arg(i % 997));
            const QString location = colonPaths
                                         ? QStringLiteral("Media:gone:Artist %1:Track %2.mp3")
                                         : QStringLiteral("/gone/Artist %1/Track %2.mp3");
            db->filepath(r, 0, location.arg(i % 997).arg(i));
            db->UniqueID(r, 0, QStringLiteral("%1-1").arg(3000000000LL + i));
            if (i % 4 == 0 && rows.size() < kRows) rows.push_back(r);
        }
        db->sortDatabase(1);
        path = dir.filePath("Big Show");
        PlaylistFileWriter::saveWhole(path, PlaylistFileWriter::ownFileBytes(*db, rows));
    }
};

Fixture& fixture(bool colonPaths = false) {
    static Fixture posix(false), colon(true);
    return colonPaths ? colon : posix;
}

struct BenchResolver : PlaylistEntryResolver {
    zuDb& db;
    explicit BenchResolver(zuDb& d) : db(d) {}
    std::int64_t resolve(const QString& entry, const QString& path, const QString& id) override {
        return db.resolvePlaylistRecord(entry, path, id, false, false, false);
    }
    // As the program's resolver: the look-ups that only read come first, on several
    // threads, a stretch of entries under one hold on the library.
    void lookUp(std::span<const zuMetadataItem> entries, std::span<std::int64_t> found) override {
        db.letWritersFirst();
        const zuDb::ReadLock hold(db);
        for (size_t i = 0; i < entries.size(); ++i)
            found[i] = db.lookUpPlaylistRecord(entries[i].path, entries[i].uniqueID);
    }
};

struct BenchWindow : PlaylistLoadWindow {
    ZuListModel list;
    ZuListModel* playlist() override { return &list; }
    void setPlaylistName(const QString&) override {}
    void setLoadnext(const QString&) override {}
    void shuffle() override {}
    void cueNext() override {}
    void showPlaylistScrollBar() override {}
    void flashLoadedPlaylist() override {}
    void hideImportWindows() override {}
    bool hasRequest(Index) override { return false; }
    void addRequest(Index) override {}
    void clearRequests() override {}
    void showRequests() override {}
    bool startingUp() override { return false; }
    void showWait() override {}
    void waitProgress(const QString&) override {}
    void previewProgress(const QString&) override {}
    void hideWait() override {}
    void redrawLibraryList() override {}
    void showReport(const QString&) override {}
    void reportLine(const QString&) override {}
    void playLogLine(const QString&) override {}
};

struct BenchLibrary : PlaylistLoadLibrary {
    Index recordCount() override { return kRecords; }
    Index pickFromCategory(const QString&) override { return -1; }
    void fillCreatedRecord(Index, const zuMetadataItem&) override {}
    void fileStreamRecord(Index) override {}
    void setRequestHilite(Index, bool) override {}
    void libraryGrew() override {}
    QString importCategories() override { return {}; }
    void setImportCategories(const QString&) override {}
};

void BM_ReadLines(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        int lines = 0;
        while (!file.atEnd()) lines += !file.readLine().isEmpty();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_ReadPlaylistEntries(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(readPlaylistFile(f.path).items.size());
}
BENCHMARK(BM_ReadPlaylistEntries)->Unit(benchmark::kMillisecond);

void BM_ResolveEntries(benchmark::State& state) {
    Fixture& f = fixture(state.range(0) != 0);
    const PlaylistFileContents read = readPlaylistFile(f.path);
    for (auto _ : state) {
        for (const zuMetadataItem& item : read.items) {
            benchmark::DoNotOptimize(f.db->resolvePlaylistRecord(
                item.title + u'\t' + item.artist, item.path, item.uniqueID, false, false, false));
        }
    }
}
BENCHMARK(BM_ResolveEntries)->Unit(benchmark::kMillisecond)->ArgName("ColonPaths")->Arg(0)->Arg(1);

void BM_LoadIntoPlaylist(benchmark::State& state) {
    Fixture& f = fixture(state.range(0) != 0);
    BenchWindow window;
    BenchLibrary library;
    PlaylistLoadRunner runner(window, library, std::make_shared<BenchResolver>(*f.db),
                              f.dir.path());
    PlaylistLoadOptions options;
    options.clearList = true;
    for (auto _ : state) {
        runner.loadNamed(QStringLiteral("Big Show"), options);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!runner.busy()) loop.quit();
        });
        poll.start(0);
        loop.exec();
        if (window.list.listCount != kRows) state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_LoadIntoPlaylist)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("ColonPaths")
    ->Arg(0)
    ->Arg(1);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
