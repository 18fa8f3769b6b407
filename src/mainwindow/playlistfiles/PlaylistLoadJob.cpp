#include "mainwindow/playlistfiles/PlaylistLoadJob.h"

#include <QElapsedTimer>
#include <QSemaphore>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "library/PathPresenceCache.h"
#include "library/playlistfile/PlaylistDirective.h"
#include "library/playlistfile/PlaylistNames.h"

namespace {

// A header line read as data ("Name<TAB>Artist") is no missing track.
bool isHeaderEntry(const QString& entry) {
    return entry.startsWith(QLatin1String("name\tartist"), Qt::CaseInsensitive);
}

}  // namespace

// The body of one run, on the job's thread. It owns its copy of the entries.
class PlaylistLoadJob::Body {
  public:
    Body(PlaylistLoadJob& job, std::shared_ptr<std::atomic<bool>> cancel,
         std::shared_ptr<QSemaphore> inFlight, std::uint64_t generation,
         PlaylistLoadRequest request, QString folder)
        : job_(job),
          cancel_(std::move(cancel)),
          inFlight_(std::move(inFlight)),
          generation_(generation),
          request_(std::move(request)),
          folder_(std::move(folder)) {}

    void run() {
        PlaylistLoadEnd end;
        try {
            walk(end);
        } catch (const EndException&) {
            throw;
        } catch (const ThreadEndException&) {
            throw;
        } catch (const std::exception& e) {
            end.outcome = PlaylistLoadEnd::Outcome::Failed;
            end.error = QString::fromUtf8(e.what());
        } catch (...) {
            end.outcome = PlaylistLoadEnd::Outcome::Failed;
            end.error = QStringLiteral("unknown exception");
        }
        flush();
        end.badlines = std::move(badlines_);
        end.badCloud = std::move(badCloud_);
        post([generation = generation_, end = std::move(end)](PlaylistLoadSink& sink) mutable {
            sink.loadEnded(generation, std::move(end));
        });
    }

  private:
    void walk(PlaylistLoadEnd& end) {
        // The entries of one playlist mostly share their folders: a folder found missing
        // answers for every file below it for the rest of the run.
        PathPresenceCache presence;
        const PathPresenceScope presenceScope(presence);
        auto& items = request_.items;
        rows_.reserve(kBatchRows);
        clock_.start();
        for (size_t i = 0; i < items.size(); ++i) {
            if (*cancel_ || encodedecode::quitnow()) {
                end.outcome = PlaylistLoadEnd::Outcome::Cancelled;
                return;
            }
            zuMetadataItem& item = items[i];
            if (item.path == QLatin1String("cloud")) {
                badCloud_ << item.title + QLatin1String(" / ") + item.artist;
            } else if (isDirectiveItem(item)) {
                directive(item);
            } else {
                track(item);
            }
            done_ = static_cast<int>(i) + 1;
            if (rows_.size() >= kBatchRows || clock_.elapsed() >= kBatchMs) flush();
        }
    }

    void directive(const zuMetadataItem& item) {
        const auto d = readDirective(item.title);
        if (!d) return;
        using K = PlaylistDirective::Kind;
        using R = PlaylistLoadRow::Kind;
        PlaylistLoadRow row;
        switch (d->kind) {
            case K::Category:
                row = {R::Category, 0, d->argument, 0, {}};
                break;
            case K::Load:
            case K::Loop:
                row = {R::NextPlaylist, 0, nextPlaylist(d->argument), 0, {}};
                break;
            case K::CueOffset:
                row = {R::CueOffset, 0, {}, cueOffsetRows(d->argument), {}};
                break;
            case K::FileName:
                row = {R::FileName, 0, d->argument, 0, {}};
                break;
            case K::Break:
                row = {R::Break, -1, {}, 0, {}};
                break;
            case K::Marker:
                row = {R::Marker, -3, d->argument, 0, {}};
                break;
            case K::Other:
                return;
        }
        rows_.push_back(std::move(row));
    }

    // ":load NAME" names the playlist to follow when it is in "Playlists" (a name that would
    // leave the folder never is); otherwise, and for ":loop", this playlist repeats.
    QString nextPlaylist(const QString& name) const {
        if (!name.trimmed().isEmpty() && !PlaylistNames::findFile(folder_, name).isEmpty()) {
            return name;
        }
        return request_.playlistName;
    }

    // The entry goes into its row: the job reads no entry twice.
    void track(zuMetadataItem& item) {
        const QString entry = item.title + u'\t' + item.artist;
        const std::int64_t record = job_.resolver_->resolve(entry, item.path, item.uniqueID);
        if (record >= 1) {
            rows_.push_back({PlaylistLoadRow::Kind::Track, record, {}, 0, std::move(item)});
        } else if (!isHeaderEntry(entry)) {
            badlines_ << QString(entry).replace(u'\t', QLatin1String(" / "));
        }
    }

    void flush() {
        clock_.restart();
        if (rows_.empty()) return;
        post([generation = generation_, rows = std::move(rows_), done = done_,
              total = static_cast<int>(request_.items.size()),
              inFlight = inFlight_](PlaylistLoadSink& sink) mutable {
            sink.loadRows(generation, std::move(rows), done, total);
            inFlight->release();
        });
        rows_ = {};
        rows_.reserve(kBatchRows);
        waitForPlacedBatch();
    }

    // A batch handed over is placed before the next entry is resolved: the main thread never
    // takes a pile of batches in one turn, and its writes to the library (every row it places
    // marks its record) never wait behind this thread's reads. A cancelled run (or a job gone
    // with its queued calls) stops waiting.
    void waitForPlacedBatch() {
        if (spinForPlacedBatch()) return;
        while (!inFlight_->tryAcquire(1, kWaitSliceMs)) {
            if (*cancel_ || encodedecode::quitnow()) return;
        }
    }

    // A free main thread places a batch in a fraction of a millisecond, while a thread that
    // sleeps can take longer than that to be woken again: the job stays awake that long
    // first. Only the token is polled (no yield: a yield can hand the processor away for
    // far longer).
    bool spinForPlacedBatch() {
        QElapsedTimer spun;
        spun.start();
        do {
            if (inFlight_->tryAcquire()) return true;
        } while (spun.nsecsElapsed() < kSpinNs && !*cancel_);
        return false;
    }

    // Hands a call to the main thread, where the job object lives; calls still queued when
    // the job goes are dropped with it.
    template <class F>
    void post(F&& call) {
        PlaylistLoadSink* sink = &job_.sink_;
        QMetaObject::invokeMethod(
            &job_,
            [sink, call = std::forward<F>(call)]() mutable {
                catchAll("LoadPlaylistThread.UserInterfaceUpdate", [&] { call(*sink); });
            },
            Qt::QueuedConnection);
    }

    PlaylistLoadJob& job_;
    const std::shared_ptr<std::atomic<bool>> cancel_;
    const std::shared_ptr<QSemaphore> inFlight_;  // a token for each batch placed
    const std::uint64_t generation_;
    PlaylistLoadRequest request_;  // its entries move into the rows
    const QString folder_;
    std::vector<PlaylistLoadRow> rows_;
    QStringList badlines_, badCloud_;
    int done_ = 0;
    QElapsedTimer clock_;
    static constexpr int kWaitSliceMs = 20;
    static constexpr qint64 kSpinNs = 1'000'000;
};

PlaylistLoadJob::PlaylistLoadJob(PlaylistLoadSink& sink,
                                 std::shared_ptr<PlaylistEntryResolver> resolver)
    : sink_(sink), resolver_(std::move(resolver)) {}

PlaylistLoadJob::~PlaylistLoadJob() {
    cancel();
    join();
}

void PlaylistLoadJob::start(std::uint64_t generation, PlaylistLoadRequest request,
                            const QString& playlistsFolder) {
    cancel();
    dropFinished();
    auto flag = std::make_shared<std::atomic<bool>>(false);
    auto inFlight = std::make_shared<QSemaphore>(0);
    auto body = std::make_shared<Body>(*this, flag, inFlight, generation, std::move(request),
                                       playlistsFolder);
    std::unique_ptr<QThread> thread(
        QThread::create([body] { catchAll("LoadPlaylistThread.Run", [&] { body->run(); }); }));
    thread->setObjectName(QStringLiteral("LoadPlaylistThread"));
    thread->start();
    workers_.push_back({std::move(flag), std::move(inFlight), std::move(thread)});
}

void PlaylistLoadJob::cancel() {
    for (Worker& w : workers_) *w.cancel = true;
}

bool PlaylistLoadJob::running() const {
    return !workers_.empty() && workers_.back().thread->isRunning();
}

void PlaylistLoadJob::join() {
    // The main thread waits here and places nothing: a run goes on without waiting for it.
    for (Worker& w : workers_) w.inFlight->release(1 << 20);
    for (Worker& w : workers_) w.thread->wait();
    workers_.clear();
}

void PlaylistLoadJob::dropFinished() {
    std::erase_if(workers_, [](const Worker& w) { return w.thread->isFinished(); });
}
