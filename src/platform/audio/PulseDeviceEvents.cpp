#include "platform/audio/PulseDeviceEvents.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace {

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The lists on their way: the answers still to come, and whether a device event asked for
// them. Kept outside the class that holds it, where every compiler sees it whole before the
// optional that holds it is made.
struct Listing {
    PulseDeviceEvents::Lists lists;
    int waiting = 0;
    bool deviceEvent = false;
    bool failed = false;
};

}  // namespace

struct PulseDeviceEvents::Impl {
    PulseDeviceEvents* owner = nullptr;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    QByteArray server;
    std::atomic<int> state{PA_CONTEXT_UNCONNECTED};
    // The heartbeat's question, still unanswered, and when it was asked (steady ms).
    std::atomic<bool> asking{false};
    std::atomic<std::int64_t> askedAtMs{0};

    // ---- Pulse thread only ----
    // The lists on their way (one listing at a time); what asks meanwhile is asked again
    // after it.
    std::optional<Listing> listing;
    bool listAgain = false;
    bool againForEvent = false;

    static void onState(pa_context* c, void* user) {
        auto* self = static_cast<Impl*>(user);
        const pa_context_state_t s = pa_context_get_state(c);
        self->state.store(s);
        PulseDeviceEvents* o = self->owner;
        if (s == PA_CONTEXT_READY) {
            pa_context_set_subscribe_callback(c, &Impl::onEvent, self);
            const auto mask =
                pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                       PA_SUBSCRIPTION_MASK_CARD | PA_SUBSCRIPTION_MASK_SERVER);
            if (pa_operation* op = pa_context_subscribe(c, mask, nullptr, nullptr))
                pa_operation_unref(op);
            QMetaObject::invokeMethod(
                o, [o] { o->connectionReady(); }, Qt::QueuedConnection);
            self->askLists(false);
            // The handshake answered: the server ran when the connection was begun.
            self->asking.store(false);
            const std::int64_t askedAt = self->askedAtMs.load();
            QMetaObject::invokeMethod(
                o, [o, askedAt] { o->answered(askedAt); }, Qt::QueuedConnection);
        } else if (!PA_CONTEXT_IS_GOOD(s)) {
            self->asking.store(false);
            // A handshake that the server let time out: it is there, and still held up.
            const bool unanswered = pa_context_errno(c) == PA_ERR_TIMEOUT;
            QMetaObject::invokeMethod(
                o, [o, unanswered] { o->connectionLost(unanswered); }, Qt::QueuedConnection);
        }
    }

    // A new context, connecting in the background (with the loop locked, or before it runs).
    // The operations of the one before are cancelled with it: their answers never come.
    void connect() {
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        listing.reset();
        listAgain = againForEvent = false;
        state.store(PA_CONTEXT_UNCONNECTED);
        // The handshake is the first question: a server that takes the connection and
        // answers nothing (held up since before it) is judged by it as by any other.
        asking.store(true);
        askedAtMs.store(steadyMs());
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Kelvara");
        if (!context) {
            state.store(PA_CONTEXT_FAILED);
            asking.store(false);
            return;
        }
        pa_context_set_state_callback(context, &Impl::onState, this);
        // Never start a server of our own: without one, there is nothing to follow.
        if (pa_context_connect(context, server.isEmpty() ? nullptr : server.constData(),
                               PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            state.store(PA_CONTEXT_FAILED);
            asking.store(false);
        }
    }

    static void onEvent(pa_context* c, pa_subscription_event_type_t type, uint32_t, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (c != self->context) return;
        const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        // Any server setting changed: the lists tell whether the default output moved.
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
            self->askLists(false);
        else if (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE)
            self->askLists(true);
    }

    // The sinks, the sources and the server's defaults, asked together; their answers are
    // handed to the main thread once all three have come (or failed: the server's own
    // time-out ends an operation a stalled server never answers).
    void askLists(bool deviceEvent) {
        if (listing) {
            listAgain = true;
            againForEvent = againForEvent || deviceEvent;
            return;
        }
        listing.emplace();
        listing->deviceEvent = deviceEvent;
        const auto asked = [this](pa_operation* op) {
            if (!op) return;
            ++listing->waiting;
            pa_operation_unref(op);
        };
        asked(pa_context_get_sink_info_list(context, &Impl::onSink, this));
        asked(pa_context_get_source_info_list(context, &Impl::onSource, this));
        asked(pa_context_get_server_info(context, &Impl::onServer, this));
        if (listing->waiting == 0) listing.reset();  // the connection failed meanwhile
    }

    // One answer of the listing in `c`, or none when it belongs to a connection replaced
    // since.
    Listing* of(pa_context* c) { return c == context && listing ? &*listing : nullptr; }

    void answered(bool failed) {
        listing->failed = listing->failed || failed;
        if (--listing->waiting > 0) return;
        Listing done = std::move(*listing);
        listing.reset();
        PulseDeviceEvents* o = owner;
        QMetaObject::invokeMethod(
            o,
            [o, lists = std::move(done.lists), event = done.deviceEvent, whole = !done.failed] {
                o->takeLists(whole ? lists : std::optional<Lists>(), event);
            },
            Qt::QueuedConnection);
        if (!std::exchange(listAgain, false)) return;
        askLists(std::exchange(againForEvent, false));
    }

    static Sink sinkOf(const char* name, const char* description, const pa_channel_map& map) {
        return {QString::fromUtf8(name), QString::fromUtf8(description), int(map.channels)};
    }

    static void onSink(pa_context* c, const pa_sink_info* info, int eol, void* user) {
        auto* self = static_cast<Impl*>(user);
        Listing* l = self->of(c);
        if (!l) return;
        if (eol == 0 && info)
            l->lists.sinks.push_back(sinkOf(info->name, info->description, info->channel_map));
        else
            self->answered(eol < 0);
    }

    static void onSource(pa_context* c, const pa_source_info* info, int eol, void* user) {
        auto* self = static_cast<Impl*>(user);
        Listing* l = self->of(c);
        if (!l) return;
        if (eol == 0 && info) {
            if (info->monitor_of_sink == PA_INVALID_INDEX)
                l->lists.sources.push_back(
                    sinkOf(info->name, info->description, info->channel_map));
        } else {
            self->answered(eol < 0);
        }
    }

    static void onServer(pa_context* c, const pa_server_info* info, void* user) {
        auto* self = static_cast<Impl*>(user);
        Listing* l = self->of(c);
        if (!l) return;
        if (info && info->default_sink_name)
            l->lists.defaultSink = QString::fromUtf8(info->default_sink_name);
        if (info && info->default_source_name)
            l->lists.defaultSource = QString::fromUtf8(info->default_source_name);
        self->answered(!info);
    }

    bool ready() const { return state.load() == PA_CONTEXT_READY; }
    // A connection is begun and the server has yet to answer its handshake.
    bool connecting() const {
        const int s = state.load();
        return PA_CONTEXT_IS_GOOD(pa_context_state_t(s)) && s != PA_CONTEXT_READY;
    }

    // The heartbeat's answer (the pulse thread). A question the server never answered fails
    // after libpulse's own time-out: it is no answer, and the next beat asks again.
    static void onHeartbeat(pa_context* c, const pa_server_info* info, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (c != self->context) return;  // a question of a connection replaced since
        const std::int64_t askedAt = self->askedAtMs.load();
        self->asking.store(false);
        if (!info) return;
        PulseDeviceEvents* o = self->owner;
        QMetaObject::invokeMethod(
            o, [o, askedAt] { o->answered(askedAt); }, Qt::QueuedConnection);
    }

    // Asks without waiting for the answer (main thread).
    void ask() {
        pa_threaded_mainloop_lock(loop);
        if (ready()) {
            asking.store(true);
            askedAtMs.store(steadyMs());
            if (pa_operation* op = pa_context_get_server_info(context, &Impl::onHeartbeat, this))
                pa_operation_unref(op);
            else
                asking.store(false);
        }
        pa_threaded_mainloop_unlock(loop);
    }
};

PulseDeviceEvents::PulseDeviceEvents(const QString& server, int settleMs, QObject* parent)
    : QObject(parent), d_(std::make_unique<Impl>()) {
    d_->owner = this;
    d_->server = server.toUtf8();
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    // The receivers of `changed` run their handling inside their own error traps.
    QObject::connect(&settle_, &QTimer::timeout, this, &PulseDeviceEvents::changed);
    reconnect_.setInterval(kReconnectMs);
    QObject::connect(&reconnect_, &QTimer::timeout, this, [this] { connectAgain(); });
    heartbeat_.setInterval(kHeartbeatMs);
    QObject::connect(&heartbeat_, &QTimer::timeout, this, [this] { beat(); });

    d_->loop = pa_threaded_mainloop_new();
    if (!d_->loop) return;
    d_->connect();
    if (d_->state.load() == PA_CONTEXT_FAILED) connectionLost(false);
    pa_threaded_mainloop_start(d_->loop);
    heartbeat_.start();
}

PulseDeviceEvents::~PulseDeviceEvents() {
    if (d_->loop) pa_threaded_mainloop_stop(d_->loop);  // the pulse thread has ended after it
    if (d_->context) {
        pa_context_set_state_callback(d_->context, nullptr, nullptr);
        pa_context_disconnect(d_->context);
        pa_context_unref(d_->context);
    }
    if (d_->loop) pa_threaded_mainloop_free(d_->loop);
}

void PulseDeviceEvents::connectAgain() {
    if (d_->ready()) {
        reconnect_.stop();
        return;
    }
    // A handshake under way is left to its answer, or to libpulse's time-out.
    if (d_->connecting()) return;
    pa_threaded_mainloop_lock(d_->loop);
    d_->connect();
    pa_threaded_mainloop_unlock(d_->loop);
}

void PulseDeviceEvents::beat() {
    if (!d_->loop || !(d_->ready() || d_->connecting())) return;
    ++heartbeats_;
    if (!d_->asking.load()) {
        if (d_->ready()) d_->ask();
        return;
    }
    if (!still_ && steadyMs() - d_->askedAtMs.load() > kStillAfterMs) setStill(true);
}

void PulseDeviceEvents::answered(std::int64_t askedAtMs) {
    answeredAskedAtMs_ = std::max(answeredAskedAtMs_, askedAtMs);
    if (still_) setStill(false);
}

bool PulseDeviceEvents::answeredSince(std::chrono::steady_clock::time_point moment) const {
    using std::chrono::milliseconds;
    // A question asked in the moment's own millisecond may have gone before it.
    return answeredAskedAtMs_ >
           std::chrono::duration_cast<milliseconds>(moment.time_since_epoch()).count();
}

bool PulseDeviceEvents::connected() const { return d_->loop && d_->ready(); }

bool PulseDeviceEvents::connecting() const { return d_->loop && d_->connecting(); }

bool PulseDeviceEvents::answersWithin(std::chrono::milliseconds limit) {
    if (!connected() && !connecting()) return true;
    if (!d_->asking.load()) d_->ask();
    // The heartbeat's own question: the pulse thread clears `asking` as its answer comes.
    while (d_->asking.load()) {
        if (steadyMs() - d_->askedAtMs.load() > limit.count()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void PulseDeviceEvents::setStill(bool still) {
    still_ = still;
    emit stillness(still);
}

void PulseDeviceEvents::connectionReady() {
    reconnect_.stop();
    everReady_ = true;
    if (!missed_) return;
    missed_ = false;
    emit returned();
}

void PulseDeviceEvents::connectionLost(bool unanswered) {
    // Only the connection in use counts: an answer of one replaced since is passed over.
    if (d_->ready()) return;
    // A server that is gone lists nothing.
    lists_ = Lists();
    hasLists_ = false;
    if (!reconnect_.isActive()) reconnect_.start();
    if (!std::exchange(missed_, true) && everReady_) emit gone();
    // A server that stood still and then ended is gone (told first), no longer held up; one
    // that let the handshake time out still stands, and the next connection is judged on.
    if (still_ && !unanswered) setStill(false);
}

void PulseDeviceEvents::takeLists(std::optional<Lists> lists, bool deviceEvent) {
    if (!d_->ready()) return;  // the answer of a connection lost since
    if (lists) {
        // The first default output is no move; one that differs from the last is, also
        // after the server came back.
        const bool moved = !lastDefaultSink_.isNull() && lists->defaultSink != lastDefaultSink_;
        lastDefaultSink_ = lists->defaultSink.isNull() ? QStringLiteral("") : lists->defaultSink;
        lists_ = std::move(*lists);
        hasLists_ = true;
        deviceEvent = deviceEvent || moved;
        emit listsCame();
    }
    // The settle timer folds a burst.
    if (deviceEvent) settle_.start();
}
