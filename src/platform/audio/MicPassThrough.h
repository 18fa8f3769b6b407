#pragma once
// The microphone passed through to an output while the operator talks over the music: a
// loopback of the sound server (PulseAudio, or PipeWire's PulseAudio service) from a capture
// source to a playback sink with 20 ms of latency, loaded with the server's own command-line
// tool (an argument list, never a shell string). The sound server mixes it with the
// program's own output, so the audio engine's threads never wait on it.
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

class MicPassThrough {
  public:
    // Told on the thread that asked, when a start or a stop the server refused has ended.
    using Failed = std::function<void(const QString& error)>;

    virtual ~MicPassThrough() = default;
    // Starts passing `source` to `sink` (device names of the sound server; empty, or a name
    // the server does not know, is its default device). It counts as running from the call
    // on; when the server refuses, it no longer does by the time `failed` is told why.
    virtual void start(const QString& source, const QString& sink, Failed failed) = 0;
    // Stops a running pass-through; nothing when none runs. It counts as stopped from the
    // call on; when the server keeps the loopback (it refused the unload or did not answer),
    // the microphone is still live: it counts as running again by the time `failed` is told
    // why, and the next stop unloads it.
    virtual void stop(Failed failed) = 0;
    virtual bool running() const = 0;
    // The sound server came back after it had gone: a pass-through that runs is loaded
    // again there, since the server's loopbacks went with it.
    virtual void restore() {}
    // The quit: waits at most `ms` for the sound server's work still under way, trying the
    // unload of a loopback still loaded again in that time; false when it is still loaded.
    virtual bool settle(int ms) = 0;
};

// The sound server's tool runs on a worker of its own, one command after the other in the
// order asked, so that a server that does not answer never holds the main loop; the outcome
// comes back to the main thread by a queued call.
class PulseLoopback final : public MicPassThrough {
  public:
    PulseLoopback();
    ~PulseLoopback() override;
    void start(const QString& source, const QString& sink, Failed failed) override;
    void stop(Failed failed) override;
    bool running() const override { return wanted_; }
    void restore() override;
    bool settle(int ms) override;

  private:
    struct Worker;
    enum class Outcome { Done, Refused, NoAnswer };
    // Runs the tool, waiting at most `ms` for each step; its standard output, or nothing
    // with `error` set.
    static Outcome pactl(const QStringList& arguments, QString& output, QString& error, int ms);
    static bool load(Worker& worker, const QString& source, const QString& sink, QString& error);
    // Removes the loopback the worker loaded, when the server still has it; each step of
    // the tool waits at most until `deadline`.
    static Outcome unload(Worker& worker, QString& error, const QDeadlineTimer& deadline);
    // Tells the main thread of a refusal, for the request `request` only.
    void answerFailure(int request, const Failed& failed, const QString& error, bool liveAfter);

    QThreadPool pool_;
    QObject receiver_;  // the queued answers land here: none once the loopback has gone
    std::shared_ptr<Worker> worker_;
    Failed startFailed_;  // told when a pass-through loaded again is refused
    bool wanted_ = false;
    int requests_ = 0;  // which start or stop an answer belongs to
};
