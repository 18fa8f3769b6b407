// The sound server dies while the station is on air and comes back: the built program under
// a real X server with a window manager and a PulseAudio null sink (run_program.sh starts
// them, in a fresh home), driven only by xdotool. A folder of three MP3 tones is imported
// through File > Import, queued with the arrow and played from the Play button; once the first
// is on air the server is killed (SIGKILL), and started again on the same socket and sink
// after longer than the stuck-start watchdog waits for a deck that stands, the operator having
// pressed Segue meanwhile. The operator is told once, by one notice, and once that the Segue
// waits for the sound; nothing starts while the server is gone; once the server is back the
// Segue pressed meanwhile comes (the tone on air heard from where it stood into its fade) and
// the others follow whole, all of it in the sink's recording; and the play log holds the three
// plays, each once, each heard: nothing was skipped or logged unheard while no output could
// play. Run with
// "helper" after the program's path, the decks play in the AV helper (the out-of-process player
// switched on at the start). Run with "outside", the first two tones are purchases in the
// protected form (AAC in an .m4p file), which play in players of their own processes: VLC's
// document players, driven over a session bus of the probe's own, each playing to the sound
// server through its own libvlc. The first is on air as the server goes, and the second waits on
// the idle deck for the Segue pressed meanwhile (the first, in VLC's process, may come back
// only after the Segue has faded it).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/KelvaraApplication.h"
#include "support/PrivateBus.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/SoundServer.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using programstation::Layout;
using programstation::Station;
using sinkrecording::Heard;
using soundserver::SoundServer;
const std::vector<int> kTones{440, 660, 880};
// The first tone is on air when the server goes and plays on after it is back.
const std::vector<double> kToneSeconds{20.0, 6.0, 6.0};
// How long the server is gone: longer than the stuck-start watchdog waits for a deck that
// stands before it skips it.
constexpr qint64 kServerGoneMs = 17000;

int failures = 0;

bool check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++failures;
    return ok;
}

// The outside players for the program: VLC found on its path, through a starter that runs it, when
// the probe runs as root (as in CI), in a user namespace of its own where root is user 1 (VLC
// will not run as root; the sound server still takes it as its own user), and a session bus
// that takes such a client; false when VLC, unshare or dbus-daemon is missing.
bool provideOutsidePlayers(QProcessEnvironment& env, const QString& home, const PrivateBus& bus) {
    const QString vlc = QStandardPaths::findExecutable(QStringLiteral("vlc"));
    if (vlc.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty() ||
        bus.address.isEmpty())
        return false;
    const QString bin = home + QStringLiteral("/bin");
    QDir().mkpath(bin);
    QFile starter(bin + QStringLiteral("/vlc"));
    if (!starter.open(QIODevice::WriteOnly)) return false;
    starter.write(
        QStringLiteral(
            "#!/bin/sh\n"
            "[ \"$(id -u)\" = 0 ] && exec unshare -U --map-user=1 --map-group=1 '%1' \"$@\"\n"
            "exec '%1' \"$@\"\n")
            .arg(vlc)
            .toUtf8());
    starter.close();
    starter.setPermissions(starter.permissions() | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    return true;
}

// The program's notices: windows of its name narrower than the main one.
QStringList notices() {
    QStringList found;
    for (const QString& w : windows(QStringLiteral("^Kelvara$")))
        if (sizeOf(w).width() < 800) found << w;
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: %s PATH-OF-KELVARA [helper|outside]\n", argv[0]);
        return 2;
    }
    const bool inHelper = argc > 2 && QByteArray(argv[2]) == "helper";
    const bool outside = argc > 2 && QByteArray(argv[2]) == "outside";
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString programPath = QString::fromLocal8Bit(argv[1]);
    QProcessEnvironment stationEnv = QProcessEnvironment::systemEnvironment();
    const QString home = stationEnv.value(QStringLiteral("HOME"));
    // As under a desktop session's service manager, no client starts a server of its own: the
    // one that comes back is the station's.
    const QString clientConfig = home + QStringLiteral("/pulse-client.conf");
    {
        QFile config(clientConfig);
        if (config.open(QIODevice::WriteOnly)) config.write("autospawn = no\n");
    }
    stationEnv.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig);
    if (inHelper) {
        QSettings settings(home + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("3371"), QStringLiteral("1"));  // the AV helper plays
    }
    QTemporaryDir ownHome;
    programstation::buildOffscreenIn(ownHome.path());
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    std::optional<PrivateBus> bus;
    if (outside &&
        !provideOutsidePlayers(stationEnv, home, bus.emplace(PrivateBus::Users::Everyone))) {
        std::printf("skipped: VLC, unshare or dbus-daemon is missing\n");
        return 77;
    }
    const QString shots = stationEnv.value(QStringLiteral("KELVARA_SHOT_DIR"), home);
    QDir().mkpath(shots);
    const QString tones = home + QStringLiteral("/tones");
    QDir().mkpath(tones);
    for (std::size_t i = 0; i < kTones.size(); ++i) {
        const bool purchase = outside && i < 2;
        const QString path = QStringLiteral("%1/tone%2.%3")
                                 .arg(tones)
                                 .arg(kTones[i])
                                 .arg(purchase ? QStringLiteral("m4p") : QStringLiteral("mp3"));
        const QStringList codec = purchase ? QStringList{"-c:a", "aac", "-b:a", "128k", "-f", "mp4"}
                                           : QStringList{"-c:a", "libmp3lame", "-b:a", "192k"};
        if (!tonefiles::make(path, kTones[i], kToneSeconds[i], 48000, codec))
            return check(false, "ffmpeg makes the tones"), 1;
    }
    const QString playLogs = home + QStringLiteral("/Music/Kelvara/Logs");
    const auto plays = [&] { return programstation::loggedTitles(playLogs); };

    Layout layout;
    Station station(programPath, stationEnv);
    SoundServer server(stationEnv);
    const auto fail = [&](const char* what) {
        check(false, what);
        screenshot(shots + QStringLiteral("/server-restart-failed.png"));
        std::printf("--- the program's output\n%s\n", qPrintable(station.output()));
        return 1;
    };
    if (!station.start()) return fail("the main window shows on a fresh home");
    const Layout::Main at = layout.main(station.size());
    if (!programstation::importFolder(station, layout, tones))
        return fail("the tones are imported through the Import window");
    if (!programstation::queueTheLibrary(station, at))
        return fail("the library's tracks are queued");
    auto recording = std::make_unique<sinkrecording::SinkRecording>(
        home + QStringLiteral("/before-the-kill.wav"), stationEnv);
    station.clickAt(at.play);
    if (!waitFor([&] { return plays().size() == 1; }, 60000, 100))
        return fail("the first tone goes on air");
    const auto inVlc = [&] {
        return server.applications().filter(QStringLiteral("VLC")).size() > 0;
    };
    if (outside && !waitFor(inVlc, 20000, 100))
        return fail("the protected tone plays in VLC's own process");

    // The server dies on air, and comes back on the same socket and sink once the watchdog
    // would have skipped a deck that stands (12 to 14 s); the recorder, its client, goes with
    // it.
    QElapsedTimer gone;
    gone.start();
    if (!server.kill()) return fail("the sound server is killed");
    const Heard heardBefore(recording->stop(), kTones);
    recording.reset();
    std::printf("  heard before the kill (50 ms each): %s\n", heardBefore.timeline().c_str());
    const bool toldWhileGone = waitFor([&] { return !notices().isEmpty(); }, 15000, 200);
    screenshot(shots + QStringLiteral("/server-restart-told.png"));
    for (const QString& notice : notices()) {
        xdotool({"windowactivate", "--sync", notice});
        key(QStringLiteral("Return"));
        waitForWindowGone(notice, 10000);
    }
    // The operator asks for the next track: nobody could hear it.
    station.clickAt(at.segue);
    pause(int(std::max<qint64>(0, kServerGoneMs - gone.elapsed())));
    const QStringList loggedWhileGone = plays();
    if (!server.start()) return fail("the sound server starts again");
    check(toldWhileGone, "a notice tells the operator that the output has stopped");
    check(loggedWhileGone == QStringList({"tone440"}),
          "nothing is started or logged while the server is gone");
    recording = std::make_unique<sinkrecording::SinkRecording>(
        home + QStringLiteral("/after-the-return.wav"), stationEnv);
    check(waitFor([&] { return server.streams() > 0; }, 20000, 200),
          "the program plays into the server that came back");
    // Opened again with the channels the outputs route (a stereo pair), at the same level:
    // the server down-mixes a stream of every channel it offers into its sink, lower. (The
    // protected tone on air plays in VLC's process: the program's own stream opens later.)
    const std::vector<int> reopened = server.programStreamChannels();
    std::string said;
    for (int n : reopened) said += std::to_string(n) + " ";
    check((outside || !reopened.empty()) &&
              std::all_of(reopened.begin(), reopened.end(), [](int n) { return n == 2; }),
          ("the program's streams come back with two channels: " + said).c_str());
    if (outside) check(waitFor(inVlc, 20000, 200), "VLC plays into the server that came back");
    waitFor([&] { return plays().size() >= 3; }, 60000, 200);
    pause(int(kToneSeconds.back() * 1000) + 2000);  // the last tone to its end
    const Heard heard(recording->stop(), kTones);
    recording.reset();
    std::printf("  heard after the return (50 ms each): %s\n", heard.timeline().c_str());
    std::printf("  seconds of each tone: %.2f %.2f %.2f\n", heard.secondsOf(0), heard.secondsOf(1),
                heard.secondsOf(2));
    const std::vector<int> order = heard.order();
    check(order == std::vector<int>{0, 1, 2} || (outside && order == std::vector<int>{1, 2}),
          "the tone on air goes on after the return into the Segue pressed meanwhile, and the "
          "others follow in order");
    check(heard.secondsOf(0) < 3.0 && heard.secondsOf(1) >= 4.0 && heard.secondsOf(2) >= 4.0,
          "the Segue pressed while the server was gone comes once it is back, and the next "
          "tones are heard");
    // What was heard, in order: before the kill and after the return.
    QStringList heardTitles;
    for (const Heard* part : {&heardBefore, &heard})
        for (int tone : part->order())
            if (heardTitles.isEmpty() ||
                heardTitles.back() != QStringLiteral("tone%1").arg(kTones[tone]))
                heardTitles << QStringLiteral("tone%1").arg(kTones[tone]);
    std::printf("  the play log: %s; heard: %s\n", qPrintable(plays().join(QStringLiteral(", "))),
                qPrintable(heardTitles.join(QStringLiteral(", "))));
    check(plays() == heardTitles && plays().size() == 3,
          "the play log holds the three plays, each once, each heard");
    check(notices().isEmpty(), "no other notice comes");
    const QString output = station.output();
    std::printf("  the program told of the loss %lld times, of the return %lld times\n",
                output.count(QStringLiteral("The sound output has stopped")),
                output.count(QStringLiteral("The sound output is back")));
    check(output.count(QStringLiteral("The sound output has stopped")) == 1 &&
              output.count(QStringLiteral("The sound output is back")) == 1,
          "the program tells of the loss once, and of the return once");
    check(output.count(QStringLiteral("the Segue waits for the sound output")) == 1,
          "the program tells once that the Segue waits for the sound output");

    station.keyToWindow(QStringLiteral("ctrl+q"));
    check(station.waitForExit(60000) == 0, "Ctrl+Q quits with status 0");
    if (failures) {
        screenshot(shots + QStringLiteral("/server-restart-failed.png"));
        std::printf("--- the program's output\n%s\n", qPrintable(output));
    }
    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
