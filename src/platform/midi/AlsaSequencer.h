#pragma once
// The MIDI service on Linux: the ALSA sequencer (/dev/snd/seq) through libasound.
#include "platform/midi/MidiSystem.h"

struct _snd_seq;

namespace platform::midi {

class AlsaSequencer final : public MidiSystem {
  public:
    AlsaSequencer() = default;
    ~AlsaSequencer() override;
    AlsaSequencer(const AlsaSequencer&) = delete;
    AlsaSequencer& operator=(const AlsaSequencer&) = delete;

    bool openClient(const QString& name) override;
    bool isOpen() const override { return seq_ != nullptr; }
    bool createOutputPort(const QString& name) override;
    bool createInputPort(const QString& name) override;
    std::vector<Endpoint> sources() override;
    std::vector<Endpoint> destinations() override;
    bool connectSource(const Endpoint& source) override;

    // The client number the service gave this program; -1 while closed.
    int clientId() const;
    int inputPort() const { return inPort_; }
    int outputPort() const { return outPort_; }

    // Whether the sequencer device is there at all (a container often has none).
    static bool deviceAvailable();

  private:
    std::vector<Endpoint> ports(unsigned int capabilities);

    _snd_seq* seq_ = nullptr;
    int inPort_ = -1;
    int outPort_ = -1;
};

}  // namespace platform::midi
