/*
 * Resolves a pressed function name to the code of its mapped control and from then on compares
 * codes, not names, because one control can carry several functions. The code is tried first as a
 * pad, where the pad mode of its side picks between loop function and cue memory, and then as a
 * mode switch. The two mode strings are the state that links the steps: switchMode writes them and
 * playPad reads them on the next press.
 */
#include "mainwindow/devices/MidiDeckPads.h"

#include "core/TR.h"
#include "decks/Controler.h"
#include "devices/MIDIcc.h"
#include "mainwindow/form1.h"
#include "playback/MyPlayer.h"

namespace {

const char* const kLoopPads[] = {"LoopIn",     "LoopOut",  "LoopExit",
                                 "LoopReloop", "LoopHalf", "LoopDouble"};
constexpr int kMemories = 5;

// Gives 0 both for a name without a code entry and for an entry that holds 0; callers read it as
// not mapped.
std::int64_t codeOf(const QString& name) {
    const std::int64_t* code = MIDIcc::codeNamed(name);
    return code ? *code : 0;
}

QString memoryPad(const QString& side, int n) { return side + QStringLiteral("CueMem%1").arg(n); }

bool isPadOf(const QString& side, std::int64_t code) {
    for (const char* name : kLoopPads)
        if (code == codeOf(side + QLatin1String(name))) return true;
    for (int n = 1; n <= kMemories; ++n)
        if (code == codeOf(memoryPad(side, n))) return true;
    return false;
}

void playLoopPad(Controler& deck, const QString& pad) {
    if (pad == QLatin1String("LoopIn")) {
        // A press while the loop plays leaves it.
        if (deck.loopButt->Caption() == TR::TRLoopExit())
            deck.LoopExit();
        else
            deck.LoopInMark();
    } else if (pad == QLatin1String("LoopOut")) {
        deck.LoopOutMark();
    } else if (pad == QLatin1String("LoopExit")) {
        deck.LoopExit();
    } else if (pad == QLatin1String("LoopReloop")) {
        // The host is tested first, so the player is not asked on a deck without one; such a deck
        // goes on to LoopReloop.
        if (deck.hasHost() && deck.player()->isLooping())
            deck.LoopExit();
        else
            deck.LoopReloop();
    } else if (pad == QLatin1String("LoopHalf")) {
        deck.LoopOutHalfDouble(0.5);
    } else if (pad == QLatin1String("LoopDouble")) {
        deck.LoopOutHalfDouble(2.0);
    }
}

}  // namespace

bool MidiDeckPads::isPadFunction(const QString& function) {
    const QString name = function.startsWith(QLatin1String("Left"))    ? function.mid(4)
                         : function.startsWith(QLatin1String("Right")) ? function.mid(5)
                                                                       : QString();
    if (name == QLatin1String("LoopMode") || name == QLatin1String("CueMemMode")) return true;
    for (const char* pad : kLoopPads)
        if (name == QLatin1String(pad)) return true;
    return name.startsWith(QLatin1String("CueMem")) && name.size() == 7;
}

bool MidiDeckPads::press(form1& window, const QString& function) {
    const std::int64_t code = codeOf(function);
    // Unmapped pads also have code 0, so without this return a press of 0 would match the first
    // unmapped pad.
    if (code == 0) return false;
    // The pads are tested before the mode switches: a control mapped to a pad and to a
    // switch plays the pad.
    return playPad(window, code) || switchMode(window, code);
}

bool MidiDeckPads::playPad(form1& window, std::int64_t code) {
    const QString left = QStringLiteral("Left"), right = QStringLiteral("Right");
    // The right side's pads when the code is one of them, else the left side's.
    const QString side = isPadOf(right, code) ? right : left;
    if (side == left && !isPadOf(left, code)) return false;
    Controler* deck = side == right ? window.ControllerRight : window.ControllerLeft;
    // The code is known to be a pad here, so it counts as taken even without a deck, and
    // switchMode is not tried.
    if (!deck) return true;
    // Any mode other than "mem", the initial empty string included, plays the loop pads. If
    // LeftLoopIn and LeftCueMem3 share a code, "mem" calls loc_click(2), while "loop" runs the
    // LoopIn branch.
    if ((side == right ? rightPadsMode : leftPadsMode) == QLatin1String("mem")) {
        for (int n = 1; n <= kMemories; ++n) {
            if (code != codeOf(memoryPad(side, n))) continue;
            // Pads count from 1 and loc_click from 0, so CueMem1 becomes 0 and CueMem5 becomes 4.
            deck->loc_click(n - 1);
            break;
        }
        return true;
    }
    for (const char* name : kLoopPads) {
        if (code != codeOf(side + QLatin1String(name))) continue;
        playLoopPad(*deck, QLatin1String(name));
        break;
    }
    return true;
}

bool MidiDeckPads::switchMode(form1& window, std::int64_t code) {
    for (const bool rightSide : {false, true}) {
        const QString side = rightSide ? QStringLiteral("Right") : QStringLiteral("Left");
        QString& mode = rightSide ? rightPadsMode : leftPadsMode;
        Controler* deck = rightSide ? window.ControllerRight : window.ControllerLeft;
        if (code == codeOf(side + QStringLiteral("LoopMode"))) {
            mode = QStringLiteral("loop");
            return true;
        }
        if (code == codeOf(side + QStringLiteral("CueMemMode"))) {
            // The old mode must be read before it is overwritten below: a press in "loop" just
            // moves the pads to the memories, and the next one, now in "mem", clicks the deck's
            // memory mode.
            if (mode != QLatin1String("loop") && deck) deck->memMode_click();
            mode = QStringLiteral("mem");
            return true;
        }
    }
    return false;
}
