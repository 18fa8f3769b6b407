// One frame of the library list painted into an image, with 100 rows and with 100,000 rows
// of a generated 100,000-record library, in the one-line (0) and two-line (1) layouts: only
// the rows in view are touched, so both sizes should cost the same (aim: within 1.2 times).
// Both lists show the same records in view (the short list is the long one's middle), so
// that the figures differ only by the list's length, not by the texts painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "controls/ZuList.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

constexpr int kRecords = 100000;

void makeLibrary() {
    if (zuDbMod::hasZuData()) return;
    auto db = std::make_unique<zuDb>();
    for (int i = 0; i < kRecords; ++i) {
        const auto r = db->newRecord();
        db->title(r, 0, QStringLiteral("Title of record %1").arg(r));
        db->artist(r, 0, QStringLiteral("Artist %1").arg(r % 977));
        db->segueTime(r, 0, QStringLiteral("0%1:%2.00").arg(2 + r % 6).arg(10 + r % 50));
    }
    zuDbMod::setZuData(std::move(db));
}

void paintFrame(benchmark::State& state) {
    makeLibrary();
    const int rows = static_cast<int>(state.range(0));
    ZuList list;
    list.mode = static_cast<int>(state.range(1));
    list.fontface = QStringLiteral("DejaVu Sans");
    list.fontsize = 12;
    list.backColorLow = 0x101820;
    list.backColorHi = 0x182028;
    list.fontcolor = 0xB2B7C2;
    list.resize(700, 900);
    std::vector<ZuListModel::Index> records(static_cast<size_t>(rows));
    const int first = (kRecords - rows) / 2;
    for (int i = 0; i < rows; ++i) records[static_cast<size_t>(i)] = first + i + 1;
    list.setRows(records);
    list.ScrollPosition = rows / 2;
    list.setSelected(rows / 2 + 3, true);
    QImage image(list.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        list.Draw(&p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rowsInView"] = list.rowCount;
}

BENCHMARK(paintFrame)
    ->ArgsProduct({{100, kRecords}, {0, 1}})
    ->ArgNames({"rows", "mode"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
