// The library search and sort orders on a generated library of 100,000 records with 50
// categories: one word, two words (also right after an edit), a phrase, categories any/all,
// sortDatabase(-1) cold and already sorted, the BPM order after one tapped BPM. Beside them,
// the same two-word search as an SQLite LIKE query over the same search texts (built with
// KELVARA_HAVE_SQLITE and linked with SQLite).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "core/encodedecode_text.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"

#ifdef KELVARA_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

constexpr int kRecords = 100000;
constexpr int kCategories = 50;

QString word(std::mt19937& rng) { return benchsupport::syllableWord(rng); }

// The word count is drawn once, before the loop; a low of 0 can give an empty string.
QString words(std::mt19937& rng, int low, int high) {
    std::uniform_int_distribution<int> count(low, high);
    QStringList out;
    for (int n = count(rng); n > 0; --n) out << word(rng);
    return out.join(u' ');
}

// The same seed gives the same library, since all draws come from one generator in a fixed order.
// The records are left unsorted, which the cold sort needs.
std::unique_ptr<zuDb> makeLibrary(unsigned seed = 7) {
    auto db = std::make_unique<zuDb>();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cat(1, kCategories), cats(0, 3), yr(1950, 2025);
    for (int i = 0; i < kRecords; ++i) {
        const auto r = db->newRecord();
        db->title(r, 0, words(rng, 1, 4));
        db->artist(r, 0, words(rng, 1, 2));
        db->album(r, 0, words(rng, 0, 3));
        db->year(r, 0, QString::number(yr(rng)));
        // Whole numbers from 60 to 199: record 141 gets 60 + 1 = 61.
        db->bpm(r, 0, QString::number(60 + r % 140));
        // Minutes run from 2 to 7 and seconds from 10 to 59, so no padding is needed: record 7
        // gives "03:17.00".
        db->segueTime(r, 0, QStringLiteral("0%1:%2.00").arg(2 + r % 6).arg(10 + r % 50));
        db->playcount(r, 0, QString::number(r % 300));
        QStringList names;
        for (int n = cats(rng); n > 0; --n) names << QStringLiteral("Category %1").arg(cat(rng));
        // The draws can repeat a category. Drawing 17, 3, 17 ends as "Category 17/Category 3", in
        // string order, not number order; no draws give an empty string.
        names.sort();
        names.removeDuplicates();
        db->categories(r, 0, names.join(u'/'));
        db->filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(r));
        db->UniqueID(r, 0, db->generateNewUniqueID());
    }
    return db;
}

// Built and sorted on the first call, then shared by the benchmarks that follow, so an edit made
// by one stays for the next. Callers fetch it before their timed loop to keep the building out of
// the figures.
zuDb& sortedLibrary() {
    static std::unique_ptr<zuDb> db = [] {
        auto d = makeLibrary();
        d->sortDatabase(-1);
        return d;
    }();
    return *db;
}

void search(benchmark::State& state, const QString& text) {
    zuDb& db = sortedLibrary();
    std::vector<zuDbData::Index> results;
    zuDbData::Index count = 0;
    for (auto _ : state) {
        count = db.searchEngine(text, results, false);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
}

void BM_SearchOneWord(benchmark::State& state) { search(state, QStringLiteral("love")); }
void BM_SearchTwoWords(benchmark::State& state) { search(state, QStringLiteral("lovera su")); }
void BM_SearchPhrase(benchmark::State& state) { search(state, QStringLiteral("\"ka sun\"")); }

// The first search after an edit refolds the edited record (and checks every other one).
void BM_SearchTwoWordsAfterEdit(benchmark::State& state) {
    zuDb& db = sortedLibrary();
    std::vector<zuDbData::Index> results;
    // The record halfway down the title order.
    const zuDbData::Index record = db.dissort(db.trackCount() / 2, 1);
    const QString title = db.title(record, 0);
    zuDbData::Index count = 0;
    int n = 0;
    for (auto _ : state) {
        // Odd passes add the words and even passes take them off again, so the title differs from
        // the previous pass before each search. The edit itself is timed too.
        db.title(record, 0, title + (++n % 2 ? QStringLiteral(" Lovera Sun") : QString()));
        count = db.searchEngine(QStringLiteral("lovera su"), results, false);
        benchmark::DoNotOptimize(count);
    }
    // The run may stop on an odd pass, and the library is shared, so the plain title is put back.
    db.title(record, 0, title);
    state.counters["matches"] = static_cast<double>(count);
}

void categories(benchmark::State& state, bool any) {
    zuDb& db = sortedLibrary();
    std::vector<zuDbData::Index> results;
    zuDbData::Index count = 0;
    for (auto _ : state) {
        // Both names lie within the generated range of 1 to 50, so records can match them.
        count = db.searchEngineCat(QStringLiteral("/Category 3/Category 17"), QString(), any,
                                   results, true, true);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
}

void BM_SearchCategoriesAny(benchmark::State& state) { categories(state, true); }
void BM_SearchCategoriesAll(benchmark::State& state) { categories(state, false); }

// Sorting leaves a library in order, so each pass needs a fresh one; the seeds go 11, 12, 13 over
// the three passes.
void BM_SortDatabaseCold(benchmark::State& state) {
    unsigned seed = 11;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = makeLibrary(seed++);
        state.ResumeTiming();
        db->sortDatabase(-1);
        state.PauseTiming();
        // Freed while the clock is stopped; left to the end of the scope, the destructor would be
        // timed.
        db.reset();
        state.ResumeTiming();
    }
}

void BM_SortDatabaseSorted(benchmark::State& state) {
    zuDb& db = sortedLibrary();
    for (auto _ : state) db.sortDatabase(-1);
}

// What the save of a tapped BPM costs the main thread: one record's BPM changed, then the BPM
// order rebuilt (sortDatabase(3)).
void BM_SortByBpmAfterOneTap(benchmark::State& state) {
    zuDb& db = sortedLibrary();
    int tap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 7919 shares no factor with 100,000, so the taps go 1, 7920, 15839 and so on, reaching
        // every record once before any repeats. Generated BPMs are whole, so the ".5" makes a
        // first tap a real change.
        db.bpm(1 + (tap * 7919) % kRecords, 0,
               QString::number(60 + tap % 140) + QStringLiteral(".5"));
        ++tap;
        state.ResumeTiming();
        db.sortDatabase(3);
    }
}

BENCHMARK(BM_SearchOneWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPhrase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTwoWordsAfterEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCategoriesAny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCategoriesAll)->Unit(benchmark::kMillisecond);
// The count is fixed because the untimed building of a library dominates each pass, and a count
// chosen from the timed part alone could make the run very long.
BENCHMARK(BM_SortDatabaseCold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortDatabaseSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByBpmAfterOneTap)->Unit(benchmark::kMillisecond);

#ifdef KELVARA_HAVE_SQLITE
// The reference: the same search texts in an in-memory table, in title order, and the
// two-word search "lovera su" as LIKE patterns on the blank-padded text.
void BM_SqliteTwoWords(benchmark::State& state) {
    zuDb& db = sortedLibrary();
    sqlite3* sql = nullptr;
    sqlite3_open(":memory:", &sql);
    sqlite3_exec(sql, "CREATE TABLE t(id INTEGER, s TEXT)", nullptr, nullptr, nullptr);
    // One transaction around all the inserts spares a commit for each row.
    sqlite3_exec(sql, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(sql, "INSERT INTO t VALUES(?, ?)", -1, &insert, nullptr);
    for (zuDbData::Index p = 1; p <= db.trackCount(); ++p) {
        const auto r = db.dissort(p, 1);
        // The record's search text, as the store builds it.
        const QString text =
            encodedecode::filterPunctuation(db.title(r, 0) + u' ' + db.artist(r, 0) + u' ' +
                                                db.artistLast(r, 0) + u' ' + db.album(r, 0),
                                            false) +
            u' ' + db.year(r, 0);
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_int64(insert, 1, r);
        // The binding outlasts the reset below while utf8 ends with this pass, so SQLite is told
        // to take its own copy.
        sqlite3_bind_text(insert, 2, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(sql, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* query = nullptr;
    // The added blanks let a word match at either end of the text. "lovera" must be a whole word,
    // while "su" need only begin one: "sun lovera" matches, "lovera lasu" does not.
    sqlite3_prepare_v2(sql,
                       "SELECT id FROM t WHERE (' ' || s || ' ') LIKE '% lovera %' "
                       "AND (' ' || s) LIKE '% su%'",
                       -1, &query, nullptr);
    // Filled from index 1, as count is raised before each store, hence the extra element.
    std::vector<zuDbData::Index> results(static_cast<size_t>(db.songMaxRecordSpace()) + 1);
    zuDbData::Index count = 0;
    for (auto _ : state) {
        count = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            results[static_cast<size_t>(++count)] = sqlite3_column_int64(query, 0);
        }
        // Rewinds the statement so that the next pass runs the query from its first row.
        sqlite3_reset(query);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
    // The statement has to go first, as sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(query);
    sqlite3_close(sql);
}
BENCHMARK(BM_SqliteTwoWords)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
