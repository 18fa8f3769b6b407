/*
 * Opens the sequencer client, connects the sources and settles the destination and the preset row.
 * The order matters: ports need an open client, and the preset choice needs the destination's
 * model. Without a client the choice still runs, on the stored setting alone.
 */
#include "devices/MidiStartup.h"

#include "core/encodedecode_time.h"
#include "devices/MidiOutput.h"

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

int choosePresetRow(const QString& storedPreset, const std::optional<QString>& destinationModel,
                    const MidiPresetList& presets) {
    const int rowCount = static_cast<int>(presets.rows.size());
    const double number = encodedecode::leadingNumber(storedPreset);
    // With four rows a stored "3" gives row 3, while "4" gives row 0 and is not tried as a name.
    if (number > 0) {
        const auto row = encodedecode::truncatedWhole(number);
        return row < rowCount ? static_cast<int>(row) : 0;
    }
    if (destinationModel && !same(storedPreset, QStringLiteral("Custom")) &&
        !same(storedPreset, QStringLiteral("None"))) {
        const QString& model = *destinationModel;
        const int devices = std::min(rowCount, static_cast<int>(presets.deviceList.size()));
        // Searched from the end, so of several presets for one model the last wins; the user's
        // rows follow the built-in ones and so come first here.
        for (int i = devices - 1; i >= 0; --i) {
            if (same(presets.deviceList[i].second, model)) return i;
        }
        // An empty model is in every text: it names no preset.
        if (!model.isEmpty()) {
            // No preset file names the model, so the first caption containing it is taken, this
            // time from the top.
            for (int i = 0; i < rowCount; ++i) {
                if (presets.rows[i].contains(model, Qt::CaseInsensitive)) return i;
            }
        }
    }
    for (int i = 0; i < rowCount; ++i) {
        if (same(presets.rows[i], storedPreset)) return i;
    }
    return 0;
}

MidiConnection startMidi(std::unique_ptr<platform::midi::MidiSystem> system,
                         const MidiPresetList& presets, const QString& storedPreset,
                         const std::function<void(const QString&)>& progress) {
    MidiConnection midi;
    progress(QStringLiteral("Initializing MIDI..."));
    midi.client = std::move(system);
    if (midi.client && midi.client->openClient(QStringLiteral("Kelvara"))) {
        midi.client->createOutputPort(QStringLiteral("Kelvara Out"));
        midi.client->createInputPort(QStringLiteral("Kelvara In"));
        // Every source present now, a device's or another program's (a network or virtual
        // MIDI bridge, a software controller); the sequencer's own clients and this program's
        // ports are never listed as sources.
        for (const platform::midi::Endpoint& source : midi.client->sources()) {
            // Sources that fail to connect are left out, as the runtime looks up packet senders in
            // this list.
            if (midi.client->connectSource(source)) midi.sources.push_back(source);
        }
    }
    progress(QStringLiteral("MIDI Presets..."));
    if (!midi.clientMissing()) {
        const MidiDestinationChoice choice =
            chooseDestination(midi.client->destinations(), presets.deviceList);
        midi.currentDest = choice.destination;
        midi.denonHC4500 = choice.denonHC4500;
    }
    std::optional<QString> model;
    // Without a destination the model stays unset, and choosePresetRow() skips its search by
    // controller.
    if (midi.currentDest) model = midi.currentDest->model();
    midi.presetRow = choosePresetRow(storedPreset, model, presets);
    return midi;
}
