#include "mainwindow/network/WebBreakInsert.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>

#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "mainwindow/form1.h"
#include "tools/AppEvents.h"

namespace {

using network::BreakOutcome;

constexpr int kRetryMs = 50;

bool quitting() { return encodedecode::quitnow() || encodedecode::unattendedQuit(); }

}  // namespace

WebBreakInsert::WebBreakInsert(std::function<form1*()> window) : window_(std::move(window)) {
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this,
            [this] { catchAll("form1.insertBreak", [this] { askWhenFree(); }); });
    // The event loop ends with the program: a request still waiting for its turn is told.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { endWaiting(BreakOutcome::Quitting); });
}

WebBreakInsert::~WebBreakInsert() { endWaiting(BreakOutcome::Quitting); }

void WebBreakInsert::request(network::BreakReply reply) {
    if (waiting_ || asking_) return reply.done(BreakOutcome::AlreadyAsking);
    if (quitting()) return reply.done(BreakOutcome::Quitting);
    if (!windowWithPlaylist()) return reply.done(BreakOutcome::NoPlaylist);
    // The insert may ask the operator: the reply waits for the answer.
    if (reply.waiting) reply.waiting();
    waiting_ = std::move(reply);
    askWhenFree();
}

// A nested event loop is a window or alert waited on, or a wait of the opening or the quit;
// a main-loop pass and a long operation may let events run without one.
bool WebBreakInsert::mainThreadFree(const form1& window) {
    return QThread::currentThread()->loopLevel() <= 1 && !window.mainLoopInProgress &&
           !pendingEventsRunning() && !encodedecode::startingup();
}

void WebBreakInsert::askWhenFree() {
    if (!waiting_) return retry_.stop();
    if (quitting()) return endWaiting(BreakOutcome::Quitting);
    form1* window = windowWithPlaylist();
    if (!window) return endWaiting(BreakOutcome::NoPlaylist);
    if (!mainThreadFree(*window)) {
        if (!retry_.isActive()) retry_.start();
        return;
    }
    retry_.stop();
    ask(*window);
}

void WebBreakInsert::ask(form1& window) {
    network::BreakReply reply = std::move(*waiting_);
    waiting_.reset();
    asking_ = true;
    const bool inserted = window.insertBreak(true, QString());
    asking_ = false;
    // A question closed by the program's quit was answered by nobody.
    if (inserted)
        reply.done(BreakOutcome::Inserted);
    else
        reply.done(quitting() ? BreakOutcome::Quitting : BreakOutcome::Kept);
}

void WebBreakInsert::endWaiting(BreakOutcome outcome) {
    retry_.stop();
    if (!waiting_) return;
    network::BreakReply reply = std::move(*waiting_);
    waiting_.reset();
    reply.done(outcome);
}

form1* WebBreakInsert::windowWithPlaylist() const {
    form1* window = window_ ? window_() : nullptr;
    return window && window->cPlaylist() && window->cPlaylist()->list() ? window : nullptr;
}
