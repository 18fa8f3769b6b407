// Seeks of the deck on air, heard: the main window under a real X server and a window manager
// (run_drag.sh --wm), its left deck playing a continuous tone into a PulseAudio null sink of
// the probe's own, recorded from the sink's monitor. With xdotool's pointer the probe seeks the
// playing deck through its own controls, each road a second and a half apart: wheel notches
// over the position waveform (down, then up), a loop marked in and out (its jump back to the
// start), notches over the loop waveform and the loop left, a cue memory stored and recalled,
// the jump and fine-step buttons, a click on the position waveform and a drag along it, a drag
// up the mixer's level strip past its stop (the deck played backwards, which the player does as
// a step back at each move of the pointer), and a fine step of the paused deck, which then
// stutters there. Each road must move the deck, and the recording must hold no silence anywhere
// between the first and the last sound but the pause's own. Exit status 0 when all hold, 77
// (a skip) without PulseAudio or under AddressSanitizer.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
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
#include "mainwindow/mixer/FormWaveViewHost.h"
#include "mainwindow/mixer/LevelStripLink.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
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

QStringList moveTo(const QWidget& window, const QWidget& control, QPoint inControl) {
    const QPoint at = control.mapTo(&window, inControl);
    // Without --sync, which waits for a move that never comes when the pointer is there.
    return {"mousemove", "--window", QString::number(window.winId()), QString::number(at.x()),
            QString::number(at.y())};
}

QStringList moveTo(const QWidget& window, const QWidget& control) {
    return moveTo(window, control, control.rect().center());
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

// The left button held through `points` of `control` (the first where it is pressed), a step
// every `stepMs`, then let go: one run of xdotool, so that the steps keep their pace on a busy
// machine. The points are the screen's, so that a drag may leave the window.
void drag(const QWidget& control, const std::vector<QPoint>& points, int stepMs) {
    QStringList args;
    const auto step = QString::number(stepMs / 1000.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint at = control.mapToGlobal(points[i]);
        args << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        args << "sleep" << (i == 0 ? QStringLiteral("0.15") : step);
        if (i == 0)
            args << "mousedown"
                 << "1"
                 << "sleep" << step;
    }
    args << "mouseup"
         << "1";
    pointer(args);
}

// One road of seeks: what it does with the pointer, and whether the deck then stands where it
// took it: `moved` is given the position before and after and the time the road took.
struct Road {
    const char* what;
    std::function<void()> use;
    std::function<bool(double before, double after, double elapsed)> moved;
    double from = 0;  // seconds since the clock began
    // A silence begun before this time (on the clock) is the road's own doing: a pause.
    const double* quietUntil = nullptr;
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
        window.mixerWin->adoptWaveViewHost(std::make_unique<FormWaveViewHost>(window));
        window.resize(1150, 860);
        window.move(0, 0);
        window.show();
        window.showMixerWithoutAnimation();
        window.moveMixerWindows();
        window.mixlevel = 128;
        window.mixerWin->pan_click(true);
        window.volControl()->setValue(300, true);
        window.mixerWin->leftOutLevel()->setValue(255, true);
        levelstrip::link(window, deck);  // as a load does: the strip follows the deck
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
        double waveLeftAt = 0;   // where the drag along the waveform let go, of its width
        int scrubRise = 0;       // how far up the level strip the drag began its steps
        double stutterFrom = 0;  // the fine step of the paused deck, on the clock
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
            {"a click on the position waveform, then a drag along it",
             [&] {
                 const QWidget& wave = *deck.CurPos;
                 const int y = wave.height() / 2, from = wave.width() * 3 / 5;
                 pointer(moveTo(window, wave, {from, y}));
                 pause(150);
                 pointer({"click", "1"});
                 pause(1000);
                 std::vector<QPoint> points;
                 for (int x = from; x <= from + 40; x += 2) points.push_back({x, y});
                 drag(wave, points, 40);
                 waveLeftAt = double(from + 40) / wave.width();
             },
             [&](double, double after, double) {
                 const double at = deck.CurPos->minimum() +
                                   waveLeftAt * (deck.CurPos->maximum() - deck.CurPos->minimum());
                 return std::fabs(deck.CueMark - at) < 0.5 && after >= deck.CueMark - 0.01 &&
                        after < deck.CueMark + 0.8;
             }},
            {"a drag up the level strip past its stop (played backwards), then let go",
             [&] {
                 // As high as the screen lets it from the strip's foot: past the stop, a
                 // pixel further at each step, each a step back of the deck.
                 const QWidget& strip = *window.mixerWin->waveView(0);
                 const int foot = strip.height() - 3;
                 const int room = strip.mapToGlobal(QPoint(0, foot)).y() - 1;
                 scrubRise = room - 40;
                 std::vector<QPoint> points = {{strip.width() / 2, foot}};
                 for (int up = scrubRise; up <= room; ++up)
                     points.push_back({strip.width() / 2, foot - up});
                 drag(strip, points, 30);
             },
             [&](double before, double after, double) {
                 // A rise of 100 pixels stops the deck and 10 more are the strip's dead zone:
                 // the steps begin beyond both, so each plays the deck backwards.
                 return scrubRise > 110 && after < before && p->GetRate() == 1.0;
             }},
            {"a pause, then a fine step ahead: the paused deck stutters there",
             [&] {
                 press(window, *deck.PauseButt);
                 pause(1000);
                 stutterFrom = clock.elapsed() / 1000.0;
                 press(window, *deck.Forward);
                 pause(2500);
             },
             [&](double, double after, double) {
                 return deck.PauseButt->value() && after >= deck.CueMark - 0.01 &&
                        after < deck.CueMark + 0.3;
             },
             0, &stutterFrom},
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
        // recording's first sound. One begun before a road's quiet end is that road's doing.
        std::size_t lead = 0;
        while (lead < heard.size() / 2 && std::abs(heard[2 * lead]) < kQuiet &&
               std::abs(heard[2 * lead + 1]) < kQuiet)
            ++lead;
        const double firstSound = stoppedAt - double(heard.size() / 2 - lead) / kRate;
        std::vector<audible::Dropout> beforeRoads, meant;
        std::vector<std::vector<audible::Dropout>> ofRoad(roads.size());
        for (const audible::Dropout& s : found) {
            const double at = firstSound + s.at;
            std::size_t r = roads.size();
            while (r > 0 && at < roads[r - 1].from) --r;
            if (r == 0)
                beforeRoads.push_back(s);
            else if (roads[r - 1].quietUntil && at < *roads[r - 1].quietUntil)
                meant.push_back(s);
            else
                ofRoad[r - 1].push_back(s);
        }
        const auto told = [](const std::vector<audible::Dropout>& of) {
            double longest = 0, all = 0;
            for (const audible::Dropout& s : of) {
                longest = std::max(longest, s.ms);
                all += s.ms;
            }
            char text[96];
            std::snprintf(text, sizeof text, "%zu silences, %.1f ms in all, the longest %.1f ms",
                          of.size(), all, longest);
            return std::string(text);
        };
        check(beforeRoads.empty(),
              "no silence on air before the seeks (" + told(beforeRoads) + ")");
        for (std::size_t r = 0; r < roads.size(); ++r)
            check(ofRoad[r].empty(), std::string(roads[r].what) +
                                         ": no silence longer than 2 ms (" + told(ofRoad[r]) + ")");
        // The pause's own silence ends as the fine step is heard, a start's latency after it.
        const bool pauseEnds = std::all_of(meant.begin(), meant.end(), [&](const auto& s) {
            return firstSound + s.at + s.ms / 1000 < stutterFrom + 0.6;
        });
        check(pauseEnds, "the pause is silent until the fine step sounds (" + told(meant) + ")");
        status = failures == 0 ? 0 : 1;
    }
    zuDbMod::setZuData(nullptr);
    return status;
}
