#pragma once
// What the probes of the MIDI mapping window share: a user preset with every function
// unassigned, chosen for the run before the program starts, and a controller on the
// program's MIDI input and output whose presses come in as a sequencer delivers them. On the
// steps' thread of runStepsBeside, but for the preset, written before the program is built.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <memory>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"
#include "devices/MidiStartup.h"
#include "devices/MidiSystemDouble.h"
#include "xvfb/ProbeSteps.h"

namespace midiprobe {

inline QString presetsFolder() {
    return QDir::homePath() + QStringLiteral("/Music/Kelvara/MIDI Presets");
}

inline QString presetFile(const QString& name) {
    return presetsFolder() + u'/' + name + QStringLiteral(".rizu");
}

// The user preset `name`, all of it unassigned, written and chosen (setting 3091) in the
// settings file the program's store opens.
inline void writeUserPreset(const QString& name) {
    QDir().mkpath(presetsFolder());
    MidiMapping preset;
    preset.presetName = name;
    preset.InitMidiList();
    midipreset::SaveCodes(presetFile(name), preset);
    ZuPreferences store;
    store.Init();
    encodedecode::setZuPrefs(&store);
    encodedecode::resWrite(name, SettingsIds::MidiPreset, QFileInfo(), true);
    store.Synchronize();
    encodedecode::setZuPrefs(nullptr);
    encodedecode::resetSettingsStoreForTesting();
}

// A controller on the program's MIDI input and output: its presses come in as a sequencer
// delivers them, and the program's lamp messages to it are kept.
struct Controller {
    platform::midi::Endpoint port{20,
                                  0,
                                  QStringLiteral("Controller"),
                                  QStringLiteral("Controller MIDI 1"),
                                  true,
                                  QString(),
                                  QString()};
    MidiSystemDouble* system = nullptr;
    MidiConnection connection;

    // Connected as the start-up connects one: its source to the input, `preset` kept.
    void connect(MidiRuntime& midi, const QString& preset) {
        auto double_ = std::make_unique<MidiSystemDouble>();
        double_->sourceList = {port};
        system = double_.get();
        connection = startMidi(std::move(double_), midiPresetList(midi.mapping()), preset,
                               [](const QString&) {});
        midi.connect(connection, connection.presetRow);
        midi.output().attach(system, port);
    }
    // One message, delivered on the main thread as the sequencer delivers it.
    void send(int status, int number, int value) {
        probesteps::onMain([&] {
            system->receive(port, QByteArray{} + char(status) + char(number) + char(value));
        });
    }
    void press(int note) {
        send(0x90, note, 127);
        send(0x80, note, 0);
    }
    bool sent(const QByteArray& bytes) {
        return probesteps::onMain([&] {
            for (const auto& [to, message] : system->sent)
                if (message == bytes) return true;
            return false;
        });
    }
};

}  // namespace midiprobe
