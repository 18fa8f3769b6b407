#pragma once
// Reads one music library playlist's tracks on a thread of its own. A new read or stop()
// ends the run before; its results are dropped by their generation number, so only the last
// read ever reaches `done` on the main thread. A read that has taken more than a second (60
// ticks) tells `progress` once, so that the pane can show its progress bar.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "library/musiclibrary/MusicLibraryXml.h"

class MusicPlaylistReader {
  public:
    using Done = std::function<void(MusicPlaylistTracks)>;
    using Failed = std::function<void(QString)>;
    using Progress = std::function<void()>;

    // `owner` receives the results on its thread; they are dropped once it is gone.
    MusicPlaylistReader(QObject* owner, Done done, Failed failed, Progress progress = {});
    ~MusicPlaylistReader();

    void read(std::shared_ptr<const PlistValue> library, QString playlistId);
    void stop();
    bool running() const { return running_.load(); }

  private:
    void join();

    QPointer<QObject> owner_;
    Done done_;
    Failed failed_;
    Progress progress_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
    std::atomic<bool> running_{false};
};
