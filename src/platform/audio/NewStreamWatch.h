#pragma once
// Tells when the sound server opens a new playback stream (sink input), as its own tool
// reports the server's events ("pactl subscribe"). A program started with PULSE_SINK opens
// each stream of its own on that sink, also after its streams were moved elsewhere: whoever
// moved them moves the new ones too, once told. The tool runs in the background and is never
// waited for; with no server it ends, and start() runs it again.
// Main thread only.
#include <QObject>
#include <QProcess>
#include <functional>

namespace soundserver {

class NewStreamWatch {
  public:
    explicit NewStreamWatch(std::function<void()> opened);
    ~NewStreamWatch();
    NewStreamWatch(const NewStreamWatch&) = delete;
    NewStreamWatch& operator=(const NewStreamWatch&) = delete;

    // Runs the watch unless it runs already (the server gone ended it).
    void start();
    bool watching() const { return tool_.state() == QProcess::Running; }

  private:
    void readEvents();

    std::function<void()> opened_;
    QProcess tool_;
};

}  // namespace soundserver
