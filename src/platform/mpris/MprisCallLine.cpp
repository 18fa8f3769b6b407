#include "platform/mpris/MprisCallLine.h"

#include "platform/mpris/MprisClient.h"

namespace mpris {
namespace {
const QString kRead = QStringLiteral("read");
}  // namespace

CallLine::Step CallLine::readStep() {
    Step s;
    s.message = [](const QString& bus, const PlayerState&) { return readPlayer(bus); };
    s.reads = true;
    return s;
}

void CallLine::open(const QString& busName, const PlayerState& seen) {
    bus_ = busName;
    seen_ = seen;
    next();
}

void CallLine::add(Command command) {
    if (!command.kind.isEmpty() && !waiting_.empty() && waiting_.back().kind == command.kind)
        waiting_.back() = std::move(command);
    else
        waiting_.push_back(std::move(command));
    next();
}

void CallLine::read(const QString& handler) {
    for (const Command& c : waiting_)
        if (c.kind == kRead) return;
    add({handler, kRead, {readStep()}});
}

void CallLine::clear() {
    waiting_.clear();
    current_.reset();
    answers_ = std::make_shared<int>(0);  // the answers on their way are passed over
}

void CallLine::next() {
    if (current_ || bus_.isEmpty() || waiting_.empty()) return;
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    step_ = 0;
    sendStep();
}

// The command's next step goes out, or the command has ended and the next one's turn has
// come.
void CallLine::sendStep() {
    if (current_ && step_ < current_->steps.size()) {
        if (const std::optional<QDBusMessage> m = current_->steps[step_].message(bus_, seen_)) {
            sendLater(*m, context_.get(),
                      [this, answers = std::weak_ptr<int>(answers_)](const QDBusMessage& reply) {
                          if (!answers.expired()) answered(reply);
                      });
            return;
        }
    }
    current_.reset();
    next();
}

void CallLine::answered(const QDBusMessage& reply) {
    if (!current_) return;
    const Step& step = current_->steps[step_];
    const Result r = resultOf(reply);
    if (!r.ok() && !step.mayFail) {
        // The command ends with its failure, told once the line goes on: the one told may
        // end the player, and the line with it.
        const QString handler = current_->handler;
        current_.reset();
        next();
        if (failed_) failed_(handler, r.error);
        return;
    }
    if (r.ok() && step.reads) {
        if (const std::optional<PlayerState> shown = PlayerState::of(reply)) seen_ = *shown;
    }
    if (r.ok() && step.took) step.took(seen_);
    ++step_;
    sendStep();
}

}  // namespace mpris
