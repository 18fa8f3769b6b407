#include "network/GioVolumeMounter.h"

// GIO names a struct member "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <thread>

#include "core/CatchAll.h"

namespace network {
namespace {

struct MountState {
    GMainLoop* loop = nullptr;
    bool done = false;
    bool ok = false;
    QString error;
};

// The service asks for the login: it is already on the operation; answer once, then stop
// (a second ask means the login was refused).
void onAskPassword(GMountOperation* op, gchar*, gchar*, gchar*, GAskPasswordFlags, gpointer data) {
    auto* asked = static_cast<int*>(data);
    g_mount_operation_reply(op,
                            ++*asked == 1 ? G_MOUNT_OPERATION_HANDLED : G_MOUNT_OPERATION_ABORTED);
}

void onMounted(GObject* source, GAsyncResult* result, gpointer data) {
    auto* state = static_cast<MountState*>(data);
    GError* error = nullptr;
    state->ok = g_file_mount_enclosing_volume_finish(G_FILE(source), result, &error);
    if (!state->ok && error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED))
        state->ok = true;
    if (error) {
        if (!state->ok) state->error = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    state->done = true;
    g_main_loop_quit(state->loop);
}

gboolean onTimeout(gpointer data) {
    auto* state = static_cast<MountState*>(data);
    if (!state->done) state->error = QStringLiteral("The mount service did not answer in time.");
    g_main_loop_quit(state->loop);
    return G_SOURCE_REMOVE;
}

void mountOnThisThread(const QByteArray& url, const QByteArray& user, const QByteArray& password,
                       int timeoutMs, MountState& result) {
    // Heap state: a service that never answers even a cancel leaves it (and the context) to
    // a late callback instead of a finished stack frame.
    auto* s = new MountState;
    MountState& state = *s;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    state.loop = g_main_loop_new(context, FALSE);
    GFile* file = g_file_new_for_uri(url.constData());
    GMountOperation* op = g_mount_operation_new();
    g_mount_operation_set_username(op, user.constData());
    g_mount_operation_set_password(op, password.constData());
    g_mount_operation_set_password_save(op, G_PASSWORD_SAVE_NEVER);
    auto* asked = new int(0);
    g_signal_connect_data(
        op, "ask-password", G_CALLBACK(onAskPassword), asked,
        [](gpointer data, GClosure*) { delete static_cast<int*>(data); }, GConnectFlags(0));
    GCancellable* cancel = g_cancellable_new();
    g_file_mount_enclosing_volume(file, G_MOUNT_MOUNT_NONE, op, cancel, onMounted, &state);
    GSource* timer = g_timeout_source_new(guint(timeoutMs));
    g_source_set_callback(timer, onTimeout, &state, nullptr);
    g_source_attach(timer, context);
    g_main_loop_run(state.loop);
    if (!state.done) {
        // Cancelled; the callback is given two seconds more to come.
        g_cancellable_cancel(cancel);
        const gint64 until = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
        while (!state.done && g_get_monotonic_time() < until)
            g_main_context_iteration(context, FALSE);
        state.ok = false;
    }
    result.ok = state.ok;
    result.error = state.error;
    if (!state.done) {
        g_main_context_pop_thread_default(context);
        return;  // left to the late callback
    }
    g_source_destroy(timer);
    g_source_unref(timer);
    g_object_unref(cancel);
    g_object_unref(op);
    g_object_unref(file);
    g_main_loop_unref(state.loop);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    delete s;
}

}  // namespace

bool GioVolumeMounter::mount(const QString& url, const QString& user, const QString& password,
                             QString* error) {
    MountState state;
    const QByteArray u = url.toUtf8(), name = user.toUtf8(), secret = password.toUtf8();
    std::thread worker([&] {
        catchAll("encodedecode.MountServer",
                 [&] { mountOnThisThread(u, name, secret, timeoutMs, state); });
    });
    worker.join();
    if (!state.ok && error)
        *error = state.error.isEmpty() ? QStringLiteral("The mount failed.") : state.error;
    return state.ok;
}

}  // namespace network
