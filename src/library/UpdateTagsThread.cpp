/*
 * Writes queued tag requests on a low-priority thread, one record at a time. put() stores a
 * request but starts nothing, so a caller follows it with start(), which leaves a run that is
 * still going alone. Run() works in rounds over the queue until it is empty or stop() is called,
 * and hands its messages to the application object's thread. One mutex guards the queue and the
 * start and end of a run; the writer is called without it.
 */
#include "library/UpdateTagsThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "platform/Seam.h"

UpdateTagsThread::UpdateTagsThread(Writer writer) : writer_(std::move(writer)) {}

// A std::thread destroyed while joinable ends the program, so the run is joined first; requests
// still queued go with the object.
UpdateTagsThread::~UpdateTagsThread() { stop(); }

void UpdateTagsThread::put(Index record, bool changeModDate, int field,
                           std::optional<QString> hotKey) {
    std::lock_guard lock(mutex_);
    // A record has one request, the newest; its fresh sequence number tells it from an older one
    // being written.
    queue_[record] = Request{changeModDate, field, std::move(hotKey), ++nextSequence_};
}

UpdateTagsThread::Index UpdateTagsThread::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<Index>(queue_.size());
}

std::optional<UpdateTagsThread::Request> UpdateTagsThread::request(Index record) const {
    std::lock_guard lock(mutex_);
    const auto it = queue_.find(record);
    if (it == queue_.end()) return std::nullopt;
    return it->second;
}

bool UpdateTagsThread::start() {
    std::lock_guard lock(mutex_);
    if (state_.load() != State::NotRunning) return false;
    // A run that ended has left its thread to be joined; it is past its last step.
    if (thread_.joinable()) thread_.join();
    stop_.store(false);
    state_.store(State::Running);
    ++runs_;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void UpdateTagsThread::stop() {
    std::thread ending;
    {
        std::lock_guard lock(mutex_);
        stop_.store(true);
        // Moved out so that the join happens without the mutex, which the worker still needs in
        // order to finish. Setting the flag under the mutex keeps a worker about to sleep from
        // missing the wake.
        ending = std::move(thread_);
    }
    wake_.notify_all();
    if (ending.joinable()) ending.join();
}

std::vector<std::pair<UpdateTagsThread::Index, UpdateTagsThread::Request>>
UpdateTagsThread::takeAll() {
    // A record being written is still queued and so is returned too; its write goes on.
    std::lock_guard lock(mutex_);
    std::vector<std::pair<Index, Request>> all(queue_.begin(), queue_.end());
    queue_.clear();
    return all;
}

void UpdateTagsThread::post(const QVariantMap& message) {
    QObject* app = QCoreApplication::instance();
    // Without an application object the message is dropped.
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [message] { UserInterfaceUpdate({message}); }, Qt::QueuedConnection);
}

void UpdateTagsThread::UserInterfaceUpdate(const QList<QVariantMap>& messages) {
    catchAll("zuDbMod.UpdateTagsThread.UserInterfaceUpdate", [&] {
        for (const QVariantMap& message : messages) {
            if (message.contains(QStringLiteral("unwritten"))) {
                Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
                    message.value(QStringLiteral("unwritten")).toString());
                continue;
            }
            if (!message.contains(QStringLiteral("error"))) continue;
            encodedecode::ReportError(QStringLiteral("UpdateTagsThread.Run (") +
                                          message.value(QStringLiteral("error")).toString() +
                                          QStringLiteral(")"),
                                      nullptr, false);
        }
    });
}

void UpdateTagsThread::Run() {
    // A low priority: a niceness of 10 for this thread only.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    auto finish = [this] {
        std::lock_guard lock(mutex_);
        state_.store(State::NotRunning);
    };
    try {
        int written = 0;
        for (;;) {
            std::vector<Index> keys;
            {
                std::lock_guard lock(mutex_);
                // The numbers are copied so that the mutex is free during the writes; a record
                // first put in meanwhile waits for the next round.
                for (const auto& entry : queue_) keys.push_back(entry.first);
            }
            for (const Index record : keys) {
                if (stop_.load()) return finish();
                std::optional<Request> taken = request(record);
                if (!taken) continue;
                const QString unwritten = tagwrite::unwrittenLine(writer_(record, *taken));
                if (!unwritten.isEmpty()) post({{QStringLiteral("unwritten"), unwritten}});
                {
                    // Removed only when no newer request came in during the write.
                    std::lock_guard lock(mutex_);
                    // If request 5 was being written while put() stored 6, the numbers differ and
                    // 6 stays for the next round.
                    const auto it = queue_.find(record);
                    if (it != queue_.end() && it->second.sequence == taken->sequence)
                        queue_.erase(it);
                }
                if (++written % 4 == 0) {
                    // After writes 4, 8, 12 and so on the thread rests for 50 ms; stop() cuts the
                    // rest short, put() does not.
                    ++pauses_;
                    state_.store(State::Sleeping);
                    std::unique_lock lock(mutex_);
                    wake_.wait_for(lock, std::chrono::milliseconds(50),
                                   [this] { return stop_.load(); });
                    state_.store(State::Running);
                }
                std::this_thread::yield();
            }
            std::this_thread::yield();
            std::lock_guard lock(mutex_);
            // Ends under the lock: a request put in after this sees a worker not running
            // and starts a new run.
            if (queue_.empty() || stop_.load()) {
                // Set directly, because finish() would lock the mutex this thread already holds.
                state_.store(State::NotRunning);
                return;
            }
        }
    } catch (const EndException&) {
        finish();
    } catch (const ThreadEndException&) {
        finish();
    } catch (const std::exception& e) {
        // A record whose write threw is still queued, since its removal comes after the write, so
        // a later start() tries it again.
        post({{QStringLiteral("error"), QString::fromUtf8(e.what())}});
        finish();
    } catch (...) {
        post({{QStringLiteral("error"), QStringLiteral("unknown exception")}});
        finish();
    }
}
