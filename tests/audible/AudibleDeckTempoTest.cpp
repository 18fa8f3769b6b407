// Heard, not only simulated: a deck of the main window plays a tone file through the sound
// card path into a PulseAudio null sink of the test's own, recorded with parec.
//   - pitch +6 % without key lock: a 1 kHz tone is heard at 1,060 Hz, 6 % shorter;
//   - pitch +6 % with key lock: it is heard at 1 kHz, and still 6 % shorter;
//   - a loop marked in and out while it plays repeats that span until it is left, and the
//     track then plays on to its end.
// The playing side runs in a child copy of this program (its audio engine opens the device
// only once the sound server is up). Skipped, with a message, without PulseAudio.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "audible/PulseListening.h"
#include "audible/ToneDeck.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/WaitUntil.h"

namespace {

using audible::kRate;
using audible::toneLevel;

const char* const kChildFolder = "KELVARA_AUDIBLE_TEMPO_FOLDER";
const char* const kChildCase = "KELVARA_AUDIBLE_TEMPO_CASE";
constexpr double kToneHz = 1000, kToneSeconds = 4.0, kPitch = 1.06;

// The loop track: a tone a segment, the phase carried on, 5 ms edges at the ends only.
struct Segment {
    double hz, seconds;
};
const std::vector<Segment> kLoopTrack = {{500, 1.0}, {700, 0.5}, {800, 0.5}, {900, 1.5}};
constexpr double kLoopIn = 1.0, kLoopOut = 2.0;  // the marked span: the 700 and 800 Hz halves
constexpr double kLoopingSeconds = 3.2;

void writeSegments(const QString& path, const std::vector<Segment>& segments) {
    double total = 0;
    for (const Segment& s : segments) total += s.seconds;
    const int frames = static_cast<int>(total * kRate);
    QByteArray pcm;
    double phase = 0;
    std::size_t segment = 0;
    double segmentEnd = segments[0].seconds;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        while (t >= segmentEnd && segment + 1 < segments.size())
            segmentEnd += segments[++segment].seconds;
        phase += 2 * M_PI * segments[segment].hz / kRate;
        const double edge = std::min({1.0, i / (0.005 * kRate), (frames - i) / (0.005 * kRate)});
        const auto v = static_cast<qint16>(0.3 * edge * 32767 * std::sin(phase));
        for (int c = 0; c < 2; ++c) pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) +
                   u32(kRate) + u32(kRate * 4) + u16(4) + u16(16) + "data" + u32(pcm.size()) + pcm);
}

// ---- The playing side (child) ----

TEST(AudibleDeckTempoChild, DISABLED_PlaysOneCase) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    const QString scenario = qEnvironmentVariable(kChildCase);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the tests below";
    const bool loop = scenario == QLatin1String("loop");
    const QString track = folder + QStringLiteral("/track.wav");
    if (loop)
        writeSegments(track, kLoopTrack);
    else
        writeSegments(track, {{kToneHz, kToneSeconds}});
    TestSettings settings;
    FakeHostServices services;
    services.program.clear();  // the default output: the null sink
    const std::int64_t r = audible::toneLibrary(track);
    AVEngine& host = avengine::host();
    int status = 3;
    {
        form1 window;
        Controler& deck = audible::loadLeftDeck(window, host, r, track);
        deck.LoopIn = 0;
        deck.LoopOut = 1.0;
        if (!loop) {
            window.outpitch[4] = kPitch;
            deck.pitchBar_click();
            if (scenario == QLatin1String("lock")) deck.pitchLockToggle();
        }
        deck.CueMark = 0;
        deck.cuebutt_click();
        deck.play_click();
        MyPlayer* p = deck.player();
        // The loop is marked where it is heard, as the operator marks it by ear.
        const auto reached = [&](double seconds) {
            return waitUntil([&] { return p->HeardPosition() >= seconds; }, 15000);
        };
        // The player may still be loading: it counts as started once it has moved on.
        bool marked = reached(0.2);
        if (loop) {
            marked = marked && reached(kLoopIn);
            deck.LoopInMark();
            marked = marked && reached(kLoopOut);
            deck.LoopOutMark();
            marked = marked && deck.loopButt->Caption() == QStringLiteral("Exit");
            waitUntil([] { return false; }, int(kLoopingSeconds * 1000));
            deck.LoopExit();
        }
        const double end = loop ? 4.0 : kToneSeconds;
        const bool ended =
            waitUntil([&] { return !p->isPlaying() || p->GetPosition() > end - 0.05; }, 20000);
        // The sound server still holds what the deck sent last: leaving at once would drop it.
        waitUntil([] { return false; }, 1500);
        status = !marked ? 1 : ended ? 0 : 2;
        deck.cuebutt_click();
    }
    zuDbMod::setZuData(nullptr);
    std::_Exit(status);
}

// ---- The listening side ----

// Plays one case in the child and returns what the sink heard (empty, with a failure, when
// it could not).
audible::Heard listen(const char* scenario, QString* skipped) {
    audible::PulseNullSink pulse;
    if (!pulse.start(skipped)) return audible::Heard({});
    QTemporaryDir work;
    EXPECT_TRUE(work.isValid());
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    EXPECT_TRUE(pulse.startRecording(recording));
    const audible::ChildRun run = audible::runChild(
        pulse, QStringLiteral("AudibleDeckTempoChild.*"),
        {{kChildFolder, work.path()}, {kChildCase, QString::fromLatin1(scenario)}});
    const QByteArray& output = run.output;
    EXPECT_TRUE(run.finished) << output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << "1: the track never started or its loop was not marked, 2: the "
                                  "track never ended\n"
                               << output.toStdString();
    return audible::Heard(audible::readRecording(recording));
}

// The strongest frequency from `low` to `high` Hz (1 Hz steps) over a second of sound.
double heardFrequency(const audible::Heard& heard, double low, double high) {
    const std::size_t from = heard.startSample() + kRate / 2;
    double best = low, level = 0;
    for (double hz = low; hz <= high; hz += 1) {
        const double l = toneLevel(heard.samples, from, kRate, hz);
        if (l > level) {
            level = l;
            best = hz;
        }
    }
    return best;
}

// How long the track sounded: its windows with sound, so that a moment the sound server
// waited for a busy machine (silence in the recording) does not count as playing time.
double soundSeconds(const audible::Heard& heard) {
    return double(std::count(heard.sound.begin(), heard.sound.end(), true)) / 100.0;
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER()                                                                   \
    GTEST_SKIP() << "real-time playback under AddressSanitizer says nothing of what a listener " \
                    "hears; the plain build runs this test"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

TEST(AudibleDeckTempo, SixPercentFasterWithoutKeyLockIsHeard6PercentHigher) {
    SKIP_UNDER_SANITIZER();
    QString skipped;
    const audible::Heard heard = listen("pitch", &skipped);
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    ASSERT_FALSE(heard.silent()) << "the recording is silent";
    EXPECT_NEAR(heardFrequency(heard, 950, 1100), kToneHz * kPitch, 3);
    EXPECT_NEAR(soundSeconds(heard), kToneSeconds / kPitch, 0.1)  // 4 s would read 3.95
        << "from first to last sound " << heard.seconds() << " s, the longest silence between "
        << heard.longestGapMs() << " ms";
}

TEST(AudibleDeckTempo, SixPercentFasterWithKeyLockKeepsTheKeyAndIsShorter) {
    SKIP_UNDER_SANITIZER();
    QString skipped;
    const audible::Heard heard = listen("lock", &skipped);
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    ASSERT_FALSE(heard.silent()) << "the recording is silent";
    EXPECT_NEAR(heardFrequency(heard, 950, 1100), kToneHz, 3);
    EXPECT_NEAR(soundSeconds(heard), kToneSeconds / kPitch, 0.1)  // 4 s would read 3.95
        << "from first to last sound " << heard.seconds() << " s, the longest silence between "
        << heard.longestGapMs() << " ms";
}

TEST(AudibleDeckTempo, AMarkedLoopRepeatsItsSpanUntilItIsLeft) {
    SKIP_UNDER_SANITIZER();
    QString skipped;
    const audible::Heard heard = listen("loop", &skipped);
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    ASSERT_FALSE(heard.silent()) << "the recording is silent";

    // Which segment sounds, every 10 ms (a 50 ms window), as runs of one segment.
    struct Run {
        double hz, seconds;
    };
    std::vector<Run> runs;
    const std::size_t window = kRate / 20, hop = kRate / 100;
    for (std::size_t at = heard.startSample(); at + window < heard.endSample(); at += hop) {
        double best = 0, level = 0;
        for (const Segment& s : kLoopTrack) {
            const double l = toneLevel(heard.samples, at, window, s.hz);
            if (l > level) {
                level = l;
                best = s.hz;
            }
        }
        if (!runs.empty() && runs.back().hz == best)
            runs.back().seconds += 0.01;
        else
            runs.push_back({best, 0.01});
    }
    std::erase_if(runs, [](const Run& r) { return r.seconds < 0.05; });  // a window at a seam
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].hz != runs[i - 1].hz) continue;
        runs[i - 1].seconds += runs[i].seconds;
        runs.erase(runs.begin() + std::ptrdiff_t(i--));
    }
    std::string seen;
    for (const Run& r : runs)
        seen += std::to_string(int(r.hz)) + ":" + std::to_string(r.seconds) + " ";

    // The start, then the span again and again, then the rest of the track.
    ASSERT_GE(runs.size(), 6u) << seen;
    EXPECT_EQ(runs.front().hz, 500) << seen;
    EXPECT_EQ(runs.back().hz, 900) << seen;
    int spans = 0;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        const Run& r = runs[i];
        if (r.hz == 900) {
            // At most what the device held queued as the loop end was marked where it was
            // heard (a fifth of a second, and the sound server's own), before the player went
            // back.
            EXPECT_LE(r.seconds, 0.35) << seen;
            continue;
        }
        if (r.hz == 700 && runs[i + 1].hz == 800) ++spans;
        // Whole halves of the span, but for the one the loop was left in.
        if (i + 3 < runs.size()) {
            EXPECT_NEAR(r.seconds, 0.5, 0.1) << seen;
        }
    }
    // Played once on the way and at least twice more while looping.
    EXPECT_GE(spans, 3) << seen;
    EXPECT_NEAR(runs.back().seconds, 1.5, 0.6) << seen;
}

}  // namespace
