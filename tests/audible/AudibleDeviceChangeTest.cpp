// A microphone plugged in while the program is on air, heard from the program itself: kelvara
// plays a long tone of its station's playlist through PortAudio into a PulseAudio null sink
// (recorded from its monitor with parec); a new capture source comes to the sound server, as
// a USB microphone does. The program takes the device change in (its audio log says so); an
// input device changes no output, so the stream on air is not reopened (the server still
// plays the same one) and the tone plays on without a gap, a dropout or a break.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audible/PulseListening.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace {

constexpr double kToneSeconds = 40.0;  // on air the whole time the test listens
const char* const kChangeTaken = "the system's devices changed";

// Where the tone breaks: a sine's sample follows from the two before it (x[n] = 2 cos(w)
// x[n-1] - x[n-2]); a stream reopened drops what its device held queued and joins the tone at
// another phase, which no slow change of level does. The seconds from `from` of each break
// of more than `limit`, one per 10 ms.
std::vector<double> breaks(const std::vector<double>& x, std::size_t from, std::size_t to,
                           double hz, double limit) {
    const double k = 2 * std::cos(2 * M_PI * hz / audible::kRate);
    std::vector<double> found;
    for (std::size_t n = from + 2; n < to && n < x.size(); ++n) {
        if (std::abs(x[n] - (k * x[n - 1] - x[n - 2])) <= limit) continue;
        const double at = double(n - from) / audible::kRate;
        if (found.empty() || at - found.back() > 0.01) found.push_back(at);
    }
    return found;
}

// The WAV at `path` put into a QuickTime movie of the same name, its sound unchanged.
bool inMovie(const QString& path) {
    const QString wav = path + QStringLiteral(".wav");
    if (!QFile::rename(path, wav)) return false;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "wav", "-i", wav,
                                            "-c:a", "pcm_s16le", "-f", "mov", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// The streams played into the sound server now, by their index: a stream reopened comes
// back under a new one.
QStringList playingStreams(const audible::PulseNullSink& pulse) {
    QProcess pactl;
    pactl.setProcessEnvironment(pulse.environment());
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000)) return {};
    QStringList indexes;
    for (const QString& line : QString::fromUtf8(pactl.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty()) indexes << line.section(u'\t', 0, 0);
    return indexes;
}

// Reads the program's output while `more` answers true, for at most `ms`.
bool readWhile(QProcess& program, QByteArray& output, const std::function<bool()>& more, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (more() && clock.elapsed() < ms && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        output += program.readAll();
    }
    return !more();
}

TEST(AudibleDeviceChange, AMicrophonePluggedInLeavesTheAirAlone) {
    audible::PulseNullSink pulse;
    const QString whyNot = audible::whyNotListening(pulse);
    if (!whyNot.isEmpty()) GTEST_SKIP() << whyNot.toStdString();
    QTemporaryDir home, work;
    ASSERT_TRUE(home.isValid() && work.isValid());
    // A movie's sound: the movie player plays it in the program's own process, on the
    // program's own output stream (a deck's sound files play in the AV helper's).
    const tonestation::Station station = tonestation::writeStation(
        home.path(), {440}, kToneSeconds, QStringLiteral("00:39.00"), 1.0, QStringLiteral("mov"));
    const QString movie = station.data + QStringLiteral("/Music/tone1.mov");
    if (!inMovie(movie)) GTEST_SKIP() << "the ffmpeg program could not make the movie";
    const QString recording = work.filePath(QStringLiteral("heard.wav"));
    ASSERT_TRUE(pulse.startRecording(recording));

    QProcess program;
    QProcessEnvironment env = programEnvironment(home.path(), pulse.environment());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
               pulse.environment().value(QStringLiteral("XDG_RUNTIME_DIR")));
    // The audio log tells when the engine has taken the change in.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvara.audio.debug=true"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    QByteArray output;
    // On air, and a second of it heard before the microphone comes.
    const bool onAir = readWhile(
        program, output, [&] { return tonestation::playsLogged(station) < 1; }, 120000);
    readWhile(
        program, output, [] { return true; }, 1000);

    const QStringList streamsBefore = playingStreams(pulse);
    QProcess pactl;
    pactl.setProcessEnvironment(pulse.environment());
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-null-source"),
                 QStringLiteral("source_name=usb_microphone")});
    const bool plugged = pactl.waitForFinished(10000) && pactl.exitCode() == 0;
    const qsizetype before = output.size();
    const bool taken = readWhile(
        program, output, [&] { return !output.mid(before).contains(kChangeTaken); }, 20000);
    // What plays on after the change.
    readWhile(
        program, output, [] { return true; }, 1500);
    const QStringList streamsAfter = playingStreams(pulse);
    const bool stillRunning = program.state() == QProcess::Running;
    signalChild(program, SIGKILL);
    program.waitForFinished(10000);
    pulse.stop();

    ASSERT_TRUE(stillRunning) << "the program ended early:\n" << output.toStdString();
    ASSERT_TRUE(onAir) << "the tone never went on air:\n" << output.toStdString();
    ASSERT_TRUE(plugged) << "the sound server took no new source";
    ASSERT_TRUE(taken) << "the program never took the device change in:\n"
                       << output.right(4000).toStdString();
    SCOPED_TRACE("the program's audio log after the change: " +
                 output.mid(before).right(2000).toStdString());
    // The stream on air is the one that played before the change, not one opened again.
    ASSERT_FALSE(streamsBefore.isEmpty()) << "the program played no stream into the server";
    EXPECT_EQ(streamsAfter.join(u' ').toStdString(), streamsBefore.join(u' ').toStdString())
        << "the streams played into the server after the change, and before it";
    const audible::Heard heard(audible::readRecording(recording));
    ASSERT_FALSE(heard.silent()) << "nothing was heard";
    double gapAt = 0;
    const int gapMs = heard.longestGapMs(&gapAt);
    EXPECT_LE(gapMs, 30) << "a silence of " << gapMs << " ms ending " << gapAt
                         << " s after the first sound";
    const std::vector<audible::Dropout> drops =
        audible::dropouts(audible::readStereo(recording), heard.startSample(), heard.endSample());
    EXPECT_TRUE(drops.empty()) << drops.size() << " dropouts: " << audible::describe(drops);
    // Unbroken from its first half second to the kill's end (16-bit samples of a 0.3 tone
    // follow the law within a few thousandths).
    const std::size_t from = heard.startSample() + audible::kRate / 2;
    const std::size_t to = heard.endSample() - audible::kRate / 10;
    std::string at;
    for (const double t : breaks(heard.samples, from, to, 440, 0.02))
        at += std::to_string(t + 0.5) + " s; ";
    EXPECT_TRUE(at.empty()) << "the tone broke at " << at << "after its first sound";
}

}  // namespace
