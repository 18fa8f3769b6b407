/*
 * Takes queued MIDI bytes in groups of three and runs at most one mapped function for each
 * message. midiStuff walks a batch, dispatch handles each message until one ends the batch, and
 * afterBatchEnded then looks at the rest for a Shift release only. Both paths use codeOf to build
 * the code and runCode to find its function. The state they share is state_: runCode sets the
 * shift flag that codeOf reads for later messages, so messages must be handled in order of
 * arrival.
 */
#include "devices/MidiDispatcher.h"

#include <utility>
#include <vector>

#include "devices/MIDIcc.h"

namespace {

std::int64_t statusOf(std::int64_t code) { return MIDIcc::GetStatusFromEncodedStatusAndCode(code); }

bool isShiftCode(std::int64_t code) {
    // An unassigned Shift control is stored as 0, so code 0 must not count as Shift.
    return code != 0 && (code == MIDIcc::LeftShift || code == MIDIcc::RightShift);
}

}  // namespace

const std::vector<QString>& MidiDispatcher::testOrder() {
    // Built once, on first use. Position decides when two functions share a code: LeftPlayPause
    // stands before LeftPlay and would be the one to run. A name that MIDIcc does not know is
    // skipped by runCode.
    static const std::vector<QString> order = [] {
        const char* names[] = {"Crossfader",
                               "LeftJogWheel",
                               "LeftJogWheelPressure",
                               "RightJogWheel",
                               "RightJogWheelPressure",
                               "LeftPitchTempo",
                               "RightPitchTempo",
                               "LeftGain",
                               "RightGain",
                               "LeftPlayPause",
                               "RightPlayPause",
                               "LeftPlay",
                               "RightPlay",
                               "LeftPause",
                               "RightPause",
                               "LeftStopCue",
                               "RightStopCue",
                               "LeftRewind",
                               "RightRewind",
                               "LeftFastForward",
                               "RightFastForward",
                               "LeftBendDown",
                               "RightBendDown",
                               "LeftBendUp",
                               "RightBendUp",
                               "LeftSeekWheel",
                               "RightSeekWheel",
                               "LeftPreviewMode",
                               "RightPreviewMode",
                               "LeftAutoBPMmatch",
                               "RightAutoBPMmatch",
                               "LeftBPMtap",
                               "RightBPMtap",
                               "LeftPitchLock",
                               "RightPitchLock",
                               "LeftCue",
                               "RightCue",
                               "LeftPitchReturn",
                               "RightPitchReturn",
                               "LeftTimeToggle",
                               "RightTimeToggle",
                               "LeftBreak",
                               "RightBreak",
                               "LeftBass",
                               "LeftMid",
                               "LeftTreble",
                               "RightBass",
                               "RightMid",
                               "RightTreble",
                               "AdvanceSegue",
                               "PlaylistStart",
                               "PlaylistStop",
                               "GeneralPreview",
                               "PlaylistCueBack",
                               "PlaylistCueForward",
                               "MicOnOff",
                               "MasterVolume",
                               "AutoSegToggle",
                               "EventsToggle",
                               "InsertBreakTrack",
                               "PreviewVolume",
                               "SelectLibrary",
                               "SelectPlaylist",
                               "ScrollSelectedList",
                               "MoveSelectedTrack",
                               "PromoteSelectedTrack",
                               "LoadSelectedInLeftDeck",
                               "LoadSelectedInRightDeck",
                               "LeftShift",
                               "RightShift",
                               "LeftCueMem1",
                               "LeftCueMem2",
                               "LeftCueMem3",
                               "LeftCueMem4",
                               "LeftCueMem5",
                               "RightCueMem1",
                               "RightCueMem2",
                               "RightCueMem3",
                               "RightCueMem4",
                               "RightCueMem5",
                               "LeftLoopIn",
                               "LeftLoopOut",
                               "LeftLoopExit",
                               "LeftLoopReloop",
                               "LeftLoopHalf",
                               "LeftLoopDouble",
                               "RightLoopIn",
                               "RightLoopOut",
                               "RightLoopExit",
                               "RightLoopReloop",
                               "RightLoopHalf",
                               "RightLoopDouble",
                               "LeftLoopMode",
                               "RightLoopMode",
                               "LeftCueMemMode",
                               "RightCueMemMode"};
        std::vector<QString> all;
        for (const char* name : names) all.push_back(QString::fromLatin1(name));
        return all;
    }();
    return order;
}

// Without hooks the dispatcher uses its own defaultHooks_. The target and any hooks passed in are
// held by reference, not owned, so they must outlive the dispatcher.
MidiDispatcher::MidiDispatcher(MidiFunctionTarget& target, MidiDispatchHooks* hooks)
    : target_(target), hooks_(hooks ? *hooks : defaultHooks_) {}

void MidiDispatcher::midiStuff(const std::deque<std::int64_t>& d, std::size_t first,
                               std::size_t last) {
    bool ended = false;
    // `last` is inclusive, and the size test leaves out a group with fewer than three numbers.
    // `ended` belongs to this call, so the next batch starts afresh.
    for (std::size_t i = first; i <= last && i + 2 < d.size(); i += 3) {
        if (ended)
            afterBatchEnded(d[i], d[i + 1], d[i + 2]);
        else
            ended = !dispatch(d[i], d[i + 1], d[i + 2]);
    }
}

// A press reaches MIDI learn (once per distinct message and shift state; a Shift control
// itself is never learned, so that it can be held while another control is learned with
// shift), or else the console line when the mapping window asks for one.
void MidiDispatcher::learnOrLog(std::int64_t status, std::int64_t number, std::int64_t value) {
    // Releases are neither learned nor logged, and a note-on with value 0 counts as one.
    if (value <= 0) return;
    if (hooks_.learning()) {
        // Built from the status as received, before codeOf changes it, and without the shift mark.
        const std::int64_t raw = status * 256 + number;
        const bool pass = raw != MIDIcc::LeftShift && raw != MIDIcc::RightShift;
        const double product = double(status) * double(number) * double(value);
        if (product == state_.lastLearnData && state_.shiftPressed == state_.lastShiftPressed)
            return;
        // The filter is updated before `pass` is looked at, so a Shift press is remembered as the
        // last message although it is not handed on.
        state_.lastLearnData = product;
        state_.lastShiftPressed = state_.shiftPressed;
        if (pass)
            hooks_.learnData(status, number, value, state_.shiftPressed, state_.leftPadsMode,
                             state_.rightPadsMode);
    } else if (hooks_.consoleOn()) {
        hooks_.logline(QStringLiteral("s:%1 c:%2 v:%3").arg(status).arg(number).arg(value));
    }
}

bool MidiDispatcher::dispatch(std::int64_t status, std::int64_t number, std::int64_t value) {
    // Comes first so that learning and the console see the raw bytes, even of a message that goes
    // on to answer an alert. Learning does not hold the message back: its mapped function still
    // runs.
    learnOrLog(status, number, value);
    // An all-zero message never matches an unassigned code.
    if (number == 0 && status == 0) number = 255;
    // A strong press answers an open OK-only alert, and the rest of its batch acts on nothing.
    if (value > kAlertAnswerValue && hooks_.answerOkAlert()) return false;
    bool highResolution = false;
    const std::int64_t code = codeOf(status, number, value, highResolution);
    runCode(code, number, value, highResolution);
    // Reads and clears the flag in one step. If it stayed set, the next message handled would end
    // its batch as well.
    return !std::exchange(state_.endBatch, false);
}

// `number` and `value` are changed in place, because runCode must get the normalised values. The
// order matters: the tempo test and the note-off test need the full status, before storedStatus
// may drop the channel.
std::int64_t MidiDispatcher::codeOf(std::int64_t status, std::int64_t& number, std::int64_t& value,
                                    bool& highResolution) const {
    // A pitch bend on a tempo fader's status carries 14 bits; its high byte comes second.
    if (status > 223 && status < 256 &&
        (status == statusOf(MIDIcc::LeftPitchTempo) ||
         status == statusOf(MIDIcc::RightPitchTempo))) {
        highResolution = true;
        // The two 7-bit halves make 0 to 16383: number 0 with value 64 gives the centre, 8192. The
        // number is then cleared, as it is now part of the value and would otherwise change the
        // code with each movement.
        value = value * 128 + number;
        number = 0;
    }
    if (status > 127 && status < 144) {  // note-off: the note-on of its channel, value 0
        // A release thus gets the same code as its press, whatever its release velocity: 131, 60,
        // 40 becomes 147, 60, 0.
        status += 16;
        value = 0;
    }
    status = MIDIcc::storedStatus(status, MIDIcc::useSpecificChannels);
    std::int64_t code = (status & 255) * 256 + (number & 255);
    // The mark lies above the 16 bits of a plain code, so shifted and plain codes cannot collide:
    // status 144 with number 60 gives 36924, or 102460 with Shift. A Shift control keeps its plain
    // code, or its own release would not match. InsertBreakTrack and ScrollSelectedList work the
    // same with Shift held or not.
    if (state_.shiftPressed && !isShiftCode(code) && code != MIDIcc::InsertBreakTrack &&
        code != MIDIcc::ScrollSelectedList)
        code += 65536;
    return code;
}

// Runs the first function in test order whose live code equals `code`. If none does, the stored
// AutoSegToggle may still match on the number alone, where status and shift mark play no part.
void MidiDispatcher::runCode(std::int64_t code, std::int64_t number, std::int64_t value,
                             bool highResolution) {
    for (const QString& name : testOrder()) {
        const std::int64_t* live = MIDIcc::codeNamed(name);
        // The code is looked up again for each message; 0 means unassigned and matches nothing.
        if (live == nullptr || *live == 0 || *live != code) continue;
        if (name.endsWith(QLatin1String("Shift"))) {
            // Set before the run below, so the target already sees the new shift state. Both Shift
            // controls share this one flag.
            state_.shiftPressed = value > 0;
            target_.shiftLamps(state_.shiftPressed);
        }
        // The call carries a pointer to the dispatcher's own state, through which a function can
        // set a pad mode or end the batch.
        target_.run({name, value, number, highResolution, code, &state_});
        return;
    }
    // A bare note or controller number stored for the automatic segue matches the first
    // data byte of a message that nothing else took.
    if (MIDIcc::AutoSegToggle >= 1 && MIDIcc::AutoSegToggle <= 255 &&
        (number & 255) == MIDIcc::AutoSegToggle)
        target_.run(
            {QStringLiteral("AutoSegToggle"), value, number, highResolution, code, &state_});
}

// The rest of an ended batch is dropped (the moves that came with an alert's answer act on
// nothing), but a Shift control let go among them is still let go: otherwise every later code
// would carry the shift mark until Shift is pressed again, and the controller's buttons would
// run their shifted functions or none.
void MidiDispatcher::afterBatchEnded(std::int64_t status, std::int64_t number, std::int64_t value) {
    // The all-zero message that dispatch renumbers is dropped outright here.
    if (number == 0 && status == 0) return;
    bool highResolution = false;
    const std::int64_t code = codeOf(status, number, value, highResolution);
    // Tested after codeOf, so a note-off counts as a release too. runCode then clears the flag,
    // switches the lamps and runs the Shift function as usual.
    if (value == 0 && state_.shiftPressed && isShiftCode(code))
        runCode(code, number, value, highResolution);
}
