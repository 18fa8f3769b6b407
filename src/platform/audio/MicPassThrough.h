#pragma once
// The microphone passed through to an output while the operator talks over the music: a
// loopback of the sound server (PulseAudio, or PipeWire's PulseAudio service) from a capture
// source to a playback sink with 20 ms of latency, loaded with the server's own command-line
// tool (an argument list, never a shell string). The sound server mixes it with the
// program's own output, so the audio engine's threads never wait on it.
#include <QString>

class MicPassThrough {
  public:
    virtual ~MicPassThrough() = default;
    // Starts passing `source` to `sink` (device names of the sound server; empty, or a name
    // the server does not know, is its default device). False with `error` when it could not.
    virtual bool start(const QString& source, const QString& sink, QString& error) = 0;
    // Stops a running pass-through; nothing when none runs.
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

class PulseLoopback final : public MicPassThrough {
  public:
    ~PulseLoopback() override;
    bool start(const QString& source, const QString& sink, QString& error) override;
    void stop() override;
    bool running() const override { return !module_.isEmpty(); }

  private:
    // Runs the tool; its standard output, or nothing with `error` set.
    static bool pactl(const QStringList& arguments, QString& output, QString& error);
    QString module_;
};
