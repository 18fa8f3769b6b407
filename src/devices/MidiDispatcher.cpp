#include "devices/MidiDispatcher.h"

#include <vector>

#include "devices/MIDIcc.h"

namespace {

std::int64_t statusOf(std::int64_t code) { return MIDIcc::GetStatusFromEncodedStatusAndCode(code); }

bool isShiftCode(std::int64_t code) {
    return code != 0 && (code == MIDIcc::LeftShift || code == MIDIcc::RightShift);
}

}  // namespace

const std::vector<QString>& MidiDispatcher::testOrder() {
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

void MidiDispatcher::midiStuff(const std::deque<std::int64_t>& d, std::size_t first,
                               std::size_t last) {
    for (std::size_t i = first; i + 2 <= last && i + 2 < d.size(); i += 3)
        dispatch(d[i], d[i + 1], d[i + 2]);
}

void MidiDispatcher::dispatch(std::int64_t status, std::int64_t number, std::int64_t value) {
    // An all-zero message never matches an unassigned code.
    if (number == 0 && status == 0) number = 255;
    bool highResolution = false;
    // A pitch bend on a tempo fader's status carries 14 bits; its low byte comes first.
    if (status > 223 && status < 256 &&
        (status == statusOf(MIDIcc::LeftPitchTempo) ||
         status == statusOf(MIDIcc::RightPitchTempo))) {
        highResolution = true;
        value = value * 128 + number;
        number = 0;
    }
    if (status > 127 && status < 144) {  // note-off: the note-on of its channel, value 0
        status += 16;
        value = 0;
    }
    status = MIDIcc::storedStatus(status, MIDIcc::useSpecificChannels);
    std::int64_t code = (status & 255) * 256 + (number & 255);
    if (shiftPressed_ && !isShiftCode(code) && code != MIDIcc::InsertBreakTrack &&
        code != MIDIcc::ScrollSelectedList)
        code += 65536;
    for (const QString& name : testOrder()) {
        const std::int64_t* live = MIDIcc::codeNamed(name);
        if (live == nullptr || *live == 0 || *live != code) continue;
        if (name.endsWith(QLatin1String("Shift"))) {
            shiftPressed_ = value > 0;
            target_.shiftLamps(shiftPressed_);
        }
        target_.run({name, value, number, highResolution});
        return;
    }
}
