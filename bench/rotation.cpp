// Rotations on a generated library of 100,000 (and 1,000,000) records in 50 categories: a
// full refresh of every built rotation, and the next-track search when every track is
// restricted (each call walks its rotation twice and reshuffles it at both wraps), also
// with a category write before each call, and with the tracks shut out by their own date
// restrictions. The machine's load average is printed beside the figures.
#include <benchmark/benchmark.h>

#include <QDate>
#include <map>
#include <vector>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kCategories = 50;

// The library, with a switch that shuts every record out of the draw.
class BenchDb : public zuDb {
  public:
    bool allRestricted = false;
    bool restrictionsAllowNow(Index record) override {
        return !allRestricted && zuDb::restrictionsAllowNow(record);
    }
};

QString categoryName(int c) { return QStringLiteral("Category %1").arg(c, 2, 10, QChar(u'0')); }

// One library per size, made at first use and kept for the run.
BenchDb& library(int records) {
    static std::map<int, BenchDb*> made;
    BenchDb*& db = made[records];
    if (!db)
        db = [records] {
            auto* d = new BenchDb;
            encodedecode::radman().Seed(1);
            QStringList names{QStringLiteral("*")};
            for (int c = 0; c < kCategories; ++c) names << categoryName(c);
            d->addCategory(names.join(u'/'));
            for (int i = 0; i < records; ++i) {
                const auto r = d->newRecord();
                d->title(r, 0, QStringLiteral("Title %1").arg(i, 6, 10, QChar(u'0')));
                d->artist(r, 0, QStringLiteral("Artist %1").arg(i % 3000));
                // Three categories per record, so each holds about 6% of the tracks.
                d->categories(r, 0,
                              categoryName(i % kCategories) + u'/' +
                                  categoryName((i * 7 + 3) % kCategories) + u'/' +
                                  categoryName((i * 13 + 5) % kCategories));
                d->filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(i));
            }
            for (int c = 2; c <= d->catListCount(); ++c) d->shoeboxLoad(c);
            return d;
        }();
    return *db;
}

void BM_RotationRefreshAll(benchmark::State& state) {
    zuDb& db = library(100000);
    state.counters["load"] = benchsupport::loadAverage();
    for (auto _ : state) db.shoeboxRefreshAll();
    state.counters["categories"] = static_cast<double>(db.catListCount() - 1);
}
BENCHMARK(BM_RotationRefreshAll)->Unit(benchmark::kMillisecond);

void BM_GetNextRecordAllRestricted(benchmark::State& state) {
    BenchDb& db = library(static_cast<int>(state.range(0)));
    state.counters["load"] = benchsupport::loadAverage();
    db.allRestricted = true;
    const QString name = categoryName(17);
    for (auto _ : state) benchmark::DoNotOptimize(db.shoeboxGetNextRecord(name));
    db.allRestricted = false;
}
BENCHMARK(BM_GetNextRecordAllRestricted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same draw with one record's categories written before each call: what the draw keeps
// of the records between calls is read again, as every draw read it before it kept any.
void BM_GetNextRecordAllRestrictedAfterEdit(benchmark::State& state) {
    BenchDb& db = library(static_cast<int>(state.range(0)));
    state.counters["load"] = benchsupport::loadAverage();
    db.allRestricted = true;
    const QString name = categoryName(17);
    const QString cats = db.categories(1, 0);
    for (auto _ : state) {
        db.categories(1, 0, cats + u'/');
        db.categories(1, 0, cats);
        benchmark::DoNotOptimize(db.shoeboxGetNextRecord(name));
    }
    db.allRestricted = false;
}
BENCHMARK(BM_GetNextRecordAllRestrictedAfterEdit)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The same draw with every track of the category shut out by the library's own date
// restriction (a past range) rather than by the switch: each entry's restriction is read and
// its dates parsed on every call.
void BM_GetNextRecordDateRestricted(benchmark::State& state) {
    BenchDb& db = library(static_cast<int>(state.range(0)));
    state.counters["load"] = benchsupport::loadAverage();
    const QString name = categoryName(17);
    const QString key = u'/' + name + u'/';
    std::vector<zuDb::Index> restricted;
    for (zuDb::Index r = 1; r <= db.recordCount(); ++r) {
        if ((u'/' + db.categories(r, 0) + u'/').contains(key)) restricted.push_back(r);
    }
    auto restrict = [&](bool on) {
        for (const zuDb::Index r : restricted) {
            db.restrictDateEnabled(r, 0, on);
            db.restrictDateStart(r, 0, QDate(2001, 1, 1));
            db.restrictDateStop(r, 0, QDate(2001, 1, 2));
        }
    };
    restrict(true);
    for (auto _ : state) benchmark::DoNotOptimize(db.shoeboxGetNextRecord(name));
    restrict(false);
    state.counters["restricted"] = static_cast<double>(restricted.size());
}
BENCHMARK(BM_GetNextRecordDateRestricted)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
