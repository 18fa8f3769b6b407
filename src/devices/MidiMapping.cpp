/*
 * Holds the mapping's rows and settings and converts between their texts and encoded numbers. Rows
 * are built from midiFunctions, filled by key through SetCode, and read back by GetCode as encoded
 * codes. Edits to the rows or settings reach MIDIcc only when updateValues runs.
 */
#include "devices/MidiMapping.h"

#include "devices/MIDIcc.h"
#include "devices/MidiFunctionList.h"

const QStringList& MidiMapping::modeItems() {
    static const QStringList items{QStringLiteral("Delta Edge"), QStringLiteral("Delta Center"),
                                   QStringLiteral("Absolute")};
    return items;
}

const QStringList& MidiMapping::pitchModeItems() {
    // The first three items are those of modeItems, so indexes 0 to 2 mean the same in both menus.
    static const QStringList items = modeItems() + QStringList{QStringLiteral("Absolute 10-bit")};
    return items;
}

void MidiMapping::InitMidiList() {
    jogSensitivity = kSliderDefault;
    rows.clear();
    for (const MidiFunction& f : midiFunctions()) rows.push_back({f.key, f.label});
}

// The pointer goes into `rows` and is no longer valid once InitMidiList rebuilds them.
MidiMappingRow* MidiMapping::row(const QString& key) {
    for (MidiMappingRow& r : rows)
        if (r.key.compare(key, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

std::int64_t MidiMapping::GetCode(const QString& key) const {
    for (const MidiMappingRow& r : rows) {
        if (r.key.compare(key, Qt::CaseInsensitive) == 0)
            return MIDIcc::codeFromRow(r.status, r.code, useSpecificChannels);
    }
    return 0;
}

std::pair<QString, QString> decodeEncodedCode(const QString& codeText) {
    // Text without a readable number counts as 0 and decodes to "0", "0".
    const std::int64_t value = MIDIcc::readNumber(codeText).value_or(0) & 0xFFFFFFFF;
    // 45072 gives "176", "16"; 110608 has b1 = 1 and gives "176", "16s"; 11538480 has b1 = 176 and
    // gives "176", "16/48".
    const std::int64_t b1 = (value >> 16) & 255, b2 = (value >> 8) & 255, b3 = value & 255;
    const auto text = [](std::int64_t n) { return QString::number(n); };
    // A second byte of 1 marks a shifted code, never a status (a status is 128 or more).
    if (b1 == 1) return {text(b2), text(b3) + QLatin1Char('s')};
    if (b1 != 0) return {text(b1), text(b2) + QLatin1Char('/') + text(b3)};
    return {text(b2), text(b3)};
}

void MidiMapping::SetCode(const QString& key, const QString& status, const QString& code) {
    // With a status present both texts are stored exactly as given.
    const auto [s, c] = status.isEmpty() ? decodeEncodedCode(code) : std::pair{status, code};
    for (MidiMappingRow& r : rows) {
        if (r.key.compare(key, Qt::CaseInsensitive) != 0) continue;
        r.status = s;
        r.code = c;
    }
}

// Unlike InitMidiList, this leaves the sensitivity slider where it is.
void MidiMapping::clearCodes() {
    for (MidiMappingRow& r : rows) r.status = r.code = QStringLiteral("0");
}

void MidiMapping::updateValues() const {
    MIDIcc::useSpecificChannels = useSpecificChannels;
    MIDIcc::InverseCrossfader = inverseCrossfader;
    MIDIcc::InversePitch = inversePitch;
    // A name without a row gets 0, so no code of an earlier mapping stays live.
    for (const MIDIcc::Code& code : MIDIcc::codes())
        *code.value = GetCode(QString::fromLatin1(code.name));
    MIDIcc::gainMode = gainMode;
    MIDIcc::pitchMode = pitchMode;
    MIDIcc::crossfaderMode = crossfaderMode;
    MIDIcc::jogWheelMode = jogWheelMode;
    MIDIcc::jogSensitivity = MIDIcc::jogSensitivityFromSlider(jogSensitivity);
    MIDIcc::setLampValues(GetCode(QStringLiteral("outLightOn")),
                          GetCode(QStringLiteral("outLightOff")));
    MIDIcc::outDataOrderReversed = GetCode(QStringLiteral("outDataOrderReversed")) == 1;
}
