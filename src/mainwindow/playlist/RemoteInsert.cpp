#include "mainwindow/playlist/RemoteInsert.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>

#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FlagGuard.h"
#include "tools/AppEvents.h"

namespace {

using Outcome = network::InsertOutcome;

constexpr int kRetryMs = 50;

bool quitting() { return encodedecode::quitnow() || encodedecode::unattendedQuit(); }

void tell(RemoteInsert::Request& request, Outcome outcome) {
    if (request.reply.done) request.reply.done(outcome);
}

}  // namespace

RemoteInsert::RemoteInsert(form1& window) : window_(window) {
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this,
            [this] { catchAll("form1.remoteInsert", [this] { askWhenFree(); }); });
    // The event loop ends with the program: the inserts still waiting for their turn are told.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { endWaiting(Outcome::Quitting); });
}

RemoteInsert::~RemoteInsert() { endWaiting(Outcome::Quitting); }

void RemoteInsert::request(Request request) {
    if ((!waiting_.empty() || asking_) && !request.takesItsTurn)
        return tell(request, Outcome::AlreadyAsking);
    if (quitting()) return tell(request, Outcome::Quitting);
    if (!hasPlaylist()) return tell(request, Outcome::NoPlaylist);
    // The insert may ask the operator: the reply waits for the answer.
    if (request.reply.waiting) request.reply.waiting();
    waiting_.push_back(std::move(request));
    askWhenFree();
}

// A nested event loop is a window or alert waited on, or a wait of the opening or the quit;
// a main-loop pass and a long operation may let events run without one.
bool RemoteInsert::mainThreadFree(const form1& window) {
    return QThread::currentThread()->loopLevel() <= 1 && !window.mainLoopInProgress &&
           !pendingEventsRunning() && !encodedecode::startingup();
}

void RemoteInsert::askWhenFree() {
    if (waiting_.empty()) return retry_.stop();
    if (quitting()) return endWaiting(Outcome::Quitting);
    if (!hasPlaylist()) return endWaiting(Outcome::NoPlaylist);
    if (asking_ || !mainThreadFree(window_)) {
        if (!retry_.isActive()) retry_.start();
        return;
    }
    retry_.stop();
    askFirst();
    // The next one is asked at a later free moment: the answer's own work comes first.
    if (!waiting_.empty()) retry_.start();
}

void RemoteInsert::askFirst() {
    Request request = std::move(waiting_.front());
    waiting_.pop_front();
    Outcome outcome = Outcome::Failed;
    {
        const FlagGuard asking(asking_);
        outcome = catchAll(
            "form1.remoteInsert", [&] { return request.insert(); }, Outcome::Failed);
    }
    // A question closed by the program's quit was answered by nobody.
    if (outcome == Outcome::Kept && quitting()) outcome = Outcome::Quitting;
    tell(request, outcome);
}

void RemoteInsert::endWaiting(Outcome outcome) {
    retry_.stop();
    std::deque<Request> told = std::exchange(waiting_, {});
    for (Request& request : told) tell(request, outcome);
}

bool RemoteInsert::hasPlaylist() const {
    return window_.cPlaylist() && window_.cPlaylist()->list();
}
