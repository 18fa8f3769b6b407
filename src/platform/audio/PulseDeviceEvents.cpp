#include "platform/audio/PulseDeviceEvents.h"

#include <pulse/pulseaudio.h>

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <utility>

struct PulseDeviceEvents::Impl {
    PulseDeviceEvents* owner = nullptr;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    QByteArray server;
    std::atomic<int> state{PA_CONTEXT_UNCONNECTED};
    QString lastDefaultSink;  // pulse thread only

    // Hands one device event to the main thread; the settle timer there folds a burst.
    void post() const {
        PulseDeviceEvents* o = owner;
        QMetaObject::invokeMethod(
            o, [o] { o->deviceEvent(); }, Qt::QueuedConnection);
    }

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
            if (pa_operation* op = pa_context_get_server_info(c, &Impl::onServerInfo, self))
                pa_operation_unref(op);
            QMetaObject::invokeMethod(
                o, [o] { o->connectionReady(); }, Qt::QueuedConnection);
        } else if (!PA_CONTEXT_IS_GOOD(s)) {
            QMetaObject::invokeMethod(
                o, [o] { o->connectionLost(); }, Qt::QueuedConnection);
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    // A new context, connecting in the background (with the loop locked, or before it runs).
    void connect() {
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        state.store(PA_CONTEXT_UNCONNECTED);
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Kelvara");
        if (!context) {
            state.store(PA_CONTEXT_FAILED);
            return;
        }
        pa_context_set_state_callback(context, &Impl::onState, this);
        // Never start a server of our own: without one, there is nothing to follow.
        if (pa_context_connect(context, server.isEmpty() ? nullptr : server.constData(),
                               PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            state.store(PA_CONTEXT_FAILED);
    }

    static void onEvent(pa_context* c, pa_subscription_event_type_t type, uint32_t, void* user) {
        auto* self = static_cast<Impl*>(user);
        const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            // Any server setting changed: only a new default output counts.
            if (pa_operation* op = pa_context_get_server_info(c, &Impl::onServerInfo, self))
                pa_operation_unref(op);
            return;
        }
        if (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE) self->post();
    }

    static void onServerInfo(pa_context*, const pa_server_info* info, void* user) {
        auto* self = static_cast<Impl*>(user);
        const QString sink = info && info->default_sink_name
                                 ? QString::fromUtf8(info->default_sink_name)
                                 : QString();
        const bool first = self->lastDefaultSink.isNull();
        const bool moved = !first && sink != self->lastDefaultSink;
        self->lastDefaultSink = sink.isNull() ? QStringLiteral("") : sink;
        if (moved) self->post();
    }

    bool ready() const { return state.load() == PA_CONTEXT_READY; }

    // Runs one query on the pulse thread and waits for its end (the callbacks signal).
    template <class Start>
    void query(Start start) {
        if (!ready()) return;
        pa_threaded_mainloop_lock(loop);
        if (pa_operation* op = start()) {
            while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && ready())
                pa_threaded_mainloop_wait(loop);
            pa_operation_unref(op);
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

    d_->loop = pa_threaded_mainloop_new();
    if (!d_->loop) return;
    d_->connect();
    if (d_->state.load() == PA_CONTEXT_FAILED) connectionLost();
    pa_threaded_mainloop_start(d_->loop);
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
    pa_threaded_mainloop_lock(d_->loop);
    d_->connect();
    pa_threaded_mainloop_unlock(d_->loop);
}

void PulseDeviceEvents::connectionReady() {
    reconnect_.stop();
    everReady_ = true;
    if (!missed_) return;
    missed_ = false;
    emit returned();
}

void PulseDeviceEvents::connectionLost() {
    // Only the connection in use counts: an answer of one replaced since is passed over.
    if (d_->ready()) return;
    if (!reconnect_.isActive()) reconnect_.start();
    if (std::exchange(missed_, true) || !everReady_) return;
    emit gone();
}

bool PulseDeviceEvents::waitConnected(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int s = d_->state.load();
        if (s == PA_CONTEXT_READY) return true;
        if (s == PA_CONTEXT_FAILED || s == PA_CONTEXT_TERMINATED || !d_->context) return false;
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(10);
    }
}

std::vector<PulseDeviceEvents::Sink> PulseDeviceEvents::sinks() {
    struct Reply {
        pa_threaded_mainloop* loop;
        std::vector<Sink> list;
    } reply{d_->loop, {}};
    d_->query([&] {
        return pa_context_get_sink_info_list(
            d_->context,
            [](pa_context*, const pa_sink_info* info, int eol, void* user) {
                auto* r = static_cast<Reply*>(user);
                if (eol == 0 && info)
                    r->list.push_back({QString::fromUtf8(info->name),
                                       QString::fromUtf8(info->description),
                                       int(info->channel_map.channels)});
                if (eol != 0) pa_threaded_mainloop_signal(r->loop, 0);
            },
            &reply);
    });
    return reply.list;
}

std::vector<PulseDeviceEvents::Sink> PulseDeviceEvents::sources() {
    struct Reply {
        pa_threaded_mainloop* loop;
        std::vector<Sink> list;
    } reply{d_->loop, {}};
    d_->query([&] {
        return pa_context_get_source_info_list(
            d_->context,
            [](pa_context*, const pa_source_info* info, int eol, void* user) {
                auto* r = static_cast<Reply*>(user);
                if (eol == 0 && info && info->monitor_of_sink == PA_INVALID_INDEX)
                    r->list.push_back({QString::fromUtf8(info->name),
                                       QString::fromUtf8(info->description),
                                       int(info->channel_map.channels)});
                if (eol != 0) pa_threaded_mainloop_signal(r->loop, 0);
            },
            &reply);
    });
    return reply.list;
}

// The server's default source or sink, by name.
QString PulseDeviceEvents::serverDefault(bool source) {
    struct Reply {
        pa_threaded_mainloop* loop;
        bool source;
        QString name;
    } reply{d_->loop, source, {}};
    d_->query([&] {
        return pa_context_get_server_info(
            d_->context,
            [](pa_context*, const pa_server_info* info, void* user) {
                auto* r = static_cast<Reply*>(user);
                const char* name = !info       ? nullptr
                                   : r->source ? info->default_source_name
                                               : info->default_sink_name;
                if (name) r->name = QString::fromUtf8(name);
                pa_threaded_mainloop_signal(r->loop, 0);
            },
            &reply);
    });
    return reply.name;
}

QString PulseDeviceEvents::defaultSource() { return serverDefault(true); }

QString PulseDeviceEvents::defaultSink() { return serverDefault(false); }

void PulseDeviceEvents::deviceEvent() { settle_.start(); }
