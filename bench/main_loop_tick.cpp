// The cost of one main-loop tick while a queue of 500 rows plays: the fades of a crossfade,
// the segue decision with its level sampling and stall watch, the paced jobs, and the cue
// timer's step when it is due. Reports the 99th percentile of a tick next to the mean.
#include <algorithm>
#include <chrono>
#include <vector>

#include "../tests/mainwindow/onair/OnAirSim.h"
#include "support/BenchSupport.h"

namespace {

void BM_MainLoopTick(benchmark::State& state) {
    onairsim::World w;
    for (std::int64_t r = 1; r <= 500; ++r) {
        w.addTrack(r, 180, 175);
        w.queue.append(r);
    }
    w.startFirstRow();
    w.run(1.0);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.clock.advance(2);
        for (auto& p : w.players) p.advance(2 / 60.0);
        w.loop.tick(w.now());
        if (++n % 3 == 0) w.cue.tasks(w.now());
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty())
        state.counters["p99_us"] = micros[static_cast<size_t>(micros.size() * 0.99)];
    state.counters["segues"] = static_cast<double>(w.segues.size());
}
BENCHMARK(BM_MainLoopTick)->Iterations(200000);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
