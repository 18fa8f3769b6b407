// Files cut short as a station receives them, heard on air. The program as main() builds it,
// under a real X server with a window manager and the PulseAudio null sink of run_program.sh,
// whose monitor is recorded: a folder of chords encoded by ffmpeg and then cut as `head -c`
// cuts them (an MP3 with a Xing header stating the whole length cut to a half and to a
// tenth, FLAC with its STREAMINFO, AAC in M4A with its index ahead of the data, a WAV file
// with its RIFF sizes, Ogg Vorbis and Opus), then a whole MP3 last, imported through the
// Import window as an operator imports them, queued in that order and put on air by the Play
// button. Each cut file plays to where its sound ends and the next follows there: the
// recording holds no digital silence longer than a millisecond between the first sound and
// the last. Afterwards: the report window says, once and by its title, of each file whose
// header stated more than it held, that it ended prematurely (an Ogg file states no length,
// and says nothing); the library's record of each holds the length of the sound it holds, as
// the import measured it; and the day's play log gives each the length heard. Exit status 0
// when all hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "app/KelvaraApplication.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/EncodedKinds.h"
#include "support/PlayLogLines.h"
#include "support/ToneStation.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

struct CutFile {
    const char* kind;
    int share;             // the file keeps its first 1/share of its bytes; 1: whole
    bool statesItsLength;  // its header states the length it had
};
const CutFile kFiles[] = {
    {"MP3 VBR with a Xing header", 2, true},
    {"MP3 CBR 44.1 kHz stereo", 10, true},
    {"FLAC 16-bit", 2, true},
    {"AAC in M4A", 2, true},
    {"WAV", 2, true},
    {"Ogg Vorbis", 2, false},
    {"Opus", 2, false},
    {"MP3 CBR 44.1 kHz stereo", 1, false},
};
constexpr int kFileCount = int(std::size(kFiles));
constexpr double kSourceSeconds = 16;
// Digital silence on both channels longer than this is a hole in the air.
constexpr double kLongestZeroMs = 1.0;

constexpr auto check = probesteps::checkBeside;

QString titleOf(int file) {
    return QStringLiteral("Cut %1").arg(file + 1, 2, 10, QLatin1Char('0'));
}

QString nameOf(int file) {
    const encodedkinds::Kind& kind = *encodedkinds::named(kFiles[file].kind);
    return titleOf(file) + u'.' + QLatin1String(kind.extension);
}

// Each file encoded whole from a chord that sounds to its last sample, then cut: the AAC's
// index goes ahead of its data, as a file that imports cut has it.
QString writeTheFiles(const QString& folder) {
    QDir().mkpath(folder);
    const QString source = QDir(folder).filePath(QStringLiteral("chord.source.wav"));
    if (const QString made = encodedkinds::writeMusicLike(source, kSourceSeconds); !made.isEmpty())
        return made;
    for (int f = 0; f < kFileCount; ++f) {
        encodedkinds::Kind kind = *encodedkinds::named(kFiles[f].kind);
        if (QLatin1String(kind.extension) == QLatin1String("m4a"))
            kind.encoding << QStringLiteral("-movflags") << QStringLiteral("+faststart");
        const QString path = QDir(folder).filePath(nameOf(f));
        if (const QString made = encodedkinds::encode(source, kind, path, titleOf(f));
            !made.isEmpty())
            return nameOf(f) + QStringLiteral(": ") + made;
        QFile file(path);
        if (!file.resize(file.size() / kFiles[f].share)) return nameOf(f) + QStringLiteral(" cut");
    }
    QFile::remove(source);
    return {};
}

class CutShort {
  public:
    explicit CutShort(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Cut"));
        if (!probeprogram::writeAndImport(w_, folder, kFileCount, writeTheFiles,
                                          "ffmpeg makes each file and it is cut",
                                          "the Import window imports the folder"))
            return 1;
        records_ = probeprogram::recordsOfFiles(kFileCount, nameOf);
        const bool all = probeprogram::everyRecordFound(records_);
        check(all, "the library holds a record of each file");
        if (!all) return 1;
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("cut.wav")));
        probeprogram::queue(w_, records_);
        const bool first = onairsteps::playFirst(w_, records_[0]);
        check(first, "the Play button puts the first track on air");
        if (!first) return 1;
        for (int f = 1; f < kFileCount; ++f) {
            const bool on =
                waitFor([&] { return onairsteps::onAir(w_) == records_[std::size_t(f)]; },
                        int(kSourceSeconds * 1000 + 30000), 50);
            check(on, nameOf(f).toStdString() + " follows the file before it");
            if (!on) return 1;
        }
        check(waitFor([&] { return !onMain([&] { return w_.DeckCurrent->playing; }); },
                      int(kSourceSeconds * 1000 + 30000), 50),
              "the last file plays to its end");
        pause(500);
        probeprogram::checkNoHoles(recording.stopStereo(), kSourceSeconds * 2, kLongestZeroMs);
        judgeTheReport();
        judgeTheRecordsAndTheLog();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // Told once for each file whose header stated more than it held, by its title; nothing
    // of the others.
    void judgeTheReport() {
        const QString said = QStringLiteral("A track stalled or ended prematurely");
        const QString report = onMain([] { return report1::instance().text(); });
        int told = 0;
        for (int f = 0; f < kFileCount; ++f) {
            const bool cut = kFiles[f].statesItsLength;
            told += cut ? 1 : 0;
            const qsizetype times = report.count(QStringLiteral("Track: ") + titleOf(f));
            check(times == (cut ? 1 : 0), nameOf(f).toStdString() + " is told " +
                                              (cut ? "once" : "nothing") + " (told " +
                                              std::to_string(times) + " times)");
        }
        check(report.count(said) == told,
              "the report window tells each file cut short once: " + report.toStdString());
    }

    // The record of each cut file holds the length of the sound it holds (a share of the
    // chord's), and the play log's line the same.
    void judgeTheRecordsAndTheLog() {
        waitFor([] { return onMain([] { return PlayLog::instance().queue().empty(); }); }, 15000);
        const QString log = onMain([] { return playLogWritten(); });
        for (int f = 0; f < kFileCount; ++f) {
            const std::int64_t r = records_[std::size_t(f)];
            const auto [seconds, shown] = onMain([&] {
                zuDb& db = zuDbMod::zuData();
                return std::make_pair(db.lengthSeconds(r, 0), db.displayTime(r, 0, false));
            });
            const double held = kSourceSeconds / kFiles[f].share;
            check(seconds > held - 1.5 && seconds < held + 1,
                  nameOf(f).toStdString() + "'s record holds the length of its sound (" +
                      std::to_string(seconds) + " s)");
            QString logged;
            for (const QString& line : log.split(u'\n'))
                if (line.section(u'\t', 2, 2) == titleOf(f)) logged = line.section(u'\t', 8, 8);
            check(logged == shown, nameOf(f).toStdString() + "'s play is logged with " +
                                       shown.toStdString() + " (" + logged.toStdString() + ")");
        }
    }

    form1& w_;
    std::vector<std::int64_t> records_;
};

}  // namespace

int main(int argc, char** argv) { return probeprogram::runOnTheOpenedWindow<CutShort>(argc, argv); }
