// A click on a spot of a playing deck's waveform, and a second click on the same pixel once the
// track has played on past it: the deck goes back to the spot both times. The program as main()
// builds it, under a real X server with a window manager: an MP3 of a tone, imported through
// the Import window as an operator imports it, queued and put on air by the Play button. With
// xdotool's pointer the probe clicks, on the position waveform and on the loop waveform of a
// loop it marks in and out, a spot; waits until the deck's time has moved on two seconds past
// it; and clicks the same pixel again. The deck must come back to the spot without playing on
// to the loop's end first. Before that, the top strip's grip, dragged up, let go and dragged
// again from a little below where the first drag let go back up to that row, must follow the
// second drag.
// Exit status 0 when all hold.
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

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuDivider.h"
#include "controls/ZuList.h"
#include "controls/ZuWaveform.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "playback/MyPlayer.h"
#include "support/EncodedKinds.h"
#include "support/ToneStation.h"
#include "xvfb/ControlInPlace.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;
using probesteps::onScreen;

constexpr double kTrackSeconds = 150;
// How far the deck plays on past the spot before the second click.
constexpr double kPlayedOn = 2;
// A loop this long holds the spot, the time played on past it and room before its end.
constexpr double kLoopSeconds = 10;

constexpr auto check = probesteps::checkBeside;

// A click of the left button at a point of `control`.
void clickAt(const QWidget* control, QPoint at) {
    const QPoint screen = onScreen(control, at);
    // Without --sync, which waits for a move that never comes when the pointer is there.
    xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y()), "sleep", "0.15",
             "click", "1"});
}

void press(const QWidget* control) {
    clickAt(control, onMain([&] { return control->rect().center(); }));
}

// A waveform of the deck on air, the pixel of it clicked twice, and what is done before.
struct Spot {
    std::string what;
    std::function<ZuWaveform*(Controler&)> view;
    double atWidth;  // the clicked pixel, as a share of the view's width
    std::function<bool(Controler&)> before;
};

class ClickAgain {
  public:
    explicit ClickAgain(form1& w) : w_(w) {}

    int run() {
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Again"));
        if (!probeprogram::writeAndImport(w_, folder, 1, writeTheTrack, "ffmpeg makes the MP3",
                                          "the Import window imports the MP3"))
            return 1;
        record_ = probeprogram::recordsWhere(
            1, [](const QString& file) { return file == QStringLiteral("Again.mp3") ? 0 : -1; })[0];
        check(record_ > 0, "the library holds the MP3's record");
        // The grip first: the two decks' layout keeps the top strip out of sight.
        dragTheGripTwice();
        if (record_ < 1 || !putItOnAir()) return 1;
        const Spot spots[] = {
            {"the position waveform", [](Controler& d) { return d.CurPos; }, 0.5, nullptr},
            {"the loop waveform of a loop marked in and out",
             [](Controler& d) { return d.loopWave; }, 0.3,
             [this](Controler& d) { return markALoop(d); }},
        };
        for (const Spot& spot : spots) clickTwice(spot);
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    Controler& deck() {
        return *onMain([&] { return w_.DeckCurrent; });
    }
    double position() {
        return onMain([&] { return w_.DeckCurrent->player()->GetPosition(); });
    }
    bool onAir() {
        return onMain([&] {
            Controler* d = w_.DeckCurrent;
            return d->playing && d->dbRecord() == record_ && d->player()->isPlaying();
        });
    }

    static QString writeTheTrack(const QString& folder) {
        QDir().mkpath(folder);
        const QString source = QDir(folder).filePath(QStringLiteral("tone.source"));
        tonestation::writeTone(source, 440, kTrackSeconds);
        const encodedkinds::Kind& kind = *encodedkinds::named("MP3 CBR 44.1 kHz stereo");
        const QString made =
            encodedkinds::encode(source, kind, QDir(folder).filePath(QStringLiteral("Again.mp3")),
                                 QStringLiteral("Again"));
        QFile::remove(source);
        return made;
    }

    // The track queued, the mixer shown (the two decks with their waveforms) and the Play
    // button pressed: on air and some seconds in.
    bool putItOnAir() {
        probeprogram::queue(w_, {record_});
        onMain([&] {
            if (!w_.mixerButt()->value()) w_.mixer_click();
        });
        check(waitFor(
                  [&] {
                      return onMain([&] {
                          return w_.mixerWin && w_.mixerWin->isVisible() &&
                                 probesteps::inPlace(w_.play()) && w_.DeckNext &&
                                 w_.DeckNext->dbRecord() == record_ && !w_.cueNextIsDirty();
                      });
                  },
                  20000),
              "the mixer shows, its slide over, the MP3 cued");
        press(onMain([&] { return w_.play(); }));
        const bool on = waitFor([&] { return onAir() && position() > 2; }, 30000);
        check(on, "the Play button puts the MP3 on air");
        return on;
    }

    // The loop button pressed to mark the loop's start, and again once the deck has played
    // kLoopSeconds on: the deck loops from there.
    bool markALoop(Controler& d) {
        const double before = onMain([&] { return d.LoopIn; });
        press(d.loopButt);
        const bool marked = waitFor(
            [&] { return onMain([&] { return d.LoopIn != before && d.LoopIn > 0; }); }, 10000);
        const double in = onMain([&] { return d.LoopIn; });
        waitFor([&] { return position() >= in + kLoopSeconds; }, 20000);
        press(d.loopButt);
        const bool looping = waitFor(
            [&] {
                return onMain([&] {
                    return d.player()->isLooping() &&
                           d.loopWave->maximum() - d.loopWave->minimum() > kLoopSeconds - 1;
                });
            },
            10000);
        check(marked && looping, "the loop button marks a loop of ten seconds");
        return marked && looping;
    }

    // The click on the spot, the deck played on past it, and the click on the same pixel: each
    // takes the deck back to the spot.
    void clickTwice(const Spot& spot) {
        Controler& d = deck();
        if (spot.before && !spot.before(d)) return;
        ZuWaveform* view = spot.view(d);
        const auto [width, height] =
            onMain([&] { return std::pair(view->width(), view->height()); });
        const QPoint pixel(int(width * spot.atWidth), height / 2);
        const double at = onMain([&] {
            return view->minimum() +
                   double(pixel.x()) / width * (view->maximum() - view->minimum());
        });
        for (const char* which : {"a click", "a second click on the same pixel"}) {
            const double from = position();
            clickAt(view, pixel);
            // Back at the spot without playing on to the loop's end first: a loop's own jump
            // back to its start passes the spot too, after its end.
            double furthest = from;  // where the deck went before it came to the spot
            const bool back = waitFor(
                [&] {
                    const double now = position();
                    if (now >= at - 0.05 && now < at + 0.8) return true;
                    furthest = std::max(furthest, now);
                    return false;
                },
                10000);
            check(back && furthest < from + 1.5, spot.what + ", " + which + ": the deck goes to " +
                                                     std::to_string(at) + " s (from " +
                                                     std::to_string(from) + " s, as far as " +
                                                     std::to_string(furthest) + " s)");
            const bool playedOn = waitFor([&] { return position() > at + kPlayedOn; }, 10000);
            check(playedOn && onAir(), spot.what + ": the deck plays on past the spot");
        }
    }

    // The grip of the top strip dragged up 10 rows and let go; then pressed 2 rows below where
    // it was let go and dragged back up to that row: the strip is 2 rows lower again. The
    // presses keep above the strip's bottom 5 rows, which the canvas below covers.
    void dragTheGripTwice() {
        ZuDivider* strip = onMain([&] { return w_.MasterCurrentSongCanvas(); });
        const auto heightOf = [&] { return onMain([&] { return strip->height(); }); };
        // The one-deck layout, where the strip stands at the top of the window.
        onMain([&] {
            if (w_.mixerButt()->value()) w_.mixer_click();
        });
        const bool shown = waitFor(
            [&] {
                return onMain([&] {
                    return !w_.mixerButt()->value() && strip->isVisible() &&
                           probesteps::inPlace(strip) && strip->mapTo(&w_, QPoint(0, 0)).y() >= 0;
                });
            },
            20000);
        const int first = heightOf();
        check(shown && first >= 65 + 15,
              "the top strip shows, with room to be lowered (" + std::to_string(first) + " rows)");
        const int x = 40;
        const auto drag = [&](int from, int to) {
            const QPoint a = onScreen(strip, {x, from}), b = onScreen(strip, {x, to});
            xdotool({"mousemove", QString::number(a.x()), QString::number(a.y()), "sleep", "0.15",
                     "mousedown", "1", "sleep", "0.15", "mousemove", QString::number(b.x()),
                     QString::number(b.y()), "sleep", "0.15", "mouseup", "1"});
        };
        const int letGo = first - 10 - 10;
        drag(first - 10, letGo);
        const bool lowered = waitFor([&] { return heightOf() <= first - 9; }, 10000);
        const int second = heightOf();
        check(lowered, "the grip dragged up 10 rows lowers the top strip (" +
                           std::to_string(first) + " rows, then " + std::to_string(second) + ")");
        drag(letGo + 2, letGo);
        const bool followed = waitFor([&] { return heightOf() <= second - 1; }, 10000);
        check(followed,
              "the grip dragged again from 2 rows below where it was let go, back up to "
              "that row, lowers the strip again (" +
                  std::to_string(second) + " rows, then " + std::to_string(heightOf()) + ")");
    }

    form1& w_;
    std::int64_t record_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<ClickAgain>(argc, argv);
}
