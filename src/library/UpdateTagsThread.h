#pragma once
// The tag-write queue and its worker: one request per record (the later request replacing
// the earlier; the library object widens it first, zuDb::updateTags), written one record
// after another on a low-priority thread that pauses 50 ms after every fourth record. The
// queue is locked; the main thread puts requests in, the worker takes them out after writing
// them. A request put in for a record while the worker writes that record stays for the next
// pass. Each file whose tag could not be written is told in the report window, from the main
// thread. The worker is never killed: stop() raises a flag it checks between records and
// waits for it.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "library/TagWriteResult.h"

class UpdateTagsThread {
  public:
    using Index = std::int64_t;
    struct Request {
        bool changeModDate = false;
        int field = 0;                  // 0: all fields
        std::optional<QString> hotKey;  // the record's hot key, taken when queued
        std::uint64_t sequence = 0;     // tells a newer request for the record from this one
    };
    // Writes one record's tag (zuDb.updateTag); runs on the worker.
    using Writer = std::function<TagWriteResult(Index record, const Request& request)>;
    enum class State { NotRunning, Running, Sleeping, Waiting };

    explicit UpdateTagsThread(Writer writer);
    // Stops and waits. The library object writes what is still queued before it deletes
    // its worker.
    ~UpdateTagsThread();
    UpdateTagsThread(const UpdateTagsThread&) = delete;
    UpdateTagsThread& operator=(const UpdateTagsThread&) = delete;

    void put(Index record, bool changeModDate, int field, std::optional<QString> hotKey);
    Index pending() const;
    std::optional<Request> request(Index record) const;

    // Starts a run unless one is under way; false when one was.
    bool start();
    State state() const { return state_.load(); }
    bool isRunning() const { return state_.load() != State::NotRunning; }
    // Asks the run to end after its current record and waits for it.
    void stop();
    // Takes every request out of the queue, in queue order.
    std::vector<std::pair<Index, Request>> takeAll();

    // Runs started, and 50 ms pauses made, since the object was made.
    int runs() const { return runs_.load(); }
    int pauses() const { return pauses_.load(); }

    // The main thread's handler of the messages a run posts: each "error" is reported as
    // "UpdateTagsThread.Run (" + text + ")", each "unwritten" line (a file whose tag could not
    // be written) goes to the report window as it is.
    static void UserInterfaceUpdate(const QList<QVariantMap>& messages);

  private:
    void Run();
    void post(const QVariantMap& message);

    Writer writer_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Index, Request> queue_;
    std::uint64_t nextSequence_ = 0;
    std::thread thread_;
    std::atomic<State> state_{State::NotRunning};
    std::atomic<bool> stop_{false};
    std::atomic<int> runs_{0}, pauses_{0};
};
