#pragma once
// The stream title update: while a live stream is on air, its server is asked at most every
// 30 s what it plays now. A changed answer becomes the stream record's album line in the
// now-playing display, and the song is logged through the scratch record 0 (artist - title -
// album, categories "URLevents", segue "04:00.00"), so that the day's log and the now-playing
// outputs follow the stream's songs. The request runs on a worker: the main loop's tick never
// waits for a server; the answer is taken on the main thread when it comes, and dropped when
// the stream it was asked for is no longer on air (a slow server must not log a song after
// the next track has started) or nobody hears it (the sound server is gone).
#include <QFutureWatcher>
#include <QString>
#include <cstdint>
#include <functional>

class zuDbData;

namespace onair {

class StreamTitleSink {
  public:
    virtual ~StreamTitleSink() = default;
    virtual zuDbData& library() = 0;
    virtual void displayCurrent() = 0;
    virtual void logSong(std::int64_t record) = 0;
    // The stream of `record` is still the one on air.
    virtual bool streamOnAir(std::int64_t record) = 0;
};

class StreamTitle {
  public:
    static constexpr std::int64_t kInterval = 1800;  // 30 s of ticks

    // `fetch` reads the server's now-playing text of a URL (run on a worker).
    StreamTitle(StreamTitleSink& sink, std::function<QString(const QString&)> fetch);
    ~StreamTitle();

    // At tick `now`, for the stream record on air and its URL.
    void update(std::int64_t now, std::int64_t record, const QString& url);
    // The server's answer for `record`.
    void take(std::int64_t record, const QString& text);

    bool requestRunning() const { return watcher_.isRunning(); }
    // Waits for a running request (tests, the window's close).
    void waitForRequest() { watcher_.waitForFinished(); }

  private:
    StreamTitleSink& sink_;
    std::function<QString(const QString&)> fetch_;
    QFutureWatcher<QString> watcher_;
    std::int64_t limitdelay_ = 0;
    bool firstRequest_ = true;
    QString lastmeta_;
    std::int64_t requestedRecord_ = 0;
};

}  // namespace onair
