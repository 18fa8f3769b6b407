#pragma once
// SIGTERM and SIGINT, and the end of the desktop session, close the program the way the
// operator does: through the main window's own close path, then the event loop ends with
// status 0. The signal handler only writes one byte to a pipe; the main thread reads it
// through a socket notifier and does the work. A close that arrives while a nested event
// loop or the main window's opening runs waits until they have returned (at most ten seconds).
#include <QObject>
#include <functional>

class QSocketNotifier;

class TerminationSignals final : public QObject {
  public:
    // `closeProgram` runs on the main thread, once, for the first request.
    explicit TerminationSignals(std::function<void()> closeProgram);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The desktop session ends (also used when the window system asks the program to quit).
    void sessionEnding();

  private:
    void readSignal();
    void closeWhenIdle();

    std::function<void()> closeProgram_;
    QSocketNotifier* notifier_ = nullptr;
    bool closing_ = false;
    // Retries while the program is busy: 200 of 50 ms, ten seconds in all.
    static constexpr int kMaxDeferrals = 200;
    int deferrals_ = 0;
};
