// The level on air while the operator uses controls that must leave it where it is, under a
// real X server with a window manager and a PulseAudio null sink whose monitor is recorded
// (run_program.sh), on a new user's devices (the program and the cue output on one device),
// with automatic gain on as it starts:
// - the headphone button above the deck on air, pressed on and, 15 s later, off with the
//   pointer: the program comes back at the level it had before (within half a decibel), not
//   louder for the automatic gain having climbed while the deck was in the headphones;
// - Volume Down, then Volume Up inside its glide, by their keys, the master knob at about 200:
//   from the press on, the level moves one glide step at a time and the deck on air's player
//   only rises.
// Exit status 0 when every check holds.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QApplication>
#include <QDir>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/encodedecode_repeat.h"
#include "decks/Controler.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/volume/VolumeSteps.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using sinkrecording::toneDb;
using xdriver::waitFor;

constexpr double kToneHz = 440;
// How far the level after the headphones may lie from the level before them, in dB.
constexpr double kLevelTolerance = 0.5;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

class LevelProbe {
  public:
    explicit LevelProbe(form1& w) : w_(w) {}

    int run() {
        if (!startOnAir()) return 1;
        sinkrecording::SinkRecording recording(QDir::homePath() + QStringLiteral("/on-air.wav"));
        const Moments headphones = headphonesOnAndOff(recording);
        const std::vector<double> heard = recording.stop();
        checkLevelAfterHeadphones(heard, headphones);
        volumeUpInsideADownGlide();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    struct Moments {
        double on = 0, off = 0;  // seconds into the recording
    };

    // The playlist holds the library's tones, the mixer shows and the big Play button puts the
    // first on air, all by the pointer; then the automatic gain is given time to settle.
    bool startOnAir() {
        onMain([&] { w_.addAll_click(); });
        const bool onAir = onairsteps::showTheMixerAndPlay(w_);
        check(onAir, QStringLiteral("the Play button puts the first tone on air"));
        if (!onAir) return false;

        check(onMain([&] { return w_.AutoGainMode; }), QStringLiteral("automatic gain runs"));
        check(onMain([] { return encodedecode::BothDecksUsingSameOutputAndChannel(); }),
              QStringLiteral("the program and the cue output share one device"));
        // The gain of the deck on air climbs for the quiet tone and settles on its level
        // within seconds.
        onairsteps::settleTheGain(w_, true);
        std::printf("  the automatic gain of the deck on air: %.3f\n", gain());
        return true;
    }

    Moments headphonesOnAndOff(const sinkrecording::SinkRecording& recording) {
        const auto button = [&] {
            Mixer& m = *w_.mixerWin;
            return centreOf(w_.DeckCurrent == w_.ControllerLeft ? m.mixPreviewButtLeft()
                                                                : m.mixPreviewButtRight());
        };
        xdriver::pause(2500);  // the level before
        Moments at;
        const double gainBefore = gain();
        click(onMain(button));
        at.on = recording.seconds();
        check(waitFor([&] { return onMain([&] { return w_.cueactive; }); }, 30000),
              QStringLiteral("the headphone button above the deck on air puts it in the "
                             "headphones"));
        xdriver::pause(15000);
        click(onMain(button));
        at.off = recording.seconds();
        check(waitFor([&] { return onMain([&] { return !w_.cueactive; }); }, 30000),
              QStringLiteral("pressed again, it takes the deck out of the headphones"));
        std::printf("  the automatic gain before the headphones %.3f, after them %.3f\n",
                    gainBefore, gain());
        xdriver::pause(3000);  // the level after
        return at;
    }

    void checkLevelAfterHeadphones(const std::vector<double>& heard, Moments at) {
        const auto show = [&](const char* what, double from, double to) {
            std::printf("  the tone's level (dB) every quarter second %s:\n ", what);
            for (double t = from; t < to; t += 0.25)
                std::printf(" %.1f", toneDb(heard, t, t + 0.25, kToneHz));
            std::printf("\n");
        };
        show("around the press", at.on - 2, at.on + 1);
        show("around the release", at.off - 1, at.off + 3);
        const double before = toneDb(heard, at.on - 2.0, at.on - 0.3, kToneHz);
        const double inHeadphones = toneDb(heard, at.off - 1.0, at.off - 0.2, kToneHz);
        // The program is back from the first quarter second past halfway between the two
        // levels (the output's latency varies); from the next one on, it is measured.
        double back = at.off;
        while (back < at.off + 2 &&
               toneDb(heard, back, back + 0.25, kToneHz) < (before + inHeadphones) / 2)
            back += 0.05;
        double worst = 0;
        for (double t = back + 0.25; t < back + 2.25; t += 0.25) {
            const double d = toneDb(heard, t, t + 0.25, kToneHz) - before;
            if (std::abs(d) > std::abs(worst)) worst = d;
        }
        check(std::abs(worst) <= kLevelTolerance,
              QStringLiteral("out of the headphones, the program comes back at its level "
                             "(%1 dB before, %2 dB off it after)")
                  .arg(before, 0, 'f', 1)
                  .arg(worst, 0, 'f', 2));
    }

    // The master knob brought down to about 200 by Volume Down's key (a glide up from there
    // has room to run); then the master level and the player's volume at every move of the
    // knob, from Volume Down's key on, and Volume Up's key three steps into the glide.
    void volumeUpInsideADownGlide() {
        const auto master = [&] { return onMain([&] { return w_.volControl()->value(); }); };
        for (int press = 0; press < 6 && master() > 215; ++press) {
            const int before = master();
            xdriver::key(QStringLiteral("ctrl+minus"));
            waitFor([&] { return master() <= before - VolumeSteps::kChange; }, 30000);
            xdriver::pause(300);
        }
        std::printf("  the master knob before the glides: %d\n", master());
        QMutex lock;
        std::vector<Level> levels;
        QMetaObject::Connection watch = onMain([&] {
            return QObject::connect(w_.volControl(), &ZuKnob::ValueChanged, [&] {
                if (MyPlayer* p = player()) {
                    QMutexLocker hold(&lock);
                    levels.push_back({w_.volControl()->value(), p->getVolume()});
                }
            });
        });
        const auto count = [&] {
            QMutexLocker hold(&lock);
            return levels.size();
        };
        xdriver::key(QStringLiteral("ctrl+minus"));
        const bool gliding = waitFor([&] { return count() >= 3; }, 30000);
        check(gliding, QStringLiteral("Volume Down's key glides the master volume down"));
        if (!gliding) return;
        xdriver::key(QStringLiteral("ctrl+plus"));
        const std::size_t pressed = count();
        xdriver::pause(2500);  // both glides' ends
        onMain([&] { QObject::disconnect(watch); });
        QMutexLocker hold(&lock);
        std::string said;
        for (const Level& l : levels)
            said += ' ' + std::to_string(l.master) + '/' + std::to_string(l.volume);
        std::printf("  master and player's volume at each step:%s (Volume Up after %zu)\n",
                    said.c_str(), pressed);
        checkOneGlideAtATime(levels, pressed);
    }

    struct Level {
        int master = 0;
        std::int64_t volume = 0;
    };

    // From the last level before Volume Up's key on, the level moves by one glide step at a
    // time (the player's volume by what one step of the knob gives it): two glides taking
    // turns would jump between their levels. Down may take a step more before the key
    // arrives; from the first rise on the volume only rises.
    void checkOneGlideAtATime(const std::vector<Level>& levels, std::size_t pressed) {
        const auto stepOf = [](const Level& l) {
            return l.master > 0 ? int(std::ceil(double(VolumeSteps::kStep) * double(l.volume) /
                                                double(l.master))) +
                                      1
                                : 0;
        };
        bool smooth = true;
        for (std::size_t i = pressed; i < levels.size(); ++i) {
            const Level& a = levels[i - 1];
            const Level& b = levels[i];
            smooth = smooth && std::abs(b.master - a.master) <= VolumeSteps::kStep &&
                     std::abs(b.volume - a.volume) <= std::max(stepOf(a), stepOf(b));
        }
        check(smooth && levels.size() > pressed,
              QStringLiteral("after Volume Up inside a Volume Down glide, the level moves one "
                             "glide step at a time, from the level the key found on"));
        std::size_t rise = pressed;
        while (rise < levels.size() && levels[rise].volume <= levels[rise - 1].volume) ++rise;
        bool onlyUp = rise < levels.size();
        for (std::size_t i = rise; i < levels.size(); ++i)
            onlyUp = onlyUp && levels[i].volume >= levels[i - 1].volume;
        check(onlyUp, QStringLiteral("after Volume Up inside a Volume Down glide, the deck on "
                                     "air only rises from %1 to %2")
                          .arg(levels[rise - 1].volume)
                          .arg(levels.back().volume));
    }

    MyPlayer* player() {
        if (!w_.DeckCurrent || !avengine::exists()) return nullptr;
        return avengine::host().player(w_.DeckCurrent->Channel);
    }
    double gain() {
        return onMain([&] { return w_.autoGainLev[w_.DeckCurrent == w_.ControllerLeft ? 0 : 1]; });
    }
    // A click of the left button there (no --sync: a pointer already there would never be seen
    // to move).
    static void click(QPoint at) {
        xdriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep",
                          "0.3", "click", "1"});
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    probeprogram::writeToneLibrary({{int(kToneHz), 120}, {660, 120}});
    // The tone on air as quiet as music is on average (ffmpeg's sine, an eighth of full scale),
    // so that the automatic gain has room to climb.
    int made = 1;
    xdriver::run(
        QStringLiteral("ffmpeg"),
        {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
         QStringLiteral("sine=frequency=%1:duration=120:sample_rate=48000").arg(kToneHz), "-ac",
         "2", "-c:a", "pcm_s16le",
         QDir::homePath() + QStringLiteral("/Music/Kelvara/Music/tone%1.wav").arg(kToneHz)},
        &made);
    if (made != 0) return check(false, QStringLiteral("ffmpeg makes the quiet tone")), 1;
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    return probeprogram::runStepsBeside(app, program, [&] { return LevelProbe(*window).run(); });
}
