#pragma once
// The waveform summaries of media files, for the decks' waveform views: for every 128 frames
// of a file, the lowest and the highest sample of all its channels. A worker thread decodes a
// file once and hands its summary back; the main thread keeps the summaries of the last few
// files, each under the file's path, modification time and size, so a file replaced on disk
// is read again. Nothing is decoded on the main thread.
//
// Main thread: find, pending, waitIdle, the ready signal. The worker only decodes, files its
// result under the lock and posts the signal.
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Lowest and highest samples per bucket of kFramesPerPeak frames, scaled to 16 bits.
struct PeakSummary {
    static constexpr int kFramesPerPeak = 128;
    std::vector<std::int16_t> lo, hi;
    // Buckets that hold samples so far; the rest are silence still to be read.
    std::int64_t filled = 0;
    bool complete = false;

    std::int64_t buckets() const { return std::int64_t(lo.size()); }
    // A sample (-1..1, beyond is held) in the summary's scale; NaN reads as silence.
    static std::int16_t scaled(float sample);
};

class WavePeaks : public QObject {
    Q_OBJECT
  public:
    // Summaries kept at once: both decks, the preview and a few recent tracks.
    static constexpr int kKept = 8;

    WavePeaks();
    ~WavePeaks() override;

    // The program's one summary store, made on first use and kept for the run.
    static WavePeaks& shared();

    // The summary of the file as it is on disk now, or null while there is none yet; a
    // file with no summary and no read under way is queued for the worker. A file that does
    // not decode is not queued again until it changes on disk.
    std::shared_ptr<const PeakSummary> find(const QString& path);
    // The identity of a file as it is on disk: path, modification time and size; empty when
    // there is no such file.
    static QString fileKey(const QString& path);
    // Whether a read of the file is queued or under way.
    bool pending(const QString& path) const;
    // Blocks until the queue is empty and the worker idle (tests and benchmarks).
    void waitIdle();
    // The program's end: the reads still queued are dropped and the one under way is
    // cancelled and waited for at most `ms` ms; false when it still runs. A read left running
    // went on decoding while the process's statics were destroyed at its exit. The worker
    // reads again afterwards. Only for a store already made (shared() is not made here).
    static bool endShared(int ms);
    bool endReads(int ms);

    // The decoding itself, as the worker runs it; null when the file does not decode.
    static std::shared_ptr<PeakSummary> read(const QString& path, const std::atomic<bool>* cancel);
    using Reader = std::function<std::shared_ptr<PeakSummary>(const QString& path,
                                                              const std::atomic<bool>* cancel)>;
    // Replaces the decoding for the reads taken from now on (null restores it). For tests.
    void setReaderForTesting(Reader reader);

  signals:
    // A summary arrived for the file at `path` (posted by the worker, raised on the main
    // thread).
    void ready(const QString& path);

  private:
    struct Entry {
        QString key;
        std::shared_ptr<const PeakSummary> summary;
    };
    void run();
    void keep(Entry entry);  // main thread
    void takeFinished();     // main thread

    std::vector<Entry> kept_;  // oldest first; main thread

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<QString> queue_;    // keys of the files to read, oldest first
    QString busy_;                 // the key of the file the worker is reading
    std::vector<Entry> finished_;  // read and not yet taken by the main thread
    std::deque<QString> failed_;   // keys of files that did not decode (the last few)
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
    Reader readerForTesting_;
    std::thread worker_;
};
