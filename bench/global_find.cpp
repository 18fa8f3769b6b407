// The global find as the operator types into the library pane's search field, on a
// generated library of 100,000 records: each keystroke's findGlobal (the library's search
// into the pane's record list) from the first letter to a two-word text, and the end of the
// search. Each typed text must stay well inside one main-loop period (35 ms); the
// "slowest_ms" counter reports the slowest call of the run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <random>

#include "library/zuDb.h"
#include "mainwindow/panes/GlobalFind.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kRecords = 100000;

std::unique_ptr<zuDb> makeLibrary() {
    auto db = std::make_unique<zuDb>();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> count(1, 4);
    const auto words = [&](int n) {
        QStringList out;
        while (n-- > 0) out << benchsupport::syllableWord(rng);
        return out.join(u' ');
    };
    for (int i = 0; i < kRecords; ++i) {
        const auto r = db->newRecord();
        db->title(r, 0, words(count(rng)));
        db->artist(r, 0, words(1 + i % 2));
        db->album(r, 0, words(i % 3));
        db->filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(r));
    }
    db->sortDatabase(-1);
    return db;
}

zuDb& library() {
    static std::unique_ptr<zuDb> db = makeLibrary();
    return *db;
}

// The library pane as the find sees it: its name and its list of records.
class PaneOverLibrary : public GlobalFindHost {
  public:
    QString viewName;
    std::vector<zuDbData::Index> records;
    zuDbData::Index count = 0;

    void stopJumpSearch() override {}
    bool requestsLit() const override { return false; }
    void setRequestsLit(bool) override {}
    QString paneViewName() const override { return viewName; }
    void setPaneViewName(const QString& name) override { viewName = name; }
    void setPaneCategoryName(const QString&) override {}
    void swapLeftDisplay(const QString&, bool, bool) override {}
    void emptyLibraryList(bool) override { count = 0; }
    void fillWithMatches(const QString& text) override {
        count = library().searchEngine(text, records, false);
    }
    void showResults() override {}
    void displaysongs(bool) override { viewName.clear(); }
    void displayLoadedPreview() override {}
    void clearAndFocusSearchField() override {}
    void openSearchFieldWide() override {}
    void redrawPlaylist() override {}
};

void BM_GlobalFindWhileTyping(benchmark::State& state) {
    library();
    const QString typed = QStringLiteral("lovera su");
    PaneOverLibrary pane;
    QString currentView = QStringLiteral("library"), lastSearchView, sortLib, sortReturn;
    GlobalFind find(pane, {currentView, lastSearchView, sortLib, sortReturn});
    double slowest = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        for (int n = 1; n <= typed.size(); ++n) {
            clock.start();
            find.findGlobal(typed.left(n), false);
            slowest = std::max(slowest, clock.nsecsElapsed() / 1e6);
        }
        find.findGlobal(QString(), false);
    }
    state.counters["keystrokes"] = typed.size();
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_GlobalFindWhileTyping)->Unit(benchmark::kMillisecond);

void BM_GlobalFindTwoWords(benchmark::State& state) {
    library();
    PaneOverLibrary pane;
    QString currentView = QStringLiteral("library"), lastSearchView, sortLib, sortReturn;
    GlobalFind find(pane, {currentView, lastSearchView, sortLib, sortReturn});
    for (auto _ : state) {
        find.findGlobal(QStringLiteral("lovera su"), false);
        benchmark::DoNotOptimize(pane.count);
    }
    state.counters["matches"] = double(pane.count);
}
BENCHMARK(BM_GlobalFindTwoWords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
