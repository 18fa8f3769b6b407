// The title and artist look-up that playlist and event entries fall back on, on a sorted
// generated library of 100,000 tracks: an entry that is in the library, one with an artist
// that does not match, and one whose title is not there at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "library/zuDb.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kRecords = 100000;

QString word(std::mt19937& rng) { return benchsupport::syllableWord(rng); }

struct Library {
    std::unique_ptr<zuDb> db = std::make_unique<zuDb>();
    std::vector<QString> entries;  // "title<TAB>full artist" of tracks in the library
};

Library& library() {
    static Library lib = [] {
        Library l;
        std::mt19937 rng(11);
        for (int i = 0; i < kRecords; ++i) {
            const auto r = l.db->newRecord();
            const QString title = word(rng) + u' ' + word(rng);
            const QString artist = (i % 5 == 0 ? QStringLiteral("The ") : QString()) + word(rng);
            l.db->title(r, 0, title);
            l.db->artist(r, 0, artist);
            if (i % 97 == 0) l.entries.push_back(title + u'\t' + artist);
        }
        l.db->sortDatabase(1);
        return l;
    }();
    return lib;
}

void BM_LookupFound(benchmark::State& state) {
    Library& l = library();
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            l.db->resolvePlaylistRecordByTitleArtist(l.entries[n++ % l.entries.size()]));
}
BENCHMARK(BM_LookupFound);

void BM_LookupWrongArtist(benchmark::State& state) {
    Library& l = library();
    size_t n = 0;
    for (auto _ : state) {
        const QString entry = l.entries[n++ % l.entries.size()].section(u'\t', 0, 0) +
                              QStringLiteral(" / Nobody Here");
        benchmark::DoNotOptimize(l.db->resolvePlaylistRecordByTitleArtist(entry));
    }
}
BENCHMARK(BM_LookupWrongArtist);

void BM_LookupAbsent(benchmark::State& state) {
    Library& l = library();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            l.db->resolvePlaylistRecordByTitleArtist(QStringLiteral("Qqq Absent / Nobody")));
}
BENCHMARK(BM_LookupAbsent);

}  // namespace

BENCHMARK_MAIN();
