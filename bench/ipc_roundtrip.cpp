// Command round trip to the real AV helper over its socket: 1,000 "getEQ" requests, each
// timed from the moment the out-of-process player sends it until the helper's "EQ" reply has
// been read and handled. Reported as the median and 99th percentile, in microseconds.
// The helper program is the one built beside this benchmark's folder; it plays on the null
// audio device and runs off screen when there is no display.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "playback/IPCPlayer.h"

namespace {

constexpr int kCommands = 1000;

QString helperProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../kelvara-av-helper");
}

// Runs the event loop until the player's helper has answered a reply of this word, or a
// time-out passes; false on the time-out.
bool waitForReply(IPCPlayer& player, const QString& word, int ms) {
    QEventLoop loop;
    bool got = false;
    const auto c =
        QObject::connect(&player, &IPCPlayer::replyReceived, &loop, [&](const QString& w) {
            if (w.compare(word, Qt::CaseInsensitive) == 0) {
                got = true;
                loop.quit();
            }
        });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!got) loop.exec();
    QObject::disconnect(c);
    return got;
}

void BM_IpcRoundTrip(benchmark::State& state) {
    if (!QFileInfo(helperProgram()).isExecutable()) {
        state.SkipWithError("helper program not built beside the benchmarks");
        return;
    }
    IPCPlayer player(0, true);
    player.setHelperProgram(helperProgram());
    player.setOkInterval(20);
    player.open();
    {
        QEventLoop loop;
        QObject::connect(&player, &IPCPlayer::paired, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (!player.foundHelper()) loop.exec();
    }
    if (!player.foundHelper()) {
        state.SkipWithError("the helper did not pair");
        return;
    }
    player.setOkInterval(60 * 60 * 1000);  // no keep-alive lines inside the measurement
    std::vector<double> micros;
    micros.reserve(kCommands);
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kCommands; ++i) {
            std::int64_t b = 0, t = 0, m = 0;
            const auto t0 = std::chrono::steady_clock::now();
            player.getBassAndTreble(b, t, m);
            if (!waitForReply(player, QStringLiteral("EQ"), 2000)) {
                state.SkipWithError("the helper stopped answering");
                return;
            }
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["commands"] = static_cast<double>(micros.size());
    player.close();
}
BENCHMARK(BM_IpcRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The helper plays on the null device, and the socket needs a private runtime folder.
    qputenv("KELVARA_AUDIO", "null");
    std::unique_ptr<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
