// Heard through the sound card path into a PulseAudio null sink of the test's own: the mixer's
// bass knob turned fully down lowers a 60 Hz tone on its deck by what the equaliser's curve
// gives at 60 Hz, and a slam fade takes the deck on air out within the segue time while the
// next deck plays on. The playing side runs in a child copy of this program (its audio engine
// opens the device once the sound server is up). Skipped, with a message, without PulseAudio.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "audible/PulseListening.h"
#include "controls/Timer.h"
#include "controls/ZuKnob.h"
#include "controls/ZuRotaryKnob.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/GraphicEqualiser.h"
#include "playback/AVEngine.h"
#include "support/WaitUntil.h"

namespace {

using audible::kRate;
using audible::toneLevel;
using audible::writeTone;

const char* const kChildFolder = "KELVARA_AUDIBLE_MIXER_FOLDER";
constexpr double kBassHz = 60;
constexpr double kCutAt = 3.0;  // seconds after the start
constexpr int kSlamTicks = 60;  // the segue speed: one second from the centre
constexpr double kLowHz = 440, kHighHz = 880;

// The main window with both decks on the program's player host and the mixer panel, every
// deck output at full level, the playlist rows given.
struct PlayingWindow {
    TestSettings settings;
    FakeHostServices services;
    form1 window;

    explicit PlayingWindow(const QStringList& tracks) {
        services.program.clear();  // the default output: the null sink
        auto owned = std::make_unique<zuDb>();
        for (const QString& path : tracks) {
            const std::int64_t r = owned->newRecord();
            owned->UniqueID(r, 0, QStringLiteral("TONE-%1").arg(r));
            owned->filepath(r, 0, path);
            owned->bpm(r, 0, QStringLiteral("0.0"));
        }
        zuDbMod::setZuData(std::move(owned));
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&avengine::host());
        window.ControllerRight->setHost(&avengine::host());
        window.mixerHost = std::make_unique<FormMixerHost>(window);
        window.mixerWin = new Mixer(*window.mixerHost, window.designFrame());
        window.mastervol = 300;
        window.autoGainLev = {1.0, 1.0};
        window.outvolset.fill(255);
        window.outvol.fill(255);
        window.outvolset[0] = window.outvol[0] = 0;
        // The level faders where the stored levels put them: a deck's start applies them.
        for (ZuKnob* fader : {window.mixerWin->leftOutLevel(), window.mixerWin->rightOutLevel()})
            fader->updateValue(255, false);
        auto queue = std::make_unique<InMemoryPlaylistQueue>();
        for (int r = 1; r <= tracks.size(); ++r) queue->append(r);
        queue->setCueOffset(1);
        window.setPlayQueue(std::move(queue));
    }
    ~PlayingWindow() {
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    // The left deck plays record 1 from its start, alone on the crossfader.
    void playLeft(const QString& path) {
        Controler& left = *window.ControllerLeft;
        left.setDbRecord(1);
        left.setLength(avengine::host().openFile(QFileInfo(path), 1, 4, false, false));
        left.CueMark = 0;
        left.cuebutt_click();
        left.play_click();
        window.mixlevel = 0;
        window.mixerWin->pan_click(true);
    }
    static void wait(int ms) {
        waitUntil([] { return false; }, ms);
    }
};

// ---- The playing sides (children) ----

TEST(AudibleMixerChild, DISABLED_CutsTheBassOfTheLeftDeck) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    const QString tone = folder + QStringLiteral("/bass.wav");
    writeTone(tone, kBassHz, 6.5);
    int status = 1;
    {
        PlayingWindow playing({tone});
        playing.playLeft(tone);
        PlayingWindow::wait(int(kCutAt * 1000));
        playing.window.mixerWin->BassLeft()->setValue(-1024);  // dragged to its end
        PlayingWindow::wait(2500);
        status = 0;
    }
    zuDbMod::setZuData(nullptr);
    std::_Exit(status);
}

TEST(AudibleMixerChild, DISABLED_SlamFadesToTheNextDeck) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    const QString low = folder + QStringLiteral("/low.wav"),
                  high = folder + QStringLiteral("/high.wav");
    writeTone(low, kLowHz, 6.0);
    writeTone(high, kHighHz, 6.0);
    int status = 1;
    {
        PlayingWindow playing({low, high});
        form1& w = playing.window;
        w.segspeed = kSlamTicks;
        w.DeckCurrent = w.ControllerLeft;
        w.DeckNext = w.ControllerRight;
        playing.playLeft(low);
        // The cueing puts the next row on the right deck.
        const bool cued = waitUntil([&] { return !w.cueNextIsDirty(); }, 10000);
        PlayingWindow::wait(1000);
        const bool cancelled = w.mixerWin->autoslamfade_click();
        PlayingWindow::wait(1500);
        status = !cued ? 2 : cancelled ? 3 : w.mixlevel != 256 ? 4 : 0;
    }
    zuDbMod::setZuData(nullptr);
    std::_Exit(status);
}

// ---- The listening side ----

class AudibleMixer : public ::testing::Test {
  protected:
    audible::PulseNullSink pulse;
    QTemporaryDir work;

    // Runs one child and gives what the sink heard.
    audible::Heard listenTo(const char* child) {
        QString whyNot;
        if (!pulse.start(&whyNot)) {
            skipped = whyNot;
            return audible::Heard({});
        }
        const QString recording = work.filePath(QStringLiteral("heard.wav"));
        EXPECT_TRUE(pulse.startRecording(recording));
        const audible::ChildRun run = audible::runChild(
            pulse, QStringLiteral("AudibleMixerChild.") + QString::fromLatin1(child),
            {{kChildFolder, work.path()}});
        EXPECT_TRUE(run.finished) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return audible::Heard(audible::readRecording(recording));
    }
    QString skipped;
};

TEST_F(AudibleMixer, TheBassKnobAtItsEndLowersA60HzToneByTheCurvesAmount) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-time playback under AddressSanitizer says nothing of what is heard";
#endif
    const audible::Heard heard = listenTo("DISABLED_CutsTheBassOfTheLeftDeck");
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    ASSERT_FALSE(heard.silent()) << "the recording is silent";
    // The tone's level in 0.2 s windows (12 cycles) every 0.1 s. The cut is where the median
    // level of the second after falls furthest below that of the second before (medians, so
    // that a dropout of a busy machine is no cut).
    std::vector<double> levels;
    for (std::size_t at = heard.startSample(); at + kRate / 5 < heard.samples.size();
         at += kRate / 10)
        levels.push_back(toneLevel(heard.samples, at, kRate / 5, kBassHz));
    ASSERT_GT(levels.size(), 25u);
    const auto median = [&](std::size_t from, std::size_t to) {
        std::vector<double> part(levels.begin() + long(from), levels.begin() + long(to));
        std::nth_element(part.begin(), part.begin() + long(part.size() / 2), part.end());
        return part[part.size() / 2];
    };
    double droppedDb = 0, before = 0;
    for (std::size_t k = 10; k + 13 <= levels.size(); ++k) {
        const double b = median(k - 10, k), a = median(k + 3, k + 13);
        if (!(b > 0) || !(a > 0)) continue;
        const double db = 20 * std::log10(a / b);
        if (db < droppedDb) {
            droppedDb = db;
            before = b;
        }
    }
    ASSERT_GT(before, 0.05) << "the tone was not heard before the cut";

    GraphicEqualiser eq;
    eq.setGains(audiolaws::eqCurve(-1024, 0, 0, false));
    const double expectedDb = eq.responseDb(kBassHz);
    EXPECT_LT(expectedDb, -12);  // the curve's cut at 60 Hz
    EXPECT_NEAR(droppedDb, expectedDb, 2.0) << "expected " << expectedDb << " dB";
}

TEST_F(AudibleMixer, ASlamFadeEndsTheDeckOnAirWithinTheSegueTime) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-time playback under AddressSanitizer says nothing of what is heard";
#endif
    const audible::Heard heard = listenTo("DISABLED_SlamFadesToTheNextDeck");
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    ASSERT_FALSE(heard.silent()) << "the recording is silent";
    const std::size_t start = heard.startSample();
    const double steady = toneLevel(heard.samples, start + kRate / 2, kRate / 20, kLowHz);
    const audible::ToneSpan onAir = audible::toneSpan(heard, kLowHz, steady, 1.0 / 40);
    const audible::ToneSpan next = audible::toneSpan(heard, kHighHz, steady, 1.0 / 40);
    ASSERT_GT(next.end - next.begin, 0.5) << "the next deck was not heard";
    // The next deck comes in at the centre, the deck on air falls away over the sweep from
    // the centre (segspeed ticks), down to -32 dB before the sweep ends: a fade, not a cut.
    const double fadeOut = onAir.end - next.begin;
    EXPECT_GT(fadeOut, 0.3) << "the deck on air was cut, not faded";
    EXPECT_LT(fadeOut, kSlamTicks / 60.0 + 0.4) << "the slam fade outlasted the segue time";
    EXPECT_GT(next.end, onAir.end + 1.0) << "the next deck did not play on";
}

}  // namespace
