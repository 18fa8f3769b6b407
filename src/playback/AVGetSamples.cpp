/*
 * Decodes one file's first channel on a background thread into a block that the main thread may
 * read meanwhile. Start launches the thread, which posts the empty block first, then fills it
 * chunk by chunk and posts updates and a final "done" as queued calls. Each read carries a
 * generation number, and Kill raises the current one, so messages of an earlier read are
 * recognised and dropped on arrival. The block's counters are atomics; the generation is touched
 * on the main thread only.
 */
#include "playback/AVGetSamples.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/CatchAll.h"
#include "platform/audio/AudioDecoder.h"
#include "playback/AUPlayerHost.h"
#include "playback/QTAudioPlayer.h"

namespace {

// Zeros from the system, which hands the pages over only as they are written: a block the
// size of a long movie costs nothing until it is filled.
float* zeroedFrames(std::int64_t frames) {
    // At least one float is asked for, because calloc may answer a zero size with null, which
    // would look like exhausted memory here.
    auto* p = static_cast<float*>(
        std::calloc(std::size_t(std::max<std::int64_t>(frames, 1)), sizeof(float)));
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

// peakCount is rounded up: one frame beyond a full bucket opens another, so the last, partly
// filled bucket has its place too. The trailing () starts the extremes at 0, so a bucket's low
// never lies above zero nor its high below it.
SampleBlock::SampleBlock(std::int64_t frames)
    : count(frames),
      data(zeroedFrames(frames), &std::free),
      peakCount((frames + PeakSummary::kFramesPerPeak - 1) / PeakSummary::kFramesPerPeak),
      peakLo(new std::atomic<std::int16_t>[std::size_t(peakCount)]()),
      peakHi(new std::atomic<std::int16_t>[std::size_t(peakCount)]()) {}

void SampleBlock::store(std::int64_t i, float sample) {
    std::atomic_ref<float>(data[std::size_t(i)]).store(sample, std::memory_order_relaxed);
    const auto bucket = std::size_t(i / PeakSummary::kFramesPerPeak);
    const std::int16_t s = PeakSummary::scaled(sample);
    // The reader is the only writer: a plain read-then-write keeps the bucket's extremes.
    if (s < peakLo[bucket].load(std::memory_order_relaxed))
        peakLo[bucket].store(s, std::memory_order_relaxed);
    if (s > peakHi[bucket].load(std::memory_order_relaxed))
        peakHi[bucket].store(s, std::memory_order_relaxed);
    // The count is raised last and with release order: a reader that acquires it in peaks() also
    // sees the samples and extremes stored before it. It never goes back, even if a lower frame is
    // stored again.
    if (framesRead.load(std::memory_order_relaxed) < i + 1)
        framesRead.store(i + 1, std::memory_order_release);
}

PeakSummary SampleBlock::peaks() const {
    PeakSummary summary;
    summary.lo.resize(std::size_t(peakCount));
    summary.hi.resize(std::size_t(peakCount));
    const std::int64_t read = framesRead.load(std::memory_order_acquire);
    for (std::int64_t b = 0; b < peakCount; ++b) {
        summary.lo[std::size_t(b)] = peakLo[std::size_t(b)].load(std::memory_order_relaxed);
        summary.hi[std::size_t(b)] = peakHi[std::size_t(b)].load(std::memory_order_relaxed);
    }
    // Rounded up like peakCount, so a bucket counts as filled from its first frame on and may
    // still change.
    summary.filled = (read + PeakSummary::kFramesPerPeak - 1) / PeakSummary::kFramesPerPeak;
    summary.complete = complete.load(std::memory_order_acquire);
    return summary;
}

AVGetSamples::AVGetSamples() = default;

AVGetSamples::~AVGetSamples() { Kill(); }

AVGetSamples& AVGetSamples::shared() {
    // Kept for the program's run; a player that goes away kills its read first.
    static AVGetSamples* reader = new AVGetSamples;
    return *reader;
}

void AVGetSamples::Kill() {
    // The flag must be set before the join, or the join would wait for the whole file. The thread
    // only queues its messages and never waits for the main thread, so joining from there cannot
    // deadlock.
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
    running_.store(false);
    ++generation_;  // messages of the killed read are dropped
}

namespace {

// The file's decoder at the file's own rate, so that a block of frames is a block of the
// file; none when it does not open as audio (or the read was killed meanwhile).
std::unique_ptr<AudioDecoder> openAtOwnRate(const QString& path, const std::atomic<bool>* cancel) {
    constexpr int kOpenTimeoutMs = 15000;
    auto decoder = std::make_unique<AudioDecoder>();
    // The first open, at 48000, serves to learn the file's own rate. A 44100 file is then opened
    // again at 44100; a 48000 file, or one whose rate is not known, keeps this decoder.
    if (!decoder->open(path, 48000, kOpenTimeoutMs, cancel)) return nullptr;
    const int rate = decoder->sourceRate();
    if (rate > 0 && rate != 48000) {
        decoder = std::make_unique<AudioDecoder>();
        if (!decoder->open(path, rate, kOpenTimeoutMs, cancel)) return nullptr;
    }
    return decoder;
}

}  // namespace

bool AVGetSamples::Start() {
    // Ends the previous read first: assigning to a std::thread that is still joinable would
    // terminate the program.
    Kill();
    if (!player) return false;
    cancel_.store(false);
    running_.store(true);
    blocks_.store(0);
    lastOffset_.store(-1);
    const std::uint64_t generation = generation_;
    const int firstChunk = chunk;
    // The path, chunk size and generation are copied into the thread, so the main thread may set
    // new values for the next read without touching this one.
    thread_ = std::thread([this, generation, firstChunk, path = audioFile] {
        const auto read = [&] {
            const std::unique_ptr<AudioDecoder> dec = openAtOwnRate(path, &cancel_);
            if (!dec || cancel_.load()) return;
            // The length comes from the duration: 2.5 s at 44100 gives 110250 frames.
            const auto length = std::int64_t(std::llround(dec->duration() * dec->outputRate()));
            if (length <= 0) return;
            auto block = std::make_shared<SampleBlock>(length);
            // Posted before any update, so the player has its block by the time the first redraw
            // runs.
            postBlock(generation, block);

            using clock = std::chrono::steady_clock;
            const auto updateEvery = std::chrono::microseconds(2666000);  // 159.96 ticks
            bool posted = false;
            clock::time_point lastUpdate;
            int step = firstChunk;
            std::vector<float> stereo;
            for (std::int64_t m = 0; m < block->count; m += step) {
                if (cancel_.load()) return;
                // Consecutive chunks need no seek; one is made only when the decoder stands
                // elsewhere, as after a short read.
                if (dec->position() != m && !dec->seek(m)) break;
                // The last chunk is cut to fit: 120000 frames in chunks of 50000 are read as
                // 50000, 50000 and 20000. The check below also stops a chunk size of 0, which
                // would never advance.
                if (block->count < m + step) step = int(block->count - m);
                if (step < 1) break;
                stereo.resize(std::size_t(step) * 2);
                int got = 0;
                while (got < step) {
                    const int n = dec->read(stereo.data() + std::size_t(got) * 2, step - got);
                    if (n <= 0) break;
                    got += n;
                }
                if (got > 0) {
                    // The decoder's frames are interleaved pairs, so index i * 2 picks the first
                    // channel and skips the second.
                    for (int i = 0; i < got; ++i) block->store(m + i, stereo[std::size_t(i) * 2]);
                    blocks_.fetch_add(1);
                    // The offset is in bytes at four per sample: the chunk at frame 50000 gives
                    // 200000.
                    lastOffset_.store(m * 4);
                }
                const auto now = clock::now();
                // The first chunk is reported at once, so that something is drawn early; later
                // ones wait for the interval.
                if (!posted || now - lastUpdate > updateEvery) {
                    posted = true;
                    lastUpdate = now;
                    post(generation, false);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (cancel_.load()) return;
            block->complete.store(true, std::memory_order_release);
            post(generation, true);
        };
        // A failure ends the read quietly, with no "done": the samples read so far stay.
        try {
            read();
        } catch (...) {
        }
        running_.store(false);
    });
    return true;
}

void AVGetSamples::postBlock(std::uint64_t generation, std::shared_ptr<const SampleBlock> block) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, block] {
            catchAll("AVGetSamples.Event_UserInterfaceUpdate", [&] {
                // A block queued before a Kill may arrive after it; its generation is then old and
                // the player is left alone.
                if (generation != generation_ || !player) return;
                player->SampleDataFormat = kFormatFloat;
                player->SampleData = block;
            });
        },
        Qt::QueuedConnection);
}

void AVGetSamples::post(std::uint64_t generation, bool done) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, done] {
            catchAll("AVGetSamples.Event_UserInterfaceUpdate", [&] {
                if (generation != generation_) return;
                if (done)
                    Done();
                else
                    Update(false);
            });
        },
        Qt::QueuedConnection);
}

void AVGetSamples::Update(bool done) {
    // An installed callback replaces the redraw altogether.
    if (onUpdate_) {
        onUpdate_(player, done);
        return;
    }
    Seam<AUPlayerHost>::get().redrawDeckWaves();
}
