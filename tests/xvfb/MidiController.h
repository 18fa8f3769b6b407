#pragma once
// What the probes of the MIDI mapping window share: a user preset with every function
// unassigned, chosen for the run before the program starts; a controller on the program's
// MIDI input and output whose presses come in as a sequencer delivers them; the window opened
// as the Settings window's MIDI button opens it, and its rows by function. The probe's steps
// run on the steps' thread of runStepsBeside.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <memory>

#include "app/KelvaraApplication.h"
#include "app/MidiSettingsWindow.h"
#include "core/SettingsIds.h"
#include "devices/MidiPresetFile.h"
#include "devices/MidiRuntime.h"
#include "devices/MidiStartup.h"
#include "devices/MidiSystemDouble.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/StoredSetting.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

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
    programopening::storeSetting(SettingsIds::MidiPreset, name);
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

// The window as the Settings window's MIDI button opens it: modal, in its own loop; true once
// it is shown whole with the keys.
inline bool openMappingWindow(MIDIcontrolCodes& w) {
    QMetaObject::invokeMethod(
        qApp, [] { Seam<MidiSettingsWindow>::get().showDialog(); }, Qt::QueuedConnection);
    return xdriver::waitFor(
        [&] {
            return probesteps::onMain(
                [&] { return w.isVisible() && w.isActiveWindow() && w.windowOpacity() > 0.99; });
        },
        15000);
}

// The list's row of the function `key`, or -1.
inline int rowOf(MIDIcontrolCodes& w, const QString& key) {
    return probesteps::onMain([&] {
        const auto& rows = w.mapping().rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return int(i);
        return -1;
    });
}

// The whole of a probe of the mapping window: the user preset `preset` written and chosen,
// the program opened as main() opens it, the controller connected, and `Steps` (made on the
// main window, the mapping window and the controller, with a run() giving the steps' status)
// run beside the program's event loop; the probe's exit status.
template <typename Steps>
int runOnTheMappingWindow(int argc, char** argv, const QString& preset) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    probeprogram::writeToneLibrary({{440, 5.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    writeUserPreset(preset);
    // Before the program, so that its MIDI runtime lets go of the controller first.
    Controller controller;
    Program program;
    form1* window = probeprogram::openWindow(program);
    if (!window) return 1;
    MidiRuntime* midi = MidiRuntime::current();
    probesteps::check(midi != nullptr,
                      QStringLiteral("the MIDI mapping window was made at the opening"));
    if (!midi) return 1;
    controller.connect(*midi, preset);
    MIDIcontrolCodes& w = midi->mapping();
    return probeprogram::runStepsBeside(app, program,
                                        [&] { return Steps(*window, w, controller).run(); });
}

}  // namespace midiprobe
