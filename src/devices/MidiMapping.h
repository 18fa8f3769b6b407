#pragma once
// One controller preset as the MIDI mapping window holds it: the header texts, the four
// input modes, the jog sensitivity slider, the three switches and the mapping list (status
// and code text of each of the 111 functions). The window shows it; the preset files read
// and write it; updateValues makes it the live mapping (MIDIcc).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct MidiMappingRow {
    QString key;
    QString label;
    QString status = QStringLiteral("0");
    QString code = QStringLiteral("0");
};

class MidiMapping {
  public:
    // The items of the mode menus, by index.
    static const QStringList& modeItems();       // jog wheel, crossfader, gain
    static const QStringList& pitchModeItems();  // and "Absolute 10-bit"
    static constexpr int kSliderDefault = 1000;
    static constexpr int kSliderMinimum = 100;
    static constexpr int kSliderMaximum = 1900;

    MidiMapping() { InitMidiList(); }

    QString presetName, manufacturer, modelName, comments;
    int jogWheelMode = 0, crossfaderMode = 0, pitchMode = 0, gainMode = 0;
    int jogSensitivity = kSliderDefault;  // the slider's position
    bool inverseCrossfader = false, inversePitch = false, useSpecificChannels = false;
    std::vector<MidiMappingRow> rows;

    // Every function unassigned ("0", "0") in list order; the slider back to 1000. Nothing
    // else changes.
    void InitMidiList();
    // The encoded code of the row with that key (letter case ignored), 0 when none.
    std::int64_t GetCode(const QString& key) const;
    // Shows a status and code in the row with that key; an empty status means the code text
    // is an older preset's encoded code, decoded here. A key without a row changes nothing.
    void SetCode(const QString& key, const QString& status, const QString& code);
    MidiMappingRow* row(const QString& key);
    // Copies the mapping, the modes, the sensitivity and the switches into MIDIcc.
    void updateValues() const;
    // Every row's status and code to "0" (New) without rebuilding the list.
    void clearCodes();
};

// The status and code texts of an older preset's encoded code (decimal, or hexadecimal after
// "&h"): bytes 0, b1, b2, b3. b1 = 1 is the shift mark (status b2, code b3 followed by "s");
// another b1 is the status of a two-message code "b2/b3".
std::pair<QString, QString> decodeEncodedCode(const QString& codeText);
