// Heard from the program itself: kelvara starts on a station whose events list opens a saved
// playlist of three tones of rising pitch at start-up; the playlist starts by itself and
// plays through the sound card path (PortAudio, ALSA's pulse plugin) into a PulseAudio null
// sink, and the sink's monitor is recorded with parec. The recording must hold the three tones
// in order, each at the segue point of the one before, each hand-over a crossfade as long as
// the fade setting (within 100 ms), no silence longer than 50 ms, and the length the segue
// points and the last fade give. It plays while every core of the machine and its disk are
// kept busy beside it (a flush to the disk then takes seconds: the segues must not wait for
// one), and must not drop out once (no run of exact zeros longer than 1 ms while it sounds); the
// first track sounds at the level the gain laws give its default level; and the sound
// libraries' probe messages stay out of the program's terminal output.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <optional>
#include <vector>

#include "audible/PulseListening.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace {

using audible::kRate;
using audible::toneLevel;

const std::vector<double> kTones{440, 660, 880};
// Longer than the segue point and the fade together: a track left playing past its fade
// would overlap the next for two seconds, not one.
constexpr double kToneSeconds = 5.0;
constexpr double kSegueAt = 3.0;      // each track's segue point
constexpr double kFadeSeconds = 1.0;  // the fade setting

// What sounds in each 100 ms of the recording from the first sound: the digit of each tone
// above 1/40 of `steady` ("1", "12", ...), "-" for none. Printed when a check fails.
std::string timeline(const audible::Heard& heard, double steady) {
    std::string line;
    for (std::size_t at = heard.startSample(); at + kRate / 20 < heard.samples.size();
         at += kRate / 10) {
        std::string here;
        for (std::size_t i = 0; i < kTones.size(); ++i)
            if (toneLevel(heard.samples, at, kRate / 20, kTones[i]) > steady / 40)
                here += static_cast<char>('1' + i);
        line += (here.empty() ? std::string("-") : here) + ' ';
    }
    return line;
}

TEST(AudibleProgram, ThePlaylistIsHeardInOrderWithCrossfadesOfTheFadeSetting) {
    audible::PulseNullSink pulse;
    const QString whyNot = audible::whyNotListening(pulse);
    if (!whyNot.isEmpty()) GTEST_SKIP() << whyNot.toStdString();
    QTemporaryDir home, work;
    ASSERT_TRUE(home.isValid() && work.isValid());
    const tonestation::Station station = tonestation::writeStation(
        home.path(), kTones, kToneSeconds, QStringLiteral("00:03.00"), kFadeSeconds);
    {
        // Automatic gain off: the levels heard are the fade and crossfade laws alone.
        QSettings settings(home.path() + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("3037"), QStringLiteral("0"));
        settings.sync();
    }
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    std::optional<audible::CpuLoad> load(std::in_place);
    std::optional<audible::DiskLoad> disk(std::in_place, work.path());
    ASSERT_TRUE(pulse.startRecording(recording));

    QProcess program;
    // The sound server is found through the runtime folder of the pulse environment.
    QProcessEnvironment env = programEnvironment(home.path(), pulse.environment());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
               pulse.environment().value(QStringLiteral("XDG_RUNTIME_DIR")));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    // Start-up takes its time on a busy machine: the play log says when the last track went on
    // air, and it then plays to its end.
    QElapsedTimer running;
    running.start();
    QByteArray output;
    while (running.elapsed() < 120000 && program.state() == QProcess::Running &&
           tonestation::playsLogged(station) < 3) {
        program.waitForReadyRead(200);
        output += program.readAll();
    }
    const int logged = tonestation::playsLogged(station);
    QElapsedTimer last;
    last.start();
    while (last.elapsed() < (kToneSeconds + 1.5) * 1000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        output += program.readAll();
    }
    const bool stillRunning = program.state() == QProcess::Running;
    signalChild(program, SIGKILL);
    program.waitForFinished(10000);
    pulse.stop();
    const std::size_t cores = load->threads();
    load.reset();
    disk.reset();
    ASSERT_TRUE(stillRunning) << "the program ended early:\n" << output.toStdString();
    ASSERT_EQ(logged, 3) << "the play log holds " << logged << " of the three tracks:\n"
                         << output.toStdString();

    // PortAudio's probing of ALSA and JACK went to the audio debug log, not to the terminal.
    for (const char* probe : {"ALSA lib", "JACK", "jack server"})
        EXPECT_FALSE(output.contains(probe)) << probe << " in:\n" << output.toStdString();

    const audible::Heard heard(audible::readRecording(recording));
    ASSERT_FALSE(heard.silent()) << "nothing was heard:\n" << output.toStdString();
    const double steady =
        toneLevel(heard.samples, heard.startSample() + kRate / 2, kRate / 20, kTones[0]);
    SCOPED_TRACE("heard, in 100 ms steps: " + timeline(heard, steady));
    SCOPED_TRACE("the program's output, its end: " + output.right(3000).toStdString());
    const std::vector<audible::Dropout> drops =
        audible::dropouts(audible::readStereo(recording), heard.startSample(), heard.endSample());
    EXPECT_TRUE(drops.empty()) << drops.size() << " dropouts under a load of " << cores
                               << " busy threads: " << audible::describe(drops);
    // The record's default level 255 at the default master volume (300) with automatic gain
    // off (it would move the level with the programme): the master limit 300 leaves the deck
    // at its full level 255 (handed to the player as 255 or 256, within the tolerance), a gain
    // of (255/255)^2 on the file's 0.3.
    const double deckLevel = 255;
    const double lawLevel = 0.3 * (deckLevel / 255) * (deckLevel / 255);
    EXPECT_NEAR(20 * std::log10(steady / lawLevel), 0.0, 0.1)
        << "the first tone sounds at " << steady << ", the laws give " << lawLevel;
    double gapAt = 0;
    const int gapMs = heard.longestGapMs(&gapAt);
    EXPECT_LE(gapMs, 50) << "a silence of " << gapMs << " ms ending " << gapAt
                         << " s after the first sound";

    // Where each tone sounds, down to -60 dB of the first tone's steady level: a fade on the
    // squared gain law is all but over there (97 % of its length).
    std::vector<audible::ToneSpan> spans(kTones.size());
    for (std::size_t i = 0; i < kTones.size(); ++i)
        spans[i] = audible::toneSpan(heard, kTones[i], steady, 1.0 / 1000);
    for (std::size_t i = 0; i + 1 < kTones.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "hand-over " << i + 1 << ": tone " << kTones[i] << " " << spans[i].begin
                     << "-" << spans[i].end << " s, tone " << kTones[i + 1] << " "
                     << spans[i + 1].begin << "-" << spans[i + 1].end << " s");
        // In order, each next one at the segue point of the one before. The first track's
        // start is heard late by as much as the sound server takes to start a new stream, so
        // the first segue is counted from its own onset only loosely.
        const double spacing = spans[i + 1].begin - spans[i].begin;
        if (i == 0) {
            EXPECT_GT(spacing, kSegueAt - 0.5);
            EXPECT_LT(spacing, kSegueAt + 0.2);
        } else {
            EXPECT_NEAR(spacing, kSegueAt, 0.2);
        }
        // Both together for the fade's length.
        EXPECT_NEAR(spans[i].end - spans[i + 1].begin, kFadeSeconds, 0.1);
    }
    // The last track fades out at its segue point too: the playlist has run dry there. Each segue
    // comes its trigger's look-ahead (four ticks of 1/60 s) before its point. Counted from the
    // second track's onset, in the running stream.
    const double segueSeconds = kSegueAt - 4.0 / 60;
    EXPECT_NEAR(spans.back().end - spans[1].begin,
                static_cast<double>(kTones.size() - 1) * segueSeconds + kFadeSeconds, 0.3);
}

}  // namespace
