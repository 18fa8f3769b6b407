// A live stream from a local Icecast and a tone through the program as main() builds it, while
// the sound server is held still (SIGSTOP) for 30 s as Play is pressed, 10 s with the stream on
// air and 3 s with the tone on air as Segue is pressed twice: the stream starts once the server
// takes sound and plays on live after a stall, with no reconnect tried; the Segue waits, told
// once, and comes once the server takes sound, one segue to the stream queued next, the tone
// after it waiting as the next row. Then, with the tone on air again, a Segue to the stream
// waits for its buffer as the server is held still, and the wait window's Cancel, clicked as
// the server stops, before the stall can be told, calls the segue off: the tone plays on, the
// stream is cued back next and a later Segue takes it on air. Last, a Segue to the stream waits for
// its buffer again, and the playlist's Stop, clicked during the wait, calls the segue off: the wait
// window goes, and nothing goes on air once the stream could play. The play log holds the stream
// and the tone in turn and no title nobody heard; each stall is told once; the recording holds them
// in that order.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>

#include "controls/Timer.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/onair/StreamWatchdogs.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/LocalIcecast.h"
#include "support/SignalChild.h"
#include "tools/wait1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::check;
using probesteps::onMain;

constexpr int kStreamHz = 440;  // LocalIcecast's sine
constexpr int kToneHz = 1500;

class Steps {
  public:
    explicit Steps(form1& w) : w_(w) {}

    int run() {
        LocalIcecast server;
        if (!server.installed()) {
            std::printf("SKIP: icecast2 or ffmpeg is not installed\n");
            return 77;
        }
        // An installed server that does not start is a failure of the probe's set-up, never
        // a skip that would leave the stalls untested for good.
        if (!server.start()) {
            std::printf("FAILED: the local Icecast did not start: %s\n",
                        qPrintable(server.output()));
            return 1;
        }
        server.setTitle(QStringLiteral("A - First"));
        QFile pidFile(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
        pidFile.open(QIODevice::ReadOnly);
        pulse_ = pid_t(pidFile.readAll().trimmed().toInt());
        addRows(server.url());
        probeprogram::queue(w_, {stream_, tone_, stream_, tone_, stream_, tone_, stream_});
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("stall.wav")));

        playPressedAsTheServerStandsStill();
        theLiveStreamStandsStill();
        segueInAStallOfTheTone();
        cancelTheBufferingInAStall(pid_t(server.serverPid()));
        stopThePlaylistInTheBuffering(pid_t(server.serverPid()));
        whatTheLogAndTheOperatorHold();

        const sinkrecording::Heard heard(recording.stop(), {kStreamHz, kToneHz});
        QFile::remove(QDir::home().filePath(QStringLiteral("stall.wav")));
        std::printf("heard %s\n", heard.timeline().c_str());
        check(heard.order() == std::vector<int>{0, 1, 0, 1, 0, 1},
              QStringLiteral("the stream and the tone are heard in turn, as they went on air"));
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    void addRows(const QString& url) {
        onMain([&] {
            zuDb& db = zuDbMod::zuData();
            for (std::int64_t r = 1; r <= db.recordCount(); ++r)
                if (db.title(r, 0).startsWith(QStringLiteral("Tone"))) tone_ = r;
            stream_ = db.newRecord();
            db.UniqueID(stream_, 0, QStringLiteral("STREAM-1"));
            db.filepath(stream_, 0, url);
            db.title(stream_, 0, QStringLiteral("Test Stream"));
            db.sortDatabase(-1);
        });
    }

    struct Deck {
        std::int64_t record = 0;
        double position = 0;
        bool unheard = false;
    };
    Deck current() {
        return onMain([&] {
            MyPlayer* p = avengine::host().player(w_.DeckCurrent->Channel);
            return Deck{w_.DeckCurrent->dbRecord(), p->GetPosition(), p->outputLost()};
        });
    }
    Deck next() {
        return onMain([&] {
            MyPlayer* p = avengine::host().player(w_.DeckNext->Channel);
            return Deck{w_.DeckNext->dbRecord(), p->GetPosition(), p->outputLost()};
        });
    }
    // The reconnects the stream's watch has tried: it closes the stream at its second check
    // in a row without progress and opens it again after a pause, telling each attempt. One
    // such check alone is none: a stream that went on air less than the watch's measure of
    // progress before a check is judged so, and cleared by the next.
    int reconnects() {
        return onMain([&] {
            const onair::StreamReconnect& watch = w_.onAir().streamReconnect();
            const int attempts =
                int(report1::instance().text().count(QStringLiteral("Reconnect attempt")));
            return std::max(attempts,
                            watch.reopening() ? 1 : std::max(0, watch.connectTries() - 1));
        });
    }
    int told(const char* words) {
        return onMain(
            [&] { return int(report1::instance().text().count(QString::fromLatin1(words))); });
    }
    // The server held for `seconds`, `during` run at each second of it; the most reconnect
    // tries seen meanwhile.
    int hold(int seconds, const std::function<void(int)>& during) {
        int tries = 0;
        signalChild(pulse_, SIGSTOP);
        for (int s = 0; s < seconds; ++s) {
            during(s);
            pause(1000);
            tries = std::max(tries, reconnects());
        }
        signalChild(pulse_, SIGCONT);
        return tries;
    }
    bool streamPlaysOnAir(double past) {
        return waitFor(
            [&] {
                const Deck d = current();
                return d.record == stream_ && !d.unheard && d.position > past;
            },
            30000, 200);
    }

    void playPressedAsTheServerStandsStill() {
        std::printf("Play pressed as the server stands still for 30 s\n");
        bool onAirMeanwhile = false;
        QStringList seen;  // each second's decks, shown when something went on air
        const int tries = hold(30, [&](int s) {
            if (s == 0) onMain([&] { w_.playstart_click(); });
            const Deck on = current();
            const Deck cued = next();
            seen << QStringLiteral("%1 s: on air %2, next %3 at %4%5%6")
                        .arg(s)
                        .arg(on.record)
                        .arg(cued.record)
                        .arg(cued.position, 0, 'f', 2)
                        .arg(cued.unheard ? QStringLiteral(" unheard") : QString())
                        .arg(buffering() ? QStringLiteral(", buffering") : QString());
            if (s > 0 && on.record > 0) onAirMeanwhile = true;
        });
        check(!onAirMeanwhile, QStringLiteral("nothing goes on air while the server stands still"));
        if (onAirMeanwhile) std::printf("  %s\n", qPrintable(seen.join(QStringLiteral("\n  "))));
        check(tries == 0, QStringLiteral("no reconnect is tried while the stream waits"));
        check(streamPlaysOnAir(2.0), QStringLiteral("the stream plays once the server answers"));
    }

    void theLiveStreamStandsStill() {
        std::printf("the live stream on air, the server held for 10 s\n");
        const int tries = hold(10, [](int) {});
        const double back = current().position;
        check(streamPlaysOnAir(back + 3.0), QStringLiteral("the stream plays on after the stall"));
        const bool none = tries == 0 && reconnects() == 0;
        check(none, QStringLiteral("no reconnect is tried during the stall or after it"));
        if (!none) printTheWatch(tries);
    }

    // What the stream's watch holds, and what the report says of the stream, for a failure.
    void printTheWatch(int triesInTheStall) {
        const auto [tries, reopening] = onMain([&] {
            const onair::StreamReconnect& watch = w_.onAir().streamReconnect();
            return std::pair{watch.connectTries(), watch.reopening()};
        });
        std::printf(
            "  the watch: %d in the stall, %d now, %s; the stream at %.2f s\n  the report: %s\n",
            triesInTheStall, tries, reopening ? "reopening" : "not reopening", current().position,
            qPrintable(onMain([&] { return report1::instance().text(); }).right(1500)));
    }

    void segueInAStallOfTheTone() {
        std::printf(
            "Segue to the tone, then Segue pressed twice while the server stands still 3 s\n");
        onMain([&] { w_.segway_click(); });
        check(waitFor([&] { return current().record == tone_ && current().position > 3.0; }, 30000,
                      200),
              QStringLiteral("the tone goes on air"));
        bool toneStood = false;
        hold(3, [&](int s) {
            if (s != 2) return;
            const bool seen = waitFor([&] { return current().unheard; }, 30000, 50);
            check(seen, QStringLiteral("the tone on air is seen standing"));
            onMain([&] {
                w_.segway_click();
                w_.segway_click();
            });
            toneStood = current().record == tone_;
        });
        check(toneStood, QStringLiteral("the tone stays on air while the server stands still"));
        // The stream's deck played it before: its position counts from the lowest one seen.
        double lowest = 1e9;
        check(
            waitFor(
                [&] {
                    const Deck d = current();
                    if (d.record != stream_ || d.unheard) return false;
                    lowest = std::min(lowest, d.position);
                    return d.position > lowest + 3.0;
                },
                30000, 200),
            QStringLiteral("the Segue comes once the server takes sound: the stream plays on air"));
        // Its fade ends, and it is heard alone for a while.
        check(waitFor(
                  [&] {
                      return onMain([&] {
                          return std::all_of(w_.fadenow.begin(), w_.fadenow.end(),
                                             [](int f) { return f == 0; });
                      });
                  },
                  30000, 200) &&
                  streamPlaysOnAir(current().position + 3.0),
              QStringLiteral("the segue's fade ends and the stream plays on alone"));
        check(waitFor([&] { return next().record == tone_; }, 20000, 200),
              QStringLiteral("the tone after it waits as the next row"));
        check(told("the Segue waits for the sound output") == 1,
              QStringLiteral("the waiting Segue is told once"));
    }

    bool buffering() {
        return onMain(
            [&] { return w_.nextSongInProgress && w_.BufferStreamTimer()->mode() != Timer::Off; });
    }
    bool waitShown() {
        return onMain([] { return wait1::instance().isVisible(); });
    }

    // Waits until the buffering's next look is a third of a second away, so that Cancel,
    // pressed as the sound server stops, is read before the stall can be told.
    bool nearTheNextLook() {
        using Clock = std::chrono::steady_clock;
        std::atomic<Clock::rep> lastLook{0};
        const QMetaObject::Connection looks = onMain([&] {
            return QObject::connect(w_.BufferStreamTimer(), &Timer::Action,
                                    [&] { lastLook = Clock::now().time_since_epoch().count(); });
        });
        const bool aimed = waitFor(
            [&] {
                const Clock::rep last = lastLook;
                const auto since = Clock::now() - Clock::time_point(Clock::duration(last));
                return last != 0 && since >= std::chrono::milliseconds(650) &&
                       since < std::chrono::milliseconds(750);
            },
            15000, 10);
        onMain([&] { QObject::disconnect(looks); });
        return aimed;
    }

    // The stream's Icecast server held still and a Segue to the tone, then a Segue to the
    // stream cued next, which gets no data: the transition waits for its buffer.
    void startTheBuffering(pid_t icecast) {
        signalChild(icecast, SIGSTOP);
        onMain([&] { w_.segway_click(); });
        check(waitFor([&] { return current().record == tone_ && current().position > 3.0; }, 30000,
                      200) &&
                  waitFor([&] { return next().record == stream_; }, 20000, 200),
              QStringLiteral("the tone goes on air, the stream waits next"));
        onMain([&] { w_.segway_click(); });
    }

    // The stream's Icecast server held still, so that the stream cued next gets no data; the
    // tone on air: a Segue starts the stream, and the transition waits for its buffer. The
    // sound server is held still meanwhile, and the wait window's Cancel, clicked at once, a
    // third of a second before the wait's next look, calls the segue off: the wait ends, the tone
    // stays on air and plays on, the stream is cued back as the next row; a Segue after both stalls
    // takes it on air.
    void cancelTheBufferingInAStall(pid_t icecast) {
        std::printf("Segue to the stream, the server held still, Cancel in its buffering\n");
        startTheBuffering(icecast);
        const bool waits =
            waitFor([&] { return buffering() && waitShown(); }, 15000, 100) && nearTheNextLook();
        signalChild(pulse_, SIGSTOP);
        check(waits && buffering(),
              QStringLiteral("the segue waits for the stream's buffer as the server stops"));
        bool cancelled = false;
        bool toneStood = false;
        if (waits) {
            // At once: the stall is not told yet, and the stream's position runs on.
            std::printf("the stream %s at the click\n", next().unheard ? "unheard" : "heard");
            xdotool(
                onMain([] { return probesteps::clickOnControl(wait1::instance().waitcancel()); }));
            cancelled = waitFor([&] { return !waitShown() && !buffering(); }, 10000, 100);
            toneStood = current().record == tone_;
            // Held until the stall is told, as a longer one is.
            waitFor([&] { return told("The sound output stands still") == 4; }, 15000, 200);
        }
        signalChild(pulse_, SIGCONT);
        signalChild(icecast, SIGCONT);
        check(cancelled, QStringLiteral("Cancel in the stall ends the wait and hides its window"));
        check(toneStood, QStringLiteral("the tone stays on air through the Cancel"));
        const double back = current().position;
        check(waitFor(
                  [&] {
                      const Deck d = current();
                      return d.record == tone_ && !d.unheard && d.position > back + 3.0;
                  },
                  30000, 200),
              QStringLiteral("the tone plays on once the server takes sound"));
        check(next().record == stream_ && !buffering() &&
                  !onMain([&] { return w_.DeckNext->playing; }),
              QStringLiteral("the stream is cued back as the next row, no transition runs"));
        onMain([&] { w_.segway_click(); });
        check(streamPlaysOnAir(2.0) && streamPlaysOnAir(current().position + 5.0),
              QStringLiteral("a Segue after the stall takes the stream on air"));
    }

    // The tone on air and the stream next, its Icecast server held still: a Segue waits for
    // the stream's buffer, and a click on the playlist's Stop ends the wait at once. Once the
    // server sends again, the stream stays cued next and nothing is on air.
    void stopThePlaylistInTheBuffering(pid_t icecast) {
        std::printf("Segue to the stream, its server held still, Stop in its buffering\n");
        startTheBuffering(icecast);
        const bool waits = waitFor([&] { return buffering() && waitShown(); }, 15000, 100);
        check(waits, QStringLiteral("the segue waits for the stream's buffer"));
        bool ended = false;
        if (waits) {
            xdotool(onMain([&] { return probesteps::clickOnControl(w_.play()); }));
            ended = waitFor([&] { return !waitShown() && !buffering(); }, 10000, 100);
        }
        signalChild(icecast, SIGCONT);
        check(ended && !onMain([&] { return w_.playlistStarted; }),
              QStringLiteral("Stop ends the wait and hides its window, the playlist stops"));
        // Watched for as long as the stream takes to play once its server sends again.
        bool wentOnAir = false;
        waitFor(
            [&] {
                wentOnAir = wentOnAir || current().record == stream_ ||
                            onMain([&] { return w_.DeckNext->playing || w_.nextSongInProgress; });
                return wentOnAir;
            },
            15000, 100);
        check(!wentOnAir && next().record == stream_,
              QStringLiteral("nothing goes on air after the Stop, the stream stays cued next"));
    }

    void whatTheLogAndTheOperatorHold() {
        // The last play's line is written a while after its start.
        waitFor([&] { return programstation::loggedTitles().size() >= 7; }, 30000, 500);
        const QStringList titles = programstation::loggedTitles();
        std::printf("logged: %s\n", qPrintable(titles.join(QStringLiteral(" | "))));
        std::printf("told: %d stalls, %d ends\n", told("The sound output stands still"),
                    told("The sound output is back"));
        // A play of the stream is logged by the station's name or by the live title it sends
        // by then, and a live title that comes after its line is a line of its own ("Test
        // Stream", then "First"); no line repeats the one before it, the tone is logged at each
        // of its three plays and the segues called off add nothing.
        const auto isStream = [](const QString& t) {
            return t == QStringLiteral("Test Stream") || t == QStringLiteral("First");
        };
        QStringList kinds;
        bool repeated = false;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            repeated = repeated || (i > 0 && titles[i] == titles[i - 1]);
            const QString kind = isStream(titles[i]) ? QStringLiteral("stream") : titles[i];
            if (kinds.isEmpty() || kinds.back() != kind) kinds << kind;
        }
        check(!repeated && titles.count(QStringLiteral("Tone 1500")) == 3 &&
                  kinds == QStringList({"stream", "Tone 1500", "stream", "Tone 1500", "stream",
                                        "Tone 1500"}),
              QStringLiteral("the play log holds the stream and the tone in turn, as heard"));
        check(told("The sound output stands still") == 4 && told("The sound output is back") == 4,
              QStringLiteral("each stall is told once, and its end once"));
    }

    form1& w_;
    pid_t pulse_ = 0;
    std::int64_t tone_ = 0;
    std::int64_t stream_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<Steps>(argc, argv, [] {
        probeprogram::writeToneLibrary({{kToneHz, 120.0}});
        return true;
    });
}
