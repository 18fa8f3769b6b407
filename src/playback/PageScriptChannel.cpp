/*
 * Each script goes to the page at once or, during a load, into a queue sent when the load ends;
 * the caller gets the stored answer, and the page's callback replaces it.
 */
#include "playback/PageScriptChannel.h"

#include <QWebEnginePage>
#include <utility>

#include "core/CatchAll.h"

PageScriptChannel::PageScriptChannel(const char* where, IsQuery isQuery, AnswerText answerText)
    : where_(where), isQuery_(isQuery), answerText_(answerText) {}

PageScriptChannel::~PageScriptChannel() { alive_.reset(); }

QString PageScriptChannel::run(const QString& script) {
    const QString last = answers_.value(script);
    if (loading_)
        waiting_ << script;
    else
        send(script);
    return last;
}

void PageScriptChannel::pageLoading() {
    forgetAnswers();
    waiting_.clear();
    loading_ = true;
}

void PageScriptChannel::pageLoaded() {
    loading_ = false;
    // A query polled five times during the load waits here five times: the first is sent, and
    // inFlight_ holds back the other four.
    const QStringList scripts = std::exchange(waiting_, {});
    for (const QString& script : scripts) send(script);
}

void PageScriptChannel::forgetAnswers() {
    dropPending();
    answers_.clear();
}

void PageScriptChannel::dropPending() {
    ++epoch_;
    inFlight_.clear();
}

void PageScriptChannel::send(const QString& script) {
    if (!page_) return;
    const bool query = isQuery_(script);
    if (query && inFlight_.value(script)) return;  // the last request has not come back yet
    if (query) inFlight_.insert(script, true);
    std::weak_ptr<int> alive = alive_;
    const unsigned epoch = epoch_;
    page_->runJavaScript(script, [this, alive, epoch, script, query](const QVariant& result) {
        // Checked before any member is touched, since the channel may be gone by now.
        if (alive.expired()) return;
        catchAll(where_, [&] {
            // A late answer also leaves inFlight_ alone: the entry may belong to a newer request.
            if (epoch != epoch_) return;  // asked before the page or its media changed
            if (query) inFlight_.remove(script);
            answers_.insert(script, answerText_(result));
        });
    });
}
