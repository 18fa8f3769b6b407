#include "playlists/files/PlaylistLoadJob.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <algorithm>
#include <mutex>

#include "core/CatchAll.h"
#include "core/ParallelChunks.h"
#include "core/encodedecode_state.h"
#include "library/PathPresenceCache.h"
#include "library/playlistfile/PlaylistDirective.h"
#include "library/playlistfile/PlaylistFileChunks.h"
#include "library/playlistfile/PlaylistNames.h"

namespace {

// A header line read as data ("Name<TAB>Artist") is no missing track.
bool isHeaderEntry(const QString& entry) {
    return entry.startsWith(QLatin1String("name\tartist"), Qt::CaseInsensitive);
}

// Reading and looking up entries is spread over this many threads at most. The work is cut
// into more pieces than threads, of at least this much of the file or this many entries, so
// that a thread that starts late or runs slowly holds up no one: the others take its share.
constexpr int kMaxSpread = 4;
constexpr int kPiecesPerThread = 4;
constexpr qsizetype kMinChunkBytes = 16 * 1024;
constexpr size_t kMinPieceEntries = 128;
// Entries looked up in one go (the library is held for each stretch: taking its shared
// lock per entry from several threads at once costs more than the look-ups).
constexpr size_t kLookUpStretch = 32;
// Settled entries between two looks at the clock (cheap ones need no look per entry).
constexpr int kClockStride = 64;

}  // namespace

// The body of one run, on the job's thread. It owns its copy of the entries.
class PlaylistLoadJob::Body {
  public:
    Body(PlaylistLoadJob& job, std::shared_ptr<std::atomic<bool>> cancel,
         std::shared_ptr<std::atomic<bool>> noImports, std::shared_ptr<QSemaphore> inFlight,
         std::uint64_t generation, PlaylistLoadRequest request, QString folder,
         std::shared_ptr<PlaylistFileChunks> file, std::int64_t recordsBefore)
        : job_(job),
          cancel_(std::move(cancel)),
          noImports_(std::move(noImports)),
          inFlight_(std::move(inFlight)),
          generation_(generation),
          request_(std::move(request)),
          folder_(std::move(folder)),
          file_(std::move(file)),
          recordsBefore_(recordsBefore) {}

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
    // One stretch of the entries in file order, with the record each one's look-up found.
    struct Chunk {
        std::vector<zuMetadataItem> items;
        std::vector<std::int64_t> found;
    };

    void walk(PlaylistLoadEnd& end) {
        readAndLookUp();
        if (stopped()) {
            end.outcome = PlaylistLoadEnd::Outcome::Cancelled;
            return;
        }
        post([generation = generation_, total = total_](PlaylistLoadSink& sink) {
            sink.loadCounted(generation, total);
        });
        // The entries of one playlist mostly share their folders: a folder found missing
        // answers for every file below it for the rest of the run.
        PathPresenceCache presence;
        const PathPresenceScope presenceScope(presence);
        rows_.reserve(kBatchRows);
        clock_.start();
        int sinceClock = 0;
        for (Chunk& chunk : chunks_) {
            for (size_t i = 0; i < chunk.items.size(); ++i) {
                if (stopped()) {
                    end.outcome = PlaylistLoadEnd::Outcome::Cancelled;
                    return;
                }
                // A settled entry is a row without looking at the entry again (the entries
                // were read on other threads: each look costs a trip to their memory).
                const std::int64_t found = chunk.found[i];
                const bool settled = found >= 1;
                if (settled) {
                    addTrack(found, chunk.items[i]);
                } else {
                    walkEntry(chunk.items[i]);
                }
                ++done_;
                if (rows_.size() >= static_cast<size_t>(kBatchRows) ||
                    ((!settled || ++sinceClock >= kClockStride) &&
                     (sinceClock = 0, clock_.elapsed() >= kBatchMs))) {
                    flush();
                }
            }
        }
    }

    void walkEntry(zuMetadataItem& item) {
        if (item.path == QLatin1String("cloud")) {
            badCloud_ << item.title + QLatin1String(" / ") + item.artist;
        } else if (isDirectiveItem(item)) {
            directive(item);
        } else {
            track(item);
        }
    }

    bool stopped() const { return *cancel_ || encodedecode::quitnow(); }

    // The file's chunks are read, and every entry looked up, on several threads at once;
    // nothing is handed over meanwhile, so these reads never hold up the main thread's
    // placing. Entries the look-ups leave are resolved in entry order afterwards.
    void readAndLookUp() {
        if (file_) {
            const int chunks = file_->cut(kMaxSpread * kPiecesPerThread, kMinChunkBytes);
            chunks_.resize(static_cast<size_t>(chunks));
            parallel::forPieces("LoadPlaylistThread.Spread", chunks, kMaxSpread, [&](int k) {
                Chunk& chunk = chunks_[static_cast<size_t>(k)];
                chunk.items = file_->readChunk(k);
                chunk.found.assign(chunk.items.size(), -1);
                lookUp(chunk, 0, chunk.items.size());
            });
            file_.reset();  // its bytes are not needed any more
        } else {
            Chunk& chunk = chunks_.emplace_back();
            chunk.items = std::move(request_.items);
            const size_t n = chunk.items.size();
            chunk.found.assign(n, -1);
            const auto pieces = static_cast<int>(
                std::clamp<size_t>(n / kMinPieceEntries, 1, size_t{kMaxSpread * kPiecesPerThread}));
            parallel::forPieces("LoadPlaylistThread.Spread", pieces, kMaxSpread, [&](int k) {
                const auto share = [&](int j) {
                    return n * static_cast<size_t>(j) / static_cast<size_t>(pieces);
                };
                lookUp(chunk, share(k), share(k + 1));
            });
        }
        for (const Chunk& chunk : chunks_) total_ += static_cast<int>(chunk.items.size());
    }

    // Looks up entries [from, to) of a chunk, on whichever thread runs it, a stretch at a
    // time.
    void lookUp(Chunk& chunk, size_t from, size_t to) {
        PathPresenceCache presence;
        const PathPresenceScope presenceScope(presence);
        PlaylistEntryResolver& resolver = *job_.resolver_;
        const std::span<const zuMetadataItem> items(chunk.items);
        const std::span<std::int64_t> found(chunk.found);
        for (size_t at = from; at < to && !stopped(); at += kLookUpStretch) {
            const size_t n = std::min(kLookUpStretch, to - at);
            resolver.lookUp(items.subspan(at, n), found.subspan(at, n));
        }
        // Cloud tracks and directives are never tracks of the library, whatever matched.
        for (size_t i = from; i < to; ++i) {
            if (!isTrackEntry(chunk.items[i])) found[i] = -1;
        }
    }

    static bool isTrackEntry(const zuMetadataItem& item) {
        return item.path != QLatin1String("cloud") && !isDirectiveItem(item);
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

    // An entry its look-up left is resolved now.
    void track(zuMetadataItem& item) {
        const QString entry = item.title + u'\t' + item.artist;
        PlaylistEntryResolver& resolver = *job_.resolver_;
        const std::int64_t record =
            *noImports_ ? resolver.resolveWithoutImport(entry, item.path, item.uniqueID)
                        : resolver.resolve(entry, item.path, item.uniqueID);
        if (record >= 1) {
            addTrack(record, item);
        } else if (!isHeaderEntry(entry)) {
            badlines_ << QString(entry).replace(u'\t', QLatin1String(" / "));
            // The ambient list keeps such an entry in its place, to be tried again once a
            // library that was short is whole.
            if (request_.options.destination == PlaylistDestination::toAmbient) {
                PlaylistLoadRow& row = rows_.emplace_back();
                row.kind = PlaylistLoadRow::Kind::Unresolved;
                row.item = std::make_shared<zuMetadataItem>(std::move(item));
            }
        }
    }

    // The entry goes into its row only when the load made the record (its fields fill it).
    void addTrack(std::int64_t record, zuMetadataItem& item) {
        PlaylistLoadRow& row = rows_.emplace_back();
        row.record = record;
        row.stream = namesStream(item.path);
        if (record > recordsBefore_) row.item = std::make_shared<zuMetadataItem>(std::move(item));
    }

    void flush() {
        clock_.restart();
        if (rows_.empty()) return;
        post([generation = generation_, rows = std::move(rows_), done = done_, total = total_,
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
    const std::shared_ptr<std::atomic<bool>> noImports_;
    const std::shared_ptr<QSemaphore> inFlight_;  // a token for each batch placed
    const std::uint64_t generation_;
    PlaylistLoadRequest request_;  // its entries move into the chunks
    const QString folder_;
    std::shared_ptr<PlaylistFileChunks> file_;  // the entries' file, when the job reads it
    const std::int64_t recordsBefore_;
    std::vector<Chunk> chunks_;
    int total_ = 0;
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
                            const QString& playlistsFolder,
                            std::shared_ptr<PlaylistFileChunks> file, std::int64_t recordsBefore) {
    cancel();
    dropFinished();
    auto flag = std::make_shared<std::atomic<bool>>(false);
    auto noImports = std::make_shared<std::atomic<bool>>(false);
    auto inFlight = std::make_shared<QSemaphore>(0);
    auto body =
        std::make_shared<Body>(*this, flag, noImports, inFlight, generation, std::move(request),
                               playlistsFolder, std::move(file), recordsBefore);
    // A thread of the pool runs the body: starting a thread of its own costs more.
    auto ended = std::make_shared<QSemaphore>(0);
    QThreadPool::globalInstance()->start([body = std::move(body), ended]() mutable {
        catchAll("LoadPlaylistThread.Run", [&] { body->run(); });
        body.reset();  // its entries go before the run counts as over
        ended->release();
    });
    workers_.push_back(
        {std::move(flag), std::move(noImports), std::move(inFlight), std::move(ended)});
}

void PlaylistLoadJob::cancel() {
    for (Worker& w : workers_) *w.cancel = true;
}

void PlaylistLoadJob::stopImports() {
    if (!workers_.empty()) *workers_.back().noImports = true;
}

bool PlaylistLoadJob::running() const {
    return !workers_.empty() && workers_.back().ended->available() == 0;
}

void PlaylistLoadJob::join() {
    // The main thread waits here and places nothing: a run goes on without waiting for it.
    for (Worker& w : workers_) w.inFlight->release(1 << 20);
    for (Worker& w : workers_) w.ended->acquire();
    workers_.clear();
}

void PlaylistLoadJob::dropFinished() {
    std::erase_if(workers_, [](const Worker& w) { return w.ended->available() > 0; });
}
