// The sound server held still while the station is on air (SIGSTOP, then SIGCONT), heard. The
// program as main() builds it, under a real X server with a window manager and the PulseAudio
// null sink of run_program.sh, whose monitor is recorded: a folder of tones, each a pitch of its
// own (an MP3, an Opus file, an Ogg Vorbis file and two more MP3s), imported through the Import
// window as an operator imports it, queued in that order and put on air by the Play button. The
// server is held still three times, each time the deck on air reaches a given place: for 3 s
// just after the MP3's start, for 10 s in the middle of the Opus file (within the time after its
// start in which a deck that stands is started again) and for 30 s a second before the Vorbis
// file's segue point. Each time the deck on air stands while nothing takes its sound, and goes
// on from where it stood once the server goes on: the recording holds each tone once, each for
// as long as it plays up to its segue point (the fourth up to a Segue pressed in a stall, below;
// none heard twice, none cut short), in the order queued; the play log holds each track once; and
// the operator is told of each stall once, by one notice and one report line, and that it passed,
// by one more. On the fourth track the microphone (a source of the server's own, chosen in the
// settings) goes on air by its button, and is switched off while the server is held still for 10 s:
// the server keeps the microphone, so the button stays lit and the music, measured on the
// recording, stays ducked under it after the server goes on, until the next press takes the
// microphone away and the music is back at its level. Later on that track the server is held still
// for 6 s and Segue pressed in the stall's first moments, before the program can tell that nothing
// takes its sound: the last track starts then, its sound held with the server, and its play is
// logged at the moment it is heard, as the server goes on, not at the press. Exit status 0 when all
// hold.
//
// A tone's seconds are those of its sound in the recording, not of the 50 ms windows it
// touches. The null sink renders on a timer: once the server goes on, it renders in a burst
// the time it missed, faster than any stream can follow, and the deck's sound, which the
// program sends on at the pace of a device (its position moving as it does), lands in that
// burst in pieces between stretches of the server's fill-in, seconds of the recording apart.
// A device plays no such burst: it goes on from where it stood, the pieces one after another.
// Counted by whole windows, each piece counted as up to two windows, and a second of a track
// in a dozen pieces read as more than half a second too long.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <signal.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/ZuButton.h"
#include "controls/bigtextForm.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/volume/TalkOver.h"
#include "playback/MyPlayer.h"
#include "support/EncodedKinds.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/ShownAlert.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/SoundServer.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

constexpr auto check = probesteps::checkBeside;

// The tracks in the order they go on air, and where the server is held still in each: at a
// position of the deck (seconds; a negative one counts back from the segue point), for how
// long (0: not at all).
struct Track {
    const char* kind;
    int hz;
    double seconds;
    double stallAt;
    int stallMs;
};
const Track kTracks[] = {{"MP3 CBR 48 kHz", 440, 10, 0.6, 3000},
                         {"Opus", 660, 16, 8.4, 10000},
                         {"Ogg Vorbis", 880, 12, -1.0, 30000},
                         {"MP3 CBR 48 kHz", 1100, 30, 0, 0},
                         {"MP3 CBR 48 kHz", 1320, 8, 0, 0}};
// How long the server is held still after the microphone is switched off.
constexpr int kMicStallMs = 10000;
// The track the microphone talks over, which Segue ends in a stall of kSegueStallMs.
constexpr int kMicTrack = 3;
constexpr int kSegueStallMs = 6000;
constexpr int kTrackCount = int(std::size(kTracks));
// How far the seconds heard of a tone may lie from its segue time: the recording's windows
// and the segue's overlap.
constexpr double kHeardWithin = 0.5;

std::vector<int> toneList() {
    std::vector<int> hz;
    for (const Track& t : kTracks) hz.push_back(t.hz);
    return hz;
}

QString titleOf(int k) { return QStringLiteral("Stall %1").arg(k + 1); }

// The tone files in a folder of their own, to be imported: "0<n> <kind>.<ext>".
QString writeTheFiles(const QString& folder) {
    QDir().mkpath(folder);
    const QString source = QDir(folder).filePath(QStringLiteral("tone.source"));
    for (int k = 0; k < kTrackCount; ++k) {
        tonestation::writeTone(source, kTracks[k].hz, kTracks[k].seconds);
        const encodedkinds::Kind& kind = *encodedkinds::named(kTracks[k].kind);
        const QString name = QStringLiteral("%1 %2.%3")
                                 .arg(k + 1, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(kind.name), QLatin1String(kind.extension));
        const QString made =
            encodedkinds::encode(source, kind, QDir(folder).filePath(name), titleOf(k));
        if (!made.isEmpty()) return QStringLiteral("%1: %2").arg(name, made);
    }
    QFile::remove(source);
    return {};
}

// The sound server that run_program.sh started, held still as a stopped process is.
class HeldServer {
  public:
    HeldServer() {
        QFile pid(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
        if (pid.open(QIODevice::ReadOnly)) pid_ = pid.readAll().trimmed().toInt();
    }
    bool known() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void hold(int ms) const {
        signalChild(pid_, SIGSTOP);
        pause(ms);
        signalChild(pid_, SIGCONT);
    }

  private:
    pid_t pid_ = 0;
};

// The server's own microphone, chosen in the program's settings before it starts, as an
// operator chooses it on the Devices page; false when the server would not make it.
bool provideAMicrophone() {
    int made = -1, chosen = -1;
    run(QStringLiteral("pactl"),
        {"load-module", "module-null-source", "source_name=studio_mic", "description=Microphone"},
        &made);
    run(QStringLiteral("pactl"), {"set-default-source", "studio_mic"}, &chosen);
    QSettings settings(QDir::homePath() + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("3112"), QStringLiteral("Microphone"));
    settings.sync();
    return made == 0 && chosen == 0;
}

// The loopbacks the server holds from the microphone: the microphone on air.
int microphonesOnAir() { return soundserver::modulesHolding(QStringLiteral("source=studio_mic")); }

// The play log's titles, in their order.
QStringList loggedTitles() { return programstation::loggedTitles(); }

class Stalls {
  public:
    explicit Stalls(form1& w) : w_(w) {}

    int run() {
        const HeldServer server;
        check(server.known(), "the sound server's process is known");
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Tones"));
        if (!server.known() || !probeprogram::writeAndImport(
                                   w_, folder, kTrackCount, writeTheFiles, "ffmpeg makes the tones",
                                   "the Import window imports the folder of tones"))
            return 1;
        records_ = probeprogram::recordsWhere(
            kTrackCount, [](const QString& file) { return file.left(2).toInt() - 1; });
        const bool all = probeprogram::everyRecordFound(records_);
        check(all, "the library holds a record of each tone");
        if (!all) return 1;
        probeprogram::queue(w_, records_);
        closeTheNotices();  // the welcome of a new library
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("stalls.wav")));
        press(onMain([&] { return w_.play(); }));
        std::vector<double> segueTimes;
        for (int k = 0; k < kTrackCount; ++k) {
            const bool on = waitFor([&] { return onAir() == records_[std::size_t(k)]; }, 60000);
            check(on, std::string("track ") + std::to_string(k + 1) + " (" + kTracks[k].kind +
                          ") goes on air");
            if (!on) return 1;
            segueTimes.push_back(onMain([&] { return w_.DeckCurrent->lengthSegueTime(); }));
            if (kTracks[k].stallMs > 0) stallIn(server, k, segueTimes.back());
            if (k != kMicTrack) continue;
            talkOverAStall(server);
            segueTimes.back() = segueInAStall(server);
        }
        waitFor([&] { return onAir() == 0 || !onMain([&] { return w_.playlistStarted; }); },
                int(kTracks[kTrackCount - 1].seconds * 1000) + 20000, 200);
        pause(2000);
        const std::vector<double> samples = recording.stop();
        const sinkrecording::Heard heard(samples, toneList());
        judge(heard, segueTimes);
        judgeLevels(samples, heard);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    std::int64_t onAir() {
        return onMain([&] {
            return w_.DeckCurrent && w_.DeckCurrent->playing ? w_.DeckCurrent->dbRecord() : 0;
        });
    }
    double position() {
        return onMain([&] { return w_.DeckCurrent->player()->GetPosition(); });
    }
    static void press(const QWidget* control) {
        const QPoint at =
            probesteps::onScreen(control, onMain([&] { return control->rect().center(); }));
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.15",
                 "click", "1"});
    }
    // The notices shown that say `text`.
    static int noticesSaying(const QString& text) {
        return onMain([&] { return shownalert::noticesSaying(text); });
    }
    static void closeTheNotices() {
        onMain([] { shownalert::closeTheNotices(); });
    }
    static int reportLinesSaying(const QString& text) {
        return int(onMain([] { return report1::instance().text(); }).count(text));
    }

    // The server held still once the deck on air reaches the track's place; what it stands at
    // meanwhile, and what the operator is told.
    void stallIn(const HeldServer& server, int k, double segueTime) {
        const Track& t = kTracks[k];
        const double at = t.stallAt >= 0 ? t.stallAt : segueTime + t.stallAt;
        const std::string of = std::string(" (") + t.kind + ", " +
                               std::to_string(t.stallMs / 1000) + " s at " + std::to_string(at) +
                               " s)";
        if (!waitFor([&] { return position() >= at; }, 30000, 10))
            check(false, "the deck reaches the place of the stall" + of);
        const int stalledBefore = reportLinesSaying(TR::TROutputStalled());
        const int backBefore = reportLinesSaying(TR::TROutputBack());
        const double stoodAt = position();
        server.hold(t.stallMs);
        const double afterAt = position();
        std::printf("  held still%s: the deck stood at %.2f s, and at %.2f s at the end\n",
                    of.c_str(), stoodAt, afterAt);
        check(onAir() == records_[std::size_t(k)] && std::fabs(afterAt - stoodAt) < 0.5,
              "the deck on air stands where it stood while the server is held still" + of);
        check(waitFor([&] { return reportLinesSaying(TR::TROutputBack()) == backBefore + 1; },
                      20000, 100),
              "the operator is told that the output plays again" + of);
        const auto movedOn = [&] {
            return onAir() != records_[std::size_t(k)] || position() > afterAt + 0.3;
        };
        check(waitFor(movedOn, 20000, 20) &&
                  (onAir() != records_[std::size_t(k)] || position() >= afterAt),
              "the deck on air plays on from where it stood" + of);
        check(reportLinesSaying(TR::TROutputStalled()) == stalledBefore + 1,
              "the operator is told of the stall once, in the report" + of);
        const int notices = noticesSaying(TR::TROutputStalled().section(u':', 0, 0));
        check(notices == 1,
              "one notice tells of the stall" + of + ": " + std::to_string(notices) + " shown");
        closeTheNotices();
    }

    bool micLit() {
        return onMain([&] { return w_.playthru()->value(); });
    }
    double master() {
        return onMain([&] { return w_.mastervol; });
    }
    // Closes the alert that says `text` (it waits for its answer), if it shows.
    static bool closeTheAlertSaying(const QString& text) {
        return onMain([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && probesteps::textsOf(top).contains(text)) {
                    top->close();
                    return true;
                }
            return false;
        });
    }

    // The microphone on air over the last track, switched off while the server is held still.
    void talkOverAStall(const HeldServer& server) {
        const ZuButtonMod::ZuButton* mic = onMain([&] { return w_.playthru(); });
        // The report of the stalls, in front of the main window, closed as the operator closes
        // it.
        onMain([] { report1::instance().close(); });
        waitFor([&] { return position() > 3.5; }, 20000, 50);
        const double full = master();
        const double ducked = TalkOver::duckedLevel(full, int(onMain([&] { return w_.micatten; })));
        press(mic);
        check(waitFor([&] { return microphonesOnAir() == 1 && micLit() && master() == ducked; },
                      20000, 100),
              "the microphone button puts the microphone on air and ducks the music");
        pause(1000);
        const std::string held =
            " (the server held still for " + std::to_string(kMicStallMs / 1000) + " s)";
        QElapsedTimer still;
        still.start();
        {
            signalChild(server.pid(), SIGSTOP);
            press(mic);
            const QString told = QStringLiteral("Error stopping mic play-thru");
            // The alert, in front until the operator closes it, and not kept as a notice that
            // closed by itself.
            bool closed = false;
            const auto toldOnce = [&] { return closed = closed || closeTheAlertSaying(told); };
            check(waitFor(toldOnce, kMicStallMs - 1000, 100) && reportLinesSaying(told) == 0,
                  "the operator is told that the microphone would not stop" + held);
            check(waitFor([&] { return micLit() && master() == ducked; }, 30000, 50),
                  "the button stays lit and the music goes back down under the microphone" + held);
            pause(int(std::max<qint64>(0, kMicStallMs - still.elapsed())));
            signalChild(server.pid(), SIGCONT);
        }
        check(microphonesOnAir() == 1 && micLit() && master() == ducked,
              "once the server goes on, the microphone is still on air, its button lit and the "
              "music ducked");
        pause(3000);  // the output told back
        closeTheNotices();
        onMain([] { report1::instance().close(); });
        press(mic);
        check(waitFor([&] { return microphonesOnAir() == 0 && !micLit() && master() == full; },
                      20000, 100),
              "the next press takes the microphone off air and the music back to its level");
    }

    // Segue pressed in the first moments of a stall, before the program can tell that the
    // output takes no sound: the next track starts, and its sound waits with the server. Its
    // play is logged at the moment it was heard, once the server goes on, not at the press.
    // The place the track on air stood at the press, where it is heard to.
    double segueInAStall(const HeldServer& server) {
        const double from = position() + 5;  // well past the microphone's switch-off
        waitFor([&] { return position() >= from; }, 20000, 10);
        const ZuButtonMod::ZuButton* segue = onMain([&] { return w_.Segway(); });
        const QPoint at =
            probesteps::onScreen(segue, onMain([&] { return segue->rect().center(); }));
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        pause(300);
        QElapsedTimer still;
        still.start();
        signalChild(server.pid(), SIGSTOP);
        const double stood = position();
        xdotool({"click", "1"});
        const std::int64_t next = records_[std::size_t(kMicTrack + 1)];
        const bool startedInIt = waitFor([&] { return onAir() == next; }, 600, 10);
        pause(int(std::max<qint64>(0, kSegueStallMs - still.elapsed())));
        signalChild(server.pid(), SIGCONT);
        const QDateTime wentOn = QDateTime::currentDateTime();
        if (!startedInIt)
            std::printf("  the press came after the stall was told: the Segue waited for it\n");
        check(waitFor([&] { return onAir() == next; }, 20000, 50),
              "Segue pressed as the server is held still puts the next track on air");
        const QStringList line = programstation::loggedLine(titleOf(kMicTrack + 1), 20000);
        const QDateTime logged(QDate::fromString(line.value(0), QStringLiteral("yyyy-MM-dd")),
                               QTime::fromString(line.value(1), QStringLiteral("HH:mm:ss")));
        const qint64 late = wentOn.secsTo(logged);
        std::printf("  the next track logged at %s, the server went on at %s\n",
                    qPrintable(line.value(1)),
                    qPrintable(wentOn.time().toString(QStringLiteral("HH:mm:ss.zzz"))));
        check(logged.isValid() && late >= -1 && late <= 2,
              "the track started in the stall is logged when the server goes on and it is "
              "heard, not at the press " +
                  std::to_string(kSegueStallMs / 1000) + " s before");
        closeTheNotices();
        onMain([] { report1::instance().close(); });
        return stood;
    }

    // The microphone track's level, read from the recording, on either side of the silence of
    // the stall: under the live microphone before it and after it (the server gone on), and
    // over the track's last seconds (the microphone off).
    void judgeLevels(const std::vector<double>& samples, const sinkrecording::Heard& heard) {
        const int last = kMicTrack;
        const auto& w = heard.windows;
        const auto first = std::find(w.begin(), w.end(), last) - w.begin();
        const auto end = w.rend() - std::find(w.rbegin(), w.rend(), last);
        // The stall's silence: the longest silent run of the track, gaps of under a second in
        // it taken in (the server's null sink may cut it in two); a short drop-out elsewhere in
        // the track, as a busy machine makes, is not the stall.
        const auto second = std::ptrdiff_t(1 / sinkrecording::Heard::kWindow);
        std::ptrdiff_t silentFrom = end, silentTo = first;
        for (std::ptrdiff_t i = first; i < end;) {
            if (w[std::size_t(i)] >= 0) {
                ++i;
                continue;
            }
            std::ptrdiff_t to = i + 1, sound = 0;
            for (std::ptrdiff_t j = i + 1; j < end && sound < second; ++j) {
                if (w[std::size_t(j)] < 0)
                    to = j + 1, sound = 0;
                else
                    ++sound;
            }
            if (to - i > silentTo - silentFrom) silentFrom = i, silentTo = to;
            i = to;
        }
        // Over half a second in which the track sounds throughout, the nearest to `window`
        // on the side `step` goes: a drop-out of a busy machine's output is left out of it.
        const auto level = [&](std::ptrdiff_t window, std::ptrdiff_t step) {
            const std::ptrdiff_t span = second / 2;
            const auto sounds = [&](std::ptrdiff_t at) {
                if (at < first || at + span > end) return false;
                for (std::ptrdiff_t k = at; k < at + span; ++k)
                    if (w[std::size_t(k)] != last) return false;
                return true;
            };
            while (window >= first && window + span <= end && !sounds(window)) window += step;
            const double from = double(window) * sinkrecording::Heard::kWindow;
            return sinkrecording::toneDb(samples, from, from + 0.5, kTracks[last].hz);
        };
        const double before = level(silentFrom - second, -1),
                     after = level(silentTo + second / 2, 1), off = level(end - 2 * second, -1);
        std::printf(
            "  the music under the microphone: %.1f dB before the stall, %.1f dB after "
            "it; %.1f dB once the microphone is off\n",
            before, after, off);
        check(std::fabs(after - before) < 1 && off > after + 3,
              "the music stays ducked under the live microphone after the server goes on, and "
              "comes back to its level once the microphone is off");
    }

    void judge(const sinkrecording::Heard& heard, const std::vector<double>& segueTimes) {
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        std::vector<int> all;
        for (int k = 0; k < kTrackCount; ++k) all.push_back(k);
        check(heard.order() == all, "the tones are heard once each, in the order queued");
        for (int k = 0; k < kTrackCount; ++k) {
            const double expected = segueTimes[std::size_t(k)];
            const double sounded = heard.soundingSecondsOf(k);
            check(std::fabs(sounded - expected) < kHeardWithin,
                  "track " + std::to_string(k + 1) + " (" + kTracks[k].kind + ") is heard for " +
                      std::to_string(sounded) + " s (in windows of " +
                      std::to_string(heard.secondsOf(k)) + " s), up to its segue point at " +
                      std::to_string(expected) + " s");
        }
        QStringList titles;
        for (int k = 0; k < kTrackCount; ++k) titles << titleOf(k);
        const QStringList logged = loggedTitles();
        check(logged == titles,
              "the play log holds each track once: " + logged.join(u", ").toStdString());
    }

    form1& w_;
    std::vector<std::int64_t> records_;
};

}  // namespace

int main(int argc, char** argv) {
    // The null sink is made again without rewinds before the program plays into it: a sink
    // that rewinds renders again, after the stall, some of what it had rendered ahead, and its
    // recorded monitor then holds that sound twice.
    return probeprogram::runOnTheOpenedWindow<Stalls>(argc, argv, [] {
        soundserver::SoundServer server(QProcessEnvironment::systemEnvironment());
        return server.recordWithoutRewinds() && provideAMicrophone();
    });
}
