// The deck's waveform: one paint of the position view (262 x 30) of a track on the engine's
// player, its shape taken from the cache, and the rendering of shapes from a one-hour
// track's summary (the whole track, and a 10 s loop as each loop drag step renders it).
// Aim: a paint well under a tenth of a tick (1.67 ms), so the display refresh of both decks
// never crowds the main loop; a render from the summary of the same order.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <memory>

#include "../tests/platform/AudioTestWav.h"
#include "controls/WaveRender.h"
#include "controls/ZuWaveform.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayer.h"
#include "playback/WavePeaks.h"
#include "support/WidgetsBenchMain.h"

namespace {

constexpr double kTickMs = 1000.0 / 60;

// A deck with a 3-minute track and no loop, playing on `player`.
struct BenchDeck : ZuWaveform::Deck {
    explicit BenchDeck(MyPlayer& p) : player_(p) {}
    double LoopIn() override { return 0; }
    void setLoopIn(double) override {}
    double LoopOut() override { return 1; }
    double Length() override { return player_.GetDuration(); }
    double LoopDuration() override { return Length(); }
    void setLoopDuration(double) override {}
    double lengthSegueTime() override { return Length(); }
    MyPlayer* player() override { return &player_; }
    bool AutoSegIsOn() override { return false; }
    bool windowResizing() override { return false; }
    void LoopReloop() override {}
    void curpos_click() override {}
    MyPlayer& player_;
};

void paintPositionView(benchmark::State& state) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("track.wav"));
    audiotest::writeSine(file, 220, 0.6f, 3.0);
    auto library = std::make_unique<zuDb>();
    const std::int64_t record = library->newRecord();
    library->filepath(record, 0, file);
    zuDbMod::setZuData(std::move(library));
    {
        AUPlayer player;
        player.setOffline(true);
        player.OpenFile(QFileInfo(file), record, false);
        while (player.isLoading()) QCoreApplication::processEvents();
        ZuWaveform view(nullptr, std::make_unique<BenchDeck>(player));
        view.resize(262, 30);
        view.RenderWave(false, false);
        WavePeaks::shared().waitIdle();
        view.RenderWave(false, false);
        QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            view.render(&target);
            benchmark::DoNotOptimize(target.constBits());
        }
    }
    zuDbMod::setZuData(nullptr);
}
BENCHMARK(paintPositionView)->Unit(benchmark::kMicrosecond);

// The summary of an hour of a varying signal.
const PeakSummary& hourSummary() {
    static const PeakSummary summary = [] {
        PeakSummary s;
        const std::int64_t buckets = std::int64_t(48000) * 3600 / PeakSummary::kFramesPerPeak;
        for (std::int64_t b = 0; b < buckets; ++b) {
            const float level = float(0.5 + 0.4 * std::sin(double(b) / 900));
            s.lo.push_back(PeakSummary::scaled(-level));
            s.hi.push_back(PeakSummary::scaled(level));
        }
        s.filled = s.buckets();
        s.complete = true;
        return s;
    }();
    return summary;
}

void renderShape(benchmark::State& state) {
    const PeakSummary& s = hourSummary();
    // The whole track into the position view's picture, or a 10 s loop into the loop view's.
    const bool loop = state.range(0) == 1;
    const double from = loop ? 0.4 : 0, to = loop ? 0.4 + 10.0 / 3600 : 1;
    const int width = loop ? 206 : 524, height = loop ? 50 : 60;
    for (auto _ : state) {
        QImage mask = waverender::renderMask(s, from, to, width, height);
        benchmark::DoNotOptimize(mask.constBits());
    }
}
BENCHMARK(renderShape)->Arg(0)->Arg(1)->ArgName("loop")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = benchsupport::runWithWidgetsApplication(argc, argv);
    std::printf("a tick is %.2f ms; a tenth of it %.2f ms\n", kTickMs, kTickMs / 10);
    return status;
}
