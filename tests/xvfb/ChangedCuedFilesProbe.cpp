// Cued files changed on disk before their turn, heard on air. The program as main() builds it,
// under a real X server with a window manager and the PulseAudio null sink of run_program.sh,
// whose monitor is recorded: five MP3 tones made by ffmpeg, imported through the Import window
// as an operator imports them, queued and put on air by the Play button. While the first tone
// plays and the second waits cued on the idle deck, the second's file is written over in place
// with 4 KB of text, as a sync tool or an editor that goes wrong leaves it; while the third
// plays and the fourth waits cued, the fourth's file is replaced by a text file renamed over
// it. The second gives no sound when its turn comes: it is passed over as a row that does not
// open is, the report window telling it once, the play log giving its error line and no play,
// and its play count unchanged; the third follows the first with no more silence than the
// passing over takes. The fourth's deck holds the file it opened, which the rename did not
// touch: it plays whole, and the fifth after it. Exit status 0 when all hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <stdio.h>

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

const std::vector<int> kTones{440, 550, 660, 770, 880};
constexpr std::size_t kWrittenOver = 1;  // in place, while cued
constexpr std::size_t kRenamedOver = 3;  // replaced by a rename, while cued
constexpr double kToneSeconds = 6;
// The silence the passing over may leave between the tone before the row and the one after
// it: the next row's open and start, on a busy machine.
constexpr double kPassingOverSeconds = 1.0;

QString titleOf(std::size_t tone) { return QStringLiteral("Tone %1").arg(kTones[tone]); }
QString nameOf(int tone) { return titleOf(std::size_t(tone)) + QStringLiteral(".mp3"); }

QString writeTheTones(const QString& folder) {
    QDir().mkpath(folder);
    for (std::size_t t = 0; t < kTones.size(); ++t)
        if (!tonefiles::make(QDir(folder).filePath(nameOf(int(t))), kTones[t], kToneSeconds, 44100,
                             {"-c:a", "libmp3lame", "-b:a", "128k"}))
            return nameOf(int(t));
    return {};
}

const QByteArray kText = QByteArray("this is no sound, only text\n").repeated(147).left(4096);

bool writtenOverInPlace(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(kText) == kText.size();
}

bool replacedByRename(const QString& path) {
    const QString beside = path + QStringLiteral(".part");
    QFile file(beside);
    if (!file.open(QIODevice::WriteOnly) || file.write(kText) != kText.size()) return false;
    file.close();
    return ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) ==
           0;
}

class ChangedCuedFiles {
  public:
    explicit ChangedCuedFiles(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Tones"));
        if (!probeprogram::writeAndImport(w_, folder, int(kTones.size()), writeTheTones,
                                          "ffmpeg makes each tone",
                                          "the Import window imports the folder"))
            return 1;
        records_ = probeprogram::recordsOfFiles(int(kTones.size()), nameOf);
        const bool all = probeprogram::everyRecordFound(records_);
        check(all, "the library holds a record of each tone");
        if (!all) return 1;
        const QString playCountBefore = playCount(kWrittenOver);
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("heard.wav")));
        probeprogram::queue(w_, records_);
        const bool first = onairsteps::playFirst(w_, records_[0]);
        check(first, "the Play button puts the first tone on air");
        if (!first) return 1;

        if (!changeWhileCued(kWrittenOver, writtenOverInPlace, "written over in place")) return 1;
        const bool third = waitFor([&] { return onAir() == records_[2]; }, 30000, 20);
        check(third, "the third tone goes on air after the first");
        if (!third) return 1;
        if (!changeWhileCued(kRenamedOver, replacedByRename, "replaced by a rename")) return 1;
        const bool last = waitFor([&] { return onAir() == records_.back(); }, 30000, 50);
        check(last, "the fourth tone and then the fifth follow");
        check(waitFor([&] { return !onMain([&] { return w_.DeckCurrent->playing; }); }, 30000, 50),
              "the last tone plays to its end");
        pause(500);
        judgeTheRecording(recording.stop());
        judgeTheReport();
        judgeThePlayLog();
        const QString playCountAfter = playCount(kWrittenOver);
        check(playCountAfter == playCountBefore, "the tone written over keeps its play count (" +
                                                     playCountBefore.toStdString() + ", now " +
                                                     playCountAfter.toStdString() + ")");
        check(playCount(kRenamedOver).toInt() == 1, "the tone replaced by a rename is counted");
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The tone's file changed by `change` once its row waits cued on the idle deck.
    bool changeWhileCued(std::size_t tone, bool (*change)(const QString&), const char* how) {
        const std::int64_t record = records_[tone];
        const bool cued = waitFor(
            [&] {
                return onMain([&] {
                    return w_.DeckNext->dbRecord() == record && !w_.cueNextIsDirty() &&
                           w_.DeckNext->Length() > 1;
                });
            },
            30000, 50);
        check(cued, titleOf(tone).toStdString() + " waits cued on the idle deck");
        if (!cued) return false;
        pause(500);  // its player has read ahead
        const QString path =
            onMain([&] { return zuDbMod::zuData().getSongFile(record, 0, false).filePath(); });
        const bool changed = change(path);
        check(changed, titleOf(tone).toStdString() + "'s file is " + how);
        return changed;
    }

    void judgeTheRecording(const std::vector<double>& samples) {
        const sinkrecording::Heard heard(samples, kTones);
        std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
        check(heard.order() == std::vector<int>{0, 2, 3, 4},
              "the recording holds the first, third, fourth and fifth tones in order, and "
              "nothing of the one written over");
        check(heard.secondsOf(int(kWrittenOver)) == 0, "the tone written over is never heard");
        check(heard.longestGap() <= kPassingOverSeconds,
              "the third tone follows the first with no more silence than the passing over "
              "takes (" +
                  std::to_string(heard.longestGap()) + " s)");
        check(heard.secondsOf(int(kRenamedOver)) >= kToneSeconds - 0.5,
              "the tone replaced by a rename plays whole from the file its deck holds (" +
                  std::to_string(heard.secondsOf(int(kRenamedOver))) + " s)");
    }

    // Told once, as a row that does not open is told; the rename is no fault.
    void judgeTheReport() {
        const QString report = onMain([] { return report1::instance().text(); });
        const QString told =
            QStringLiteral("There is a play error with \u201c") + titleOf(kWrittenOver) + u'\u201d';
        check(report.count(told) == 1,
              "the report window tells the tone written over once: " + report.toStdString());
        check(!report.contains(QStringLiteral("stalled")),
              "and tells no stall: " + report.toStdString());
        check(!report.contains(titleOf(kRenamedOver)), "and nothing of the tone renamed over");
    }

    // The play log lists the four tones heard as played, and the error of the one written
    // over as its line of an event.
    void judgeThePlayLog() {
        waitFor([] { return onMain([] { return PlayLog::instance().queue().empty(); }); }, 20000);
        const QStringList logged = programstation::loggedTitles();
        QStringList plays, events;
        for (const QString& line : logged) (line.startsWith(u'>') ? events : plays) << line;
        QStringList heard;
        for (std::size_t t = 0; t < kTones.size(); ++t)
            if (t != kWrittenOver) heard << titleOf(t);
        check(plays == heard, "the play log lists the four tones heard as played: " +
                                  plays.join(u", ").toStdString());
        const QString file = nameOf(int(kWrittenOver));
        check(events.filter(QStringLiteral("> Error: ")).filter(file).size() == 1,
              "the play log gives the error of the tone written over once: " +
                  events.join(u" | ").toStdString());
    }

    QString playCount(std::size_t tone) {
        return onMain([&] { return zuDbMod::zuData().playcount(records_[tone], 0); });
    }
    std::int64_t onAir() { return onairsteps::onAir(w_); }

    form1& w_;
    std::vector<std::int64_t> records_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<ChangedCuedFiles>(argc, argv);
}
