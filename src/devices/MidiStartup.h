#pragma once
// The MIDI part of the start-up preparation: the program's sequencer client "Kelvara" with its
// ports "Kelvara Out" and "Kelvara In", every source present (a device's or another program's)
// connected to the input port, and the controller preset chosen in the MIDI mapping's preset
// list.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/midi/MidiSystem.h"

// The MIDI mapping's presets as the start-up sees them: the rows of its Presets menu (row 0
// is "None") and, row for row, the (manufacturer, model) pair of each preset file
// ("!!!", "!!!" for a row without one).
struct MidiPresetList {
    QStringList rows{QStringLiteral("None")};
    QList<QPair<QString, QString>> deviceList{{QStringLiteral("!!!"), QStringLiteral("!!!")}};
};

// The preset row to select for setting 3091 (a row number when it begins with a positive
// number, else a preset name) and the model of the controller that output goes to (none
// when no destination is known). A controller's own preset wins over the stored name,
// unless that is "Custom" or "None"; a row that does not exist is never chosen.
int choosePresetRow(const QString& storedPreset, const std::optional<QString>& destinationModel,
                    const MidiPresetList& presets);

// The connection made at start-up; it lives for the program's life.
struct MidiConnection {
    std::unique_ptr<platform::midi::MidiSystem> client;  // open() false: the service failed
    std::vector<platform::midi::Endpoint> sources;       // connected to "Kelvara In"
    std::optional<platform::midi::Endpoint> currentDest;
    int presetRow = 0;
    // A Denon DN-HC4500 is among the destinations: its lamps go dark at the close.
    bool denonHC4500 = false;

    bool clientMissing() const { return !client || !client->isOpen(); }
};

// Section 12: opens the client and ports on `system`, connects every source present, lets
// `chooseDestination` pick the controller's destination, then chooses the preset row.
// `progress` shows the section's progress texts.
MidiConnection startMidi(std::unique_ptr<platform::midi::MidiSystem> system,
                         const MidiPresetList& presets, const QString& storedPreset,
                         const std::function<void(const QString&)>& progress);
