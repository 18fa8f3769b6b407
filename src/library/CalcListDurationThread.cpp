/*
 * Adds up the playing time of a list's rows after the cue point on a lowest-priority thread.
 * calculateTotalListTime copies the list's state into the object, run() stops the former run and
 * freezes that state in a Job, and body() sums it. Progress, total and errors come back as queued
 * calls through receiver_, each carrying the run's generation, so those of a stopped run are
 * ignored. Totals of very long lists are kept in a memo shared by all these objects.
 */
#include "library/CalcListDurationThread.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <vector>

#include "core/CatchAll.h"
#include "core/encodedecode_errors.h"
#include "library/ZuListRows.h"
#include "library/zuDb.h"

namespace {

constexpr int kMemoMinimumRows = 50000;  // lists of more rows use the memo
// Rows between progress messages; also the length of the slices for which the store is locked or
// rows are hashed.
constexpr int kUpdateEvery = 5000;

std::mutex memoMutex;

// Every duration thread alive, so that a library going away stops its readers first.
std::mutex threadsMutex;
std::vector<CalcListDurationThread*>& threads() {
    static std::vector<CalcListDurationThread*> all;
    return all;
}
// Guarded by memoMutex. The key includes the store's change count, so a total remembered before a
// write is not found after it; the entry itself stays until clearMemo().
QHash<QByteArray, double>& memo() {
    static QHash<QByteArray, double> table;
    return table;
}

}  // namespace

// A run's own copy of its input: the worker never reads the object's public fields, which may be
// set for the next run meanwhile.
struct CalcListDurationThread::Job {
    int cueOffset = 0;
    bool isPlaylist = false;
    int listCount = 0;
    std::vector<Index> rows;  // entries 1..listCount
    std::uint64_t generation = 0;
    // A row outside the copied records gives 0, which the sum and the marks both skip.
    Index record(int row) const {
        return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)]
                                                                  : 0;
    }
};

CalcListDurationThread::CalcListDurationThread(zuDb& store) : store_(store) {
    const std::lock_guard lock(threadsMutex);
    threads().push_back(this);
}

CalcListDurationThread::~CalcListDurationThread() {
    // The worker uses this object's members, so it has to end before they are destroyed.
    kill();
    const std::lock_guard lock(threadsMutex);
    std::erase(threads(), this);
}

void CalcListDurationThread::stopReadersOf(const zuDb& store) {
    std::vector<CalcListDurationThread*> readers;
    {
        const std::lock_guard lock(threadsMutex);
        for (CalcListDurationThread* t : threads())
            if (&t->store_ == &store) readers.push_back(t);
    }
    // Done after the lock is released, because kill() waits for a worker and would hold up every
    // other object being made or destroyed.
    for (CalcListDurationThread* t : readers) t->kill();
}

bool CalcListDurationThread::isRunning() const { return thread_ && thread_->isRunning(); }

void CalcListDurationThread::kill() {
    ++generation_;  // messages of the stopped run are dropped when they arrive
    if (!thread_) return;
    // Set before the wait, or the wait would last for the whole sum; cleared only once the thread
    // has ended, so that the worker cannot miss it.
    cancel_.store(true);
    thread_->wait();
    thread_.reset();
    cancel_.store(false);
}

void CalcListDurationThread::run() {
    kill();
    auto job = std::make_shared<Job>();
    job->cueOffset = cueOffset;
    job->isPlaylist = isPlaylist;
    job->listCount = listCount;
    job->rows = listRecs;
    // Read after kill() has raised the count, so this run's messages stay valid until the next
    // kill().
    job->generation = generation_.load();
    time_.store(0);
    thread_.reset(QThread::create([this, job] {
        catchAll("CalcListDurationThread.Run", [&] {
            try {
                body(*job);
            } catch (const ThreadEndException&) {
                // stopped: nothing more is posted
            } catch (const std::exception& e) {
                const QString message = QString::fromUtf8(e.what());
                const auto generation = job->generation;
                QMetaObject::invokeMethod(
                    &receiver_, [this, generation, message] { handleError(generation, message); },
                    Qt::QueuedConnection);
            }
        });
    }));
    thread_->start(QThread::LowestPriority);
}

void CalcListDurationThread::body(const Job& job) {
    const std::uint64_t generation = job.generation;
    auto post = [&](auto&& f) { QMetaObject::invokeMethod(&receiver_, f, Qt::QueuedConnection); };
    auto finish = [&](double total) {
        // The job is copied because handleDone needs its rows after the worker may have gone.
        auto shared = std::make_shared<const Job>(job);
        post([this, generation, total, shared] { handleDone(generation, total, shared); });
    };

    // Rows up to the cue point do not count: with a cue offset of 3 and 10 rows, rows 4 to 10 are
    // added.
    const int start = job.cueOffset + 1;
    QByteArray key;
    std::uint64_t changes = 0;
    if (job.listCount > kMemoMinimumRows) {
        {
            zuDbData::ReadLock lock(store_);
            changes = store_.changeCount();
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(
            QStringLiteral("%1 %2 %3").arg(start).arg(job.listCount).arg(changes).toUtf8());
        // The rows go in by the slice (the same bytes as row by row), and a stop is seen
        // between slices: the list that started this run may be waiting for it to stop.
        std::vector<Index> slice;
        slice.reserve(kUpdateEvery);
        for (int off = start; off <= job.listCount;) {
            if (cancel_.load()) return;
            slice.clear();
            for (; off <= job.listCount && slice.size() < size_t(kUpdateEvery); ++off)
                slice.push_back(job.record(off));
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(slice.data()),
                                        qsizetype(slice.size() * sizeof(Index))));
        }
        key = hash.result();
        // Held to the end of the block, since the entry found points into the shared table.
        std::lock_guard<std::mutex> lock(memoMutex);
        const auto hit = memo().constFind(key);
        if (hit != memo().constEnd()) {
            time_.store(hit.value());
            finish(hit.value());
            return;
        }
    }

    double total = 0;
    int i = start;
    while (i <= job.listCount) {
        // Reached with no store lock held, so writers can get in between slices.
        if (i % kUpdateEvery == 0) {
            if (cancel_.load()) return;
            post([this, generation] { handleUpdate(generation); });
            QThread::yieldCurrentThread();
        }
        // The store is read in slices so that the main thread's writers never wait long.
        zuDbData::ReadLock lock(store_);
        // Slices end just before a multiple of 5000: from row 1 the first ends at 4999, the next
        // runs from 5000 to 9999. Each later slice thus starts on a multiple and passes the
        // progress step above.
        const int sliceEnd = std::min(job.listCount, (i / kUpdateEvery + 1) * kUpdateEvery - 1);
        for (; i <= sliceEnd; ++i) {
            if (cancel_.load(std::memory_order_relaxed)) return;
            const Index r = job.record(i);
            if (r <= 0) continue;
            // In a playlist a voice-over counts only for what exceeds the next row's intro: 20
            // seconds before an intro of 12 add 8, before one of 30 add 0. With no record after
            // it, it adds nothing.
            if (job.isPlaylist && store_.isVoiceOver(r, 0)) {
                const Index next = i < job.listCount ? job.record(i + 1) : 0;
                if (next > 0) {
                    total += std::max(
                        0.0, store_.lengthSeconds(r, 0) - store_.introTimeSecondsREL(next, 0));
                }
            } else {
                total += store_.lengthSeconds(r, 0);
            }
        }
        time_.store(total);
    }
    if (cancel_.load()) return;
    // The key is empty for lists of 50000 rows or fewer, which are summed afresh each time.
    if (!key.isEmpty()) {
        zuDbData::ReadLock lock(store_);
        // A write that overlapped the sum may have changed what it read: not remembered then.
        if (store_.changeCount() == changes) {
            std::lock_guard<std::mutex> memoLock(memoMutex);
            memo().insert(key, total);
        }
    }
    finish(total);
}

void CalcListDurationThread::handleUpdate(std::uint64_t generation) {
    catchAll("zuDbMod.CalcListDurationThread.UserInterfaceUpdate", [&] {
        if (generation != generation_.load() || list == nullptr) return;
        // The total the run has reached by now, not the one of the moment it was posted.
        list->lengthInSeconds = time_.load();
        list->TotalTimeDisplay(-1, false);
    });
}

void CalcListDurationThread::handleDone(std::uint64_t generation, double total,
                                        const std::shared_ptr<const Job>& job) {
    catchAll("zuDbMod.CalcListDurationThread.UserInterfaceUpdate", [&] {
        if (generation != generation_.load()) return;
        if (job->isPlaylist) {
            // In-playlist marks: 1 below the cue point, 0 at or above it, the last row of a
            // record winning; a mark of 2 stays. Written only where it changes.
            zuDb& db = store_;
            // Collected first so that a record in several rows is written at most once. With a cue
            // offset of 3, a record in rows 2 and 6 ends with 1, from row 6.
            QHash<Index, std::int64_t> marks;
            for (int j = 1; j <= job->listCount; ++j) {
                const Index r = job->record(j);
                if (r > 0) marks.insert(r, j > job->cueOffset ? 1 : 0);
            }
            for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
                const std::int64_t now = db.inPlaylistMark(it.key(), 0);
                if (now != 2 && now != it.value()) db.inPlaylistMark(it.key(), 0, it.value());
            }
        }
        // Checked only here, so the marks are brought up to date even when no list is attached.
        if (list == nullptr) return;
        list->lengthInSeconds = total;
        list->TotalTimeDisplay(-1, false);
    });
}

void CalcListDurationThread::handleError(std::uint64_t generation, const QString& message) {
    catchAll("zuDbMod.CalcListDurationThread.UserInterfaceUpdate", [&] {
        if (generation != generation_.load()) return;
        encodedecode::ReportError(QStringLiteral("CalcListDurationThread.Run (") + message + u')',
                                  nullptr, false);
    });
}

void CalcListDurationThread::calculateTotalListTime(
    ZuListRows& list, std::unique_ptr<CalcListDurationThread>& calcThread, zuDb& store) {
    // A list made before the library was replaced reads the library open now.
    if (calcThread && &calcThread->store_ != &store) calcThread.reset();
    if (!calcThread) calcThread = std::make_unique<CalcListDurationThread>(store);
    calcThread->cueOffset = list.cueOffset;
    calcThread->isPlaylist = list.isPlaylist;
    calcThread->listCount = list.listCount;
    // Only the queued handlers use this pointer, never the worker.
    calcThread->list = &list;
    calcThread->listRecs = list.listRecords;
    calcThread->run();
}

void CalcListDurationThread::clearMemo() {
    std::lock_guard<std::mutex> lock(memoMutex);
    memo().clear();
}

size_t CalcListDurationThread::memoSize() {
    std::lock_guard<std::mutex> lock(memoMutex);
    return static_cast<size_t>(memo().size());
}
