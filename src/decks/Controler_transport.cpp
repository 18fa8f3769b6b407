// The transport row: the three state buttons, the held seek buttons, seeks on the position
// waveform and by the wheel, the stutter of a paused deck after a nudge, and the clock swap.
// Every seek rests on setPosition.
#include <QGuiApplication>
#include <cmath>

#include "core/CatchAll.h"
#include "core/encodedecode_repeat.h"
#include "decks/Controler.h"
#include "decks/DeckControllerSink.h"
#include "decks/DeckWindow.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playback/QTAudioPlayer.h"

namespace {

// Held seek buttons repeat after more than this many ticks.
constexpr std::int64_t kCoarseRepeatTicks = 15;
constexpr std::int64_t kFineRepeatTicks = 4;
constexpr double kCoarseStep = 2;
constexpr double kFineStep = 0.01;
// The stutter replays from the cue mark this often; the movie player needs longer to start.
constexpr int kStutterMs = 150;
constexpr int kStutterMoviePlayerMs = 210;

// The fine-step count and its running extra, one pair for the program (both decks).
std::int64_t fineStepCount = 0;
double fineStepExtra = 0;

}  // namespace

void Controler::cuebutt_MouseDown() { cueByOperator(); }
void Controler::PauseButt_MouseDown() { pause_click(); }
void Controler::playbutt_MouseDown() { play_click(); }

void Controler::REW_MouseDown() {
    encodedecode::AutoRepeatDelayExpired(0);
    setPosition(-kCoarseStep);
}
void Controler::REW_MouseDrag() {
    if (encodedecode::AutoRepeatDelayExpired(kCoarseRepeatTicks)) setPosition(-kCoarseStep);
}
void Controler::REW_MouseUp() { setPosition(0); }
void Controler::FF_MouseDown() {
    encodedecode::AutoRepeatDelayExpired(0);
    setPosition(kCoarseStep);
}
void Controler::FF_MouseDrag() {
    if (encodedecode::AutoRepeatDelayExpired(kCoarseRepeatTicks)) setPosition(kCoarseStep);
}
void Controler::FF_MouseUp() { setPosition(0); }
void Controler::Back_MouseDown() {
    encodedecode::AutoRepeatDelayExpired(0);
    setPosition(-kFineStep);
}
void Controler::Back_MouseDrag() {
    if (encodedecode::AutoRepeatDelayExpired(kFineRepeatTicks)) setPosition(-kFineStep);
}
void Controler::Back_MouseUp() { setPosition(0); }
void Controler::Forward_MouseDown() {
    encodedecode::AutoRepeatDelayExpired(0);
    setPosition(kFineStep);
}
void Controler::Forward_MouseDrag() {
    if (encodedecode::AutoRepeatDelayExpired(kFineRepeatTicks)) setPosition(kFineStep);
}
void Controler::Forward_MouseUp() { setPosition(0); }

void Controler::playFromCueMark() {
    host().playAtSample(CueMark, Channel);
    player()->SetRate(Seam<DeckWindow>::get().outpitch(Channel));
}

void Controler::setPosition(double delta) {
    catchAll("Controler.setPosition", [&] {
        // A deck without a track has no position to move: its end rule would put the cue
        // point past the end of nothing (2 s after a rewind). A release still ends a jog
        // begun while the deck held its track.
        if (dbRecord() < 1) {
            if (delta == 0) endGesture();
            return;
        }
        const bool fine = delta != 0 && delta > -1 && delta < 1;
        if (fine) {
            updateTimeDelay = -1;
            if (!playing) updateTimeDisplayCentisecs = true;
            ++fineStepCount;
            if (fineStepCount % 5 == 0) {
                fineStepExtra += delta > 0 ? kFineStep : -kFineStep;
                delta += fineStepExtra;
            }
        }
        if (delta != 0) {
            // A skip, and a fine step of a playing deck, go from where the player is: the cue
            // point of a deck on air lies where it started, often minutes back.
            double position;
            if (fine) studder->stop();
            if (fine && !playing)
                position = CueMark + delta;
            else
                position = player()->GetPosition() + delta;
            if (position < 0) position = 0;
            const double length = Length();
            if (position >= length) position = length - delta;
            // With no length (nothing open) the end rule would land before the start.
            if (position < 0) position = 0;
            CueMark = position;
            if (playing || fine) {
                host().playAtSample(position, Channel);
                player()->SetRate(Seam<DeckWindow>::get().outpitch(Channel));
            } else {
                host().pauseAtSample(position, Channel);
            }
            updateTimeDraw(position, false);
        }
        const bool held =
            Seam<DeckWindow>::get().jogKeyHeld() || QGuiApplication::mouseButtons() != Qt::NoButton;
        if (delta == 0 || !held) endGesture();
    });
}

void Controler::endGesture() {
    fineStepExtra = 0;
    updateTimeDelay = 0;
    if (playbutt->value()) updateTimeDisplayCentisecs = false;
    if (cuebutt->value())
        host().pauseAtSample(CueMark, Channel);
    else if (PauseButt->value())
        startStutter();
}

void Controler::startStutter() {
    const bool moviePlayer = dynamic_cast<QTAudioPlayer*>(player()) != nullptr;
    studder->setInterval(moviePlayer ? kStutterMoviePlayerMs : kStutterMs);
    studder->setSingleShot(false);
    studder->start();
}

void Controler::studder_Action() { playFromCueMark(); }

void Controler::CurPos_ValueChanged() {
    CueMark = CurPos->value();
    if (playbutt->value())
        playFromCueMark();
    else
        host().pauseAtSample(CueMark, Channel);
    Seam<DeckControllerSink>::get().updatePosition(isLeftController(), CurPos->value(), Length());
}

// A scroll to the right moves the track on, as over the loop waveform below and the seek row:
// a sideways move of the wheel goes the way the waveform is read, whichever waveform it is over.
bool Controler::CurPos_MouseWheel(int, int, int deltaX, int deltaY) {
    if (std::abs(deltaX) > 1 || std::abs(deltaY) > 1) {
        if (deltaY > 0) setPosition(-0.01 * std::abs(deltaY));
        if (deltaY < 0) setPosition(0.01 * std::abs(deltaY));
        if (deltaX > 0) setPosition(0.33 * std::abs(deltaX));
        if (deltaX < 0) setPosition(-0.33 * std::abs(deltaX));
        setPosition(0);
    }
    return true;
}

bool Controler::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    if (!(y > 155 && y < 192 && x < 170)) return false;
    if (std::abs(deltaX) > 1 || std::abs(deltaY) > 1) {
        if (deltaY > 0) setPosition(kFineStep);
        if (deltaY < 0) setPosition(-kFineStep);
        if (deltaX > 0) setPosition(1);
        if (deltaX < 0) setPosition(-1);
        setPosition(0);
    }
    return true;
}

void Controler::display_MouseDown() { swapTimeDisplay(); }
void Controler::remain_MouseDown() { swapTimeDisplay(); }
