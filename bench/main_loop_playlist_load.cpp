// The main-loop tick of the real main window while a 5,000-row saved playlist loads into its
// playlist through the window's own load road (the playlist that follows one played out),
// with a 100,000-record library and the playlist playing on the null device. Every tick
// from the start of a load to its end is timed; the 99th percentile is the figure that
// tells whether a load can delay a segue. The event-loop turns between ticks (where the
// load's batches are placed) are timed too, as the longest wait a tick could see. Each is
// timed twice: on the wall clock, and on the main thread's own CPU clock, which a loaded
// machine's preemption does not inflate (the "_cpu" counters).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "../tests/playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/playlistfile/PlaylistFileWriter.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "support/BenchSupport.h"
#include "support/PlayingMainWindow.h"
#include "support/WidgetsBenchMain.h"

namespace {

constexpr int kLibrary = 100000;
constexpr int kPlaying = 500;
constexpr int kLoadRows = 5000;
const QString kShow = QStringLiteral("Big Show");

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One piece of main-thread work timed on both clocks.
struct TimedWork {
    std::vector<double> wall, cpu;
    template <class F>
    void run(F&& work) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuMicros();
        work();
        cpu.push_back(threadCpuMicros() - c0);
        wall.push_back(microsSince(t0));
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(v.size() * p))];
}

void fillLibrary(zuDb& db, const QDir& fixtures) {
    const QString files[] = {fixtures.filePath(QStringLiteral("tags/eyed3_v24.mp3")),
                             fixtures.filePath(QStringLiteral("tags/ffmpeg_v24.mp3"))};
    for (int i = 1; i <= kLibrary; ++i) {
        const std::int64_t r = db.newRecord();
        db.title(r, 0, QStringLiteral("Title %1").arg(i));
        db.artist(r, 0, QStringLiteral("Artist %1").arg(i % 5000));
        db.UniqueID(r, 0, QStringLiteral("UID-%1").arg(r));
        // The playing rows share two real files; the saved show's tracks are at their own
        // (missing) locations in the library's colon form and resolve by location.
        db.filepath(r, 0,
                    i <= kPlaying
                        ? files[i % 2]
                        : QStringLiteral("Media:Show:Artist %1:Title %2.mp3").arg(i % 5000).arg(i));
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
}

// The saved show: every 19th record past the playing ones, 5,000 tracks.
void saveShow(const zuDb& db, const QDir& playlists) {
    std::vector<std::int64_t> rows;
    for (std::int64_t r = kPlaying + 1; static_cast<int>(rows.size()) < kLoadRows; r += 19)
        rows.push_back(r);
    PlaylistFileWriter::saveWhole(playlists.filePath(kShow),
                                  PlaylistFileWriter::ownFileBytes(db, rows));
}

void BM_MainWindowTickWhileLoading(benchmark::State& state) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    QTemporaryDir data;
    QDir(data.path()).mkpath(QStringLiteral("Playlists"));
    encodedecode::setLibpath(data.path());
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    fillLibrary(db, QDir(QStringLiteral(KELVARA_FIXTURES_DIR)));
    db.sortDatabase(1);
    saveShow(db, QDir(data.filePath(QStringLiteral("Playlists"))));

    AVEngine& host = avengine::host();
    form1 window;
    benchsupport::startPlaying(window, host, kPlaying);  // the benchmark runs the ticks itself
    ZuList& playlist = *window.cPlaylist()->list();

    TimedWork ticks, turns;
    std::vector<double> loads;
    ticks.wall.reserve(1 << 16);
    bool allRows = true;
    PlaylistLoadRunner& runner = playlistLoads();
    for (auto _ : state) {
        const auto start = Clock::now();
        bool started = false;
        // Reading the file is main-thread work between two ticks as well.
        turns.run([&] { started = loadNextPlaylist(kShow); });
        if (!started) {
            state.SkipWithError("the show did not load");
            break;
        }
        while (runner.busy()) {
            ticks.run([&] { window.mainloop(); });
            turns.run([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 1); });
        }
        loads.push_back(microsSince(start));
        allRows = allRows && playlist.listCount >= kLoadRows;
    }
    state.counters["ticks"] = static_cast<double>(ticks.wall.size());
    state.counters["tick_p99_us"] = percentile(ticks.wall, 0.99);
    state.counters["tick_max_us"] = percentile(ticks.wall, 1.0);
    state.counters["tick_p99_cpu_us"] = percentile(ticks.cpu, 0.99);
    state.counters["turn_p99_us"] = percentile(turns.wall, 0.99);
    state.counters["turn_max_us"] = percentile(turns.wall, 1.0);
    state.counters["turn_max_cpu_us"] = percentile(turns.cpu, 1.0);
    state.counters["load_ms"] = percentile(loads, 0.5) / 1000;
    state.counters["playing"] = window.playlistStarted ? 1 : 0;
    if (!allRows) state.SkipWithError("rows missing");
    window.CueNextDelay()->setMode(Timer::Off);
}
BENCHMARK(BM_MainWindowTickWhileLoading)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithWidgetsApplication(argc, argv); }
