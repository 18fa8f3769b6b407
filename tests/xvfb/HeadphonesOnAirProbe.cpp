// The decks heard on air put in the headphones and taken out again, by their headphone buttons
// clicked with the pointer and by the deck keys c and t (a tap of the tempo), on the program
// as main() builds it with two MP3 tones (440 Hz, then 660 Hz, so that each deck's level is
// read apart) imported through its Import window, under a real X server with a window manager
// and a PulseAudio null sink whose monitor is recorded (run_program.sh). The steps: the Play
// button puts the first tone on air, and the headphone button of its deck puts it in the
// headphones and takes it out; the crossfader is dragged to its centre and the deck holding
// the next track is started by its Play button beside it: its headphone button puts it in and
// out, then (the right deck) a tap of its tempo puts it in again; the deck on air first is
// paused and the crossfader dragged halfway toward it, and with the next deck alone on air,
// lowered by the crossfader, the key c (the right deck) puts it in and out.
// Three runs, each a process of its own:
// - shared: the Playlist and the Preview Output on the default device and channels (a new
//   user's outputs): the air, the right side, keeps each deck's level from before the press
//   to after the release; the operator hears the deck on the left side at the cue level
//   meanwhile;
// - separate: the Preview Output on channels 3+4 of the default device, a four-channel sink:
//   the air (channels 1 and 2) keeps its levels, and the deck is heard on 3 and 4 at the cue
//   level while it is in the headphones, and not before or after;
// - discrete: each deck on an output of its own (the left deck on channels 1+2, the right deck
//   on 3+4 of the four-channel sink), where the mixer shows no headphone buttons and the deck
//   keys and a tap do not reach the headphones: a DAC-3's headphone keys (on a double of the
//   HID devices) put the decks in the headphones and take them out, and no deck's level
//   moves on any channel.
// Exit status 0 when every check holds.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/ControllerDevices.h"
#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_repeat.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "mainwindow/Program.h"
#include "mainwindow/devices/ControllerHardware.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/Seam.h"
#include "support/Dac3Device.h"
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

enum class Layout { Shared, Separate, Discrete };

// The tones of the two tracks, in the order they are queued: the left deck plays the first.
constexpr int kToneHz[] = {440, 660};
constexpr int kTracks = 2;
// How far the air may move while a deck is in the headphones, and how far the deck in the
// headphones may lie from its cue level, in dB; a tone below kSilent dB is not heard.
constexpr double kAirTolerance = 0.5;
constexpr double kCueTolerance = 1.0;
constexpr double kSilent = -60;
// The four-channel sink of the separate and the discrete run, its channels in the order the
// program's stream carries them.
const QString kQuadSink = QStringLiteral("quad");
const QString kQuadMap = QStringLiteral("front-left,front-right,rear-left,rear-right");

QString tonesFolder() { return QDir::home().filePath(QStringLiteral("Music/Tones")); }

// Two MP3 tones, long enough to stay on air the whole run.
QString writeTheTones() {
    QDir().mkpath(tonesFolder());
    for (int t = 0; t < kTracks; ++t) {
        const QString source = QDir(tonesFolder()).filePath(QStringLiteral("tone.source"));
        tonestation::writeTone(source, kToneHz[t], 200);
        const QString title = QStringLiteral("Tone %1").arg(t + 1);
        const QString made = encodedkinds::encode(
            source, *encodedkinds::named("MP3 CBR 44.1 kHz stereo"),
            QDir(tonesFolder()).filePath(title + QStringLiteral(".mp3")), title);
        QFile::remove(source);
        if (!made.isEmpty()) return made;
    }
    return {};
}

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-7)); }

// The level of a tone on a channel between two moments of the recording, in dB.
double toneDb(const std::vector<double>& channel, double from, double to, int hz) {
    const auto first = std::size_t(std::max(0.0, from) * tonestation::kRate);
    const auto count = std::size_t(std::max(0.0, to - from) * tonestation::kRate);
    return decibels(tonestation::toneLevel(channel, first, count, hz));
}

// A DAC-3 on a double of the HID devices, its reports handed to the program as the device
// sends them; made on the main thread, and used there.
class Dac3 {
  public:
    explicit Dac3(form1& w)
        : hardware_([&w] { return &w; }, std::make_unique<Dac3Device>(written_)) {
        plugged_ = hardware_.DAC3OpenDevice();
    }
    bool plugged() const { return plugged_; }
    // The headphone key of the left or the right section pressed and let go: each report
    // carries every key (a key down is a bit of 0), the pitch fader and the jog wheel at 0.
    void headphones(bool left) {
        hardware_.ReceivedData(report(left, ~(1u << kHeadphoneKey)));
        hardware_.ReceivedData(report(left, 0xFFFFFFFFu));
    }

  private:
    static constexpr int kHeadphoneKey = 29;
    static QByteArray report(bool left, std::uint32_t keys) {
        QByteArray r(9, '\0');
        r[0] = char(left ? 0 : 255);
        for (int i = 0; i < 4; ++i) r[1 + i] = char((keys >> (8 * i)) & 0xFF);
        return r;
    }

    QList<QByteArray> written_;
    ControllerHardware hardware_;
    bool plugged_ = false;
    // Plugged in: the program's controllers and its decks' feedback are this device's.
    ScopedSeam<ControllerDevices> devices_{&hardware_};
    ScopedSeam<DeckControllerSink> feedback_{&hardware_};
};

class HeadphonesProbe {
  public:
    HeadphonesProbe(form1& w, Layout layout, Dac3* dac3) : w_(w), layout_(layout), dac3_(dac3) {}

    int run() {
        if (!putTheFirstToneOnAir()) return 1;
        check(onMain([] { return encodedecode::BothDecksUsingSameOutputAndChannel(); }) ==
                  (layout_ == Layout::Shared),
              layout_ == Layout::Shared
                  ? QStringLiteral("the Playlist and the Preview Output share the device")
                  : QStringLiteral("the Preview Output has channels of its own"));
        check(onMain([&] { return w_.discreteoutput; }) == (layout_ == Layout::Discrete),
              QStringLiteral("each deck has an output of its own only in the discrete run"));
        sinkrecording::SinkRecording recording(
            QDir::homePath() + QStringLiteral("/headphones.wav"),
            QProcessEnvironment::systemEnvironment(),
            layout_ == Layout::Shared ? QStringLiteral("listen") : kQuadSink,
            layout_ == Layout::Shared ? QStringLiteral("front-left,front-right") : kQuadMap);
        recording_ = &recording;
        std::vector<Moments> phases;
        phases.push_back(inAndOut(QStringLiteral("the deck on air alone"), first_, {kFirst},
                                  button(first_), button(first_)));
        // The deck keys and a tap reach the headphones for the right deck only, and not with
        // discrete outputs.
        const bool keys = layout_ != Layout::Discrete && next_ == right();
        if (startTheNextDeckBesideIt()) {
            phases.push_back(inAndOut(QStringLiteral("the next deck started beside it"), next_,
                                      {kFirst, kNext}, button(next_), button(next_)));
            if (keys)
                phases.push_back(inAndOut(QStringLiteral("the next deck tapped"), next_,
                                          {kFirst, kNext}, deckKey(QStringLiteral("t")),
                                          button(next_)));
            if (pauseTheFirstDeck()) {
                const Press c = keys ? deckKey(QStringLiteral("c")) : button(next_);
                phases.push_back(
                    inAndOut(QStringLiteral("the next deck alone on air"), next_, {kNext}, c, c));
            }
        }
        const std::vector<std::vector<double>> heard = recording.stopChannels();
        for (const Moments& at : phases) checkWhatWasHeard(heard, at);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    using Press = std::function<void()>;
    // The tones by the deck that plays them: the deck on air first, then the next deck.
    static constexpr int kFirst = 0, kNext = 1;

    struct Moments {
        QString what;
        int tone = 0;            // the tone of the deck put in the headphones
        std::vector<int> onAir;  // the tones heard on air meanwhile
        double on = 0, off = 0;  // seconds into the recording
        double cueDb = 0;        // the cue level against the deck's level on air, as set
    };

    Controler* right() {
        return onMain([&] { return w_.ControllerRight; });
    }
    QString sideOf(Controler* deck) {
        return onMain([&] { return deck == w_.ControllerLeft; }) ? QStringLiteral("left")
                                                                 : QStringLiteral("right");
    }

    // The deck's headphone button clicked; with discrete outputs, where the mixer shows none,
    // the DAC-3's headphone key of the deck's section pressed.
    Press button(Controler* deck) {
        if (layout_ == Layout::Discrete)
            return [this, deck] { onMain([&] { dac3_->headphones(deck == w_.ControllerLeft); }); };
        return [this, deck] {
            onairsteps::press(onMain([&]() -> const QWidget* {
                Mixer& m = *w_.mixerWin;
                return deck == w_.ControllerLeft ? m.mixPreviewButtLeft() : m.mixPreviewButtRight();
            }));
        };
    }

    // A key typed in the deck's track box that has the keyboard (a headphone button gives it).
    Press deckKey(const QString& key) {
        return [this, key] {
            check(onMain([&] {
                      const QWidget* focus = QApplication::focusWidget();
                      return focus && (focus == w_.ControllerLeft->selectionBox ||
                                       focus == w_.ControllerRight->selectionBox);
                  }),
                  QStringLiteral("a deck's track box has the keyboard for the key %1").arg(key));
            xdriver::key(key);
        };
    }

    // The tones imported through the Import window and queued, the mixer shown and the big
    // Play button pressed by the pointer; then the automatic gain is let settle.
    bool putTheFirstToneOnAir() {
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
        first_ = onMain([&] { return w_.DeckCurrent; });
        next_ = onMain([&] { return w_.DeckNext; });
        std::printf("  the %s deck on air, the %s deck next\n", qPrintable(sideOf(first_)),
                    qPrintable(sideOf(next_)));
        settleTheGains();
        return true;
    }

    // The crossfader dragged by its knob to `value` (within 3).
    bool dragTheCrossfaderTo(int value) {
        struct Drag {
            QPoint from, by;
        };
        const Drag drag = onMain([&] {
            ZuKnob& pan = *w_.mixerWin->pan();
            const int x = pan.knobPosition() + pan.knobThickness() / 2;
            const int by = int(std::lround((value - pan.value()) * pan.barLength() / 256.0));
            return Drag{pan.mapToGlobal(QPoint(x, pan.height() / 2)), QPoint(by, 0)};
        });
        xdriver::xdotool(xdriver::dragArgs(drag.from, drag.by));
        const bool there = waitFor(
            [&] { return onMain([&] { return std::abs(w_.mixlevel - value) <= 3; }); }, 30000);
        check(there, QStringLiteral("the crossfader stands at %1 (%2)").arg(value).arg(onMain([&] {
            return w_.mixlevel;
        })));
        return there;
    }

    // The crossfader dragged to its centre, and the deck holding the next track started by
    // its Play button: both decks on air.
    bool startTheNextDeckBesideIt() {
        const bool centred = dragTheCrossfaderTo(128);
        Controler* next = next_;
        onairsteps::press(onMain([&]() -> const QWidget* { return next->playbutt; }));
        const bool started = waitFor(
            [&] { return onMain([&] { return next->playing && next->player()->isPlaying(); }); },
            10000);
        check(started, QStringLiteral("the next deck's Play button starts it"));
        if (!centred || !started) return false;
        check(onMain([&] { return w_.DeckNext == next && w_.DeckCurrent->playing; }),
              QStringLiteral("it still holds the next track, the deck on air plays on"));
        settleTheGains();
        return true;
    }

    // The deck on air first paused by its Pause button, and the crossfader dragged halfway
    // from the centre toward it: the next deck alone on air, lowered by the crossfader.
    bool pauseTheFirstDeck() {
        Controler* first = first_;
        onairsteps::press(onMain([&]() -> const QWidget* { return first->PauseButt; }));
        const bool paused = waitFor([&] { return onMain([&] { return !first->playing; }); }, 30000);
        check(paused && onMain([&] { return next_->playing; }),
              QStringLiteral("the Pause button of the deck on air leaves the next deck alone on "
                             "air"));
        const bool firstIsLeft = onMain([&] { return first_ == w_.ControllerLeft; });
        return paused && dragTheCrossfaderTo(firstIsLeft ? 64 : 192);
    }

    // Both decks' automatic gain let settle: it counts as settled once it has held for two
    // seconds running, or after a minute.
    void settleTheGains() {
        const auto gains = [&] { return onMain([&] { return w_.autoGainLev; }); };
        auto last = gains();
        int held = 0;
        for (int i = 0; i < 60 && held < 2; ++i) {
            xdriver::pause(1000);
            const auto now = gains();
            const bool still =
                std::abs(now[0] - last[0]) < 0.002 && std::abs(now[1] - last[1]) < 0.002;
            held = still ? held + 1 : 0;
            last = now;
        }
    }

    // The deck put in the headphones by `in`, left there a while and taken out by `out`.
    Moments inAndOut(const QString& what, Controler* deck, std::vector<int> onAir, const Press& in,
                     const Press& out) {
        Moments at{what, deck == first_ ? kFirst : kNext, std::move(onAir)};
        std::printf("--- %s\n", qPrintable(what));
        const auto n = std::size_t(onMain([&] { return deck->Channel; }));
        const double volume = double(onMain([&] { return deck->player()->getVolume(); }));
        xdriver::pause(2000);  // the air before
        in();
        at.on = recording_->seconds();
        check(waitFor([&] { return onMain([&] { return w_.cueactive; }); }, 30000),
              QStringLiteral("%1: it goes into the headphones").arg(what));
        xdriver::pause(1200);
        at.cueDb = onMain([&] { return 40 * std::log10(double(w_.cuevol[n]) / volume); });
        xdriver::pause(4000);
        out();
        at.off = recording_->seconds();
        check(waitFor([&] { return onMain([&] { return !w_.cueactive; }); }, 30000),
              QStringLiteral("%1: it comes out of the headphones").arg(what));
        check(onMain([&] { return deck->playing; }),
              QStringLiteral("%1: the deck plays on").arg(what));
        xdriver::pause(2500);  // the air after
        return at;
    }

    // The air's channels before the press, in the headphones (from a second after the press
    // to just before the release) and after the release (from a second after it), for the
    // tone of each deck heard on air; the channels where the operator listens likewise, for
    // the tone of the deck in the headphones.
    void checkWhatWasHeard(const std::vector<std::vector<double>>& heard, const Moments& at) {
        const auto before = [&](int c, int hz) {
            return toneDb(heard[c], at.on - 1.8, at.on - 0.3, hz);
        };
        const auto during = [&](int c, int hz) {
            return toneDb(heard[c], at.on + 1.0, at.off - 0.2, hz);
        };
        const auto after = [&](int c, int hz) {
            return toneDb(heard[c], at.off + 1.0, at.off + 2.3, hz);
        };
        std::printf("%s:\n", qPrintable(at.what));
        for (std::size_t c = 0; c < heard.size(); ++c)
            for (int hz : kToneHz)
                std::printf(
                    "  channel %zu, %d Hz: %.1f dB before, %.1f in the headphones, %.1f "
                    "after\n",
                    c + 1, hz, before(int(c), hz), during(int(c), hz), after(int(c), hz));
        std::printf("  the cue level lies %.1f dB from the deck's level on air\n", at.cueDb);
        // The air: the right side of a shared output, both channels of a separate program
        // output, every channel of discrete ones (each deck's tone where it is heard).
        const std::vector<int> air = layout_ == Layout::Shared     ? std::vector<int>{1}
                                     : layout_ == Layout::Separate ? std::vector<int>{0, 1}
                                                                   : std::vector<int>{0, 1, 2, 3};
        for (int tone : at.onAir) {
            const int hz = kToneHz[tone];
            for (int c : air) {
                if (before(c, hz) < kSilent) continue;
                check(std::abs(during(c, hz) - before(c, hz)) <= kAirTolerance &&
                          std::abs(after(c, hz) - before(c, hz)) <= kAirTolerance,
                      QStringLiteral("%1: the air keeps the %2 Hz tone's level on channel %3 (%4 "
                                     "dB before, %5 in the headphones, %6 after)")
                          .arg(at.what)
                          .arg(hz)
                          .arg(c + 1)
                          .arg(before(c, hz), 0, 'f', 1)
                          .arg(during(c, hz), 0, 'f', 1)
                          .arg(after(c, hz), 0, 'f', 1));
            }
        }
        // Where the operator listens: the left side of the shared output, at the cue level
        // against the deck on air (as the program on both sides before the press); the cue
        // pair, silent before and after. Discrete outputs have no cue output.
        if (layout_ == Layout::Discrete) return;
        const int hz = kToneHz[at.tone];
        const double reference = before(air.front(), hz);
        const std::vector<int> cue =
            layout_ == Layout::Separate ? std::vector<int>{2, 3} : std::vector<int>{0};
        for (int c : cue) {
            check(std::abs(during(c, hz) - (reference + at.cueDb)) <= kCueTolerance,
                  QStringLiteral("%1: the operator hears the deck at the cue level on channel %2 "
                                 "(%3 dB, the cue level %4)")
                      .arg(at.what)
                      .arg(c + 1)
                      .arg(during(c, hz), 0, 'f', 1)
                      .arg(reference + at.cueDb, 0, 'f', 1));
            if (layout_ == Layout::Separate)
                check(before(c, hz) < reference - 40 && after(c, hz) < reference - 40,
                      QStringLiteral("%1: channel %2 is silent out of the headphones")
                          .arg(at.what)
                          .arg(c + 1));
        }
    }

    form1& w_;
    Layout layout_;
    Dac3* dac3_;
    const sinkrecording::SinkRecording* recording_ = nullptr;
    Controler* first_ = nullptr;  // the deck on air at the start
    Controler* next_ = nullptr;   // the deck holding the next track
};

// The four-channel null sink made the default output, and the Preview Output's channel pair
// 3+4 stored before the program starts; with `discrete`, each deck on an output of its own
// (the right deck then plays where the Preview Output does).
bool quadOutputs(bool discrete) {
    int status = 1;
    xdriver::run(QStringLiteral("pactl"),
                 {"load-module", "module-null-sink", "sink_name=" + kQuadSink, "channels=4",
                  "channel_map=" + kQuadMap, "rate=48000"},
                 &status);
    if (status != 0) return false;
    xdriver::run(QStringLiteral("pactl"), {"set-default-sink", kQuadSink}, &status);
    if (status != 0) return false;
    programopening::storeSetting(SettingsIds::CueOutputChannel, QStringLiteral("1"));
    if (discrete) programopening::storeSetting(SettingsIds::DiscreteOutput, QStringLiteral("1"));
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
        for (const char* outputs : {"shared", "separate", "discrete"}) {
            std::printf("=== the %s outputs\n", outputs);
            // Each run in a home of its own: a new user's library and settings.
            if (!probeprogram::runInAHomeOfItsOwn(
                    argv[0], QString::fromLatin1(outputs),
                    {QStringLiteral("--outputs"), QString::fromLatin1(outputs)}, 400000)) {
                std::printf("FAILED: the %s outputs\n", outputs);
                ++failed;
            }
        }
        return failed == 0 ? 0 : 1;
    }
    const Layout layout = args.contains(QStringLiteral("discrete"))   ? Layout::Discrete
                          : args.contains(QStringLiteral("separate")) ? Layout::Separate
                                                                      : Layout::Shared;
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    if (layout != Layout::Shared && !quadOutputs(layout == Layout::Discrete))
        return check(false, QStringLiteral("PulseAudio makes the four-channel sink")), 1;
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    std::unique_ptr<Dac3> dac3;
    if (layout == Layout::Discrete) {
        dac3 = std::make_unique<Dac3>(*window);
        if (!dac3->plugged()) return check(false, QStringLiteral("the DAC-3 is plugged in")), 1;
    }
    return probeprogram::runStepsBeside(
        app, program, [&] { return HeadphonesProbe(*window, layout, dac3.get()).run(); });
}
