#pragma once
// The MIDI service on Linux: the ALSA sequencer (/dev/snd/seq) through libasound. Incoming
// events are read on a thread of the sequencer's own, turned back into raw MIDI bytes and
// handed to the main thread; only the sources the program connected itself are heard, since
// any local program may subscribe a port of its own to ours.
#include <QObject>
#include <atomic>
#include <mutex>
#include <thread>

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
    void setInputHandler(InputHandler handler) override;
    bool send(const Endpoint& destination, const QByteArray& bytes) override;
    void close() override;

    // The client number the service gave this program; -1 while closed.
    int clientId() const;
    int inputPort() const { return inPort_; }
    int outputPort() const { return outPort_; }

    // Whether the sequencer device is there at all (a container often has none).
    static bool deviceAvailable();

  private:
    std::vector<Endpoint> ports(unsigned int capabilities);
    void startReader();
    void stopReader();
    void readEvents();
    bool fromConnectedSource(int client, int port);
    void deliver(const Endpoint& source, const QByteArray& bytes);

    _snd_seq* seq_ = nullptr;
    int inPort_ = -1;
    int outPort_ = -1;

    // The main thread's side of the delivery: queued calls to it die with it.
    QObject mainThread_;
    InputHandler handler_;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    // The reader's input and the main thread's output and queries share the one handle.
    std::mutex seqMutex_;
    std::mutex connectedMutex_;
    std::vector<Endpoint> connected_;
};

}  // namespace platform::midi
