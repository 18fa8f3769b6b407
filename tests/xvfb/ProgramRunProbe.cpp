// The built program as a station's operator runs it, under a real X server with a window
// manager and a PulseAudio null sink (run_program.sh starts them, in a fresh home), driven
// only by xdotool: Import > Folder of three generated tones of rising pitch, all of them
// selected and sent to the playlist with the arrow, the big Play button pressed. The sink's
// monitor, recorded with parec, must hold the three tones in order with no gap between them;
// the Log button opens the log window and the day's play log lists the three plays; the
// track editor opened from the Edit button saves a new title; Ctrl+Q quits; the second start
// restores the queue, and its Play plays it again, the edited track under its new title.
//
// Where the drawn controls are is read from the program's own layout: this process builds
// the program's window the same way on the offscreen platform (in a home of its own), at the
// size the window system gave the real window, and takes each control's place in it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "controls/ZuButton.h"
#include "mainwindow/form1.h"
#include "support/PlayLogDays.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using programstation::Layout;
using programstation::loggedTitles;
using programstation::queueTheLibrary;
using programstation::Station;
using sinkrecording::Heard;
const std::vector<int> kTones{440, 660, 880};
constexpr double kToneSeconds = 4.0;
// The longest silence allowed between the first and the last sound: a hand-over that waits
// for the next deck leaves far more; the device's own 200 ms of queue covers a late tick. A
// program built with the sanitizers decodes several times slower and is given a second.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kLongestGapSeconds = 1.0;
#else
constexpr double kLongestGapSeconds = 0.3;
#endif

int failures = 0;

bool check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++failures;
    return ok;
}

// The playlist played through from the big Play button, recorded.
void playAndListen(Station& station, const Layout::Main& at, const QString& wav,
                   const QProcessEnvironment& env, const QString& playLogs, int playsBefore,
                   const char* what) {
    const auto plays = [&] { return int(playlogdays::lines(playLogs).size()); };
    sinkrecording::SinkRecording recording(wav, env);
    station.clickAt(at.play);
    const int expected = playsBefore + int(kTones.size());
    waitFor([&] { return plays() >= expected; }, 60000);
    pause(int(kToneSeconds * 1000) + 2000);  // the last tone to its end
    const Heard heard(recording.stop(), kTones);
    std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
    const bool inOrder = heard.order() == std::vector<int>{0, 1, 2};
    bool whole = true;
    for (int i = 0; i < int(kTones.size()); ++i) whole = whole && heard.secondsOf(i) >= 2.0;
    std::printf("  longest silence between the first and the last sound: %.2f s\n",
                heard.longestGap());
    check(plays() >= expected, (QByteArray(what) + ": the play log has the three plays").data());
    check(inOrder && whole, (QByteArray(what) + ": the three tones sound in order").data());
    check(heard.longestGap() <= kLongestGapSeconds,
          (QByteArray(what) + ": no gap between the tones").data());
}

bool fileHolds(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<programstation::ProbeRun> run = programstation::probeRun(argc, argv);
    if (!run) return 2;
    const QString& programPath = run->program;
    const QProcessEnvironment& stationEnv = run->env;
    const QString& home = run->home;
    const programstation::OffscreenCopy copy(argc, argv);

    const QString shots = stationEnv.value(QStringLiteral("KELVARA_SHOT_DIR"), home);
    QDir().mkpath(shots);
    const QString tones = home + QStringLiteral("/tones");
    QDir().mkpath(tones);
    for (int hz : kTones)
        if (!tonefiles::make(QStringLiteral("%1/tone%2.wav").arg(tones).arg(hz), hz, kToneSeconds,
                             48000, {"-c:a", "pcm_s16le"}))
            return check(false, "ffmpeg makes the tones"), 1;
    const QString data = home + QStringLiteral("/Music/Kelvara");
    const QString playLogs = data + QStringLiteral("/Logs");

    Layout layout;
    Station station(programPath, stationEnv);
    const auto fail = [&](const char* what) {
        check(false, what);
        screenshot(shots + QStringLiteral("/program-run-failed.png"));
        std::printf("--- the program's output\n%s\n", qPrintable(station.output()));
        return 1;
    };
    if (!station.start()) return fail("the main window shows on a fresh home");
    const Layout::Main at = layout.main(station.size());
    const auto show = [](QPoint p) { return std::to_string(p.x()) + ',' + std::to_string(p.y()); };
    std::printf("  the window's content %dx%d; first library row %s, arrow %s, play %s,",
                station.size().width(), station.size().height(), show(at.firstLibraryRow).c_str(),
                show(at.arrow).c_str(), show(at.play).c_str());
    std::printf(" edit %s, log %s\n", show(at.edit).c_str(), show(at.log).c_str());

    if (!programstation::importFolder(station, layout, tones))
        return fail("the tones' folder is imported through the Import window");

    check(queueTheLibrary(station, at), "first start: the library's tracks are queued");
    playAndListen(station, at, home + QStringLiteral("/first.wav"), stationEnv, playLogs, 0,
                  "first start");
    check(loggedTitles(playLogs) == QStringList({"tone440", "tone660", "tone880"}),
          "the play log lists the tones in the order played");

    station.clickAt(at.log);
    const QString log = waitForWindow(QStringLiteral("^Log$"), 20000);
    check(!log.isEmpty(), "the Log button opens the log window");
    if (!log.isEmpty()) {
        screenshot(shots + QStringLiteral("/program-run-log.png"));
        xdotool({"windowactivate", "--sync", log});
        key(QStringLiteral("Escape"));
        if (!waitForWindowGone(log, 5000)) xdotool({"windowclose", log});
    }

    // The first library row in the track editor from the Edit button: the title field has
    // the keyboard and its text selected; Return saves.
    station.clickAt(at.firstLibraryRow);
    pause(500);
    station.clickAt(at.edit);
    const QString editor = waitForWindow(QStringLiteral("^tone440$"), 20000);
    check(!editor.isEmpty(), "the Edit button opens the track editor");
    if (!editor.isEmpty()) {
        type(QStringLiteral("First Tone"));
        key(QStringLiteral("Return"));
        check(waitForWindowGone(editor, 10000), "Return in the editor saves and closes it");
    }

    check(queueTheLibrary(station, at), "the library's tracks are queued again");
    screenshot(shots + QStringLiteral("/program-run-queued.png"));
    station.keyToWindow(QStringLiteral("ctrl+q"));
    const int firstExit = station.waitForExit(60000);
    check(firstExit == 0, "Ctrl+Q quits with status 0");
    if (firstExit != 0) return fail("the program quit");
    check(fileHolds(data + QStringLiteral("/Library/Kelvara Database"), "First Tone"),
          "the library file holds the edited title");

    if (!station.start()) return fail("the main window shows at the second start");
    screenshot(shots + QStringLiteral("/program-run-restored.png"));
    playAndListen(station, layout.main(station.size()), home + QStringLiteral("/second.wav"),
                  stationEnv, playLogs, 3, "second start, the restored queue");
    check(loggedTitles(playLogs).mid(3) == QStringList({"First Tone", "tone660", "tone880"}),
          "the restored queue plays the edited track under its new title");
    station.keyToWindow(QStringLiteral("ctrl+q"));
    check(station.waitForExit(60000) == 0, "the second run quits by Ctrl+Q too");
    if (failures) screenshot(shots + QStringLiteral("/program-run-failed.png"));
    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
