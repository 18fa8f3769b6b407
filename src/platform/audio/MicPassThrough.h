#pragma once
// The microphone passed through to an output while the operator talks over the music: a
// loopback of the sound server (PulseAudio, or PipeWire's PulseAudio service) from a capture
// source to a playback sink with 20 ms of latency, loaded with the server's own command-line
// tool (an argument list, never a shell string). The sound server mixes it with the
// program's own output, so the audio engine's threads never wait on it.
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

class MicPassThrough {
  public:
    // Told on the thread that asked, when a start the server refused has ended.
    using Failed = std::function<void(const QString& error)>;

    virtual ~MicPassThrough() = default;
    // Starts passing `source` to `sink` (device names of the sound server; empty, or a name
    // the server does not know, is its default device). It counts as running from the call
    // on; when the server refuses, it no longer does by the time `failed` is told why.
    virtual void start(const QString& source, const QString& sink, Failed failed) = 0;
    // Stops a running pass-through; nothing when none runs.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // Waits at most `ms` for the sound server's work still under way (the quit).
    virtual void settle(int ms) = 0;
};

// The sound server's tool runs on a worker of its own, one command after the other in the
// order asked, so that a server that does not answer never holds the main loop; the outcome
// comes back to the main thread by a queued call.
class PulseLoopback final : public MicPassThrough {
  public:
    PulseLoopback();
    ~PulseLoopback() override;
    void start(const QString& source, const QString& sink, Failed failed) override;
    void stop() override;
    bool running() const override { return wanted_; }
    void settle(int ms) override;

  private:
    struct Worker;
    // Runs the tool; its standard output, or nothing with `error` set.
    static bool pactl(const QStringList& arguments, QString& output, QString& error);
    static bool load(Worker& worker, const QString& source, const QString& sink, QString& error);

    QThreadPool pool_;
    QObject receiver_;  // the queued answers land here: none once the loopback has gone
    std::shared_ptr<Worker> worker_;
    bool wanted_ = false;
    int starts_ = 0;  // which start an answer belongs to
};
