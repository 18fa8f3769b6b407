// Heard, not only simulated: a scroll scrub on the level strip of a playing deck, recorded from
// a PulseAudio null sink of the test's own. A 500 Hz tone plays at its normal rate; while
// scroll steps keep moving the target ahead, the strip's tick runs the player faster and the
// tone is heard higher; once the steps stop, the rate glides back and the tone is 500 Hz
// again. The playing side runs in a child copy of this program. Skipped without PulseAudio.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../playback/AVEngineTestSupport.h"
#include "audible/PulseListening.h"
#include "audible/ToneDeck.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormWaveViewHost.h"
#include "media/levelstrip/WaveViewer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

using audible::kRate;
using audible::toneLevel;

const char* const kChildFolder = "KELVARA_AUDIBLE_SCRUB_FOLDER";
constexpr double kToneHz = 500;

// ---- The playing side (child) ----

TEST(AudibleScrubChild, DISABLED_ScrubsAPlayingDeck) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    const QString track = folder + QStringLiteral("/tone.wav");
    tonestation::writeTone(track, kToneHz, 8);
    TestSettings settings;
    FakeHostServices services;
    services.program.clear();  // the default output: the null sink
    const std::int64_t r = audible::toneLibrary(track);
    AVEngine& host = avengine::host();
    int status = 3;
    {
        form1 window;
        window.outpitch.fill(1.0);
        Controler& deck = audible::loadLeftDeck(window, host, r, track);
        deck.CueMark = 0;
        deck.cuebutt_click();
        deck.play_click();
        FormWaveViewHost strips(window);
        WaveViewer strip;
        strip.resize(86, 147);
        strip.setHost(&strips);
        MyPlayer* p = deck.player();
        strip.linkPlayer(deck, p);
        const bool started = waitUntil([&] { return p->GetPosition() >= 1.5; }, 15000);
        // A second of scroll steps, 80 ms ahead every 48 ms, the tick every 16 ms.
        double fastest = 0;
        for (int i = 0; i < 62; ++i) {
            if (i % 3 == 0) strip.Scrub(80);
            strip.Update();
            fastest = std::max(fastest, p->GetRate());
            waitUntil([] { return false; }, 16);
        }
        const bool back = waitUntil([&] {
            strip.Update();
            return !strip.returnToNorm;
        });
        const bool ended =
            waitUntil([&] { return !p->isPlaying() || p->GetPosition() > 7.9; }, 20000);
        waitUntil([] { return false; }, 1500);
        std::printf("fastest rate %.2f, back at %.2f\n", fastest, p->GetRate());
        status = !started ? 1 : !back ? 2 : !ended ? 4 : fastest > 1.2 ? 0 : 5;
        deck.cuebutt_click();
    }
    zuDbMod::setZuData(nullptr);
    std::fflush(stdout);
    std::_Exit(status);
}

// ---- The listening side ----

// The strongest frequency from 400 Hz up, in 10 Hz steps, over a tenth of a second at `from`.
double dominant(const audible::Heard& heard, std::size_t from) {
    double best = 0, level = 0;
    for (double hz = 400; hz <= 2000; hz += 10) {
        const double l = toneLevel(heard.samples, from, kRate / 10, hz);
        if (l > level) {
            level = l;
            best = hz;
        }
    }
    return best;
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER()                                                                   \
    GTEST_SKIP() << "real-time playback under AddressSanitizer says nothing of what a listener " \
                    "hears; the plain build runs this test"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

TEST(AudibleScrub, AScrollScrubIsHeardHigherThenBackAtPitch) {
    SKIP_UNDER_SANITIZER();
    QString skipped;
    audible::PulseNullSink pulse;
    if (!pulse.start(&skipped)) GTEST_SKIP() << skipped.toStdString();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    ASSERT_TRUE(pulse.startRecording(recording));
    const audible::ChildRun run = audible::runChild(pulse, QStringLiteral("AudibleScrubChild.*"),
                                                    {{kChildFolder, work.path()}});
    const QByteArray& output = run.output;
    ASSERT_TRUE(run.finished) << output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << "1: never started, 2: the rate never came back, 4: never "
                                  "ended, 5: never faster\n"
                               << output.toStdString();
    const audible::Heard heard(audible::readRecording(recording));
    ASSERT_FALSE(heard.silent()) << "the recording is silent";

    // At the start the tone itself; somewhere in the scrub clearly higher; at the end the tone.
    const std::size_t tenth = kRate / 10;
    const std::size_t from = heard.startSample() + tenth, to = heard.endSample() - 3 * tenth;
    EXPECT_NEAR(dominant(heard, from), kToneHz, 10);
    double highest = 0;
    for (std::size_t at = from; at < to; at += tenth)
        highest = std::max(highest, dominant(heard, at));
    std::printf("heard %.0f Hz, up to %.0f Hz in the scrub, %.0f Hz at the end; %s",
                dominant(heard, from), highest, dominant(heard, to), output.constData());
    EXPECT_GE(highest, 1.15 * kToneHz) << output.toStdString();
    EXPECT_NEAR(dominant(heard, to), kToneHz, 10);
}

}  // namespace
