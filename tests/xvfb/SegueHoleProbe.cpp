// Segues at the ends of tracks, heard. The program as main() builds it, under a real X server
// with a window manager and the PulseAudio null sink of run_program.sh, whose monitor is
// recorded: a folder of short chords, LAME-encoded MP3 at 44.1 kHz (constant and variable bit
// rate, mono) and, after them, an MP3 at 48 kHz and a FLAC file, imported through the Import
// window as an operator imports it, queued in that order and put on air by the Play button.
// Each track plays to its end and the next follows at the segue: the recording must hold no
// digital silence longer than a millisecond anywhere between the first sound and the last.
// An MP3's stated length runs past its last decoded sample by the encoder's delay and padding;
// a segue placed by that length left the air silent at each such end. Exit status 0 when all
// hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "playback/MyPlayer.h"
#include "support/EncodedKinds.h"
#include "support/ToneStation.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

// The files in the order they go on air: every segue out of a 44.1 kHz MP3 (into each other
// kind of MP3, and into the 48 kHz one), then out of a 48 kHz MP3 into FLAC.
const char* const kKinds[] = {"MP3 CBR 44.1 kHz stereo",
                              "MP3 VBR with a Xing header",
                              "MP3 mono",
                              "MP3 CBR 44.1 kHz stereo",
                              "MP3 CBR 48 kHz",
                              "FLAC 16-bit"};
constexpr int kTrackCount = int(std::size(kKinds));
// Long enough for the deck to trim a track's end by its level (the program does so from 95 s
// on), as a station's songs are: the segue is then due at the track's end. Each track is
// heard from a click on its position waveform, this far from its end.
constexpr double kTrackSeconds = 100;
constexpr double kNearEndSeconds = 8;
// Digital silence on both channels longer than this is a hole in the air.
constexpr double kLongestZeroMs = 1.0;

constexpr auto check = probesteps::checkBeside;

QString nameOf(int track) { return encodedkinds::placedFileName(track, kKinds[track]); }

// A chord of its own rate for each file, so that the 44.1 kHz MP3s are made from 44.1 kHz sound
// as a station's are; it sounds to the file's last sample.
QString writeTheFiles(const QString& folder) {
    QDir().mkpath(folder);
    for (int t = 0; t < kTrackCount; ++t) {
        const encodedkinds::Kind& kind = *encodedkinds::named(kKinds[t]);
        const QString source = QDir(folder).filePath(QStringLiteral("chord.source.wav"));
        const int rate = kind.encoding.contains(QStringLiteral("48000")) ? 48000 : 44100;
        if (const QString made = encodedkinds::writeMusicLike(source, kTrackSeconds, rate);
            !made.isEmpty())
            return made;
        const QString made = encodedkinds::encode(source, kind, QDir(folder).filePath(nameOf(t)),
                                                  QStringLiteral("Segue %1").arg(t + 1));
        QFile::remove(source);
        if (!made.isEmpty()) return nameOf(t) + QStringLiteral(": ") + made;
    }
    return {};
}

class Segues {
  public:
    explicit Segues(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Chords"));
        if (!probeprogram::writeAndImport(w_, folder, kTrackCount, writeTheFiles,
                                          "ffmpeg makes each track",
                                          "the Import window imports the folder"))
            return 1;
        records_ = records();
        const bool all = probeprogram::everyRecordFound(records_);
        check(all, "the library holds a record of each track");
        if (!all) return 1;
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("segues.wav")));
        probeprogram::queue(w_, records_);
        const bool first = onairsteps::playFirst(w_, records_[0]);
        check(first, "the Play button puts the first track on air");
        if (!first) return 1;
        for (int t = 0; t < kTrackCount; ++t) {
            const bool on =
                waitFor([&] { return onairsteps::onAir(w_) == records_[std::size_t(t)]; },
                        int(kNearEndSeconds * 1000 + 60000), 50);
            check(on, "track " + std::to_string(t + 1) + " (" + kKinds[t] +
                          ") follows the one before at its end");
            if (!on) return 1;
            nearItsEnd(t);
        }
        check(waitFor([&] { return !onMain([&] { return w_.DeckCurrent->playing; }); },
                      int(kNearEndSeconds * 1000 + 30000), 50),
              "the last track plays to its end");
        pause(500);
        probeprogram::checkNoHoles(recording.stopStereo(), kTrackCount * kNearEndSeconds,
                                   kLongestZeroMs);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The library's record of each track, in their order; 0 for one missing.
    std::vector<std::int64_t> records() {
        return probeprogram::recordsOfFiles(kTrackCount, nameOf);
    }
    // A click on the position waveform of the deck on air, some seconds before its end, as an
    // operator skips a track's middle; true once the deck plays from there.
    void nearItsEnd(int track) {
        // Once the segue's fades are over and the deck some way in, as an operator waits; the
        // waveform takes the click once it has read the file (tried again until it has).
        waitFor(
            [&] {
                return onMain([&] {
                    return w_.DeckCurrent->player()->GetPosition() > 1.5 &&
                           std::all_of(w_.fadenow.begin(), w_.fadenow.end(),
                                       [](int f) { return f == 0; });
                });
            },
            20000);
        const auto there = [&] {
            return onMain([&] { return w_.DeckCurrent->player()->GetPosition(); }) >
                   kTrackSeconds - kNearEndSeconds - 3;
        };
        for (int attempt = 0; attempt < 12 && !there(); ++attempt) {
            const QPoint at = onMain([&] {
                const QWidget* wave = w_.DeckCurrent->CurPos;
                const double share = 1 - kNearEndSeconds / kTrackSeconds;
                // A pixel further on at each try: the waveform takes a press on the pixel of
                // the one before it as no move.
                return wave->mapToGlobal(
                    QPoint(int(wave->width() * share) + attempt + 2 * track, wave->height() / 2));
            });
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.3",
                     "click", "1"});
            waitFor(there, 3000);
        }
        check(there(), "a click near the end of the position waveform puts the deck there");
    }

    form1& w_;
    std::vector<std::int64_t> records_;
};

}  // namespace

int main(int argc, char** argv) { return probeprogram::runOnTheOpenedWindow<Segues>(argc, argv); }
