// Playlist rows that are never heard, on the program as main() builds it, under a real X server
// with a window manager and the PulseAudio null sink of run_program.sh, whose monitor is
// recorded: a tone, an "rtsp://" address (a scheme the program opens in no way), a stream at an
// http address where nothing answers, and a second tone, queued in that order and put on air by
// the Play button. The rtsp row is passed over and told, in the report window and in the play
// log, as an address whose protocol is not supported, never as a missing file. The stream's
// refused open passes it over at its cue, told once, and the second tone follows the first with
// no wait for a buffer. The play log lists as played the two tones the recording heard, and
// nothing else. Exit status 0 when all hold.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/ZuButton.h"
#include "core/TR.h"
#include "core/encodedecode_playback.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "tools/wait1.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ProgramStation.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

constexpr auto check = probesteps::checkBeside;

const char kRtsp[] = "rtsp://127.0.0.1:8554/studio-camera";
// The discard port: nothing serves it, and a connection to it is refused.
const char kDeadStream[] = "http://127.0.0.1:9/live";
const char kRtspTitle[] = "Studio Camera";
const char kStreamTitle[] = "Silent Station";

// The library: the first tone (seconds), the two addresses, the second tone.
const std::vector<std::pair<int, double>> kRows{{440, 8}, {550, 1}, {660, 1}, {880, 30}};

void writeTheLibrary() {
    probeprogram::writeToneLibrary(kRows, [](zuDb& db, std::int64_t r, std::size_t i) {
        if (i == 1) {
            db.filepath(r, 0, QString::fromLatin1(kRtsp));
            db.title(r, 0, QString::fromLatin1(kRtspTitle));
        } else if (i == 2) {
            db.filepath(r, 0, QString::fromLatin1(kDeadStream));
            db.title(r, 0, QString::fromLatin1(kStreamTitle));
        }
    });
}

QString titleOf(std::size_t i) {
    if (i == 1) return QString::fromLatin1(kRtspTitle);
    if (i == 2) return QString::fromLatin1(kStreamTitle);
    return QStringLiteral("Tone %1").arg(kRows[i].first);
}

// The day's play log, each line's third column: a track's title, or an event line ("> ...").
QStringList logged() { return programstation::loggedTitles(); }

class UnheardRows {
  public:
    explicit UnheardRows(form1& w) : w_(w) {}

    int run() {
        const std::vector<std::int64_t> records = onMain([] {
            std::vector<std::int64_t> found(kRows.size(), 0);
            zuDb& db = zuDbMod::zuData();
            for (std::int64_t r = 1; r <= db.recordCount(); ++r)
                for (std::size_t i = 0; i < kRows.size(); ++i)
                    if (db.title(r, 0) == titleOf(i)) found[i] = r;
            return found;
        });
        const bool all = probeprogram::everyRecordFound(records);
        check(all, "the library holds the four rows");
        if (!all) return 1;
        probeprogram::queue(w_, records);
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("heard.wav")));
        press(onMain([&] { return w_.play(); }));

        check(waitFor([&] { return onAir() == records[0]; }, 30000, 50),
              "the Play button puts the first tone on air");
        const QString told = encodedecode::unsupportedProtocolMessage();
        check(waitFor([&] { return report().contains(told + u' ' + QLatin1String(kRtsp)); }, 30000,
                      100),
              "the report window tells that the rtsp address's protocol is not supported");
        check(!report().contains(QLatin1String("Missing File")),
              "and tells of no missing file: " + report().toStdString());

        // The stream's open is refused at its cue: it is passed over, and the second tone
        // follows the first at its end, with no wait for the stream's buffer.
        const QString streamTold =
            TR::TRErrorOpeningURLStream() + QStringLiteral(": ") + QLatin1String(kDeadStream);
        check(waitFor([&] { return report().contains(streamTold); }, 30000, 100),
              "the report window tells that the stream did not open");
        bool waited = false;
        check(waitFor(
                  [&] {
                      waited = waited || onMain([] { return wait1::instance().isVisible(); });
                      return onAir() == records[3];
                  },
                  30000, 50),
              "the second tone follows the first");
        check(!waited, "no wait for the buffer of the stream that did not open");
        check(report().count(streamTold) == 1, "the stream is told of once");
        pause(4000);
        const QString secondTone = titleOf(3);
        check(waitFor([&] { return logged().contains(secondTone); }, 30000, 200),
              "the play log is written");
        const std::vector<double> samples = recording.stop();

        const sinkrecording::Heard heard(samples, {kRows[0].first, kRows[3].first});
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        check(heard.order() == std::vector<int>{0, 1}, "the recording holds the two tones");
        QStringList plays, events;
        for (const QString& line : logged()) (line.startsWith(u'>') ? events : plays) << line;
        check(
            plays == QStringList{titleOf(0), secondTone},
            "the play log lists as played the two tones heard: " + plays.join(u", ").toStdString());
        const QString rtspLine = QStringLiteral("> ") + encodedecode::unsupportedProtocol() +
                                 QStringLiteral(": ") + QLatin1String(kRtsp);
        const QString streamLine = QStringLiteral("> ") + TR::TRError() + QStringLiteral(": ") +
                                   QLatin1String(kDeadStream);
        check(events.contains(streamLine),
              "the play log says the stream did not open: " + events.join(u" | ").toStdString());
        check(events.contains(rtspLine) && events.filter(QStringLiteral("Missing")).isEmpty(),
              "the play log says the rtsp address's protocol is not supported: " +
                  events.join(u" | ").toStdString());
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    std::int64_t onAir() {
        return onMain([&] {
            return w_.DeckCurrent && w_.DeckCurrent->playing ? w_.DeckCurrent->dbRecord() : 0;
        });
    }
    static QString report() {
        return onMain([] { return report1::instance().text(); });
    }
    static void press(const QWidget* control) {
        clickOnScreen(
            probesteps::onScreen(control, onMain([&] { return control->rect().center(); })));
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<UnheardRows>(argc, argv, [] {
        writeTheLibrary();
        return true;
    });
}
