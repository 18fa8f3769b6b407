// Seeks of the deck on air, heard, on every kind of file a station plays. The program as
// main() builds it, under a real X server with a window manager and the PulseAudio null sink of
// run_program.sh, whose monitor is recorded: a folder of tones, one file of each kind (MP3 of
// constant and of variable bit rate, at 48 kHz, mono and with a large cover picture; AAC in
// M4A, FLAC, WAV, Ogg Vorbis, Opus), imported through the Import window as an operator imports
// it, queued in that order and put on air by the Play button. With xdotool's pointer the probe
// seeks the playing deck through its own controls. The first file (an MP3) is sought by every
// road, each a second and a half apart: wheel notches over the position waveform (down, then
// up), a loop marked in and out (its jump back to the start), notches over the loop waveform
// and the loop left, a cue memory stored and recalled, the jump and fine-step buttons, a click
// on the position waveform and a drag along it, and a drag up the mixer's level strip past its
// stop (the deck played backwards, which the player does as a step back at each move of the
// pointer). Each later file, put on air by Advance, is sought by the two roads that reach the
// decoder's seeks: wheel notches over the position waveform, and a loop's jumps back to its
// start; the last ends with a fine step of the paused deck, which then stutters there. Each
// road must move the deck, and the recording must hold no silence anywhere between the first
// and the last sound but the pause's own. Exit status 0 when all hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// import's folder chooser and its report are modal windows with loops of their own there.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/MemButts.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/ZuRotaryKnob.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "playback/MyPlayer.h"
#include "support/EncodedKinds.h"
#include "support/ToneStation.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/OnAirSteps.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;
using probesteps::onScreen;
using tonestation::kRate;

// Each file its own tone, 440 Hz and 110 Hz higher for each later kind: under an Advance's
// crossfade both decks sound, and two decks playing one tone cancel where their levels cross
// with their phases opposed, a silence of some milliseconds that the program never made (the
// sum of what it plays). Tones 110 Hz apart cancel for a few microseconds at each beat.
double toneHz(int kind) { return 440 + 110 * kind; }
// Quieter than this on both channels (of 32768), for longer than this, is a silence: the tone
// (0.3 of full scale) stays below 1 % of its level for a frame at most as it crosses zero, and
// a crossfade between two of its phases dips there for a few frames.
constexpr int kQuiet = 98;
constexpr double kLongestQuietMs = 2;

// The files, in the order they go on air: the first is sought by every road, and lasts the
// roads' jumps (a click puts the deck at three fifths of it); each later one is on air for its
// two roads. Ogg and Opus play on the movie player, which loops only a whole file: their second
// road is the jump ahead.
struct OnAir {
    const char* kind;
    bool loops;
};
const OnAir kKinds[] = {{"MP3 CBR 44.1 kHz stereo", true},
                        {"MP3 VBR with a Xing header", true},
                        {"MP3 mono", true},
                        {"MP3 CBR 48 kHz", true},
                        {"MP3 with a large cover picture", true},
                        {"AAC in M4A", true},
                        {"FLAC 16-bit", true},
                        {"WAV", true},
                        {"Ogg Vorbis", false},
                        {"Opus", false}};
constexpr int kKindCount = int(std::size(kKinds));
constexpr double kFirstSeconds = 90;
constexpr double kLaterSeconds = 40;

constexpr auto check = probesteps::checkBeside;

// ---- the pointer ----

using onairsteps::centreOf;
using onairsteps::moveTo;
using onairsteps::press;

void notches(const QWidget* control, int button, int count) {
    xdotool(moveTo(centreOf(control)) << "sleep"
                                      << "0.2"
                                      << "click"
                                      << "--repeat" << QString::number(count) << "--delay"
                                      << "90" << QString::number(button));
}

// The left button held through `points` of `control` (the first where it is pressed), a step
// every `stepMs`, then let go: one run of xdotool, so that the steps keep their pace on a busy
// machine. The points are the screen's, so that a drag may leave the window.
void drag(const QWidget* control, const std::vector<QPoint>& points, int stepMs) {
    QStringList args;
    const auto step = QString::number(stepMs / 1000.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        args << moveTo(onScreen(control, points[i]));
        args << "sleep" << (i == 0 ? QStringLiteral("0.15") : step);
        if (i == 0)
            args << "mousedown"
                 << "1"
                 << "sleep" << step;
    }
    args << "mouseup"
         << "1";
    xdotool(args);
}

// ---- the station ----

// One tone file of each kind in a folder of its own, to be imported: "01 <kind>.<ext>".
QString writeTheFiles(const QString& folder) {
    QDir().mkpath(folder);
    const QString source = QDir(folder).filePath(QStringLiteral("tone.source"));
    for (int k = 0; k < kKindCount; ++k) {
        const double seconds = k == 0 ? kFirstSeconds : kLaterSeconds;
        tonestation::writeTone(source, toneHz(k), seconds);
        const encodedkinds::Kind& kind = *encodedkinds::named(kKinds[k].kind);
        const QString name = encodedkinds::placedFileName(k, kKinds[k].kind);
        const QString made = encodedkinds::encode(source, kind, QDir(folder).filePath(name),
                                                  QStringLiteral("Seek %1").arg(k + 1));
        if (!made.isEmpty()) return QStringLiteral("%1: %2").arg(name, made);
    }
    QFile::remove(source);
    return {};
}

// The library's record of each kind's file, in the order of the kinds; 0 for one missing.
std::vector<std::int64_t> recordsOfTheKinds() {
    return probeprogram::recordsWhere(kKindCount, [](const QString& file) {
        for (int k = 0; k < kKindCount; ++k)
            if (file.startsWith(QStringLiteral("%1 ").arg(k + 1, 2, 10, QLatin1Char('0'))))
                return k;
        return -1;
    });
}

// One road of seeks: what it does with the pointer, and whether the deck then stands where it
// took it: `moved` is given the position before and after and the time the road took.
struct Road {
    std::string what;
    std::function<void()> use;
    std::function<bool(double before, double after, double elapsed)> moved;
    double from = 0;  // seconds of the recording
    // A silence begun before this time (of the recording) is the road's own doing: a pause.
    const double* quietUntil = nullptr;
};

// Until a seek's new frames play, the deck's position is the seek's target while the sound
// before it plays on, and that time is lost from the position's count: a few milliseconds a
// seek when idle, over ten on a loaded machine, ten times that for ten wheel notches.
constexpr double kSeekLossUpTo = 0.03;

// The deck moved by `by` seconds beside its playing on, through `seeks` seeks: within a tenth
// of a second, less the time the seeks took to be heard, and never a deck that stood.
std::function<bool(double, double, double)> movedBy(double by, int seeks = 1) {
    return [by, seeks](double before, double after, double elapsed) {
        const double moved = after - before - elapsed;
        return moved < by + 0.12 && moved > by - 0.12 - seeks * kSeekLossUpTo &&
               std::fabs(moved) > 0.05;
    };
}

// Ten wheel notches, each a step of 0.03 s and every fifth a hundredth more: down moves back.
const auto tenNotchesBack = movedBy(-0.32, 10);
const auto tenNotchesOn = movedBy(0.32, 10);

class Seeks {
  public:
    explicit Seeks(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Tones"));
        if (!probeprogram::writeAndImport(w_, folder, kKindCount, writeTheFiles,
                                          "ffmpeg makes a tone of each kind",
                                          "the Import window imports the folder of tones"))
            return 1;
        records_ = recordsOfTheKinds();
        const bool all = probeprogram::everyRecordFound(records_);
        check(all, "the library holds a record of each kind's file");
        if (!all || !putTheFirstOnAir()) return 1;
        sinkrecording::SinkRecording recording(QDir::home().filePath(QStringLiteral("seeks.wav")));
        recording_ = &recording;
        for (int k = 0; k < kKindCount; ++k) {
            if (k > 0 && !advanceTo(k)) break;
            std::vector<Road> roads = k == 0 ? everyRoad() : decoderRoads(k);
            if (k == kKindCount - 1) roads.push_back(pauseAndStutter());
            for (Road& road : roads) travel(road);
        }
        pause(1500);
        const std::vector<qint16> heard = recording.stopStereo();
        judge(heard);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // ---- the program's state (each read on the main thread) ----

    Controler* deck() { return onairsteps::deck(w_); }
    MyPlayer* player() {
        return onMain([&] { return w_.DeckCurrent->player(); });
    }
    double position() { return onairsteps::position(w_); }
    bool playing() { return onairsteps::playing(w_); }
    std::int64_t onAir() { return onairsteps::onAir(w_); }
    std::string kindOnAir() {
        const std::int64_t r = onAir();
        for (int k = 0; k < kKindCount; ++k)
            if (records_[std::size_t(k)] == r) return kKinds[k].kind;
        return "nothing";
    }

    // ---- on air ----

    // The files queued in the order of their kinds, the mixer shown (its level strips are a
    // road) and the Play button pressed: the first on air and some seconds in.
    bool putTheFirstOnAir() {
        probeprogram::queue(w_, records_);
        onMain([&] {
            if (!w_.mixerButt()->value()) w_.mixer_click();
        });
        check(waitFor(
                  [&] {
                      return onMain([&] {
                          return w_.mixerWin && w_.mixerWin->isVisible() &&
                                 probesteps::inPlace(w_.play());
                      });
                  },
                  20000),
              "the mixer shows, its slide over");
        const bool on = onairsteps::playFirst(w_, records_[0]);
        check(on,
              "the Play button puts the first file (" + std::string(kKinds[0].kind) + ") on air");
        return on;
    }

    // Advance pressed: the next file on air, the fades over and some way in.
    bool advanceTo(int kind) {
        const bool on = onairsteps::advanceTo(w_, records_[std::size_t(kind)]);
        check(on, std::string("Advance puts ") + kKinds[kind].kind +
                      " on air (on air: " + kindOnAir() + ")");
        return on;
    }

    void travel(Road& road) {
        pause(1500);
        const double before = position();
        QElapsedTimer took;
        took.start();
        road.from = recording_->seconds();
        road.use();
        pause(300);
        const double after = position();
        const double elapsed = took.elapsed() / 1000.0;
        check(road.moved(before, after, elapsed) && playing(),
              road.what + ": the deck moved and plays on (" + std::to_string(before) + " s, then " +
                  std::to_string(after) + " s, " + std::to_string(elapsed) + " s later)");
        roads_.push_back(road);
    }

    // ---- the roads ----

    // Every road, on the first file.
    std::vector<Road> everyRoad() {
        Controler* d = deck();
        MyPlayer* p = player();
        const std::string of = std::string(" (") + kKinds[0].kind + ")";
        return {
            {"ten wheel notches down over the position waveform" + of,
             [=] { notches(d->CurPos, 5, 10); }, tenNotchesBack},
            {"ten wheel notches up over the position waveform" + of,
             [=] { notches(d->CurPos, 4, 10); }, tenNotchesOn},
            {"a loop marked in, then out a second later (its jump back to the start)" + of,
             [=] {
                 press(d->loopButt);
                 pause(1000);
                 press(d->loopButt);
                 pause(1500);
             },
             [=](double, double after, double) {
                 return onMain([&] {
                     return p->isLooping() && after >= d->LoopIn - 0.01 &&
                            after <= d->LoopIn + p->GetSelectionLength() + 0.01;
                 });
             }},
            {"three wheel notches over the loop waveform, then the loop left" + of,
             [=, this] {
                 cueBefore_ = onMain([&] { return d->CueMark; });
                 notches(d->loopWave, 4, 3);
                 pause(500);
                 press(d->loopButt);
             },
             [=, this](double, double, double) {
                 return onMain([&] { return d->CueMark != cueBefore_ && !p->isLooping(); });
             }},
            {"a cue memory stored, then recalled two seconds later" + of,
             [=] {
                 press(d->memSet);
                 press(d->mem(0));
                 pause(2000);
                 press(d->mem(0));
             },
             [=](double before, double after, double elapsed) {
                 return onMain([&] { return zuDbMod::zuData().mixMemory(d->dbRecord(), 0, 0); }) >
                            0 &&
                        after - before < elapsed - 1.8;
             }},
            {"the jump ahead" + of, [=] { press(d->FF); }, movedBy(2)},
            {"the jump back" + of, [=] { press(d->REW); }, movedBy(-2)},
            {"a fine step ahead and one back" + of,
             [=, this] {
                 cueBefore_ = onMain([&] { return d->CueMark; });
                 press(d->Forward);
                 pause(400);
                 press(d->Back);
             },
             [=, this](double, double, double) {
                 return onMain([&] { return d->CueMark != cueBefore_; });
             }},
            {"a click on the position waveform, then a drag along it" + of,
             [=, this] {
                 const auto [width, height] =
                     onMain([&] { return std::pair(d->CurPos->width(), d->CurPos->height()); });
                 const int y = height / 2, from = width * 3 / 5;
                 xdotool(moveTo(onScreen(d->CurPos, {from, y})) << "sleep"
                                                                << "0.15"
                                                                << "click"
                                                                << "1");
                 pause(1000);
                 std::vector<QPoint> points;
                 for (int x = from; x <= from + 40; x += 2) points.push_back({x, y});
                 drag(d->CurPos, points, 40);
                 waveLeftAt_ = double(from + 40) / width;
             },
             [=, this](double, double after, double) {
                 return onMain([&] {
                     const double at = d->CurPos->minimum() +
                                       waveLeftAt_ * (d->CurPos->maximum() - d->CurPos->minimum());
                     return std::fabs(d->CueMark - at) < 0.5 && after >= d->CueMark - 0.01 &&
                            after < d->CueMark + 0.8;
                 });
             }},
            {"a drag up the level strip past its stop (played backwards), then let go" + of,
             [=, this] {
                 // As high as the screen lets it from the strip's foot: past the stop, a
                 // pixel further at each step, each a step back of the deck.
                 const QWidget* strip = onMain([&] {
                     return static_cast<QWidget*>(
                         w_.mixerWin->waveView(d == w_.ControllerLeft ? 0 : 1));
                 });
                 const auto [width, height] =
                     onMain([&] { return std::pair(strip->width(), strip->height()); });
                 const int foot = height - 3;
                 const int room = onScreen(strip, QPoint(0, foot)).y() - 1;
                 scrubRise_ = room - 40;
                 std::vector<QPoint> points = {{width / 2, foot}};
                 for (int up = scrubRise_; up <= room; ++up)
                     points.push_back({width / 2, foot - up});
                 drag(strip, points, 30);
             },
             [=, this](double before, double after, double) {
                 // A rise of 100 pixels stops the deck and 10 more are the strip's dead zone:
                 // the steps begin beyond both, so each plays the deck backwards.
                 return scrubRise_ > 110 && after < before &&
                        onMain([&] { return p->GetRate(); }) == 1.0;
             }},
        };
    }

    // The roads that reach the decoder's seeks, on a later file: a seek of the player (the
    // wheel's notches), and the loop's jumps back to its start (the decoder's own), or where
    // the deck loops no part of the file, a longer seek.
    std::vector<Road> decoderRoads(int kind) {
        Controler* d = deck();
        MyPlayer* p = player();
        const std::string of = std::string(" (") + kKinds[kind].kind + ")";
        const Road wheel = {"ten wheel notches down over the position waveform" + of,
                            [=] { notches(d->CurPos, 5, 10); }, tenNotchesBack};
        if (!kKinds[kind].loops)
            return {wheel, {"the jump ahead" + of, [=] { press(d->FF); }, movedBy(2)}};
        return {
            wheel,
            {"a loop of a second, played round twice, then left" + of,
             [=] {
                 press(d->loopButt);
                 pause(1000);
                 press(d->loopButt);
                 pause(2200);
                 press(d->loopButt);
             },
             [=](double before, double after, double elapsed) {
                 return !onMain([&] { return p->isLooping(); }) && after - before < elapsed - 1.5;
             }},
        };
    }

    // The last road: a pause, then a fine step ahead: the paused deck stutters there.
    Road pauseAndStutter() {
        Controler* d = deck();
        return {"a pause, then a fine step ahead: the paused deck stutters there",
                [=, this] {
                    press(d->PauseButt);
                    pause(1000);
                    stutterFrom_ = recording_->seconds();
                    press(d->Forward);
                    pause(2500);
                },
                [=](double, double after, double) {
                    return onMain([&] {
                        return d->PauseButt->value() && after >= d->CueMark - 0.01 &&
                               after < d->CueMark + 0.3;
                    });
                },
                0, &stutterFrom_};
    }

    // ---- the verdict ----

    // Each silence goes with the last road begun before it; one begun before a road's quiet
    // end is that road's doing. The silences before the first road, and each road's, are said.
    void judge(const std::vector<qint16>& heard) {
        check(heard.size() > std::size_t(kRate) * 2 * 60, "the recording holds the run");
        std::size_t lead = 0;
        while (lead < heard.size() / 2 && std::abs(heard[2 * lead]) < kQuiet &&
               std::abs(heard[2 * lead + 1]) < kQuiet)
            ++lead;
        const std::vector<tonestation::Dropout> found =
            tonestation::dropouts(heard, 0, heard.size() / 2, kQuiet, kLongestQuietMs);
        std::vector<tonestation::Dropout> beforeRoads, meant;
        std::vector<std::vector<tonestation::Dropout>> ofRoad(roads_.size());
        for (const tonestation::Dropout& s : found) {
            const double at = double(lead) / kRate + s.at;
            std::size_t r = roads_.size();
            while (r > 0 && at < roads_[r - 1].from) --r;
            if (r == 0)
                beforeRoads.push_back(s);
            else if (roads_[r - 1].quietUntil && at < *roads_[r - 1].quietUntil)
                meant.push_back(s);
            else
                ofRoad[r - 1].push_back(s);
        }
        const auto told = [](const std::vector<tonestation::Dropout>& of) {
            double longest = 0, all = 0;
            for (const tonestation::Dropout& s : of) {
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
        for (std::size_t r = 0; r < roads_.size(); ++r)
            check(ofRoad[r].empty(),
                  roads_[r].what + ": no silence longer than 2 ms (" + told(ofRoad[r]) + ")");
        // The pause's own silence ends as the fine step is heard, a start's latency after it.
        const bool pauseEnds = std::all_of(meant.begin(), meant.end(), [&](const auto& s) {
            return double(lead) / kRate + s.at + s.ms / 1000 < stutterFrom_ + 0.6;
        });
        check(pauseEnds, "the pause is silent until the fine step sounds (" + told(meant) + ")");
    }

    form1& w_;
    sinkrecording::SinkRecording* recording_ = nullptr;  // while the roads are travelled
    std::vector<std::int64_t> records_;
    std::vector<Road> roads_;
    double cueBefore_ = 0;
    double waveLeftAt_ = 0;   // where the drag along the waveform let go, of its width
    int scrubRise_ = 0;       // how far up the level strip the drag began its steps
    double stutterFrom_ = 0;  // the fine step of the paused deck, on the recording's clock
};

}  // namespace

int main(int argc, char** argv) { return probeprogram::runOnTheOpenedWindow<Seeks>(argc, argv); }
