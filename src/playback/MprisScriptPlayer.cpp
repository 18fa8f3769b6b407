#include "playback/MprisScriptPlayer.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
constexpr int kLengthLookMs = 50;
}  // namespace

MprisScriptPlayer::MprisScriptPlayer(const QString& program, const QStringList& arguments,
                                     const QString& sink, Limits limits, Events events)
    : process_(program, arguments, sink), limits_(limits), events_(std::move(events)) {
    process_.whenOnBus(limits_.startMs, [this](const QString& name) { onBus(name); });
}

mpris::Result MprisScriptPlayer::call(const QString& handler, Call call) {
    if (ready()) return call(player());
    if (!refused()) kept_.emplace_back(handler, std::move(call));
    return {};
}

void MprisScriptPlayer::end() {
    context_.reset();
    kept_.clear();
    process_.end();
}

void MprisScriptPlayer::onBus(const QString& name) {
    if (name.isEmpty()) {
        refuse();
    } else if (limits_.loadMs > 0) {
        state_ = State::Loading;
        lookForLength();
    } else {
        becomeReady();
    }
}

// A document is loaded once its player states a length for it. The player is asked again
// and again, one read at a time, until it does, it ends, or the time is up.
void MprisScriptPlayer::lookForLength() {
    auto* look = new QTimer(context_.get());
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    auto reading = std::make_shared<bool>(false);
    QObject::connect(look, &QTimer::timeout, context_.get(), [this, look, since, reading] {
        if (state_ != State::Loading) {
            look->deleteLater();
            return;
        }
        if (!running() || since->elapsed() > limits_.loadMs) {
            look->deleteLater();
            refuse();
            return;
        }
        if (*reading) return;
        *reading = true;
        player().lengthSecondsLater(look, [this, reading](const mpris::Result& length) {
            *reading = false;
            if (state_ == State::Loading && length.ok() && length.value.toDouble() > 0)
                becomeReady();
        });
    });
    look->start(kLengthLookMs);
}

void MprisScriptPlayer::becomeReady() {
    state_ = State::Ready;
    const auto kept = std::move(kept_);
    kept_.clear();
    const mpris::Player p = player();
    for (const auto& [handler, call] : kept) {
        const mpris::Result r = call(p);
        if (!r.ok() && events_.failed) events_.failed(handler, r.error);
    }
}

void MprisScriptPlayer::refuse() {
    state_ = State::Refused;
    kept_.clear();
    process_.end();
    if (events_.refused) events_.refused();
}
