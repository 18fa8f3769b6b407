#pragma once
// The system's output volume: the volume of the sound server's default output (PulseAudio,
// or PipeWire's pulse server), as a number from 0 to 1 (1 is the sink's full, unamplified
// volume). Each call connects, asks and disconnects; with no server, or one that does not
// answer within a second, nothing is read or changed.
#include <QString>
#include <optional>

namespace platform {

class SystemOutputVolume {
  public:
    // server: a libpulse server address; empty for the session's own server.
    explicit SystemOutputVolume(QString server = {}) : server_(std::move(server)) {}

    // The default output's volume (the average of its channels), or none.
    std::optional<double> read() const;
    // Sets every channel of the default output to `volume` (held in 0..1); false when it
    // could not.
    bool set(double volume) const;

  private:
    QString server_;
};

}  // namespace platform
