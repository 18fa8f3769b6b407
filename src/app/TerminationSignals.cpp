/*
 * Turns termination signals and session-end requests into one orderly close on the main thread.
 * The signal handler writes to a pipe, a notifier wakes readSignal, and both kinds of request meet
 * in closeWhenIdle. That method waits in short steps while the program is busy, then calls the
 * supplied close function once and allows another attempt only if it was refused.
 */
#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>

#include "app/App.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

namespace {

// File-level because a signal handler receives no object pointer. The value -1 marks a pipe that
// was not created, which the destructor tests.
int signalPipe[2] = {-1, -1};

constexpr int kRetryMs = 50;

// Only async-signal-safe work is allowed here, and write is. errno is put back because the handler
// may interrupt code about to read it. If the pipe is full the byte is lost, but the unread bytes
// still wake the reader.
extern "C" void onTerminationSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void installHandler(int number) {
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

void restoreDefault(int number) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<bool()> closeProgram)
    : closeProgram_(std::move(closeProgram)) {
    // The read end must not block: the loop in readSignal ends when read fails on the empty pipe.
    // The handlers are installed only after the pipe and its notifier exist.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this,
                [this] { catchAll("App.TerminationSignal", [this] { readSignal(); }); });
        installHandler(SIGTERM);
        installHandler(SIGINT);
    }
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
            catchAll("App.SessionEnd", [&] {
                sessionEnding();
                // The close runs inside this call when the program is idle, so its refusal is
                // known in time to cancel the logout.
                if (refused_) session.cancel();
            });
        });
    }
}

TerminationSignals::~TerminationSignals() {
    if (signalPipe[0] < 0) return;
    // The default handlers come back before the pipe is closed, so that no late signal writes to a
    // closed or reused descriptor.
    restoreDefault(SIGTERM);
    restoreDefault(SIGINT);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::readSignal() {
    char bytes[16];
    // Draining the pipe merges several pending signals into one close request; the byte values are
    // not used.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    closeWhenIdle();
}

void TerminationSignals::sessionEnding() { closeWhenIdle(); }

void TerminationSignals::closeWhenIdle() {
    if (closing_) return;
    // Inside a nested event loop, or while the main window's opening runs, the close would
    // tear down what is still in use: wait for them to return, but not for ever (a start-up
    // held by a question must not keep the program from ending).
    App* app = App::instance();
    const bool busy = (app && app->doEventsLoopRunning) || encodedecode::startingup();
    // The count rises only while busy. Calls 1 to 200 each wait 50 ms, and call 201 goes on to
    // close even though the program is still busy. Requests that arrive meanwhile share this
    // count.
    if (busy && ++deferrals_ <= kMaxDeferrals) {
        QTimer::singleShot(kRetryMs, this, [this] {
            catchAll("App.TerminationSignal", [this] { closeWhenIdle(); });
        });
        return;
    }
    // Set before the call so that a request arriving while closeProgram_ runs is ignored. It stays
    // set after a successful close; a refusal clears it and gives the next request a full set of
    // retries.
    closing_ = true;
    refused_ = !closeProgram_();
    if (refused_) {
        closing_ = false;
        deferrals_ = 0;
    }
}
