#pragma once
// The program's connection to the system's MIDI service, as start-up and the controllers
// use it: one client with one output port and one input port; the sources of other clients
// are connected to the input port. The ALSA sequencer serves it (AlsaSequencer); tests use
// a double.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace platform::midi {

// A port of another client of the MIDI service.
struct Endpoint {
    int client = -1;
    int port = -1;
    QString clientName;
    QString portName;
    bool hardware = false;  // a port of a device (or its driver), not of another program
    // The maker of the device, where its sound card names one (USB devices do); else empty.
    QString manufacturer;
    // The device's own name for its model (a USB device's product string); else empty.
    QString modelName;

    // The text that stands for the device's model: its own name for it, else the port's.
    QString model() const {
        if (!modelName.isEmpty()) return modelName;
        return portName.isEmpty() ? clientName : portName;
    }
    bool sameAddress(const Endpoint& other) const {
        return client == other.client && port == other.port;
    }
};

class MidiSystem {
  public:
    // Raw bytes of one message a connected source sent, on the main thread.
    using InputHandler = std::function<void(const Endpoint& source, const QByteArray& bytes)>;

    virtual ~MidiSystem() = default;

    // Opens the program's client under `name`; false when the service is not there.
    virtual bool openClient(const QString& name) = 0;
    virtual bool isOpen() const = 0;
    virtual bool createOutputPort(const QString& name) = 0;
    virtual bool createInputPort(const QString& name) = 0;
    // Ports of other clients that send (sources) and that receive (destinations).
    virtual std::vector<Endpoint> sources() = 0;
    virtual std::vector<Endpoint> destinations() = 0;
    // Subscribes the input port to the source; false when the service refuses. Only
    // messages of connected sources reach the input handler.
    virtual bool connectSource(const Endpoint& source) = 0;

    // Where the messages of connected sources go (delivered on the main thread).
    virtual void setInputHandler(InputHandler /*handler*/) {}
    // Sends one message from the output port to the destination, now; false when it was
    // not sent (no client, no port, bytes that are no message).
    virtual bool send(const Endpoint& /*destination*/, const QByteArray& /*bytes*/) {
        return false;
    }
    // Closes the ports and the client; nothing arrives after it returns.
    virtual void close() {}
};

}  // namespace platform::midi
