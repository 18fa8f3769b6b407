// One scheduler pass over 1,000 enabled events of every clock form, none of them due, on
// an on-air playlist of 200 rows: the cost of the heartbeat that runs twice a second.
#include <QDateTime>

#include "../tests/events/EventsSchedulerSupport.h"
#include "support/BenchSupport.h"

namespace {

void BM_EventSchedulerPass(benchmark::State& state) {
    eventstest::SchedulerWorld world;
    std::vector<std::int64_t> waiting;
    for (std::int64_t r = 8; r < 208; ++r) waiting.push_back(r);
    world.playout.setRows(7, waiting);
    const QString forms[] = {
        QStringLiteral("23:%1"), QStringLiteral("11:%1 PM, Sun"), QStringLiteral("Every 7%1 min."),
        QStringLiteral(":%1:07 Past the hour"), QStringLiteral("23:%1, 2031-01-01")};
    for (int i = 0; i < 1000; ++i) {
        const QString time = forms[i % 5].arg(i % 60, 2, 10, QLatin1Char('0'));
        world.row(time, QStringLiteral("Insert Category: Jingles"));
    }
    qint64 second = 0;
    for (auto _ : state) {
        // One second on per pass: every pass is a normal one, never a catch-up.
        world.now = QDateTime(QDate(2026, 12, 14), QTime(6, 0)).addSecs(++second % 3000);
        world.beat();
    }
    state.counters["events"] = 1000;
}
BENCHMARK(BM_EventSchedulerPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
