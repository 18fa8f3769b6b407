// Streams that cannot be opened, between tones that can, on the program as main() builds it,
// under a real X server with a window manager and the PulseAudio null sink of run_program.sh,
// whose monitor is recorded: four MP3 tones imported through the Import window and, queued
// between them, an address nothing listens on, one a server answers with 404, a host name no
// server has, a page that is no sound, and last a stream whose server is slow to answer. The
// Play button puts the first tone on air. Each stream that cannot be opened is passed over at
// its cue: the recording holds the tones one after the other with no silence between them,
// the report window tells of each address once (no stall, no reconnect), the play log has a
// line for each and the tones at the moments they were heard, and no stream that failed
// among its plays. The slow stream keeps the wait for its buffer, the last tone heard under
// it, goes on air once its server answers and is heard once its fade-in has brought it up.
// Exit status 0 when all hold.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/TR.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "support/StreamServer.h"
#include "tools/wait1.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

constexpr auto check = probesteps::checkBeside;

// The four tones, and the slow stream's own, each of its own frequency.
const std::vector<int> kHz{600, 800, 1000, 1200, 1500};
constexpr int kTones = 4;
constexpr double kToneSeconds = 18;
constexpr double kStreamSeconds = 30;
// The discard port: nothing serves it, and a connection to it is refused.
const QString kRefused = QStringLiteral("http://127.0.0.1:9/x");
const QString kNoSuchHost = QStringLiteral("http://no-such-station.invalid/live");
const QString kSlowTitle = QStringLiteral("Slow Station");

QString toneTitle(int t) { return QStringLiteral("Tone %1").arg(kHz[std::size_t(t)]); }
QString toneFile(int t) { return toneTitle(t) + QStringLiteral(".mp3"); }

QString writeTones(const QString& folder) {
    QDir().mkpath(folder);
    for (int t = 0; t < kTones; ++t)
        if (!tonefiles::make(QDir(folder).filePath(toneFile(t)), kHz[std::size_t(t)], kToneSeconds,
                             44100,
                             {"-c:a", "libmp3lame", "-b:a", "128k", "-metadata",
                              "title=" + toneTitle(t), "-metadata", "artist=Generator"}))
            return toneFile(t);
    return {};
}

// What the servers the probe runs answer; made and ended on the main thread, where their
// sockets are served.
struct Servers {
    explicit Servers(const QByteArray& sound)
        : missing("<html>No such mount</html>", "text/html", "404 Not Found"),
          page("<html><body>Our station</body></html>", "text/html"),
          slow(sound, "audio/mpeg") {
        slow.hold();
    }
    StreamServer missing, page, slow;
};

class FailedStreams {
  public:
    explicit FailedStreams(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Tones"));
        if (!probeprogram::writeAndImport(w_, folder, kTones, writeTones, "ffmpeg makes each tone",
                                          "the Import window imports the folder"))
            return 1;
        const std::vector<std::int64_t> tones = probeprogram::recordsOfFiles(kTones, toneFile);
        check(probeprogram::everyRecordFound(tones), "the library holds a record of each tone");
        if (!probeprogram::everyRecordFound(tones)) return 1;
        const QString streamFile = QDir::home().filePath(QStringLiteral("stream.mp3"));
        if (!tonefiles::make(streamFile, kHz.back(), kStreamSeconds, 44100,
                             {"-c:a", "libmp3lame", "-b:a", "128k"}))
            return 1;
        QFile sound(streamFile);
        sound.open(QIODevice::ReadOnly);
        const QByteArray body = sound.readAll();
        onMain([&] { servers_ = std::make_unique<Servers>(body); });
        const int status = runOnTheServers(tones);
        onMain([&] { servers_.reset(); });
        return status;
    }

  private:
    int runOnTheServers(const std::vector<std::int64_t>& tones) {
        failed_ = {kRefused, servers_->missing.url(QStringLiteral("live")), kNoSuchHost,
                   servers_->page.url(QStringLiteral("index.html"))};
        std::vector<std::int64_t> streams;
        for (const QString& url : failed_) streams.push_back(streamRow(url, url));
        const std::int64_t slow = streamRow(servers_->slow.url(QStringLiteral("live")), kSlowTitle);
        // The last tone segues well before its end, so that it has sound left under the wait.
        onMain([&] { zuDbMod::zuData().segueTime(tones[3], 0, QStringLiteral("00:12.00")); });
        // Tone 1, refused, tone 2, 404, tone 3, no such host, the page, tone 4, the slow one.
        probeprogram::queue(w_, {tones[0], streams[0], tones[1], streams[1], tones[2], streams[2],
                                 streams[3], tones[3], slow});

        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("heard.wav")));
        const QDateTime recordingStart =
            QDateTime::currentDateTime().addMSecs(-qint64(recording.seconds() * 1000));
        check(onairsteps::playFirst(w_, tones[0]), "the Play button puts the first tone on air");

        // Each tone follows the one before, and no wait opens until the slow stream's: looked
        // for at every pass of the main thread's events, however briefly one would stand.
        std::atomic_bool waited{false};
        QTimer* everyPass = onMain([&] {
            auto* timer = new QTimer;
            QObject::connect(timer, &QTimer::timeout, [&] {
                if (w_.bufferingStream()) waited = true;
            });
            timer->start(0);
            return timer;
        });
        for (int t = 1; t < kTones; ++t) {
            const bool on = waitFor([&] { return onairsteps::onAir(w_) == tones[std::size_t(t)]; },
                                    int(kToneSeconds * 1000) + 30000, 50);
            check(on, "tone " + std::to_string(t + 1) + " follows the tone before");
        }
        onMain([&] { delete everyPass; });
        check(!waited, "no wait for the buffer of a stream that did not open");

        // The last tone's end: the segue waits for the slow stream's buffer, the tone heard on.
        const bool waits =
            waitFor([&] { return waitShown(); }, int(kToneSeconds * 1000) + 30000, 50);
        check(waits, "the segue to the slow stream waits for its buffer");
        const double waitFrom = recording.seconds();
        const double position = onairsteps::position(w_);
        check(waitFor([&] { return onairsteps::position(w_) > position + 1.0; }, 10000, 50) &&
                  onairsteps::onAir(w_) == tones[3],
              "the last tone plays on under the wait");
        const double answeredAt = recording.seconds();
        onMain([&] { servers_->slow.letGo(); });
        // The stream fades in from silence over five seconds on libvlc's volume, whose scale
        // rises slowly at first, and its first seconds play a little slow while libvlc's clock
        // catches up with the output: its tone stands at its own pitch and level only some
        // seconds in, later on a busy machine. The recording is read as it grows until it holds
        // a second of the stream's tone; a stream that never sounds fails at the limit.
        // Heard at its full level the stream is some 14.6 dB below the tones: automatic gain,
        // on by default, lifts the quiet tones on the decks to about twice their level (+12.5
        // dB on the decks' squared scale) and never adjusts a stream, whose full level of 235
        // (the master scale's 325 while automatic gain is on) is 92 % on libvlc's volume,
        // -2.2 dB on the sound server's cubic scale. With automatic gain off both play at the
        // files' own level.
        sinkrecording::ToneWindows heardSoFar(kHz);
        check(waitFor(
                  [&] {
                      heardSoFar.add(recording.since());
                      return onairsteps::onAir(w_) == slow && !waitShown() &&
                             onairsteps::position(w_) > 8 && heardSoFar.secondsOf(kTones) >= 1.0;
                  },
                  60000, 250),
              "the slow stream goes on air once its server answers, and is heard past its fade-in");
        const sinkrecording::Heard heard(recording.stop(), kHz);
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());

        theRecording(heard, waitFrom, answeredAt);
        whatTheOperatorIsTold();
        thePlayLog(heard, recordingStart);
        return probesteps::failures() == 0 ? 0 : 1;
    }

    std::int64_t streamRow(const QString& url, const QString& title) {
        return onMain([&] {
            zuDb& db = zuDbMod::zuData();
            const std::int64_t r = db.newRecord();
            db.UniqueID(r, 0, db.generateNewUniqueID());
            db.filepath(r, 0, url);
            db.title(r, 0, title);
            db.sortDatabase(-1);
            return r;
        });
    }
    static bool waitShown() {
        return onMain([] { return wait1::instance().isVisible(); });
    }

    // The tones one after the other with no silence between them, the last one under the wait.
    void theRecording(const sinkrecording::Heard& heard, double waitFrom, double answeredAt) {
        check(heard.order() == std::vector<int>{0, 1, 2, 3, 4},
              "the recording holds the four tones, then the slow stream");
        const auto& windows = heard.windows;
        const auto first =
            std::size_t(std::find(windows.begin(), windows.end(), 0) - windows.begin());
        const auto waitWindow = std::size_t(waitFrom / sinkrecording::Heard::kWindow);
        int silent = 0;
        for (std::size_t i = first; i < std::min(waitWindow, windows.size()); ++i)
            silent += windows[i] < 0;
        check(silent == 0, "no silence between the tones (" + std::to_string(silent) +
                               " windows of 50 ms without a tone)");
        const auto answerWindow = std::size_t(answeredAt / sinkrecording::Heard::kWindow);
        bool underTheWait = waitWindow < answerWindow && answerWindow <= windows.size();
        for (std::size_t i = waitWindow; underTheWait && i < answerWindow; ++i)
            underTheWait = windows[i] == 3;
        check(underTheWait, "the last tone is heard while the segue waits");
    }

    void whatTheOperatorIsTold() {
        const QString report = onMain([] { return report1::instance().text(); });
        for (const QString& url : failed_)
            check(report.count(TR::TRErrorOpeningURLStream() + QStringLiteral(": ") + url) == 1,
                  "the report window tells once that " + url.toStdString() + " did not open");
        check(!report.contains(QStringLiteral("stalled at")) &&
                  !report.contains(QStringLiteral("Reconnect attempt")),
              "and tells of no stall and no reconnect: " + report.toStdString());
    }

    // The tones and the slow stream as played, each tone at the moment its sound began (its
    // first 50 ms heard, within the segue's fade), and a line for each stream that failed.
    void thePlayLog(const sinkrecording::Heard& heard, const QDateTime& recordingStart) {
        waitFor([&] { return programstation::loggedTitles().contains(kSlowTitle); }, 30000, 200);
        QStringList plays, events;
        for (const QString& t : programstation::loggedTitles())
            (t.startsWith(u'>') ? events : plays) << t;
        QStringList expected;
        for (int t = 0; t < kTones; ++t) expected << toneTitle(t);
        expected << kSlowTitle;
        check(plays == expected, "the play log lists as played the tones and the slow stream: " +
                                     plays.join(u", ").toStdString());
        for (const QString& url : failed_)
            check(
                events.contains(QStringLiteral("> ") + TR::TRError() + QStringLiteral(": ") + url),
                "the play log has a line for " + url.toStdString());
        for (int t = 0; t < kTones; ++t) {
            const auto& w = heard.windows;
            const auto at = std::find(w.begin(), w.end(), t) - w.begin();
            const QDateTime sounded = recordingStart.addMSecs(qint64(at) * 50);
            const QStringList line = programstation::loggedLine(toneTitle(t), 1000);
            const QDateTime logged(QDate::fromString(line.value(0), QStringLiteral("yyyy-MM-dd")),
                                   QTime::fromString(line.value(1), QStringLiteral("HH:mm:ss")));
            const qint64 off = sounded.secsTo(logged);
            std::printf("  %s heard from %s, logged at %s\n", qPrintable(toneTitle(t)),
                        qPrintable(sounded.time().toString(QStringLiteral("HH:mm:ss.zzz"))),
                        qPrintable(line.value(1)));
            check(logged.isValid() && off >= -4 && off <= 2,
                  toneTitle(t).toStdString() + " is logged at the moment it was first heard");
        }
    }

    form1& w_;
    std::unique_ptr<Servers> servers_;
    QStringList failed_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<FailedStreams>(argc, argv);
}
