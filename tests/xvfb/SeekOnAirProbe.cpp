// Seeks of the deck on air, heard: the main window under a real X server and a window manager
// (run_drag.sh --wm), its left deck playing a continuous tone into a PulseAudio null sink of
// the probe's own, recorded from the sink's monitor. With xdotool's pointer the probe seeks the
// playing deck through its own controls, each road a second and a half apart: wheel notches
// over the position waveform (down, then up), a loop marked in and out (its jump back to the
// start), notches over the loop waveform and the loop left, a cue memory stored and recalled,
// and the jump and fine-step buttons. Each road must move the deck, and the recording must hold
// no silence anywhere between the first and the last sound. Exit status 0 when all hold, 77
// (a skip) without PulseAudio or under AddressSanitizer.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../playback/AVEngineTestSupport.h"
#include "audible/PulseListening.h"
#include "audible/ToneDeck.h"
#include "controls/MemButts.h"
#include "controls/ZuKnob.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuRotaryKnob.h"
#include "controls/ZuWaveform.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;

constexpr int kRate = audible::kRate;
constexpr double kToneHz = 440;
// Quieter than this on both channels (of 32768), for longer than this, is a silence: the tone
// (0.3 of full scale) stays below 1 % of its level for a frame at most as it crosses zero, and
// a crossfade between two of its phases dips there for a few frames.
constexpr int kQuiet = 98;
constexpr double kLongestQuietMs = 2;

int failures = 0;

bool check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!ok) ++failures;
    return ok;
}

// The xdotool steps, run while this process's event loop goes on (the program takes each
// notch as it comes, as from a person's hand).
void pointer(const QStringList& args) {
    bool done = false;
    xdotool(args, [&] { done = true; });
    waitFor([&] { return done; }, 30000);
}

QStringList moveTo(const QWidget& window, const QWidget& control) {
    const QPoint at = control.mapTo(&window, control.rect().center());
    // Without --sync, which waits for a move that never comes when the pointer is there.
    return {"mousemove", "--window", QString::number(window.winId()), QString::number(at.x()),
            QString::number(at.y())};
}

void notches(const QWidget& window, const QWidget& control, int button, int count) {
    pointer(moveTo(window, control));
    pause(200);
    pointer(
        {"click", "--repeat", QString::number(count), "--delay", "90", QString::number(button)});
}

void press(const QWidget& window, const QWidget& control) {
    pointer(moveTo(window, control));
    pause(150);
    pointer({"click", "1"});
}

// One road of seeks: what it does with the pointer, and whether the deck then stands where it
// took it: `moved` is given the position before and after and the time the road took.
struct Road {
    const char* what;
    std::function<void()> use;
    std::function<bool(double before, double after, double elapsed)> moved;
    double from = 0;  // seconds since the clock began
};

// The deck moved by `by` seconds beside its playing on (within a tenth of a second).
std::function<bool(double, double, double)> movedBy(double by) {
    return [by](double before, double after, double elapsed) {
        return std::fabs((after - before - elapsed) - by) < 0.12;
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The deck plays into the null sink of the probe's own sound server, through the devices
    // the program lists (the run's null device is for the probes that do not listen).
    audible::PulseNullSink pulse;
    const QString whyNot = audible::whyNotListening(pulse);
    if (!whyNot.isEmpty()) {
        std::printf("SKIP: %s\n", qPrintable(whyNot));
        return 77;
    }
    for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH"})
        qputenv(name, pulse.environment().value(QLatin1String(name)).toLocal8Bit());
    qunsetenv("KELVARA_AUDIO");
    qunsetenv("PULSE_SERVER");

    QApplication app(argc, argv);
    TestSettings settings;
    FakeHostServices services;
    services.program.clear();  // the default output: the null sink
    QTemporaryDir work;
    const QString track = work.filePath(QStringLiteral("tone.wav"));
    tonestation::writeTone(track, kToneHz, 90);
    const std::int64_t record = audible::toneLibrary(track);
    AVEngine& host = avengine::host();
    int status = 1;
    {
        form1 window;
        window.nodialogs = true;
        window.outpitch.fill(1.0);
        Controler& deck = audible::loadLeftDeck(window, host, record, track);
        deck.updateTrackDisplay();  // as a load does: the track's controls enabled
        // The decks show with the mixer, at its level for them.
        window.mixerHost = std::make_unique<FormMixerHost>(window);
        window.mixerWin = new Mixer(*window.mixerHost, window.designFrame());
        window.resize(1150, 860);
        window.move(0, 0);
        window.show();
        window.showMixerWithoutAnimation();
        window.moveMixerWindows();
        window.mixlevel = 128;
        window.mixerWin->pan_click(true);
        window.volControl()->setValue(300, true);
        window.mixerWin->leftOutLevel()->setValue(255, true);
        MyPlayer* p = deck.player();
        deck.CueMark = 0;
        deck.cuebutt_click();
        deck.play_click();
        const QString recording = work.filePath(QStringLiteral("heard.wav"));
        if (!pulse.startRecording(recording)) return check(false, "parec records the sink"), 1;
        QElapsedTimer clock;
        clock.start();
        if (!check(waitFor([&] { return p->isPlaying() && p->GetPosition() > 2; }, 30000),
                   "the left deck plays the tone"))
            return 1;

        // A wheel notch is a step of 0.03 s, every fifth a hundredth more; its direction
        // is the wheel item's own concern: these check the size.
        const auto notchesMoved = [](double before, double after, double elapsed) {
            return std::fabs(std::fabs(after - before - elapsed) - 0.32) < 0.12;
        };
        double cueBefore = 0;
        std::vector<Road> roads = {
            {"ten wheel notches down over the position waveform",
             [&] { notches(window, *deck.CurPos, 5, 10); }, notchesMoved},
            {"ten wheel notches up over the position waveform",
             [&] { notches(window, *deck.CurPos, 4, 10); }, notchesMoved},
            {"a loop marked in, then out a second later (its jump back to the start)",
             [&] {
                 press(window, *deck.loopButt);
                 pause(1000);
                 press(window, *deck.loopButt);
                 pause(1500);
             },
             [&](double, double after, double) {
                 return p->isLooping() && after >= deck.LoopIn - 0.01 &&
                        after <= deck.LoopIn + p->GetSelectionLength() + 0.01;
             }},
            {"three wheel notches over the loop waveform, then the loop left",
             [&] {
                 cueBefore = deck.CueMark;
                 notches(window, *deck.loopWave, 4, 3);
                 pause(500);
                 press(window, *deck.loopButt);
             },
             [&](double, double, double) { return deck.CueMark != cueBefore && !p->isLooping(); }},
            {"a cue memory stored, then recalled two seconds later",
             [&] {
                 press(window, *deck.memSet);
                 press(window, *deck.mem(0));
                 pause(2000);
                 press(window, *deck.mem(0));
             },
             [&](double before, double after, double elapsed) {
                 return zuDbMod::zuData().mixMemory(record, 0, 0) > 0 &&
                        after - before < elapsed - 1.8;
             }},
            {"the jump ahead", [&] { press(window, *deck.FF); }, movedBy(2)},
            {"the jump back", [&] { press(window, *deck.REW); }, movedBy(-2)},
            {"a fine step ahead and one back",
             [&] {
                 cueBefore = deck.CueMark;
                 press(window, *deck.Forward);
                 pause(400);
                 press(window, *deck.Back);
             },
             [&](double, double, double) { return deck.CueMark != cueBefore; }},
        };
        for (Road& road : roads) {
            pause(1500);
            const double before = p->GetPosition();
            QElapsedTimer took;
            took.start();
            road.from = clock.elapsed() / 1000.0;
            road.use();
            pause(300);
            const double after = p->GetPosition();
            const double elapsed = took.elapsed() / 1000.0;
            check(road.moved(before, after, elapsed) && p->isPlaying(),
                  std::string(road.what) + ": the deck moved and plays on (" +
                      std::to_string(before) + " s, then " + std::to_string(after) + " s, " +
                      std::to_string(elapsed) + " s later)");
        }
        pause(1500);
        const double stoppedAt = clock.elapsed() / 1000.0;
        pulse.stopRecording();
        deck.cuebutt_click();

        const std::vector<qint16> heard = audible::readStereo(recording);
        check(heard.size() > std::size_t(kRate) * 2 * 20, "the recording holds the run");
        const std::vector<audible::Dropout> found =
            audible::dropouts(heard, 0, heard.size() / 2, kQuiet, kLongestQuietMs);
        // Each silence goes with the last road begun before it, the recording's time put on
        // the clock by its end, which came as it was stopped; a silence counts from the
        // recording's first sound.
        std::size_t lead = 0;
        while (lead < heard.size() / 2 && std::abs(heard[2 * lead]) < kQuiet &&
               std::abs(heard[2 * lead + 1]) < kQuiet)
            ++lead;
        const double firstSound = stoppedAt - double(heard.size() / 2 - lead) / kRate;
        for (std::size_t r = 0; r < roads.size(); ++r) {
            double longest = 0, all = 0;
            int count = 0;
            for (const audible::Dropout& s : found) {
                const double at = firstSound + s.at;
                if (at >= roads[r].from && (r + 1 == roads.size() || at < roads[r + 1].from)) {
                    longest = std::max(longest, s.ms);
                    all += s.ms;
                    ++count;
                }
            }
            std::printf("  %s: %d silences, %.1f ms in all, the longest %.1f ms\n", roads[r].what,
                        count, all, longest);
        }
        double total = 0;
        for (const audible::Dropout& s : found) total += s.ms;
        check(found.empty(), "no silence longer than 2 ms on air (" + std::to_string(found.size()) +
                                 " found, " + std::to_string(total) + " ms in all)");
        status = failures == 0 ? 0 : 1;
    }
    zuDbMod::setZuData(nullptr);
    return status;
}
