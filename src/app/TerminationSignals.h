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
    // `closeProgram` runs on the main thread for the first request; when it answers false
    // (the program refused to end, having said why) a later request runs it again.
    explicit TerminationSignals(std::function<bool()> closeProgram);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The desktop session ends (also used when the window system asks the program to quit).
    void sessionEnding();

  private:
    void readSignal();
    void closeWhenIdle();

    std::function<bool()> closeProgram_;
    QSocketNotifier* notifier_ = nullptr;
    bool closing_ = false;
    // The last close was refused (the session manager is then told to cancel the logout).
    bool refused_ = false;
    // Retries while the program is busy: 200 of 50 ms, ten seconds in all.
    static constexpr int kMaxDeferrals = 200;
    int deferrals_ = 0;
};
