/*
 * Turns the text cells of a mapping row into one encoded number, and holds the table through which
 * code variables are found by name and cleared together. A row's numbers are read by
 * leadingNumber, its status goes through storedStatus, and codeFromRow packs the result.
 * readableCell tests a cell with the same number reader, so the two agree on what counts as a
 * number. The table points at the live variables, so a write through an entry changes the mapping
 * in force.
 */
#include "devices/MIDIcc.h"

#include <QRegularExpression>
#include <optional>

namespace MIDIcc {

// Built on the first call and kept for the program's life, so pointers into it stay valid. Each
// entry carries the address of a live variable; a variable without an entry is reached by neither
// codeNamed nor the loop in reset.
const std::vector<Code>& codes() {
    static const std::vector<Code> table = {
        {"LeftPlayPause", "Left Play-Pause Toggle", &LeftPlayPause},
        {"LeftPlay", "Left Play (exclusive)", &LeftPlay},
        {"LeftPause", "Left Pause (exclusive)", &LeftPause},
        {"LeftStopCue", "Left Stop/Cue", &LeftStopCue},
        {"LeftCue", "Left Set Cue", &LeftCue},
        {"LeftRewind", "Left Rewind", &LeftRewind},
        {"LeftFastForward", "Left Fast Forward", &LeftFastForward},
        {"LeftJogWheel", "Left Jog Wheel", &LeftJogWheel},
        {"LeftJogWheelPressure", "Left Jog Wheel Pressure", &LeftJogWheelPressure},
        {"LeftSeekWheel", "Left Needle Drop", &LeftSeekWheel},
        {"LeftPitchTempo", "Left Pitch/Tempo", &LeftPitchTempo},
        {"LeftBendDown", "Left Pitch Bend Down", &LeftBendDown},
        {"LeftBendUp", "Left Pitch Bend Up", &LeftBendUp},
        {"LeftPitchLock", "Left Pitch Lock", &LeftPitchLock},
        {"LeftPitchReturn", "Left Pitch Return", &LeftPitchReturn},
        {"LeftBPMtap", "Left BPM Tap", &LeftBPMtap},
        {"LeftAutoBPMmatch", "Left Auto BPM Match", &LeftAutoBPMmatch},
        {"LeftPreviewMode", "Left Preview Mode", &LeftPreviewMode},
        {"LeftGain", "Left Volume", &LeftGain},
        {"LeftTreble", "Left Treble", &LeftTreble},
        {"LeftMid", "Left Mid", &LeftMid},
        {"LeftBass", "Left Bass", &LeftBass},
        {"LeftLoopIn", "Left Loop In", &LeftLoopIn},
        {"LeftLoopOut", "Left Loop Out", &LeftLoopOut},
        {"LeftLoopExit", "Left Loop Exit", &LeftLoopExit},
        {"LeftLoopReloop", "Left Loop Reloop", &LeftLoopReloop},
        {"LeftLoopHalf", "Left Loop Half", &LeftLoopHalf},
        {"LeftLoopDouble", "Left Loop Double", &LeftLoopDouble},
        {"LeftLoopMode", "Left Loop Mode", &LeftLoopMode},
        {"LeftCueMem1", "Left Cue Memory 1", &LeftCueMem1},
        {"LeftCueMem2", "Left Cue Memory 2", &LeftCueMem2},
        {"LeftCueMem3", "Left Cue Memory 3", &LeftCueMem3},
        {"LeftCueMem4", "Left Cue Memory 4", &LeftCueMem4},
        {"LeftCueMem5", "Left Cue Memory 5", &LeftCueMem5},
        {"LeftCueMemMode", "Left Cue Memory Mode", &LeftCueMemMode},
        {"LeftTimeToggle", "Left Time Toggle", &LeftTimeToggle},
        {"LeftBreak", "Left Break", &LeftBreak},
        {"LeftShift", "Left Shift", &LeftShift},
        {"RightPlayPause", "Right Play-Pause Toggle", &RightPlayPause},
        {"RightPlay", "Right Play (exclusive)", &RightPlay},
        {"RightPause", "Right Pause (exclusive)", &RightPause},
        {"RightStopCue", "Right Stop/Cue", &RightStopCue},
        {"RightCue", "Right Set Cue", &RightCue},
        {"RightRewind", "Right Rewind", &RightRewind},
        {"RightFastForward", "Right Fast Forward", &RightFastForward},
        {"RightJogWheel", "Right Jog Wheel", &RightJogWheel},
        {"RightJogWheelPressure", "Right Jog Wheel Pressure", &RightJogWheelPressure},
        {"RightSeekWheel", "Right Needle Drop", &RightSeekWheel},
        {"RightPitchTempo", "Right Pitch/Tempo", &RightPitchTempo},
        {"RightBendDown", "Right Pitch Bend Down", &RightBendDown},
        {"RightBendUp", "Right Pitch Bend Up", &RightBendUp},
        {"RightPitchLock", "Right Pitch Lock", &RightPitchLock},
        {"RightPitchReturn", "Right Pitch Return", &RightPitchReturn},
        {"RightBPMtap", "Right BPM Tap", &RightBPMtap},
        {"RightAutoBPMmatch", "Right Auto BPM Match", &RightAutoBPMmatch},
        {"RightPreviewMode", "Right Preview Mode", &RightPreviewMode},
        {"RightGain", "Right Volume", &RightGain},
        {"RightTreble", "Right Treble", &RightTreble},
        {"RightMid", "Right Mid", &RightMid},
        {"RightBass", "Right Bass", &RightBass},
        {"RightLoopIn", "Right Loop In", &RightLoopIn},
        {"RightLoopOut", "Right Loop Out", &RightLoopOut},
        {"RightLoopExit", "Right Loop Exit", &RightLoopExit},
        {"RightLoopReloop", "Right Loop Reloop", &RightLoopReloop},
        {"RightLoopHalf", "Right Loop Half", &RightLoopHalf},
        {"RightLoopDouble", "Right Loop Double", &RightLoopDouble},
        {"RightLoopMode", "Right Loop Mode", &RightLoopMode},
        {"RightCueMem1", "Right Cue Memory 1", &RightCueMem1},
        {"RightCueMem2", "Right Cue Memory 2", &RightCueMem2},
        {"RightCueMem3", "Right Cue Memory 3", &RightCueMem3},
        {"RightCueMem4", "Right Cue Memory 4", &RightCueMem4},
        {"RightCueMem5", "Right Cue Memory 5", &RightCueMem5},
        {"RightCueMemMode", "Right Cue Memory Mode", &RightCueMemMode},
        {"RightTimeToggle", "Right Time Toggle", &RightTimeToggle},
        {"RightBreak", "Right Break", &RightBreak},
        {"RightShift", "Right Shift", &RightShift},
        {"Crossfader", "Crossfader", &Crossfader},
        {"AdvanceSegue", "Advance/Segue", &AdvanceSegue},
        {"PlaylistStart", "Start Playlist", &PlaylistStart},
        {"PlaylistStop", "Stop Playlist", &PlaylistStop},
        {"GeneralPreview", "General Preview", &GeneralPreview},
        {"PreviewVolume", "Preview/Cue Volume", &PreviewVolume},
        {"PlaylistCueBack", "Playlist Cue Position Up", &PlaylistCueBack},
        {"PlaylistCueForward", "Playlist Cue Position Down", &PlaylistCueForward},
        {"SelectLibrary", "Select Library", &SelectLibrary},
        {"SelectPlaylist", "Select Playlist", &SelectPlaylist},
        {"ScrollSelectedList", "Scroll Selected List", &ScrollSelectedList},
        {"MoveSelectedTrack", "Move Selected Track", &MoveSelectedTrack},
        {"PromoteSelectedTrack", "Promote Selected Track", &PromoteSelectedTrack},
        {"LoadSelectedInLeftDeck", "Load Selected In Left Deck", &LoadSelectedInLeftDeck},
        {"LoadSelectedInRightDeck", "Load Selected In Right Deck", &LoadSelectedInRightDeck},
        {"MicOnOff", "Mic On/Off", &MicOnOff},
        {"MasterVolume", "Master Volume", &MasterVolume},
        {"AutoSegToggle", "Auto Toggle", &AutoSegToggle},
        {"EventsToggle", "Events Toggle", &EventsToggle},
        {"InsertBreakTrack", "Insert Break Track", &InsertBreakTrack},
        {"outLeftCue", "Out Left Cue", &outLeftCue},
        {"outLeftPitchLock", "Out Left Pitch Lock", &outLeftPitchLock},
        {"outLeftPlayPause", "Out Left Play/Pause", &outLeftPlayPause},
        {"outLeftPlayPauseBlink", "Out Left Play/Pause Blink", &outLeftPlayPauseBlink},
        {"outLeftPreview", "Out Left Preview", &outLeftPreview},
        {"outLeftVUMeter", "Out Left VU Meter", &outLeftVUMeter},
        {"outRightCue", "Out Right Cue", &outRightCue},
        {"outRightPitchLock", "Out Right Pitch Lock", &outRightPitchLock},
        {"outRightPlayPause", "Out Right Play/Pause", &outRightPlayPause},
        {"outRightPlayPauseBlink", "Out Right Play/Pause Blink", &outRightPlayPauseBlink},
        {"outRightPreview", "Out Right Preview", &outRightPreview},
        {"outRightVUMeter", "Out Right VU Meter", &outRightVUMeter},
    };
    return table;
}

// Compares names from the top of the table until one matches. The result points at the live
// variable itself, so a write through it takes effect at once, and callers must test for null
// first.
std::int64_t* codeNamed(const QString& name) {
    for (const Code& code : codes())
        if (name == QLatin1String(code.name)) return code.value;
    return nullptr;
}

// Drops the lowest byte, then masks off those above. Status 144 with number 36 is 144 * 256 + 36 =
// 36900 and gives 144; its shifted form 102436 gives 400 and, masked, 144 again. For 16/48 under
// status 144 the code is 9441328, and 16 comes out.
std::int64_t GetStatusFromEncodedStatusAndCode(std::int64_t encoded) {
    return (encoded / 256) & 255;
}

// With channels in use the status passes through unmasked, so codeFromRow cuts it to a byte
// itself. Otherwise 147 becomes 9 and then 144, so that 144 to 159 all share one stored status.
std::int64_t storedStatus(std::int64_t status, bool specificChannels) {
    if (specificChannels) return status;
    // The first hexadecimal digit followed by 0 (a typed 9 is 144, a typed 300, hex 12C, 16).
    std::int64_t first = status;
    while (first >= 16) first /= 16;
    return first * 16;
}

namespace {

// The number at the start of a text, decimal or hexadecimal after "&h", or nothing.
std::optional<std::int64_t> leadingNumber(const QString& text) {
    // Leading blanks are allowed but a sign is not, so "-5" holds no number. "&h90" fills the
    // first group, "36sM" the second with 36, and "&h" without a hex digit after it matches
    // neither.
    static const QRegularExpression number(QStringLiteral("^\\s*(?:&[hH]([0-9A-Fa-f]+)|(\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    // The cuts keep the conversion within 64 bits: 15 hex digits are 60 bits, and 18 decimal
    // digits stay below 10^18. A longer run is read by its first digits instead of failing.
    const std::int64_t value = match.capturedLength(1) > 0
                                   ? match.captured(1).left(15).toLongLong(&ok, 16)
                                   : match.captured(2).left(18).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<std::int64_t> readNumber(const QString& text) { return leadingNumber(text); }

// Packs the row byte by byte. Without channels, status 147 and code "36" give 144 * 256 + 36 =
// 36900, and "36s" adds 65536 to make 102436.
std::int64_t codeFromRow(const QString& statusText, const QString& codeText,
                         bool specificChannels) {
    // A text that does not start with a number reads as 0; each byte keeps its low 8 bits.
    const auto read = [](const QString& text) { return leadingNumber(text).value_or(0) & 255; };
    const std::int64_t status =
        storedStatus(leadingNumber(statusText).value_or(0), specificChannels) & 255;
    // The two-number form returns before the shift marker is looked for, because its status takes
    // the byte in which the shift flag would stand.
    const qsizetype slash = codeText.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const qsizetype end = codeText.indexOf(QLatin1Char('/'), slash + 1);
        return status * 65536 + read(codeText.left(slash)) * 256 +
               read(codeText.mid(slash + 1, end < 0 ? -1 : end - slash - 1));
    }
    // An s anywhere in the text, in either case, sets the flag: "36sM" and "36S" are shifted,
    // "36L" is not.
    const std::int64_t shifted = codeText.contains(QLatin1Char('s'), Qt::CaseInsensitive) ? 1 : 0;
    return shifted * 65536 + status * 256 + read(codeText);
}

// Stricter than codeFromRow, which puts 0 in place of a missing number. "/37" fails the first
// check, "36/" the last, and "36/37" passes.
bool readableCell(const QString& text, bool statusColumn) {
    // What follows the number (a shift marker, a pad mode's letter) is the text's own; the
    // second number of a two-part code must be there too, or that half would read as 0.
    if (!leadingNumber(text)) return false;
    if (statusColumn) return true;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    return slash < 0 || leadingNumber(text.mid(slash + 1)).has_value();
}

// Two straight lines that meet at 1, where 4 * 1 - 3 is 1 again, so the value does not jump there.
// A slider at 500 gives 0.5 and at 1500 gives 3. Dividing by 1000.0 keeps the fraction that an
// integer division would lose.
double jogSensitivityFromSlider(int slider) {
    const double s = slider / 1000.0;
    return s > 1 ? 4 * s - 3 : s;
}

void setLampValues(std::int64_t lightOnCode, std::int64_t lightOffCode) {
    // A 0 here means the row holds no code. The off value is taken as it comes, since 0 is a
    // usable value for dark.
    outLightOn = lightOnCode != 0 ? lightOnCode : 127;
    outLightOff = lightOffCode;
}

// The codes are cleared through the table, so a new code needs an entry there to be covered, while
// a new option or mode needs its own line here. The light-on value returns to 127, the same
// fallback setLampValues uses.
void reset() {
    for (const Code& code : codes()) *code.value = 0;
    outLightOn = 127;
    outLightOff = 0;
    outDataOrderReversed = false;
    useSpecificChannels = false;
    InverseCrossfader = false;
    InversePitch = false;
    crossfaderMode = gainMode = jogWheelMode = pitchMode = 0;
    jogSensitivity = 0.0;
}

}  // namespace MIDIcc
