// The program's stream player, playing through libvlc into run_program.sh's sound server, where
// it opens its stream again on its own: a stream played while the server stands still, started
// once the server answers, and a stream on air while the server goes and comes back. The play
// output names a second null sink ("desk") and the level is set at half: each sink input the
// stream plays on is on "desk" at that level. A stop ends libvlc's audio output, so a level or
// a device given to the player for the play after it would reach no output. Exit status 0 when
// all hold.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "playback/myHTMLAudioPlayer.h"
#include "support/StreamServer.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkInputs.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using sinkinputs::pactl;
using sinkinputs::SinkInput;
using xdriver::waitFor;

void check(bool ok, const std::string& what) {
    probesteps::check(ok, QString::fromStdString(what));
}

bool onDeskAtHalf(const SinkInput& s) {
    return s.sink == QLatin1String("desk") && std::abs(s.volumePercent - 50) <= 1;
}

// The stream at half its level (50 %), on the play output "desk".
std::unique_ptr<myHTMLAudioPlayer> cued(const StreamServer& server) {
    auto player = std::make_unique<myHTMLAudioPlayer>();
    player->OpenURL(server.url(QStringLiteral("live")), 1);
    player->setVolume(128);
    return player;
}

// The player's stream sounds, on a sink input newer than `after`: where, at what level.
void soundsOnDeskAtHalf(myHTMLAudioPlayer& player, int after, const std::string& what,
                        SinkInput* heard = nullptr) {
    SinkInput now;
    const bool sounds = waitFor(
        [&] {
            now = sinkinputs::last();
            return now.index > after && player.GetPosition() > 0.5;
        },
        30000, 50);
    check(sounds && onDeskAtHalf(now),
          what + ", the stream plays on \"desk\" at half its level: on \"" +
              now.sink.toStdString() + "\" at " + std::to_string(now.volumePercent) + " %");
    if (heard) *heard = now;
}

int run() {
    const QString file = QDir::home().filePath(QStringLiteral("stream.mp3"));
    if (!tonefiles::make(file, 1000, 60, 44100, {"-c:a", "libmp3lame", "-b:a", "128k"})) {
        std::printf("FAILED: ffmpeg makes the stream's tone\n");
        return 1;
    }
    const bool desk = !pactl({"load-module", "module-null-sink", "sink_name=desk"}).isEmpty();
    check(desk, "the server takes a second null sink");
    if (!desk) return 1;
    QFile sound(file);
    sound.open(QIODevice::ReadOnly);
    StreamServer server(sound.readAll(), "audio/mpeg");
    myHTMLAudioPlayer::setPlayOutputDevice([] { return QStringLiteral("desk"); });

    // Played while the server stands still, the stream starts once it answers: the player
    // stops it and plays it again then.
    auto player = cued(server);
    player->soundServerStandsStill(true);
    player->Play();
    player->soundServerStandsStill(false);
    soundsOnDeskAtHalf(*player, -1, "played as the server stood still and opened once it answers");
    player.reset();

    // The server goes and comes back as the stream plays: the player opens it again.
    player = cued(server);
    player->Play();
    SinkInput first;
    soundsOnDeskAtHalf(*player, -1, "played", &first);
    player->soundServerGone(true);
    player->soundServerGone(false);
    soundsOnDeskAtHalf(*player, first.index, "opened again once the server is back after it went");
    player.reset();
    return probesteps::failures() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 1;
    QTimer::singleShot(0, [&] {
        status = run();
        app.quit();
    });
    app.exec();
    return status;
}
