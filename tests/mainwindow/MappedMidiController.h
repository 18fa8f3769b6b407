#pragma once
// A MIDI controller on the program's MIDI output, its lamps mapped to notes of channel 1: the
// messages the program sends it are kept in `out.sent`. The mapping's codes are reset when it
// goes.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>

#include "devices/MIDIcc.h"
#include "devices/MIDIcontrolCodes.h"
#include "devices/MidiRuntime.h"
#include "devices/MidiSystemDouble.h"
#include "mainwindow/form1.h"

struct MappedMidiController {
    // `lamps`: a lamp code's name ("outLeftCue") and its note.
    MappedMidiController(form1& window, std::initializer_list<std::pair<const char*, int>> lamps) {
        out.openClient(QStringLiteral("Kelvara"));
        window.midi->output().attach(
            &out,
            platform::midi::Endpoint{20, 0, QStringLiteral("Controller"),
                                     QStringLiteral("Controller"), true, QString(), QString()});
        MIDIcontrolCodes& codes = window.midi->mapping();
        for (const auto& [name, note] : lamps)
            codes.mapping().SetCode(QString::fromLatin1(name), QStringLiteral("144"),
                                    QString::number(note));
        codes.updateValues();
    }
    ~MappedMidiController() { MIDIcc::reset(); }
    MappedMidiController(const MappedMidiController&) = delete;
    MappedMidiController& operator=(const MappedMidiController&) = delete;

    // A note-on message of channel 1.
    static QByteArray note(int number, int value) {
        return QByteArray{} + char(0x90) + char(number) + char(value);
    }

    MidiSystemDouble out;
};
