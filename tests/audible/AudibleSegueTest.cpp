// Heard, not only simulated: the main window plays two tone tracks with a segue through the
// sound card path (PortAudio, ALSA's pulse plugin) into a PulseAudio null sink of the test's
// own, and the sink's monitor is recorded with parec. The recording must hold sound from the
// first track's start to the second's end, the low tone first and the high one last, both
// together at the segue (a crossfade, not a cut), no silence longer than 50 ms, and not one
// dropout (a run of exact zeros longer than 1 ms) while every core of the machine is kept busy
// beside it.
//
// The playing side runs in a child copy of this program, so that its audio engine opens the
// device only once the sound server is up. Skipped, with a message, without PulseAudio.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "audible/PulseListening.h"
#include "controls/Timer.h"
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
using audible::writeTone;

const char* const kChildFolder = "KELVARA_AUDIBLE_CHILD_FOLDER";
constexpr double kLowHz = 440, kHighHz = 880;
constexpr double kToneSeconds = 3.0;
constexpr double kSegueAt = 2.0;  // seconds into the first track
constexpr int kFadeTicks = 30;    // half a second

// ---- The playing side (child) ----

TEST(AudibleSegueChild, DISABLED_PlaysTwoTracksWithASegue) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    const QString low = folder + QStringLiteral("/low.wav"),
                  high = folder + QStringLiteral("/high.wav");
    writeTone(low, kLowHz, kToneSeconds);
    writeTone(high, kHighHz, kToneSeconds);
    TestSettings settings;
    FakeHostServices services;
    services.program.clear();  // the default output: the null sink
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    for (const QString& path : {low, high}) {
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("TONE-%1").arg(r));
        db.filepath(r, 0, path);
        db.bpm(r, 0, QStringLiteral("0.0"));
    }
    AVEngine& host = avengine::host();
    int status = 3;
    {
        form1 window;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&host);
        window.ControllerRight->setHost(&host);
        window.setPlayQueue(std::make_unique<InMemoryPlaylistQueue>());
        auto* rows = dynamic_cast<InMemoryPlaylistQueue*>(&window.playQueue());
        ASSERT_NE(rows, nullptr);
        rows->append(1);
        rows->append(2);
        rows->setCueOffset(1);
        window.mastervol = 300;
        window.segspeed = kFadeTicks;
        // Every deck output at full level, as the decks' loads leave them.
        window.autoGainLev = {1.0, 1.0};
        window.outvolset.fill(255);
        window.outvol.fill(255);
        window.outvolset[0] = window.outvol[0] = 0;

        Controler& left = *window.ControllerLeft;
        left.setDbRecord(1);
        left.setLength(host.openFile(QFileInfo(low), 1, 4, false, false));
        left.LengthSegueTimeOverride = kSegueAt;
        left.CueMark = 0;
        left.cuebutt_click();
        left.play_click();
        window.playlistStarted = true;
        window.AutoSegIsOn = true;
        window.mainLoopTimer2()->setMode(Timer::Multiple);

        const bool segued = waitUntil([&] { return window.segueCount >= 1; }, 20000);
        // The second track plays to its end.
        const bool ended =
            segued &&
            waitUntil(
                [&] {
                    MyPlayer* p = window.DeckCurrent ? window.DeckCurrent->player() : nullptr;
                    return !p || !p->isPlaying() || p->GetPosition() > kToneSeconds - 0.05;
                },
                20000);
        waitUntil([] { return false; }, 300);
        status = segued ? (ended ? 0 : 2) : 1;
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
    std::_Exit(status);
}

// ---- The listening side ----

TEST(AudibleSegue, TwoTracksAreHeardInOrderWithACrossfadeAndNoGap) {
    audible::PulseNullSink pulse;
    const QString whyNot = audible::whyNotListening(pulse);
    if (!whyNot.isEmpty()) GTEST_SKIP() << whyNot.toStdString();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    std::optional<audible::CpuLoad> load(std::in_place);
    ASSERT_TRUE(pulse.startRecording(recording));

    const audible::ChildRun run = audible::runChild(pulse, QStringLiteral("AudibleSegueChild.*"),
                                                    {{kChildFolder, work.path()}});
    const QByteArray& output = run.output;
    const std::size_t cores = load->threads();
    load.reset();
    ASSERT_TRUE(run.finished) << output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << "1: no segue, 2: the second track never ended\n"
                               << output.toStdString();

    const audible::Heard heard(audible::readRecording(recording));
    ASSERT_GT(heard.samples.size(), static_cast<std::size_t>(kRate)) << "nothing was recorded";
    ASSERT_FALSE(heard.silent()) << "the recording is silent";
    double gapAt = 0;
    const int gapMs = heard.longestGapMs(&gapAt);
    EXPECT_LE(gapMs, 50) << "a silence of " << gapMs << " ms ending " << gapAt
                         << " s after the first sound";
    EXPECT_NEAR(heard.seconds(), kSegueAt + kToneSeconds, 0.5);
    const std::vector<audible::Dropout> drops =
        audible::dropouts(audible::readStereo(recording), heard.startSample(), heard.endSample());
    EXPECT_TRUE(drops.empty()) << drops.size() << " dropouts under a load of " << cores
                               << " busy threads: " << audible::describe(drops);

    // The low tone first, the high one last, both at the segue.
    const std::size_t start = heard.startSample(), end = heard.endSample();
    const std::size_t window = audible::Heard::kWindow, half = kRate / 2;
    EXPECT_GT(toneLevel(heard.samples, start + window, half, kLowHz),
              4 * toneLevel(heard.samples, start + window, half, kHighHz));
    EXPECT_GT(toneLevel(heard.samples, end - half - window, half, kHighHz),
              4 * toneLevel(heard.samples, end - half - window, half, kLowHz));
    // The crossfade: both tones sound together for a while, and for no longer than the fade
    // (when the new deck becomes audible within it depends on how busy the machine is, so the
    // overlap may be shorter than the fade).
    const double steady = toneLevel(heard.samples, start + half, kRate / 20, kLowHz);
    const double overlap = heard.togetherSeconds(kLowHz, kHighHz, start, end, steady);
    EXPECT_GE(overlap, 0.1) << "no crossfade: the first track was cut";
    // The fade's steps run on the main loop's ticks, which a busy machine delays: a generous
    // bound that still tells a fade from a track left playing.
    EXPECT_LE(overlap, kFadeTicks / 60.0 + 0.5) << "the first track faded too slowly";
}

}  // namespace
