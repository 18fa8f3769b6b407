#pragma once
// The one background reader of decoded samples for the movie players: it decodes the open
// file's first channel, block by block, into the player's sample block, so that the player
// can meter levels and the decks can draw its waveform. The block has the whole file's
// length from the start (zeros where nothing is read yet), so the main thread reads it
// while the reader fills it; each sample is an atomic, so that is no data race.
//
// Start and Kill run on the main thread; the thread body only fills the block and posts
// "update" (at most every 2.67 s) and "done" back to the main thread.
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "playback/WavePeaks.h"

class QTAudioPlayer;

// The samples of one file's first channel, one per frame; 32-bit floats (format code 1).
// Beside them the reader keeps their waveform summary (lowest and highest sample of every
// PeakSummary::kFramesPerPeak frames), so that the waveform views never walk the samples.
struct SampleBlock {
    explicit SampleBlock(std::int64_t frames);
    float at(std::int64_t i) const { return data[std::size_t(i)].load(std::memory_order_relaxed); }
    // Reader thread: stores frame i and takes it into its bucket of the summary.
    void store(std::int64_t i, float sample);
    // The summary as read so far (complete once the reader finished the file).
    PeakSummary peaks() const;

    const std::int64_t count;
    std::unique_ptr<std::atomic<float>[]> data;
    const std::int64_t peakCount;
    std::unique_ptr<std::atomic<std::int16_t>[]> peakLo, peakHi;
    std::atomic<std::int64_t> framesRead{0};  // one past the last frame stored
    std::atomic<bool> complete{false};
};

class AVGetSamples : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFormatFloat = 1;
    static constexpr int kFormatInt16 = 3;

    AVGetSamples();
    ~AVGetSamples() override;

    // The movie players' shared reader, made on first use and kept for the run.
    static AVGetSamples& shared();

    // What the player sets before Start.
    QTAudioPlayer* player = nullptr;
    QString audioFile;
    int chunk = 50000;

    // Opens the file for reading and gives the player its zero-filled block (main thread).
    // False when the file does not open as audio: the reader stays stopped.
    bool Start();
    // Stops a read in progress and waits for its thread.
    void Kill();
    bool isRunning() const { return running_.load(); }

    // Main thread, from the thread's messages.
    void Update(bool done);
    void Done() { Update(true); }

    // What an update redraws; the default redraws the decks' waveform views.
    void setOnUpdateForTesting(std::function<void(QTAudioPlayer*, bool done)> f) {
        onUpdate_ = std::move(f);
    }
    // Blocks read by the last run (tests).
    int blocksRead() const { return blocks_.load(); }
    std::int64_t lastBlockOffset() const { return lastOffset_.load(); }

  private:
    void post(std::uint64_t generation, bool done);

    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    std::atomic<int> blocks_{0};
    std::atomic<std::int64_t> lastOffset_{-1};
    std::uint64_t generation_ = 0;
    std::function<void(QTAudioPlayer*, bool)> onUpdate_;
};
