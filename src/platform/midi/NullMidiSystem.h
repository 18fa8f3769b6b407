#pragma once
// A MIDI service of the program's own with no devices at all, for machines that have no
// MIDI and want none said (build machines, as KELVARA_MIDI=null asks): the client and its
// ports open, nothing is connected and nothing arrives.
#include "platform/midi/MidiSystem.h"

namespace platform::midi {

class NullMidiSystem final : public MidiSystem {
  public:
    bool openClient(const QString&) override { return open_ = true; }
    bool isOpen() const override { return open_; }
    bool createOutputPort(const QString&) override { return open_; }
    bool createInputPort(const QString&) override { return open_; }
    std::vector<Endpoint> sources() override { return {}; }
    std::vector<Endpoint> destinations() override { return {}; }
    bool connectSource(const Endpoint&) override { return false; }
    void close() override { open_ = false; }

  private:
    bool open_ = false;
};

}  // namespace platform::midi
