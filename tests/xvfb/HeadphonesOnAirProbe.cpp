// The deck on air put in the headphones and taken out again by its headphone button, clicked
// with the pointer, on the program as main() builds it with MP3 tones imported through its
// Import window, under a real X server with a window manager and a PulseAudio null sink whose
// monitor is recorded (run_program.sh). Two runs, each a process of its own:
// - shared: the Playlist and the Preview Output on the default device and channels (a new
//   user's outputs): the air, the right side, keeps its level from before the press to after
//   the release; the operator hears the deck on the left side at the cue level meanwhile;
// - separate: the Preview Output on channels 3+4 of the default device, a four-channel sink:
//   the air (channels 1 and 2) keeps its level on both, and the deck is heard on 3 and 4 at
//   the cue level while it is in the headphones, and not before or after.
// Exit status 0 when every check holds.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_repeat.h"
#include "decks/Controler.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "support/EncodedKinds.h"
#include "support/StoredSetting.h"
#include "support/ToneStation.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

constexpr int kToneHz = 440;
constexpr int kTracks = 2;
// How far the air may move while the deck is in the headphones, and how far the deck in the
// headphones may lie from its cue level, in dB.
constexpr double kAirTolerance = 0.5;
constexpr double kCueTolerance = 1.0;
// The four-channel sink of the separate run, its channels in the order the program's stream
// carries them.
const QString kQuadSink = QStringLiteral("quad");
const QString kQuadMap = QStringLiteral("front-left,front-right,rear-left,rear-right");

QString tonesFolder() { return QDir::home().filePath(QStringLiteral("Music/Tones")); }

// Two MP3 tones of the same frequency, long enough to stay on air the whole run.
QString writeTheTones() {
    QDir().mkpath(tonesFolder());
    const QString source = QDir(tonesFolder()).filePath(QStringLiteral("tone.source"));
    tonestation::writeTone(source, kToneHz, 150);
    for (int t = 0; t < kTracks; ++t) {
        const QString title = QStringLiteral("Tone %1").arg(t + 1);
        const QString made = encodedkinds::encode(
            source, *encodedkinds::named("MP3 CBR 44.1 kHz stereo"),
            QDir(tonesFolder()).filePath(title + QStringLiteral(".mp3")), title);
        if (!made.isEmpty()) return made;
    }
    QFile::remove(source);
    return {};
}

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-7)); }

// The level of the tone on a channel between two moments of the recording, in dB.
double toneDb(const std::vector<double>& channel, double from, double to) {
    const auto first = std::size_t(std::max(0.0, from) * tonestation::kRate);
    const auto count = std::size_t(std::max(0.0, to - from) * tonestation::kRate);
    return decibels(tonestation::toneLevel(channel, first, count, kToneHz));
}

class HeadphonesProbe {
  public:
    HeadphonesProbe(form1& w, bool separate) : w_(w), separate_(separate) {}

    int run() {
        if (!putTheToneOnAir()) return 1;
        check(
            onMain([] { return encodedecode::BothDecksUsingSameOutputAndChannel(); }) == !separate_,
            separate_ ? QStringLiteral("the Preview Output has channels of its own")
                      : QStringLiteral("the Playlist and the Preview Output share the device"));
        sinkrecording::SinkRecording recording(
            QDir::homePath() + QStringLiteral("/headphones.wav"),
            QProcessEnvironment::systemEnvironment(),
            separate_ ? kQuadSink : QStringLiteral("listen"),
            separate_ ? kQuadMap : QStringLiteral("front-left,front-right"));
        const Moments at = headphonesOnAndOff(recording);
        checkWhatWasHeard(recording.stopChannels(), at);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    struct Moments {
        double on = 0, off = 0;  // seconds into the recording
        double cueDb = 0;        // the cue level against the program level, as the mixer set it
    };

    // The tones imported through the Import window and queued, the mixer shown and the big
    // Play button pressed by the pointer; then the automatic gain is let settle.
    bool putTheToneOnAir() {
        if (!probeprogram::writeAndImport(
                w_, tonesFolder(), kTracks, [](const QString&) { return writeTheTones(); },
                "ffmpeg makes the MP3 tones", "the Import window imports them"))
            return false;
        probeprogram::queue(
            w_, probeprogram::recordsWhere(kTracks, [](const QString& name) {
                return name.startsWith(QLatin1String("Tone ")) ? name.mid(5, 1).toInt() - 1 : -1;
            }));
        const bool onAir = onairsteps::showTheMixerAndPlay(w_);
        check(onAir, QStringLiteral("the Play button puts the first tone on air"));
        if (!onAir) return false;
        onairsteps::settleTheGain(w_, false);
        return true;
    }

    Moments headphonesOnAndOff(const sinkrecording::SinkRecording& recording) {
        const auto button = [&]() -> const QWidget* {
            Mixer& m = *w_.mixerWin;
            return w_.DeckCurrent == w_.ControllerLeft ? m.mixPreviewButtLeft()
                                                       : m.mixPreviewButtRight();
        };
        xdriver::pause(2500);  // the air before
        Moments at;
        onairsteps::press(onMain(button));
        at.on = recording.seconds();
        check(waitFor([&] { return onMain([&] { return w_.cueactive; }); }, 5000),
              QStringLiteral("the headphone button above the deck on air puts it in the "
                             "headphones"));
        xdriver::pause(1500);
        at.cueDb = onMain([&] {
            const auto n = std::size_t(w_.DeckCurrent->Channel);
            return 40 * std::log10(double(w_.cuevol[n]) / double(std::max(1, w_.outvol[n])));
        });
        xdriver::pause(5000);
        onairsteps::press(onMain(button));
        at.off = recording.seconds();
        check(waitFor([&] { return onMain([&] { return !w_.cueactive; }); }, 5000),
              QStringLiteral("pressed again, it takes the deck out of the headphones"));
        check(onMain([&] { return w_.DeckCurrent->playing; }),
              QStringLiteral("the deck on air plays on"));
        xdriver::pause(3000);  // the air after
        return at;
    }

    // The air's channels before the press, in the headphones (from a second after the press
    // to just before the release) and after the release (from a second after it); the
    // channels where the operator listens likewise.
    void checkWhatWasHeard(const std::vector<std::vector<double>>& heard, const Moments& at) {
        const auto before = [&](int c) { return toneDb(heard[c], at.on - 2.0, at.on - 0.3); };
        const auto during = [&](int c) { return toneDb(heard[c], at.on + 1.0, at.off - 0.2); };
        const auto after = [&](int c) { return toneDb(heard[c], at.off + 1.0, at.off + 2.5); };
        const auto show = [&](int c) {
            std::printf("  channel %d: %.1f dB before, %.1f in the headphones, %.1f after\n", c + 1,
                        before(c), during(c), after(c));
        };
        for (std::size_t c = 0; c < heard.size(); ++c) show(int(c));
        std::printf("  the cue level lies %.1f dB from the program level\n", at.cueDb);
        // The air: both channels of a separate program output, the right side of a shared one.
        const std::vector<int> air = separate_ ? std::vector<int>{0, 1} : std::vector<int>{1};
        for (int c : air) {
            check(std::abs(during(c) - before(c)) <= kAirTolerance &&
                      std::abs(after(c) - before(c)) <= kAirTolerance,
                  QStringLiteral("the air keeps its level on channel %1 while the deck on air is "
                                 "in the headphones (%2 dB before, %3 in them, %4 after)")
                      .arg(c + 1)
                      .arg(before(c), 0, 'f', 1)
                      .arg(during(c), 0, 'f', 1)
                      .arg(after(c), 0, 'f', 1));
        }
        // Where the operator listens: the left side of the shared output, at the cue level
        // against the air (as the program on both sides before the press); the cue pair,
        // silent before and after.
        const std::vector<int> cue = separate_ ? std::vector<int>{2, 3} : std::vector<int>{0};
        const double reference = before(air.front());
        for (int c : cue) {
            check(std::abs(during(c) - (reference + at.cueDb)) <= kCueTolerance,
                  QStringLiteral("the operator hears the deck at the cue level on channel %1 "
                                 "(%2 dB, the cue level %3)")
                      .arg(c + 1)
                      .arg(during(c), 0, 'f', 1)
                      .arg(reference + at.cueDb, 0, 'f', 1));
            if (separate_)
                check(before(c) < reference - 40 && after(c) < reference - 40,
                      QStringLiteral("channel %1 is silent out of the headphones").arg(c + 1));
        }
    }

    form1& w_;
    bool separate_;
};

// The separate run's outputs: a four-channel null sink made the default output, and the
// Preview Output's channel pair 3+4 stored before the program starts.
bool separateOutputs() {
    int status = 1;
    xdriver::run(QStringLiteral("pactl"),
                 {"load-module", "module-null-sink", "sink_name=" + kQuadSink, "channels=4",
                  "channel_map=" + kQuadMap, "rate=48000"},
                 &status);
    if (status != 0) return false;
    xdriver::run(QStringLiteral("pactl"), {"set-default-sink", kQuadSink}, &status);
    if (status != 0) return false;
    programopening::storeSetting(SettingsIds::CueOutputChannel, QStringLiteral("1"));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QStringList args = [&] {
        QStringList all;
        for (int i = 1; i < argc; ++i) all << QString::fromLocal8Bit(argv[i]);
        return all;
    }();
    if (!args.contains(QStringLiteral("--outputs"))) {
        int failed = 0;
        for (const char* outputs : {"shared", "separate"}) {
            std::printf("--- the %s outputs\n", outputs);
            // Each run in a home of its own: a new user's library and settings.
            if (!probeprogram::runInAHomeOfItsOwn(
                    argv[0], QString::fromLatin1(outputs),
                    {QStringLiteral("--outputs"), QString::fromLatin1(outputs)}, 300000)) {
                std::printf("FAILED: the %s outputs\n", outputs);
                ++failed;
            }
        }
        return failed == 0 ? 0 : 1;
    }
    const bool separate = args.contains(QStringLiteral("separate"));
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    if (separate && !separateOutputs())
        return check(false, QStringLiteral("PulseAudio makes the four-channel sink")), 1;
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    return probeprogram::runStepsBeside(app, program,
                                        [&] { return HeadphonesProbe(*window, separate).run(); });
}
