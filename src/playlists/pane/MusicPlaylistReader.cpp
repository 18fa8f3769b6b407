/*
 * Runs one playlist read at a time on a worker thread and posts its progress and outcome to the
 * owner's event loop as queued calls. A new read first ends the one before: it raises the
 * generation, sets the cancel flag and joins the thread. Queued calls compare their own generation
 * with the shared counter, so one posted before a stop does nothing on arrival.
 */
#include "playlists/pane/MusicPlaylistReader.h"

#include <QMetaObject>
#include <exception>

#include "core/CatchAll.h"
#include "platform/TickClock.h"

MusicPlaylistReader::MusicPlaylistReader(QObject* owner, Done done, Failed failed,
                                         Progress progress)
    : owner_(owner),
      done_(std::move(done)),
      failed_(std::move(failed)),
      progress_(std::move(progress)) {}

MusicPlaylistReader::~MusicPlaylistReader() { stop(); }

void MusicPlaylistReader::stop() {
    // Calls already queued become stale here; they share ownership of the counter and check it
    // before touching this object, which may be destroyed by then.
    ++*generation_;
    if (cancel_) cancel_->store(true);
    join();
}

void MusicPlaylistReader::join() {
    if (thread_.joinable()) thread_.join();
    running_.store(false);
}

void MusicPlaylistReader::read(std::shared_ptr<const PlistValue> library, QString playlistId) {
    // The join inside is needed too: assigning to a std::thread that is still joinable terminates
    // the program.
    stop();
    const std::uint64_t generation = *generation_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_.store(true);
    // The run owns copies of everything it reads; it hands its result to the owner's thread
    // and never touches the pane.
    thread_ = std::thread([this, library = std::move(library), id = std::move(playlistId),
                           cancel = cancel_, gen = generation_, generation, owner = owner_] {
        catchAll("OpenPlaylistControl.previewiTunesPlaylist.Run", [&] {
            MusicPlaylistTracks result;
            QString error;
            // One notice at most, the first time an item comes more than 60 ticks after the
            // read began.
            std::int64_t noted = platform::ticks();
            const auto tellProgress = [&] {
                if (platform::ticks() - noted <= 60) return;
                // With a start at tick 1000, the notice goes out at 1061 and this becomes 1001060,
                // so later differences are negative and stay quiet.
                noted = platform::ticks() + 999999;
                if (!owner) return;
                QMetaObject::invokeMethod(
                    owner.data(),
                    [this, gen, generation] {
                        if (gen->load() != generation || !progress_) return;
                        catchAll("OpenPlaylistControl.previewiTunesPlaylist.UserInterfaceUpdate",
                                 [&] { progress_(); });
                    },
                    Qt::QueuedConnection);
            };
            try {
                result = MusicLibraryXml::tracks(*library, id, cancel.get(), tellProgress);
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            // Cleared before the result is posted, so running() can be false while the outcome
            // still waits in the owner's queue.
            running_.store(false);
            if (cancel->load() || !owner) return;
            QMetaObject::invokeMethod(
                owner.data(),
                [this, gen, generation, result = std::move(result), error]() mutable {
                    if (gen->load() != generation) return;
                    catchAll("OpenPlaylistControl.previewiTunesPlaylist.UserInterfaceUpdate", [&] {
                        if (error.isEmpty()) {
                            done_(std::move(result));
                        } else {
                            failed_(error);
                        }
                    });
                },
                Qt::QueuedConnection);
        });
    });
}
