// Segue accuracy on the null device: the main window plays a queue of short tone tracks by
// itself, and for each of 50 transitions the next track's first sample is set against its due
// time (the playing track's position reaching its segue point less the main loop's
// look-ahead). Both moments are read from the players' own clocks: a poll every millisecond
// takes a position and backs out when that position was zero or the segue point. Reports the
// mean, the 99th percentile and the worst lateness in milliseconds (aim: under 20).
//
// The cueing cues the idle deck in five steps of its 100 ms timer after each start, so a
// track whose segue point comes sooner than that (the one-second tones of the second run)
// waits at its segue point for the idle deck: that run shows the cueing's pace, the first
// one the segue itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "../tests/playback/AVEngineTestSupport.h"
#include "controls/Timer.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/WidgetsBenchMain.h"

namespace {

constexpr int kTransitions = 50;
constexpr int kRate = 48000;
constexpr double kLookAhead = 0.0666;

// The tone tracks: their length and the segue time stored with each (the first track's deck
// is given it as its override).
struct Tones {
    double seconds;
    double segueSeconds;
};

void writeTone(const QString& path, double hz, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    QByteArray pcm;
    for (int i = 0; i < frames; ++i) {
        const auto s = static_cast<qint16>(8000 * std::sin(2 * M_PI * hz * i / kRate));
        for (int c = 0; c < 2; ++c) pcm.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                   u32(kRate) + u32(kRate * 4) + u16(4) + u16(16) + "data" + u32(pcm.size()) + pcm);
}

struct Lateness {
    std::vector<double> ms;
};

// Plays the queue and measures each transition.
Lateness measure(form1& window, AVEngine& host, const QString& firstFile, const Tones& tones) {
    Lateness result;
    QElapsedTimer clock;
    clock.start();
    auto seconds = [&] { return static_cast<double>(clock.nsecsElapsed()) / 1e9; };

    Controler& left = *window.ControllerLeft;
    left.setDbRecord(1);
    left.setLength(host.openFile(QFileInfo(firstFile), 1, 4, false, false));
    left.LengthSegueTimeOverride = tones.segueSeconds;
    left.CueMark = 0;
    left.cuebutt_click();
    left.play_click();
    window.playlistStarted = true;
    window.AutoSegIsOn = true;
    window.mainLoopTimer2()->setMode(Timer::Multiple);

    int seen = 0;
    double due = -1, first = -1;
    std::int64_t onAir = 1;    // the record whose segue point is awaited
    std::int64_t awaited = 0;  // the record that must start (0: none)
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        Controler* deck = window.DeckCurrent;
        MyPlayer* current = deck ? deck->player() : nullptr;
        const double now = seconds();
        if (window.segueCount > seen) {
            seen = window.segueCount;
            awaited = onAir + 1;
        }
        if (!current) return;
        const double position = current->GetPosition();
        // Both moments are placed from the positions read: the position moves a device block
        // at a time, so a reading taken later in a block places a moment later, and the
        // earliest placing is the closest.
        if (awaited != 0 && deck->dbRecord() == awaited && position > 0) {
            // The new track's first sample went out `position` seconds ago; placed from the
            // readings of its first tenth of a second.
            if (first < 0 || now - position < first) first = now - position;
            if (position < 0.1) return;
            if (due >= 0) result.ms.push_back((first - due) * 1000.0);
            onAir = awaited;
            awaited = 0;
            due = first = -1;
            return;
        }
        // The track on air reaches its segue point (as its deck has it) less the main loop's
        // look-ahead: the due time. Placed from every reading of the track, so that a segue
        // that starts before any poll saw the position past the point is measured as well
        // (a prompt segue was left out when it did).
        if (awaited == 0 && deck->dbRecord() == onAir && position > 0) {
            const double placed = now + (deck->lengthSegueTime() - kLookAhead - position);
            if (due < 0 || placed < due) due = placed;
        }
        const double limit = 30 + 2 * kTransitions * tones.seconds;
        if (static_cast<int>(result.ms.size()) >= kTransitions || now > limit) loop.quit();
    });
    poll.start(1);
    loop.exec();
    window.mainLoopTimer2()->setMode(Timer::Off);
    window.CueNextDelay()->setMode(Timer::Off);
    return result;
}

void runSegues(benchmark::State& state, const Tones& tones) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    QTemporaryDir folder;
    const QString files[] = {folder.filePath(QStringLiteral("a.wav")),
                             folder.filePath(QStringLiteral("b.wav"))};
    writeTone(files[0], 440, tones.seconds);
    writeTone(files[1], 660, tones.seconds);
    const QString segueTime =
        QStringLiteral("00:%1").arg(tones.segueSeconds, 5, 'f', 2, QLatin1Char('0'));
    TestSettings settings;
    FakeHostServices services;
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    for (int i = 0; i <= kTransitions + 1; ++i) {
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("SEGUE-%1").arg(r));
        db.filepath(r, 0, files[i % 2]);
        db.segueTime(r, 0, segueTime);
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
    AVEngine& host = avengine::host();
    for (auto _ : state) {
        form1 window;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.setPlayQueue(std::make_unique<InMemoryPlaylistQueue>());
        auto* rows = dynamic_cast<InMemoryPlaylistQueue*>(&window.playQueue());
        for (std::int64_t r = 1; r <= kTransitions + 2; ++r) rows->append(r);
        rows->setCueOffset(1);
        window.mastervol = 300;
        window.segspeed = 6;
        window.autoGainLev = {1.0, 1.0};
        window.outvolset.fill(255);
        window.outvol.fill(255);
        Lateness late = measure(window, host, files[0], tones);
        std::sort(late.ms.begin(), late.ms.end());
        if (late.ms.empty()) {
            state.SkipWithError("no transition was measured");
            break;
        }
        double sum = 0;
        for (double ms : late.ms) sum += ms;
        state.counters["transitions"] = static_cast<double>(late.ms.size());
        state.counters["mean_ms"] = sum / static_cast<double>(late.ms.size());
        state.counters["p99_ms"] = late.ms[std::min(late.ms.size() - 1, late.ms.size() * 99 / 100)];
        state.counters["max_ms"] = late.ms.back();
        state.counters["min_ms"] = late.ms.front();
    }
    zuDbMod::setZuData(nullptr);
}
// Two-second tones with the segue at 1.6 s: the idle deck is cued long before the segue point.
void BM_SegueAccuracy(benchmark::State& state) { runSegues(state, {2.0, 1.6}); }
BENCHMARK(BM_SegueAccuracy)->Iterations(1)->Unit(benchmark::kSecond);

// One-second tones with the segue at 0.6 s: each segue point comes before the cueing is done.
void BM_SegueAccuracyShortTracks(benchmark::State& state) { runSegues(state, {1.0, 0.6}); }
BENCHMARK(BM_SegueAccuracyShortTracks)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWithWidgetsApplication(argc, argv); }
