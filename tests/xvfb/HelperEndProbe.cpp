// The AV helper processes killed while the station plays: the built program with its decks in
// the AV helper (the out-of-process player switched on), under a real X server with a window
// manager and a PulseAudio null sink (run_program.sh starts them, in a fresh home), driven
// only by xdotool. A folder of three MP3 tones is imported through File > Import, queued with
// the arrow and played from the Play button; once the first has played a few seconds, every
// helper the program started is killed (SIGKILL), the one that plays the first tone and the
// one that holds the second, cued next, among them. The tone on air is heard on from where it
// stood, never from its start again, and the others follow in their order, all of it in the
// sink's recording; the play log holds the three plays, each once; the operator is told once
// which track's helper ended and where it goes on.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "support/SignalChild.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::check;
using probesteps::failures;
using programstation::Layout;
using programstation::notices;
using programstation::Station;
using sinkrecording::Heard;
const std::vector<int> kTones{440, 660, 880};
const std::vector<double> kToneSeconds{20.0, 6.0, 6.0};
// How long the first tone plays before its helper is killed.
constexpr double kPlayedBeforeTheKill = 5.0;

// The processes the program started from the helper program: its children of that name.
std::vector<pid_t> helpersOf(qint64 program) {
    std::vector<pid_t> found;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold spaces, the parent follows its ")".
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0 || !line.mid(line.indexOf('(') + 1).startsWith("kelvara-av-help")) continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest[1].toLongLong() == program) found.push_back(pid_t(pid));
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<programstation::ProbeRun> run = programstation::probeRun(argc, argv);
    if (!run) return 2;
    const QString& home = run->home;
    {
        QSettings settings(home + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("3371"), QStringLiteral("1"));  // the AV helper plays
    }
    const programstation::OffscreenCopy copy(argc, argv);

    const QString shots = run->env.value(QStringLiteral("KELVARA_SHOT_DIR"), home);
    QDir().mkpath(shots);
    const QString tones = home + QStringLiteral("/tones");
    QDir().mkpath(tones);
    for (std::size_t i = 0; i < kTones.size(); ++i)
        if (!tonefiles::make(QStringLiteral("%1/tone%2.mp3").arg(tones).arg(kTones[i]), kTones[i],
                             kToneSeconds[i], 48000, {"-c:a", "libmp3lame", "-b:a", "192k"}))
            return check(false, QStringLiteral("ffmpeg makes the tones")), 1;
    const QString playLogs = home + QStringLiteral("/Music/Kelvara/Logs");
    const auto plays = [&] { return programstation::loggedTitles(playLogs); };

    Layout layout;
    Station station(run->program, run->env);
    const auto fail = [&](const QString& what) {
        check(false, what);
        screenshot(shots + QStringLiteral("/helper-end-failed.png"));
        std::printf("--- the program's output\n%s\n", qPrintable(station.output()));
        return 1;
    };
    std::unique_ptr<sinkrecording::SinkRecording> recording;
    const QString notOnAir = programstation::putOnAir(
        station, layout, tones, [&] { return plays().size(); },
        [&] {
            recording = std::make_unique<sinkrecording::SinkRecording>(
                home + QStringLiteral("/helper-end.wav"), run->env);
        });
    if (!notOnAir.isEmpty()) return fail(notOnAir);
    const double onAir = recording->seconds();
    // The second tone is cued on the idle deck's helper by now: both are killed.
    pause(int(kPlayedBeforeTheKill * 1000));
    const std::vector<pid_t> helpers = helpersOf(station.processId());
    std::printf(
        "  killing %zu helpers of the program %lld, %.1f s after the first tone went on "
        "air\n",
        helpers.size(), station.processId(), recording->seconds() - onAir);
    if (helpers.size() < 2) return fail(QStringLiteral("the program runs a helper for each deck"));
    for (const pid_t pid : helpers) signalChild(pid, SIGKILL);

    waitFor([&] { return plays().size() >= 3; }, 90000, 200);
    pause(int(kToneSeconds.back() * 1000) + 2000);  // the last tone to its end
    const Heard heard(recording->stop(), kTones);
    recording.reset();
    std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
    std::printf("  seconds of each tone: %.2f %.2f %.2f, the longest silence %.2f s\n",
                heard.secondsOf(0), heard.secondsOf(1), heard.secondsOf(2), heard.longestGap());
    check(heard.order() == std::vector<int>{0, 1, 2},
          "the tone on air plays on after its helper ended, and the others follow in order");
    // Heard on from where it stood: its length once, give or take the moment the new helper
    // took to open it (never its first seconds again, never cut where the helper ended).
    check(
        heard.secondsOf(0) >= kToneSeconds[0] - 1.0 && heard.secondsOf(0) <= kToneSeconds[0] + 1.0,
        "the tone on air is heard once whole, on from where it stood");
    check(
        heard.secondsOf(1) >= kToneSeconds[1] - 0.5 && heard.secondsOf(2) >= kToneSeconds[2] - 0.5,
        "the tone cued next and the one after it are heard whole");
    std::printf("  the play log: %s\n", qPrintable(plays().join(QStringLiteral(", "))));
    check(plays() == QStringList({"tone440", "tone660", "tone880"}),
          "the play log holds the three plays, each once");
    check(notices().isEmpty(), "no notice waits for an answer");
    const QString output = station.output();
    const qsizetype told = output.count(QStringLiteral("The AV helper that played"));
    std::printf("  the program told of the helper's end %lld times\n", told);
    check(
        told == 1 && output.contains(QStringLiteral("\u201Ctone440.mp3\u201D ended unexpectedly")),
        "the operator is told once, of the track on air");

    station.keyToWindow(QStringLiteral("ctrl+q"));
    check(station.waitForExit(60000) == 0, "Ctrl+Q quits with status 0");
    if (failures()) {
        screenshot(shots + QStringLiteral("/helper-end-failed.png"));
        std::printf("--- the program's output\n%s\n", qPrintable(output));
    }
    std::printf("%d checks failed\n", failures());
    return failures() == 0 ? 0 : 1;
}
