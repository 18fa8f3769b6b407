/*
 * Turns an incoming message into the texts of one mapping row, then settles conflicts with other
 * rows and makes the result live. learn normalises the message, writeCode writes or extends the
 * row's code, and clearDuplicates compares the finished texts with the other input rows. The tick
 * times kept between calls decide whether a message continues a code and whether the last answer
 * still holds.
 */
#include "devices/MidiLearner.h"

#include "devices/MIDIcc.h"
#include "devices/MidiMapping.h"

namespace {

const QString kUnassigned = QStringLiteral("0");

bool isOutput(const QString& key) {
    return key.startsWith(QLatin1String("out"), Qt::CaseInsensitive);
}

// The letter of a deck's pad mode a loop or cue-memory function is learned under: "L" for
// "loop", "M" for "mem", nothing outside a pad mode and for the mode switches themselves.
QString padLetter(const QString& key, const MidiLearner::Message& m) {
    if (m.leftPadsMode.isEmpty() && m.rightPadsMode.isEmpty()) return {};
    if (key.contains(QLatin1String("Mode"), Qt::CaseInsensitive)) return {};
    if (!key.contains(QLatin1String("Loop"), Qt::CaseInsensitive) &&
        !key.contains(QLatin1String("CueMem"), Qt::CaseInsensitive))
        return {};
    // A key that does not contain "Right" follows the left pads.
    const QString& mode = key.contains(QLatin1String("Right"), Qt::CaseInsensitive)
                              ? m.rightPadsMode
                              : m.leftPadsMode;
    return mode.left(1).toUpper();
}

}  // namespace

bool MidiLearner::learn(MidiMapping& mapping, int row, const Message& m,
                        const KeepOther& keepOther) {
    if (m.status >= 160 && m.status <= 175) return false;  // polyphonic key pressure
    if (row < 0 || row >= int(mapping.rows.size())) return false;
    std::int64_t status = m.status, data1 = m.data1;
    if (status >= 128 && status <= 143) status += 16;  // note-off: its channel's note-on
    // The first data byte of a pitch bend changes as the wheel moves, so it cannot be part of the
    // code.
    if (status >= 224 && status <= 239) data1 = 0;     // one code for a channel's whole bend
    writeCode(mapping, row, m, status, data1);
    // Needs the row already written, and must come before updateValues so that cleared rows go
    // live too.
    clearDuplicates(mapping, row, keepOther);
    mapping.updateValues();
    return true;
}

void MidiLearner::writeCode(MidiMapping& mapping, int row, const Message& m, std::int64_t status,
                            std::int64_t data1) {
    MidiMappingRow& r = mapping.rows[std::size_t(row)];
    const std::int64_t now = ticks_();
    // With 16 learned and 48 arriving within 4 ticks, the row becomes "16/48" with the second
    // message's status. A repeated 16 changes nothing but extends the window.
    if (!resetCode_ && now - timestamp_ <= kSecondPartTicks) {
        // A second, different number right after the first: a two-part code.
        if (data1 != MIDIcc::readNumber(r.code).value_or(0)) {
            resetCode_ = true;
            r.status = QString::number(status);
            r.code += QLatin1Char('/') + QString::number(data1);
        }
    } else {
        // Also reached straight after a finished two-part code, so a third message starts afresh
        // instead of adding another part.
        resetCode_ = false;
        QString code = QString::number(data1);
        if (m.shift && !r.key.endsWith(QLatin1String("Shift"), Qt::CaseInsensitive))
            code += QLatin1Char('s');
        code += padLetter(r.key, m);
        r.status = QString::number(status);
        r.code = code;
    }
    timestamp_ = now;
}

void MidiLearner::clearDuplicates(MidiMapping& mapping, int row, const KeepOther& keepOther) {
    MidiMappingRow& learned = mapping.rows[std::size_t(row)];
    if (isOutput(learned.key)) return;
    // Copies, because the learned row itself may be cleared below while the loop still compares
    // with its texts.
    const QString s = learned.status, c = learned.code;
    for (int i = 0; i < int(mapping.rows.size()); ++i) {
        MidiMappingRow& other = mapping.rows[std::size_t(i)];
        if (i == row || isOutput(other.key)) continue;
        if (other.status.compare(s, Qt::CaseInsensitive) != 0 ||
            other.code.compare(c, Qt::CaseInsensitive) != 0)
            continue;
        const std::int64_t now = ticks_();
        // The second test asks again if the clock has gone back behind the last answer.
        if (now > blockDialogLoopTicks_ + kAnswerTicks || now < blockDialogLoopTicks_) {
            lastDialogChoice_ = keepOther(other.label + QStringLiteral(" is assigned code ") + c +
                                          QLatin1Char('.'));
            // Read anew, so the time the question stood open does not count.
            blockDialogLoopTicks_ = ticks_();
        }
        MidiMappingRow& cleared = lastDialogChoice_ ? learned : other;
        cleared.status = cleared.code = kUnassigned;
    }
}
