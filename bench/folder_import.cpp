// A folder import of 2,000 WAV tones in 100 folders (a temporary tree, cache warm) into an
// empty library, against reading the same files' tags and lengths alone in the same run; the
// counter "ratio" is the import's time over the read's (aim: within 1.5). While the import
// runs, a 1 ms timer on the main thread stands in for the main loop's tick: "tick_p99_ms" is
// the 99th percentile of its late arrivals (aim: under 3 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

#include "import/FolderImportRun.h"
#include "import/FolderScan.h"
#include "import/ImportState.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 20;

// Builds a mono 16-bit PCM WAV in memory: a 44-byte header, then two bytes a frame. One second at
// 8000 Hz gives 8000 frames, so 16000 bytes of samples.
QByteArray toneWav(double seconds, int rate) {
    const int frames = static_cast<int>(seconds * rate);
    // The buffer may start uninitialised because the loop below writes both bytes of each frame.
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i)
        qToLittleEndian(static_cast<qint16>(8000 * std::sin(i * 0.3)), pcm.data() + 2 * i);
    QByteArray head("RIFF");
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        head.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        head.append(b, 2);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. With 16000 bytes of samples it is 16036.
    u32(36 + pcm.size());
    head.append("WAVEfmt ");
    u32(16);
    // Format 1 is plain PCM, and the next 1 is the channel count. The byte rate and the 2-byte
    // frame size below follow from one channel of 16 bits, so they must change together.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    head.append("data");
    u32(pcm.size());
    return head + pcm;
}

// The temporary folder is deleted with this object, so the paths in the list are good only while
// it lives. The list serves both the read-alone pass and the check on the imported count.
struct Tree {
    QTemporaryDir dir;
    QStringList files;
    Tree() {
        const QByteArray tone = toneWav(1.0, 8000);
        for (int f = 0; f < kFolders; ++f) {
            const QString folder = dir.path() + QStringLiteral("/Album %1").arg(f);
            QDir().mkpath(folder);
            for (int n = 0; n < kFilesPerFolder; ++n) {
                const QString path = folder + QStringLiteral("/%1 Artist - Song.wav").arg(n);
                QFile file(path);
                if (file.open(QIODevice::WriteOnly)) file.write(tone);
                files << path;
            }
        }
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

// Progress calls do nothing, so no drawing enters the timing, and the import is never told to
// cancel.
struct QuietProgress : autoimport::ImportProgress {
    void showme() override {}
    void hideme() override {}
    void updateProgressTask(const QString&) override {}
    void updateProgressDetails(const QString&, const QString&) override {}
    void updateProgressMax(int) override {}
    void updateProgress(int) override {}
    bool cancelPressed() override { return false; }
};

struct QuietHost : autoimport::ImportRunHost {
    autoimport::ImportProgress& progress() override { return bar; }
    void alert(const QString&) override {}
    void showReport(const QString&) override {}
    void hideReport() override {}
    QuietProgress bar;
};

// The library is never saved: no data folder is set.
class BenchImportDb : public zuDb {};

// Reads the files one after another on the calling thread and returns the seconds taken.
double readTagsAlone() {
    QElapsedTimer clock;
    clock.start();
    for (const QString& path : tree().files)
        benchmark::DoNotOptimize(autoimport::readForImport(path, true));
    return clock.nsecsElapsed() / 1e9;
}

void BM_FolderImport(benchmark::State& state) {
    autoimport::setUserFilteredExts({});
    double importSeconds = 0, readSeconds = 0;
    std::vector<double> late;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh library each time, so no iteration meets the tracks of the one before. The host
        // is declared ahead of the run, so it is destroyed after it.
        BenchImportDb db;
        QuietHost host;
        autoimport::FolderImportRun run(db, host);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        QElapsedTimer tickClock;
        tickClock.start();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // Lateness is the gap since the last tick less the 1 ms due: a gap of 4.2 ms counts as
            // 3.2, and an early tick counts as 0.
            late.push_back(std::max(0.0, tickClock.nsecsElapsed() / 1e6 - 1.0));
            tickClock.restart();
        });
        tick.start(1);
        bool done = false;
        autoimport::ImportRequest request;
        request.items = {tree().dir.path()};
        run.AutoImport(request, [&](const autoimport::FolderImportRun::Result&) { done = true; });
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        tick.stop();
        importSeconds += clock.nsecsElapsed() / 1e9;
        if (db.trackCount() != tree().files.size()) state.SkipWithError("not every file imported");

        // The read alone is kept out of the benchmark's own time. It runs once per import, so the
        // two sums cover the same number of passes.
        state.PauseTiming();
        readSeconds += readTagsAlone();
        state.ResumeTiming();
    }
    std::sort(late.begin(), late.end());
    // Ticks of all iterations are pooled. With 1001 of them the index is 990, the 991st smallest.
    const double p99 = late.empty() ? 0 : late[static_cast<size_t>(0.99 * (late.size() - 1))];
    state.counters["ratio"] = readSeconds > 0 ? importSeconds / readSeconds : 0;
    state.counters["tick_p99_ms"] = p99;
    // The rate counter divides the total by the elapsed time: three iterations make 6000 files.
    state.counters["files_per_s"] = benchmark::Counter(
        double(tree().files.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FolderImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithQtApplication(argc, argv); }
