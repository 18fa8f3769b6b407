#pragma once
// The one background reader of decoded samples for the movie players: it decodes the open
// file's first channel, block by block, into the player's sample block, so that the player
// can meter levels and the decks can draw its waveform. The block has the whole file's
// length from the start (zeros where nothing is read yet), so the main thread reads it
// while the reader fills it; each sample is read and written atomically, so that is no data
// race.
//
// Start and Kill run on the main thread. Everything that takes time is the thread's: it
// opens the file, makes the block (a long movie's is hundreds of megabytes) and hands it to
// the player on the main thread, then fills it and posts "update" (at most every 2.67 s) and
// "done" back there. Kill interrupts an open under way.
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
    // The frames start as zeros; the memory is taken from the system as they are stored.
    explicit SampleBlock(std::int64_t frames);
    float at(std::int64_t i) const {
        return std::atomic_ref<float>(data[std::size_t(i)]).load(std::memory_order_relaxed);
    }
    // Reader thread: stores frame i and takes it into its bucket of the summary.
    void store(std::int64_t i, float sample);
    // The summary as read so far (complete once the reader finished the file).
    PeakSummary peaks() const;

    const std::int64_t count;
    // Reached through atomic_ref only (at, store).
    std::unique_ptr<float[], void (*)(void*)> data;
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

    // Starts the read (main thread): the thread opens the file and gives the player its
    // zero-filled block; a file that does not open as audio ends the read with no block.
    // False only without a player.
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
    // Main thread, from the thread: the player's block for the read of that generation.
    void postBlock(std::uint64_t generation, std::shared_ptr<const SampleBlock> block);

    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    std::atomic<int> blocks_{0};
    std::atomic<std::int64_t> lastOffset_{-1};
    std::uint64_t generation_ = 0;
    std::function<void(QTAudioPlayer*, bool)> onUpdate_;
};
