#include "playlists/pane/MusicPlaylistReader.h"

#include <QMetaObject>
#include <exception>

#include "core/CatchAll.h"

MusicPlaylistReader::MusicPlaylistReader(QObject* owner, Done done, Failed failed)
    : owner_(owner), done_(std::move(done)), failed_(std::move(failed)) {}

MusicPlaylistReader::~MusicPlaylistReader() { stop(); }

void MusicPlaylistReader::stop() {
    ++*generation_;
    if (cancel_) cancel_->store(true);
    join();
}

void MusicPlaylistReader::join() {
    if (thread_.joinable()) thread_.join();
    running_.store(false);
}

void MusicPlaylistReader::read(std::shared_ptr<const PlistValue> library, QString playlistId) {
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
            try {
                result = MusicLibraryXml::tracks(*library, id, cancel.get());
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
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
