#include "network/GioVolumeMounter.h"

// GIO names a struct member "signals", which Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/files/Volumes.h"

namespace network {

namespace {

using Clock = std::chrono::steady_clock;

// How long the mounter's end waits for its thread (which gives the mounts under way two
// seconds of it).
constexpr auto kStopWait = std::chrono::seconds(5);

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

struct GioVolumeMounter::Worker {
    // One share's mount: under way, or its last answer.
    struct Job {
        bool running = false;
        bool ok = false;
        QString error;
        Clock::time_point endedAt;
        GCancellable* cancel = nullptr;  // while running
    };
    // What the thread needs to start one mount; the password lives here only until the
    // mount operation has taken it.
    struct Request {
        Worker* worker;
        QString url;
        QByteArray user, password;
        int timeoutMs;
    };
    // The state of one running mount on the thread.
    struct Running {
        Worker* worker;
        QString url;
        GFile* file;
        GMountOperation* op;
        GCancellable* cancel;
        GSource* timer;
        int asked = 0;
        bool timedOut = false;
    };

    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    std::mutex mutex;
    std::condition_variable changed;
    QHash<QString, Job> jobs;
    std::thread thread;

    std::promise<void> ended;

    Worker() {
        thread = std::thread([this] {
            g_main_context_push_thread_default(context);
            g_main_loop_run(loop);
            finishOnQuit();
            g_main_context_pop_thread_default(context);
            ended.set_value();
        });
    }

    // Ends the thread; false when it is still held after the wait (then neither the thread
    // nor this may be destroyed). GVfs opens its connection to the session bus on the thread
    // at its first mount, and waits with no limit for a bus daemon that does not answer.
    bool stop() {
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
        if (ended.get_future().wait_for(kStopWait) != std::future_status::ready) return false;
        thread.join();
        return true;
    }

    ~Worker() {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }

    // The mounts still under way are cancelled and given two seconds to answer.
    void finishOnQuit() {
        const auto until = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < until) {
            {
                std::lock_guard lock(mutex);
                bool any = false;
                for (Job& job : jobs) {
                    if (job.running && job.cancel) g_cancellable_cancel(job.cancel);
                    any = any || job.running;
                }
                if (!any) return;
            }
            g_main_context_iteration(context, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void post(Request* request) {
        g_main_context_invoke_full(
            context, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                auto* r = static_cast<Request*>(data);
                r->worker->start(*r);
                return G_SOURCE_REMOVE;
            },
            request,
            [](gpointer data) {
                auto* r = static_cast<Request*>(data);
                r->password.fill('\0');
                delete r;
            });
    }

    // On the thread: the mount is asked for, with the login on its operation.
    void start(Request& r) {
        auto* run = new Running{this,
                                r.url,
                                g_file_new_for_uri(r.url.toUtf8().constData()),
                                g_mount_operation_new(),
                                g_cancellable_new(),
                                g_timeout_source_new(guint(r.timeoutMs))};
        g_mount_operation_set_username(run->op, r.user.constData());
        g_mount_operation_set_password(run->op, r.password.constData());
        g_mount_operation_set_password_save(run->op, G_PASSWORD_SAVE_NEVER);
        g_signal_connect(run->op, "ask-password", G_CALLBACK(onAskPassword), run);
        {
            std::lock_guard lock(mutex);
            jobs[r.url].cancel = run->cancel;
        }
        g_source_set_callback(run->timer, onTimeout, run, nullptr);
        g_source_attach(run->timer, context);
        g_file_mount_enclosing_volume(run->file, G_MOUNT_MOUNT_NONE, run->op, run->cancel,
                                      onMounted, run);
    }

    // The service asks for the login: it is already on the operation; answer once, then
    // stop (a second ask means the login was refused).
    static void onAskPassword(GMountOperation* op, gchar*, gchar*, gchar*, GAskPasswordFlags,
                              gpointer data) {
        auto* run = static_cast<Running*>(data);
        g_mount_operation_reply(
            op, ++run->asked == 1 ? G_MOUNT_OPERATION_HANDLED : G_MOUNT_OPERATION_ABORTED);
    }

    static gboolean onTimeout(gpointer data) {
        auto* run = static_cast<Running*>(data);
        run->timedOut = true;
        g_cancellable_cancel(run->cancel);
        return G_SOURCE_REMOVE;
    }

    static void onMounted(GObject* source, GAsyncResult* result, gpointer data) {
        auto* run = static_cast<Running*>(data);
        GError* error = nullptr;
        bool ok = g_file_mount_enclosing_volume_finish(G_FILE(source), result, &error);
        QString message;
        if (!ok && error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED))
            ok = true;
        if (!ok)
            message = run->timedOut ? QStringLiteral("The mount service did not answer in time.")
                      : error       ? QString::fromUtf8(error->message)
                                    : QStringLiteral("The mount failed.");
        if (error) g_error_free(error);
        run->worker->finished(run->url, ok, message);
        g_source_destroy(run->timer);
        g_source_unref(run->timer);
        g_object_unref(run->cancel);
        g_object_unref(run->op);
        g_object_unref(run->file);
        delete run;
    }

    void finished(const QString& url, bool ok, const QString& message) {
        // The new share is among the volumes at the next question.
        if (ok) platform::files::noteMountsChanged();
        std::lock_guard lock(mutex);
        Job& job = jobs[url];
        job.running = false;
        job.ok = ok;
        job.error = message;
        job.endedAt = Clock::now();
        job.cancel = nullptr;
        changed.notify_all();
    }
};

GioVolumeMounter::GioVolumeMounter() : worker_(std::make_unique<Worker>()) {}

// A thread still held by the bus is left to the process's end, with what it holds.
GioVolumeMounter::~GioVolumeMounter() {
    if (!worker_->stop()) static_cast<void>(worker_.release());
}

ServerVolumeMounter::Result GioVolumeMounter::mount(const QString& url, const QString& user,
                                                    const QString& password, QString* error) {
    Worker& w = *worker_;
    std::unique_lock lock(w.mutex);
    Worker::Job& job = w.jobs[url];
    const auto failed = [&](const QString& message) {
        if (error) *error = message.isEmpty() ? QStringLiteral("The mount failed.") : message;
        return Result::Failed;
    };
    if (!job.running) {
        if (!job.ok && job.endedAt != Clock::time_point() &&
            Clock::now() - job.endedAt < std::chrono::milliseconds(retryAfterMs))
            return failed(job.error);
        job = Worker::Job{};
        job.running = true;
        w.post(new Worker::Request{&w, url, user.toUtf8(), password.toUtf8(), timeoutMs});
    }
    const int waitMs = onMainThread() ? mainThreadWaitMs : timeoutMs + 3000;
    w.changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                       [&] { return !w.jobs[url].running; });
    const Worker::Job& now = w.jobs[url];
    if (now.running) return Result::Started;
    return now.ok ? Result::Mounted : failed(now.error);
}

}  // namespace network
