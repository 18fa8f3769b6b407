/*
 * Reads and sets the default sink's volume through libpulse's asynchronous API, made to look
 * synchronous. Both read() and set() open a short-lived PulseSession, check ready(), and let
 * defaultSink() ask first for the sink's name and then for its volume. The callbacks fill a
 * SinkFacts or a bool on the caller's stack while complete() turns the session's own mainloop, so
 * no other thread is involved. A failure at one step ends the call with no value or false.
 */
#include "platform/audio/SystemOutputVolume.h"

#include <pulse/pulseaudio.h>

#include <QElapsedTimer>
#include <algorithm>

namespace platform {
namespace {

// The limit of one wait, not of a session: set() can wait four times (connection, server, sink,
// change), so its waits may add up to about four seconds.
constexpr int kAnswerMs = 1000;

// One connection to the server on a mainloop of our own, run by this thread until a request
// is answered or the time is up.
class PulseSession {
  public:
    // Each early return leaves ready_ false, and the destructor copes with whichever of loop_ and
    // context_ were made.
    explicit PulseSession(const QString& server) {
        loop_ = pa_mainloop_new();
        if (!loop_) return;
        context_ = pa_context_new(pa_mainloop_get_api(loop_), "Kelvara system volume");
        if (!context_) return;
        const QByteArray address = server.toUtf8();
        if (pa_context_connect(context_, address.isEmpty() ? nullptr : address.constData(),
                               PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        // Connecting only starts here; a failed or terminated context also ends the wait, so a
        // refusal does not use up the whole second.
        runUntil([this] {
            const pa_context_state_t s = pa_context_get_state(context_);
            return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
        });
        ready_ = pa_context_get_state(context_) == PA_CONTEXT_READY;
    }
    // The context works through the loop's API, so it has to go before the loop is freed.
    ~PulseSession() {
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_) pa_mainloop_free(loop_);
    }
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    bool ready() const { return ready_; }
    pa_context* context() const { return context_; }

    // Runs the operation to its end; false when it could not start or the time ran out.
    bool complete(pa_operation* op) {
        // Takes over the caller's reference to the operation and drops it once the wait is over,
        // finished or not.
        if (!op) return false;
        runUntil([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
        const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
        pa_operation_unref(op);
        return done;
    }

  private:
    // Runs the loop in slices of at most 50 ms until `done` or the time is up.
    template <class Done>
    void runUntil(Done done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < kAnswerMs) {
            // The slice is in microseconds. Without it a poll with no events would block and the
            // elapsed time would never be looked at again.
            if (pa_mainloop_prepare(loop_, 50000) < 0 || pa_mainloop_poll(loop_) < 0 ||
                pa_mainloop_dispatch(loop_) < 0)
                break;
        }
    }

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool ready_ = false;
};

struct SinkFacts {
    bool found = false;
    QByteArray name;
    pa_cvolume volume{};
};

void onServerInfo(pa_context*, const pa_server_info* info, void* user) {
    auto* facts = static_cast<SinkFacts*>(user);
    // The info belongs to libpulse and lasts only for the callback, so the name is copied.
    if (info && info->default_sink_name) facts->name = info->default_sink_name;
}

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* user) {
    auto* facts = static_cast<SinkFacts*>(user);
    // A lookup ends with a call whose eol is non-zero (negative on an error) and which carries no
    // sink; found then stays as it was.
    if (eol != 0 || !info) return;
    facts->found = true;
    facts->volume = info->volume;
}

void onSuccess(pa_context*, int success, void* user) { *static_cast<bool*>(user) = success != 0; }

// The default sink's name and volume, asked of the session.
SinkFacts defaultSink(PulseSession& session) {
    SinkFacts facts;
    if (!session.complete(pa_context_get_server_info(session.context(), &onServerInfo, &facts)) ||
        facts.name.isEmpty())
        return facts;
    session.complete(pa_context_get_sink_info_by_name(session.context(), facts.name.constData(),
                                                      &onSinkInfo, &facts));
    return facts;
}

}  // namespace

std::optional<double> SystemOutputVolume::read() const {
    PulseSession session(server_);
    if (!session.ready()) return std::nullopt;
    const SinkFacts sink = defaultSink(session);
    if (!sink.found) return std::nullopt;
    return static_cast<double>(pa_cvolume_avg(&sink.volume)) / PA_VOLUME_NORM;
}

bool SystemOutputVolume::set(double volume) const {
    PulseSession session(server_);
    if (!session.ready()) return false;
    SinkFacts sink = defaultSink(session);
    if (!sink.found) return false;
    const double held = std::clamp(volume, 0.0, 1.0);
    // Keeps the sink's channel count and gives each channel the same level; the 0.5 rounds to
    // nearest, so 0.25 becomes 16384 of 65536.
    pa_cvolume_set(&sink.volume, sink.volume.channels,
                   static_cast<pa_volume_t>(held * PA_VOLUME_NORM + 0.5));
    bool succeeded = false;
    // A finished operation only means that the server replied; succeeded holds whether it
    // accepted, and is read after complete() has run the callback.
    return session.complete(pa_context_set_sink_volume_by_name(
               session.context(), sink.name.constData(), &sink.volume, &onSuccess, &succeeded)) &&
           succeeded;
}

}  // namespace platform
