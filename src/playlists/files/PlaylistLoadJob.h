#pragma once
// The reading half of a playlist load, off the main thread: reads the playlist file (in chunks,
// on several of the pool's threads) or walks a copy of the entries, looks every entry up by
// its stored location and unique ID on those threads at once, then in entry order
// recognises the directives, resolves the entries the look-ups left (through
// PlaylistEntryResolver, which may import) and hands the rows to the main thread in batches
// by queued calls, then its end. It never writes a list, the requests or the library
// itself. The look-ups are over before the first batch goes, and a batch handed over is
// placed before the job resolves on, so the main thread's placing never waits behind the
// job's reads of the library.
//
// Cancel is a flag plus a generation number: every batch and end carries the generation of
// its run, and the receiver drops whatever belongs to a run that is no longer current.
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <span>

#include "playlists/files/PlaylistLoadTypes.h"

class PlaylistFileChunks;

// Resolves one entry; called on the job's thread.
class PlaylistEntryResolver {
  public:
    virtual ~PlaylistEntryResolver() = default;
    // The record (1 or more), or below 1 when none.
    virtual std::int64_t resolve(const QString& entryText, const QString& path,
                                 const QString& uniqueID) = 0;
    // The records that the entries' stored locations or unique IDs alone name, each the one
    // resolve() would give, into `found` (as long as `entries`); an entry left below 1 is
    // resolved by resolve(). These look-ups only read: a run makes them for all its entries
    // at once, on several threads, before it resolves the rest in entry order. None by
    // default.
    virtual void lookUp(std::span<const zuMetadataItem> /*entries*/,
                        std::span<std::int64_t> /*found*/) {}
    // As resolve(), but a file the library lacks is not imported (the operator cancelled
    // the imports). By default resolve().
    virtual std::int64_t resolveWithoutImport(const QString& entryText, const QString& path,
                                              const QString& uniqueID) {
        return resolve(entryText, path, uniqueID);
    }
};

// The main-thread side that receives a run's rows and end.
class PlaylistLoadSink {
  public:
    virtual ~PlaylistLoadSink() = default;
    virtual void loadRows(std::uint64_t generation, std::vector<PlaylistLoadRow> rows, int done,
                          int total) = 0;
    virtual void loadEnded(std::uint64_t generation, PlaylistLoadEnd end) = 0;
    // How many entries the run has, once it knows (before its first rows): a run that
    // reads its file itself counts them there.
    virtual void loadCounted(std::uint64_t /*generation*/, int /*entries*/) {}
};

class PlaylistLoadJob : public QObject {
  public:
    // Rows per batch; a batch also goes when this long has passed since the last one.
    static constexpr int kBatchRows = 1000;
    static constexpr int kBatchMs = 40;

    PlaylistLoadJob(PlaylistLoadSink& sink, std::shared_ptr<PlaylistEntryResolver> resolver);
    ~PlaylistLoadJob() override;

    // Starts a run on a thread of the pool; a run still going is cancelled first and winds down on
    // its own thread (the main thread never waits for it: an import it is making may need
    // the main thread). `playlistsFolder` is where ":load" names are looked up. With a
    // `file`, the entries are that file's, read on the job's threads (the request's own are
    // then none). Rows of records above `recordsBefore` (made by the load) carry their
    // entry; the others need it no more.
    void start(std::uint64_t generation, PlaylistLoadRequest request,
               const QString& playlistsFolder, std::shared_ptr<PlaylistFileChunks> file = {},
               std::int64_t recordsBefore = 0);
    // Asks the running body to stop at its next entry; it then ends as cancelled.
    void cancel();
    // The running body imports no more missing files; its load goes on.
    void stopImports();
    bool running() const;
    // Waits for every thread to end (tests and shutdown).
    void join();

  private:
    class Body;
    struct Worker {
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> noImports;
        std::shared_ptr<QSemaphore> inFlight;  // lets the body hand over its next batch
        std::shared_ptr<QSemaphore> ended;     // a token once the body is over
    };
    void dropFinished();

    PlaylistLoadSink& sink_;
    std::shared_ptr<PlaylistEntryResolver> resolver_;
    std::vector<Worker> workers_;  // the last one is the current run
};
