// Key lock switched on and off on the deck on air, heard, on each kind of file a station plays
// whose decks differ in how they play it (Ogg Vorbis and Opus on the movie player; MP3, FLAC
// and AAC in M4A on the default one). The program as main() builds it, under a real X server
// with a window manager and the PulseAudio null sink of run_program.sh, whose monitor is
// recorded: a folder of files of noise, one of each kind, imported through the Import window,
// queued in that order and put on air by the Play button (the first) and by Advance (the
// others). On each, the deck's key lock button is pressed with xdotool's pointer, and pressed
// again two seconds later. The recording must hold no silence longer than 2 ms between its
// first and its last sound, and what is heard must go on in the file from where it stood at
// each press: the place in the file that a stretch of the recording is (found by matching it
// with the file as ffmpeg decodes it) moves on with the recording's clock across the press,
// within 3 ms. Exit status 0 when all hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <QDir>
#include <QProcess>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "controls/ZuButton.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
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
using tonestation::kRate;

const char* const kKinds[] = {"Ogg Vorbis", "Opus", "MP3 CBR 44.1 kHz stereo", "FLAC 16-bit",
                              "AAC in M4A"};
constexpr int kKindCount = int(std::size(kKinds));
constexpr double kSeconds = 40;
// Quieter than this on both channels (of 32768), for longer than this, is a silence.
constexpr int kQuiet = 98;
constexpr double kLongestQuietMs = 2;
// How far what is heard may move in the file at a press, beside the recording's clock.
constexpr double kLongestJumpMs = 3;

constexpr auto check = probesteps::checkBeside;

QString fileName(int k) { return encodedkinds::placedFileName(k, kKinds[k]); }

bool ffmpeg(const QStringList& args) {
    QProcess run;
    run.start(QStringLiteral("ffmpeg"),
              QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return run.waitForFinished(120000) && run.exitCode() == 0;
}

// Noise of every kind in `folder`, and each file as ffmpeg decodes it (48 kHz, the recording's
// rate) as "<n>.wav" in `decoded`. What went wrong; empty when every file was made.
QString writeTheFiles(const QString& folder, const QString& decoded) {
    QDir().mkpath(folder);
    QDir().mkpath(decoded);
    const QString source = QDir(decoded).filePath(QStringLiteral("noise.wav"));
    if (!ffmpeg({"-f", "lavfi", "-i",
                 QStringLiteral("anoisesrc=d=%1:c=pink:r=48000:a=0.3").arg(kSeconds), "-ac", "2",
                 "-c:a", "pcm_s16le", source}))
        return QStringLiteral("the noise");
    for (int k = 0; k < kKindCount; ++k) {
        const QString file = QDir(folder).filePath(fileName(k));
        const QString made = encodedkinds::encode(source, *encodedkinds::named(kKinds[k]), file,
                                                  QStringLiteral("Key %1").arg(k + 1));
        if (!made.isEmpty()) return fileName(k) + QStringLiteral(": ") + made;
        if (!ffmpeg({"-i", file, "-ar", "48000", "-ac", "2", "-c:a", "pcm_s16le",
                     QDir(decoded).filePath(QStringLiteral("%1.wav").arg(k))}))
            return fileName(k) + QStringLiteral(" decoded");
    }
    return {};
}

// The left channel of interleaved stereo.
std::vector<double> leftOf(const std::vector<qint16>& stereo) {
    std::vector<double> left(stereo.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
}

// Where in `file` the stretch of `heard` from frame `at` (`length` frames) is: the frame of
// `file` whose stretch matches it best, searched from `from` to `to`; none when no stretch
// there matches it (a normalised correlation below 0.7).
std::optional<std::int64_t> placeInFile(const std::vector<double>& heard, std::int64_t at,
                                        std::int64_t length, const std::vector<double>& file,
                                        std::int64_t from, std::int64_t to) {
    if (at < 0 || at + length > std::int64_t(heard.size())) return std::nullopt;
    from = std::max<std::int64_t>(from, 0);
    to = std::min<std::int64_t>(to, std::int64_t(file.size()) - length);
    double heardEnergy = 0;
    for (std::int64_t i = 0; i < length; ++i) heardEnergy += heard[at + i] * heard[at + i];
    double best = 0;
    std::int64_t bestAt = -1;
    for (std::int64_t f = from; f <= to; ++f) {
        double dot = 0, energy = 0;
        for (std::int64_t i = 0; i < length; ++i) {
            dot += heard[at + i] * file[f + i];
            energy += file[f + i] * file[f + i];
        }
        const double c = dot / std::sqrt(std::max(1.0, heardEnergy * energy));
        if (c > best) {
            best = c;
            bestAt = f;
        }
    }
    if (best < 0.7) return std::nullopt;
    return bestAt;
}

class KeyLock {
  public:
    explicit KeyLock(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Noise"));
        const QString decoded = QDir::home().filePath(QStringLiteral("Decoded"));
        if (!probeprogram::writeAndImport(
                w_, folder, kKindCount, [&](const QString& f) { return writeTheFiles(f, decoded); },
                "ffmpeg makes a file of noise of each kind",
                "the Import window imports the folder of files"))
            return 1;
        const std::vector<std::int64_t> records =
            probeprogram::recordsOfFiles(kKindCount, fileName);
        const bool all = probeprogram::everyRecordFound(records);
        check(all, "the library holds a record of each kind's file");
        if (!all) return 1;
        probeprogram::queue(w_, records);
        const bool first = onairsteps::playFirst(w_, records[0]);
        check(first, std::string("the Play button puts ") + kKinds[0] + " on air");
        if (!first) return 1;
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("keys.wav")));
        for (int k = 0; k < kKindCount; ++k) {
            if (k > 0) {
                const bool on = onairsteps::advanceTo(w_, records[std::size_t(k)]);
                check(on, std::string("Advance puts ") + kKinds[k] + " on air");
                if (!on) break;
            }
            for (const bool lock : {true, false}) pressKeyLock(recording, k, lock);
            pause(2000);  // the stretch after the last press heard before the next file
        }
        pause(1500);
        const std::vector<qint16> heard = recording.stopStereo();
        judge(heard, decoded);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // A press of the key lock button, where the deck on air stood in its file just before it.
    struct Press {
        int kind;
        bool lock;
        double at;        // seconds of the recording
        double position;  // the deck's, in its file, then
    };

    void pressKeyLock(sinkrecording::SinkRecording& recording, int kind, bool lock) {
        pause(2000);
        Controler* d = onairsteps::deck(w_);
        const double position = onairsteps::position(w_);
        presses_.push_back({kind, lock, recording.seconds(), position});
        onairsteps::press(onMain([&] { return static_cast<QWidget*>(d->pitchLock); }));
        check(waitFor(
                  [&] {
                      return onMain([&] { return d->keyLock() && d->player()->isPitchLocked(); }) ==
                             lock;
                  },
                  10000),
              std::string("key lock ") + (lock ? "on" : "off") + " on " + kKinds[kind]);
    }

    // The stretches of the recording 0.5 s before a press and 1.2 s after it (the press taken
    // meanwhile, the next press not yet), each placed in its file.
    void judge(const std::vector<qint16>& heard, const QString& decoded) {
        const std::vector<tonestation::Dropout> found =
            tonestation::dropouts(heard, 0, heard.size() / 2, kQuiet, kLongestQuietMs);
        check(found.empty(), "no silence longer than 2 ms on air (" + std::to_string(found.size()) +
                                 ": " + tonestation::describe(found) + ")");
        const std::vector<double> recorded = leftOf(heard);
        const auto length = std::int64_t(0.1 * kRate);
        for (const Press& p : presses_) {
            const std::vector<double> file = leftOf(tonestation::readStereo(
                QDir(decoded).filePath(QStringLiteral("%1.wav").arg(p.kind))));
            const auto before = std::int64_t((p.at - 0.5) * kRate);
            const auto after = std::int64_t((p.at + 1.2) * kRate);
            // The sink's latency is well under half a second: the stretch before the press is
            // searched that far around where the deck said it was.
            const auto guess = std::int64_t((p.position - 0.5) * kRate);
            const std::optional<std::int64_t> was =
                placeInFile(recorded, before, length, file, guess - kRate / 2, guess + kRate / 2);
            const std::string what =
                std::string("key lock ") + (p.lock ? "on" : "off") + " on " + kKinds[p.kind];
            check(was.has_value(), what + ": the recording before the press is found in the file");
            if (!was) continue;
            // Played on at the pace of the recording, the stretch after it lies here in the file;
            // a jump of up to 0.4 s either way is found, and told by its size.
            const std::int64_t expected = *was + (after - before);
            const std::int64_t within = kRate * 2 / 5;
            const std::optional<std::int64_t> is =
                placeInFile(recorded, after, length, file, expected - within, expected + within);
            const double jumpMs = is ? double(*is - expected) * 1000 / kRate : 1e9;
            char text[64];
            std::snprintf(text, sizeof text, " (%.2f ms)", jumpMs);
            check(is && std::fabs(jumpMs) <= kLongestJumpMs,
                  what + ": it plays on from where it stood, no jump beyond 3 ms" +
                      (is ? text : " (not found within 0.4 s)"));
        }
    }

    form1& w_;
    std::vector<Press> presses_;
};

}  // namespace

int main(int argc, char** argv) { return probeprogram::runOnTheOpenedWindow<KeyLock>(argc, argv); }
