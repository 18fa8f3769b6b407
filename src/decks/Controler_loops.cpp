// Loops: the deck marks a section and hands it to its player as a selection played in a
// loop; the player repeats it. The state is the loop button's caption ("Loop", "Out",
// "Exit"); LoopIn is the start in seconds and LoopOut the length as a fraction of the
// track (1, as loading and cueing leave it, is the whole track; 0 also reaches the end). The
// loop waveform seeks and jogs the deck.
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {

// A selection length above 998 s reaches to the end of the track.
constexpr double kToTheEnd = 999;
// No loop is shorter than this.
constexpr double kShortestLoop = 0.01;

enum LoopLamps { kMarked = 0, kLooping = 1, kLeft = 2 };

}  // namespace

// A live stream has no loop; nor has a deck without a track or a length (a loop would be a
// fraction of nothing).
bool Controler::loopUnavailable() {
    if (host().liveStream(Channel)) return true;
    return dbRecord() < 1 || !(player()->GetDuration() > 0);
}

void Controler::openSelectionAt(MyPlayer& p, double start) {
    p.SetSelectionNone();
    p.SetSelectionLength(kToTheEnd);
    p.SetSelectionStart(start);
}

void Controler::showLooping(MyPlayer& p, double length) {
    p.SetSelectionLength(length);
    p.SetSelectionLength(length);
    p.SetPlaySelection(true);
    p.SetLooping(true);
    loopButt->setCaption(TR::TRLoopExit());
    loopButt->setValue(true);
    sendLoopLamps(kLooping);
}

void Controler::sendLoopLamps(int operation) {
    static const char* const reports[3][5] = {
        {"90 0%1 0B", "70 1%2 06", "70 0%2 05", "70 0%2 04", nullptr},
        {"90 1%1 0B", "70 0%2 06", "70 1%2 05", "70 0%2 04", nullptr},
        {"70 1%2 04", "90 0%1 0B", "70 0%2 06", "70 0%2 05", "70 0%2 04"},
    };
    const bool left = isLeftController();
    // The deck's digit: C (group 90) or A (group 70) on the left, B on the right.
    const QChar group90 = left ? QLatin1Char('C') : QLatin1Char('B');
    const QChar group70 = left ? QLatin1Char('A') : QLatin1Char('B');
    DeckControllerSink& sink = Seam<DeckControllerSink>::get();
    for (const char* report : reports[operation]) {
        if (!report) break;
        QString hex = QString::fromLatin1(report);
        hex.replace(QStringLiteral("%1"), group90).replace(QStringLiteral("%2"), group70);
        sink.dac3Report(hex);
    }
}

void Controler::LoopButt_click() {
    catchAll("Controler.LoopButt_click", [this] {
        const QString caption = loopButt->Caption();
        if (caption == TR::TRLoopIn())
            LoopInMark();
        else if (caption == TR::TRLoopOut())
            LoopOutMark();
        else if (caption == TR::TRLoopExit())
            LoopExit();
    });
}

void Controler::LoopInMark() {
    catchAll("Controler.LoopInMark", [this] {
        if (loopUnavailable()) return;
        MyPlayer& p = *player();
        p.SetSelectionNone();
        p.SetSelectionLength(kToTheEnd);
        // The loop is marked where the operator heard it; an end marked behind what the
        // player has given its device takes it back to the start at once.
        const double t = p.HeardPosition();
        LoopIn = t;
        p.SetSelectionStart(t);
        openSelectionAt(p, t);
        loopButt->setCaption(TR::TRLoopOut());
        sendLoopLamps(kMarked);
        loopWave->update();
    });
}

void Controler::LoopOutMark() {
    catchAll("Controler.LoopOutMark", [this] {
        if (loopUnavailable()) return;
        MyPlayer& p = *player();
        // An end at or before the start (the deck was jogged back) marks no loop: the start
        // stays marked for another try.
        const double d = p.HeardPosition() - LoopIn;
        if (!(d >= kShortestLoop)) return;
        p.SetSelectionStart(LoopIn);
        LoopOut = d / p.GetDuration();
        showLooping(p, d);
        loopWave->update();
    });
}

void Controler::LoopReloop() {
    catchAll("Controler.LoopReloop", [this] {
        if (loopUnavailable()) return;
        MyPlayer& p = *player();
        const double duration = p.GetDuration();
        const double start = std::max(0.0, std::min(LoopIn, duration - kShortestLoop));
        double length = LoopOut > 0 ? duration * LoopOut : duration - start;
        length = std::min(length, duration - start);
        if (!(length >= kShortestLoop)) return;
        openSelectionAt(p, start);
        openSelectionAt(p, start);
        showLooping(p, length);
    });
}

void Controler::LoopOutHalfDouble(double factor) {
    catchAll("Controler.LoopOutHalfDouble", [&] {
        if (loopUnavailable()) return;
        MyPlayer& p = *player();
        double c = p.GetSelectionLength() * factor;
        if (!(c >= kShortestLoop)) {
            LoopExit();
            return;
        }
        // A doubled loop ends at the end of the track at the latest.
        const double duration = p.GetDuration();
        c = std::min(c, duration - p.GetSelectionStart());
        LoopOut = c / duration;
        showLooping(p, c);
        loopWave->update();
    });
}

void Controler::LoopExit() {
    catchAll("Controler.LoopExit", [this] {
        if (host().liveStream(Channel)) return;
        MyPlayer& p = *player();
        p.SetSelectionNone();
        if (playing) p.SetRate(Seam<DeckWindow>::get().outpitch(Channel));
        loopButt->setCaption(TR::TRLoopIn());
        loopButt->setValue(false);
        sendLoopLamps(kLeft);
    });
}

bool Controler::loopButt_MouseDown() {
    LoopButt_click();
    return false;
}

void Controler::loopWave_ValueChanged() {
    CueMark = loopWave->value();
    if (playbutt->value())
        playFromCueMark();
    else
        host().pauseAtSample(CueMark, Channel);
    Seam<DeckControllerSink>::get().updatePosition(isLeftController(), loopWave->value(), Length());
}

// As the deck's own wheel: a hundredth of a second by the vertical movement, a second by the
// horizontal one (none without it), then the end of the jog.
bool Controler::loopWave_MouseWheel(int, int, int deltaX, int deltaY) {
    if (std::abs(deltaX) > 1 || std::abs(deltaY) > 1) {
        if (deltaY > 0) setPosition(0.01);
        if (deltaY < 0) setPosition(-0.01);
        if (deltaX > 0) setPosition(1);
        if (deltaX < 0) setPosition(-1);
        setPosition(0);
    }
    return true;
}
