// Heard through the sound card path into a PulseAudio null sink of the test's own: a
// sound-effect pad fired by its hot key (the grave accent key held, the key typed to the main
// window) plays on its own player over the deck on air, and both tones sound together while
// the deck plays on. The playing side runs in a child copy of this program. Skipped, with a
// message, without PulseAudio.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdlib>

#include "../playback/AVEngineTestSupport.h"
#include "audible/PulseListening.h"
#include "controls/Timer.h"
#include "controls/ZuKnob.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/window/FormWindowKeys.h"
#include "media/pads/SoundEffects.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/WaitUntil.h"

namespace {

using audible::kRate;
using audible::toneLevel;
using audible::writeTone;

const char* const kChildFolder = "KELVARA_AUDIBLE_PAD_FOLDER";
constexpr double kDeckHz = 440, kPadHz = 880;
constexpr double kPadAt = 1.5;       // seconds into the deck's track
constexpr double kPadSeconds = 1.5;  // the pad's own length

void wait(int ms) {
    waitUntil([] { return false; }, ms);
}

// The playing side: the left deck plays the deck tone alone on the crossfader; the pad
// tone is record 2, under the hot key "P".
TEST(AudiblePadChild, DISABLED_APadFiredByItsKeyPlaysOverTheDeck) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child process of the test below";
    const QString deckTone = folder + QStringLiteral("/deck.wav");
    const QString padTone = folder + QStringLiteral("/pad.wav");
    writeTone(deckTone, kDeckHz, 5.0);
    writeTone(padTone, kPadHz, kPadSeconds);
    int status = 1;
    {
        TestSettings settings;
        FakeHostServices services;
        services.program.clear();  // the default output: the null sink
        auto owned = std::make_unique<zuDb>();
        for (const QString& path : {deckTone, padTone}) {
            const std::int64_t r = owned->newRecord();
            owned->filepath(r, 0, path);
            owned->bpm(r, 0, QStringLiteral("0.0"));
        }
        zuDbMod::setZuData(std::move(owned));
        form1 window;
        window.decks().makeDecks();
        window.ControllerLeft->setHost(&avengine::host());
        window.mixerHost = std::make_unique<FormMixerHost>(window);
        window.mixerWin = new Mixer(*window.mixerHost, window.designFrame());
        window.mastervol = 300;
        window.autoGainLev = {1.0, 1.0};
        window.outvolset.fill(255);
        window.outvol.fill(255);
        window.outvolset[0] = window.outvol[0] = 0;
        window.mixerWin->leftOutLevel()->updateValue(255, false);
        FormSoundEffects& pads = FormSoundEffects::attach(window);
        FormWindowKeys::attach(window);
        window.addHotkey(QStringLiteral("P"), 2);

        Controler& left = *window.ControllerLeft;
        left.setDbRecord(1);
        left.setLength(avengine::host().openFile(QFileInfo(deckTone), 1, 4, false, false));
        left.CueMark = 0;
        left.cuebutt_click();
        left.play_click();
        window.mixlevel = 0;
        window.mixerWin->pan_click(true);
        // The deck's output has started when its position moves.
        MyPlayer* deck = avengine::host().player(4);
        waitUntil([&] { return deck && deck->GetPosition() >= kPadAt; }, 10000);
        platform::HeldKeys::instance();
        QTest::keyPress(&window, Qt::Key_QuoteLeft);
        QTest::keyClick(&window, 'p');
        QTest::keyRelease(&window, Qt::Key_QuoteLeft);
        const bool started = pads.pads().curPlayRec == 2;
        wait(int((kPadSeconds + 1.0) * 1000));
        status = started ? 0 : 2;
        window.mainLoopTimer2()->setMode(Timer::Off);
        window.CueNextDelay()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
    std::_Exit(status);
}

TEST(AudiblePad, APadFiredByItsHotKeyIsHeardOverThePlayingDeck) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-time playback under AddressSanitizer says nothing of what is heard";
#endif
    audible::PulseNullSink pulse;
    QTemporaryDir work;
    QString whyNot;
    if (!pulse.start(&whyNot)) GTEST_SKIP() << whyNot.toStdString();
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    ASSERT_TRUE(pulse.startRecording(recording));
    const audible::ChildRun run = audible::runChild(pulse, QStringLiteral("AudiblePadChild.*"),
                                                    {{kChildFolder, work.path()}}, 60000);
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    const audible::Heard heard(audible::readRecording(recording));
    ASSERT_FALSE(heard.silent()) << "the recording is silent";
    const std::size_t start = heard.startSample();
    const double steady = toneLevel(heard.samples, start + kRate / 2, kRate / 20, kDeckHz);
    ASSERT_GT(steady, 0) << "the deck was not heard";
    const audible::ToneSpan deck = audible::toneSpan(heard, kDeckHz, steady, 1.0 / 40);
    const audible::ToneSpan pad = audible::toneSpan(heard, kPadHz, steady, 1.0 / 40);
    // The pad comes in after the deck, sounds about its length, and the deck plays on under
    // it and after it.
    SCOPED_TRACE(testing::Message() << "deck " << deck.begin << ".." << deck.end << " s, pad "
                                    << pad.begin << ".." << pad.end << " s");
    EXPECT_GT(pad.begin, deck.begin + 0.5) << "the pad sounded before its key";
    EXPECT_GT(pad.end - pad.begin, kPadSeconds - 0.4) << "the pad was not heard whole";
    EXPECT_LT(deck.begin, pad.begin);
    EXPECT_GT(deck.end, pad.end) << "the deck stopped for the pad";
}

}  // namespace
