#pragma once
// The live MIDI mapping: for every function a controller can drive, the encoded code of the
// message that triggers it; for every lamp or meter of the controller, the encoded code of
// the message that drives it; and the options and modes that say how incoming values are
// read. The mapping window rebuilds them from its table; the dispatcher and the lamp senders
// read them. Main thread only.
//
// An encoded code is four bytes, most significant first: 0, then either
//   0 or 1 (1: shifted, the control moved while a deck Shift is held), status, number
// or, for a code written as two numbers "n/m":
//   status, n, m.
// 0 means unassigned; a real message's status is 128 or more, so no code of one is 0.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace MIDIcc {

// Deck functions, left then right.
inline std::int64_t LeftPlayPause = 0;
inline std::int64_t LeftPlay = 0;
inline std::int64_t LeftPause = 0;
inline std::int64_t LeftStopCue = 0;
inline std::int64_t LeftCue = 0;
inline std::int64_t LeftRewind = 0;
inline std::int64_t LeftFastForward = 0;
inline std::int64_t LeftJogWheel = 0;
inline std::int64_t LeftJogWheelPressure = 0;
inline std::int64_t LeftSeekWheel = 0;
inline std::int64_t LeftPitchTempo = 0;
inline std::int64_t LeftBendDown = 0;
inline std::int64_t LeftBendUp = 0;
inline std::int64_t LeftPitchLock = 0;
inline std::int64_t LeftPitchReturn = 0;
inline std::int64_t LeftBPMtap = 0;
inline std::int64_t LeftAutoBPMmatch = 0;
inline std::int64_t LeftPreviewMode = 0;
inline std::int64_t LeftGain = 0;
inline std::int64_t LeftTreble = 0;
inline std::int64_t LeftMid = 0;
inline std::int64_t LeftBass = 0;
inline std::int64_t LeftLoopIn = 0;
inline std::int64_t LeftLoopOut = 0;
inline std::int64_t LeftLoopExit = 0;
inline std::int64_t LeftLoopReloop = 0;
inline std::int64_t LeftLoopHalf = 0;
inline std::int64_t LeftLoopDouble = 0;
inline std::int64_t LeftLoopMode = 0;
inline std::int64_t LeftCueMem1 = 0;
inline std::int64_t LeftCueMem2 = 0;
inline std::int64_t LeftCueMem3 = 0;
inline std::int64_t LeftCueMem4 = 0;
inline std::int64_t LeftCueMem5 = 0;
inline std::int64_t LeftCueMemMode = 0;
inline std::int64_t LeftTimeToggle = 0;
inline std::int64_t LeftBreak = 0;
inline std::int64_t LeftShift = 0;
inline std::int64_t RightPlayPause = 0;
inline std::int64_t RightPlay = 0;
inline std::int64_t RightPause = 0;
inline std::int64_t RightStopCue = 0;
inline std::int64_t RightCue = 0;
inline std::int64_t RightRewind = 0;
inline std::int64_t RightFastForward = 0;
inline std::int64_t RightJogWheel = 0;
inline std::int64_t RightJogWheelPressure = 0;
inline std::int64_t RightSeekWheel = 0;
inline std::int64_t RightPitchTempo = 0;
inline std::int64_t RightBendDown = 0;
inline std::int64_t RightBendUp = 0;
inline std::int64_t RightPitchLock = 0;
inline std::int64_t RightPitchReturn = 0;
inline std::int64_t RightBPMtap = 0;
inline std::int64_t RightAutoBPMmatch = 0;
inline std::int64_t RightPreviewMode = 0;
inline std::int64_t RightGain = 0;
inline std::int64_t RightTreble = 0;
inline std::int64_t RightMid = 0;
inline std::int64_t RightBass = 0;
inline std::int64_t RightLoopIn = 0;
inline std::int64_t RightLoopOut = 0;
inline std::int64_t RightLoopExit = 0;
inline std::int64_t RightLoopReloop = 0;
inline std::int64_t RightLoopHalf = 0;
inline std::int64_t RightLoopDouble = 0;
inline std::int64_t RightLoopMode = 0;
inline std::int64_t RightCueMem1 = 0;
inline std::int64_t RightCueMem2 = 0;
inline std::int64_t RightCueMem3 = 0;
inline std::int64_t RightCueMem4 = 0;
inline std::int64_t RightCueMem5 = 0;
inline std::int64_t RightCueMemMode = 0;
inline std::int64_t RightTimeToggle = 0;
inline std::int64_t RightBreak = 0;
inline std::int64_t RightShift = 0;

// General functions.
inline std::int64_t Crossfader = 0;
inline std::int64_t AdvanceSegue = 0;
inline std::int64_t PlaylistStart = 0;
inline std::int64_t PlaylistStop = 0;
inline std::int64_t GeneralPreview = 0;
inline std::int64_t PreviewVolume = 0;
inline std::int64_t PlaylistCueBack = 0;
inline std::int64_t PlaylistCueForward = 0;
inline std::int64_t SelectLibrary = 0;
inline std::int64_t SelectPlaylist = 0;
inline std::int64_t ScrollSelectedList = 0;
inline std::int64_t MoveSelectedTrack = 0;
inline std::int64_t PromoteSelectedTrack = 0;
inline std::int64_t LoadSelectedInLeftDeck = 0;
inline std::int64_t LoadSelectedInRightDeck = 0;
inline std::int64_t MicOnOff = 0;
inline std::int64_t MasterVolume = 0;
inline std::int64_t AutoSegToggle = 0;
inline std::int64_t EventsToggle = 0;
inline std::int64_t InsertBreakTrack = 0;

// Lamp and meter outputs.
inline std::int64_t outLeftCue = 0;
inline std::int64_t outLeftPitchLock = 0;
inline std::int64_t outLeftPlayPause = 0;
inline std::int64_t outLeftPlayPauseBlink = 0;
inline std::int64_t outLeftPreview = 0;
inline std::int64_t outLeftVUMeter = 0;
inline std::int64_t outRightCue = 0;
inline std::int64_t outRightPitchLock = 0;
inline std::int64_t outRightPlayPause = 0;
inline std::int64_t outRightPlayPauseBlink = 0;
inline std::int64_t outRightPreview = 0;
inline std::int64_t outRightVUMeter = 0;

// The data values that light and darken a lamp, and whether the value goes before the number.
inline std::int64_t outLightOn = 127;
inline std::int64_t outLightOff = 0;
inline bool outDataOrderReversed = false;

// Options, set from the mapping window's check boxes.
inline bool useSpecificChannels = false;  // codes keep the MIDI channel
inline bool InverseCrossfader = false;    // the crossfader reads 127 - value
inline bool InversePitch = false;

// Modes: 0 "Delta Edge", 1 "Delta Center", 2 "Absolute"; the pitch also 3 "Absolute 10-bit".
inline std::int64_t crossfaderMode = 0;
inline std::int64_t gainMode = 0;
inline std::int64_t jogWheelMode = 0;
inline std::int64_t pitchMode = 0;
inline double jogSensitivity = 0.0;

// One mappable code: its variable name, the label the mapping list shows, the variable.
struct Code {
    const char* name;
    const char* label;
    std::int64_t* value;
};
// The 108 codes in mapping-list order: both decks' functions, the general functions, the
// outputs.
const std::vector<Code>& codes();
// The code variable of a name (case-sensitive), or null.
std::int64_t* codeNamed(const QString& name);

// The status of a one-message code, the first number of a two-message code, 0 for 0:
// (encoded / 256) AND 255.
std::int64_t GetStatusFromEncodedStatusAndCode(std::int64_t encoded);

// A status as codes store it: with its channel (low four bits) only while channels are used.
std::int64_t storedStatus(std::int64_t status, bool specificChannels);
// The number a cell's text begins with: decimal digits, or hexadecimal after "&h"; nothing
// when it begins with neither.
std::optional<std::int64_t> readNumber(const QString& text);
// The code of one mapping row: its status text and its code text ("36", "36s", "36L",
// "16/48"), both decimal. An empty or unreadable row gives 0.
std::int64_t codeFromRow(const QString& statusText, const QString& codeText, bool specificChannels);
// Whether a cell's text reads as what its column holds: it begins with a number (decimal, or
// hexadecimal after "&h"), whatever follows it ("36s", "36sM"); a code with a "/" has a number
// after the "/" as well ("36/37"). Every form MIDI learn writes is one.
bool readableCell(const QString& text, bool statusColumn);
// The jog sensitivity of the mapping window's slider (100..1900): s = slider / 1000, and
// 4 s - 3 above 1, so 0.1 .. 1.0 .. 4.6.
double jogSensitivityFromSlider(int slider);
// The lamp values from their rows' codes. A preset without a light-on row keeps 127, so
// that its lamps can still light.
void setLampValues(std::int64_t lightOnCode, std::int64_t lightOffCode);
// Every code, value, option and mode back to its start value.
void reset();

}  // namespace MIDIcc
