#pragma once
// MIDI output to the one controller destination: the choice of that destination from the
// presets' (manufacturer, model) pairs, the Denon DN-HC4500 recognised by its model, and the
// three-byte send every lamp, meter and display message goes through.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

#include "devices/MidiLampMessage.h"
#include "platform/midi/MidiSystem.h"

struct MidiDestinationChoice {
    std::optional<platform::midi::Endpoint> destination;
    bool denonHC4500 = false;  // a destination whose model is "DN-HC4500" was seen
};

// midiSetupDestinations: the first destination, in the service's order, that matches a pair on
// its manufacturer, its model or both (letter case ignored; an empty text matches nothing); a
// device's port or another program's (a bridge to a controller). The destinations up to the
// chosen one are looked at for the DN-HC4500.
MidiDestinationChoice chooseDestination(const std::vector<platform::midi::Endpoint>& destinations,
                                        const QList<QPair<QString, QString>>& devices);

// The port lamp messages leave by: sends to the chosen destination; with none, or without a
// client, a send does nothing.
class MidiOutput final : public MidiOut {
  public:
    void attach(platform::midi::MidiSystem* system,
                std::optional<platform::midi::Endpoint> destination) {
        system_ = system;
        destination_ = std::move(destination);
    }
    const std::optional<platform::midi::Endpoint>& destination() const { return destination_; }

    // App.midiSendNote: each number's low eight bits, in order.
    void midiSendNote(std::int64_t status, std::int64_t data1, std::int64_t data2);
    void send(const MidiMessage& message) override {
        midiSendNote(message.status, message.first, message.second);
    }

  private:
    platform::midi::MidiSystem* system_ = nullptr;
    std::optional<platform::midi::Endpoint> destination_;
};
