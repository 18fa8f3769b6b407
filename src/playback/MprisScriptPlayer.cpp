/*
 * Takes one player program from its launch to ready or refused. The bus name arrives in onBus,
 * which makes the player ready at once or, with a load limit, first polls for a length. Commands
 * given before then wait in the call line, which becomeReady opens; refuse drops them, ends the
 * program and reports it.
 */
#include "playback/MprisScriptPlayer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
constexpr int kLengthLookMs = 50;
}  // namespace

MprisScriptPlayer::MprisScriptPlayer(const QString& program, const QStringList& arguments,
                                     const QString& sink, Limits limits, Events events)
    : process_(program, arguments, sink),
      startedOn_(sink),
      limits_(limits),
      events_(std::move(events)),
      line_([this](const QString& handler, const QDBusError& error) {
          if (events_.failed) events_.failed(handler, error);
      }) {
    process_.whenOnBus(limits_.startMs, [this](const QString& name) { onBus(name); });
}

void MprisScriptPlayer::send(mpris::CallLine::Command command) {
    if (!refused()) line_.add(std::move(command));
}

void MprisScriptPlayer::read(const QString& handler) {
    if (ready()) line_.read(handler);
}

void MprisScriptPlayer::end() {
    // Deletes the polling timer first, so no late tick or answer can make an ended player ready or
    // refused.
    context_.reset();
    line_.clear();
    process_.end();
}

void MprisScriptPlayer::onBus(const QString& name) {
    // An empty name means the program did not come onto the bus.
    if (name.isEmpty()) {
        refuse();
    } else if (limits_.loadMs > 0) {
        state_ = State::Loading;
        lookForLength();
    } else {
        becomeReady(mpris::PlayerState());
    }
}

// A document is loaded once its player states a length for it. The player is read again
// and again, one reading at a time, until it does, it ends, or the time is up.
void MprisScriptPlayer::lookForLength() {
    auto* look = new QTimer(context_.get());
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    auto reading = std::make_shared<bool>(false);
    QObject::connect(look, &QTimer::timeout, context_.get(), [this, look, since, reading] {
        // becomeReady does not stop the timer; the next tick finds the state changed and removes
        // it.
        if (state_ != State::Loading) {
            look->deleteLater();
            return;
        }
        // Checked before the outstanding reading, so a reply that never comes cannot hold off the
        // time limit.
        if (!running() || since->elapsed() > limits_.loadMs) {
            look->deleteLater();
            refuse();
            return;
        }
        if (*reading) return;
        *reading = true;
        mpris::sendLater(mpris::readPlayer(process_.busName()), look,
                         [this, reading](const QDBusMessage& reply) {
                             *reading = false;
                             const auto seen = mpris::PlayerState::of(reply);
                             // A missing length counts as 0 and the polling goes on.
                             if (state_ == State::Loading && seen && seen->length.value_or(0) > 0)
                                 becomeReady(*seen);
                         });
    });
    look->start(kLengthLookMs);
}

void MprisScriptPlayer::becomeReady(const mpris::PlayerState& seen) {
    state_ = State::Ready;
    line_.open(process_.busName(), seen);
}

void MprisScriptPlayer::refuse() {
    // The state is set first and the event comes last, so its handler finds refused() true and any
    // command it sends is turned away.
    state_ = State::Refused;
    line_.clear();
    process_.end();
    if (events_.refused) events_.refused();
}
