// The cost of one tick of the real main window while its playlist plays on the null device,
// with a 100,000-record library and a 500-row playlist in its panes: the window's own
// adapters (the pane's list as the queue, the decks, the mixer, the play log) under the
// tick. Reports the 99th percentile of a tick next to the mean.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "../tests/playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "support/BenchSupport.h"
#include "support/PlayingMainWindow.h"
#include "support/WidgetsBenchMain.h"

namespace {

constexpr int kLibrary = 100000;
constexpr int kRows = 500;

void BM_MainWindowTick(benchmark::State& state) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    const QDir fixtures(QStringLiteral(KELVARA_FIXTURES_DIR));
    const QString files[] = {fixtures.filePath(QStringLiteral("tags/eyed3_v24.mp3")),
                             fixtures.filePath(QStringLiteral("tags/ffmpeg_v24.mp3"))};
    for (int i = 1; i <= kLibrary; ++i) {
        const std::int64_t r = db.newRecord();
        db.title(r, 0, QStringLiteral("Title %1").arg(i));
        db.artist(r, 0, QStringLiteral("Artist %1").arg(i % 5000));
        db.UniqueID(r, 0, QStringLiteral("UID-%1").arg(r));
        db.filepath(r, 0, files[i % 2]);
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
    AVEngine& host = avengine::host();
    form1 window;
    benchsupport::startPlaying(window, host, kRows);  // the benchmark runs the ticks itself

    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        window.mainloop();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        state.PauseTiming();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty())
        state.counters["p99_us"] = micros[static_cast<size_t>(micros.size() * 0.99)];
    if (!micros.empty()) state.counters["max_us"] = micros.back();
    state.counters["playing"] = window.playlistStarted ? 1 : 0;
    window.CueNextDelay()->setMode(Timer::Off);
}
BENCHMARK(BM_MainWindowTick)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithWidgetsApplication(argc, argv); }
