/*
 * Stands in for a sound card by giving each opened stream its own thread, which calls the render
 * callback once per block and measures the buffer it filled. The results go into a Meter, one per
 * device ID, shared by that device's streams and read back through the query methods. The
 * backend's mutex_ guards the device lists and the set of meters, while a meter's own lock keeps a
 * reset from falling in the middle of a reading. Streams borrow their meter, so they must be
 * destroyed before the backend.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/TimeSource.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/CallbackTimes.h"

namespace {

class NullStream : public AudioStream {
  public:
    // The period is whole nanoseconds: 512 frames at 48000 give 10666666. The product is taken in
    // 64 bits because 512 * 1000000000 does not fit in 32.
    NullStream(NullAudioBackend::Meter* meter, int channels, int rate, int block,
               AudioRenderCallback callback)
        : meter_(meter),
          channels_(channels),
          period_(std::int64_t(block) * 1000000000 / rate),
          callback_(std::move(callback)) {
        buffer_.assign(std::size_t(block) * channels, 0.0f);
        // Started in the body, once every member the thread uses is initialised. The callback can
        // therefore run before the constructor returns.
        thread_ = std::thread([this, block] {
            audioerrors::guarded("NullAudioBackend.stream", [&] { run(block); });
        });
    }
    ~NullStream() override {
        // The flag goes first, or the join would never end. The thread sees it only between
        // blocks, so this can wait out a callback and a sleep. A callback must not destroy its own
        // stream, as a thread cannot join itself.
        quit_.store(true);
        thread_.join();
    }
    bool stalled() const override { return meter_->heldStill.load(); }
    std::optional<Steady> lastCallback() const override { return times_.last(); }
    std::optional<Stand> lastStand() const override { return times_.lastStand(); }
    // A block waits in the device as the next one is asked for.
    std::chrono::nanoseconds queued() const override { return period_; }

  private:
    // Paced by the program's steady clock (the system's, unless a soak runs it faster). The
    // clock is looked up at each block, not kept: the stream may outlive the source installed
    // at its start (a test's, or the default's at the process's exit). When the source
    // changes, the pacing starts again from the new clock's now.
    void run(int block) {
        const auto period = period_;
        bool installed = Seam<platform::TimeSource>::isInstalled();
        auto next = platform::steadyNow();
        while (!quit_.load(std::memory_order_relaxed)) {
            if (meter_->heldStill.load()) {
                // Held still: no callback, and the pacing starts again when it is let go.
                platform::sleepUntil(platform::steadyNow() + period);
                next = platform::steadyNow();
                continue;
            }
            // A callback that adds its sound, or writes nothing, would otherwise have the last
            // block measured again.
            std::fill(buffer_.begin(), buffer_.end(), 0.0f);
            times_.called(platform::steadyNow(), true);
            // Read before the callback and compared after it, so the lock is not held while the
            // sound is mixed.
            const std::uint64_t resets = resetsSoFar();
            callback_(buffer_.data(), block, channels_);
            readBlock(block, resets);
            meter_->frames.fetch_add(block, std::memory_order_relaxed);
            // Counted from the last deadline, not from now, so that late wake-ups do not add up to
            // a slower rate.
            next += period;
            const auto now = platform::steadyNow();
            // A deadline taken from the old clock may lie far ahead on the new one, and the stream
            // would sleep until then.
            if (Seam<platform::TimeSource>::isInstalled() != installed) {
                installed = !installed;
                next = now;
            }
            // With 512 frames at 48000, a lag above about 43 ms is dropped; a smaller one is made
            // up.
            if (next < now - period * 4) next = now;  // fell far behind: do not race to catch up
            platform::sleepUntil(next);
        }
    }

    std::uint64_t resetsSoFar() const {
        std::lock_guard lock(meter_->readings);
        return meter_->resets;
    }

    // The block's peaks and silence into the readings, unless they were reset while it was
    // mixed (`resets` read before it was).
    void readBlock(int block, std::uint64_t resets) {
        // Held to the end, so that a reset comes wholly before or after this block's readings.
        std::lock_guard lock(meter_->readings);
        if (meter_->resets != resets) return;
        // Samples are interleaved: with two channels, frame 3 of channel 1 is at index 7. Channels
        // from kMaxChannels on get no peak.
        for (int c = 0; c < channels_ && c < NullAudioBackend::kMaxChannels; ++c) {
            float peak = 0;
            for (int n = 0; n < block; ++n)
                peak = std::max(peak, std::fabs(buffer_[std::size_t(n) * channels_ + c]));
            if (peak > meter_->peaks[c].load()) meter_->peaks[c].store(peak);
        }
        countSilence(block);
    }

    // Silent frames since the last sound; a run counts once sound follows it.
    void countSilence(int block) {
        // The run belongs to the stream's thread, so a reset only raises a flag and the count is
        // cleared here.
        if (meter_->silenceReset.exchange(false)) {
            silentRun_ = 0;
            sounded_ = false;
            meter_->longestSilence.store(0, std::memory_order_relaxed);
        }
        // The run carries over from block to block: 200 silent frames ending one block and 100
        // starting the next count as 300 when sound returns. Silence before the first sound is
        // left out through sounded_.
        for (int n = 0; n < block; ++n) {
            const float* frame = &buffer_[std::size_t(n) * channels_];
            if (std::all_of(frame, frame + channels_, [](float v) { return v == 0.0f; })) {
                ++silentRun_;
                continue;
            }
            if (sounded_ && silentRun_ > meter_->longestSilence.load(std::memory_order_relaxed))
                meter_->longestSilence.store(silentRun_, std::memory_order_relaxed);
            sounded_ = true;
            silentRun_ = 0;
        }
    }

    // Borrowed from the backend, which keeps each meter at a fixed address for its whole life.
    NullAudioBackend::Meter* meter_;
    std::int64_t silentRun_ = 0;
    bool sounded_ = false;
    int channels_;
    std::chrono::nanoseconds period_;
    AudioRenderCallback callback_;
    CallbackTimes times_;
    std::vector<float> buffer_;
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

}  // namespace

NullAudioBackend::NullAudioBackend()
    : NullAudioBackend({AudioDeviceInfo{1, QStringLiteral("Null Output"), 2}}) {}

NullAudioBackend::NullAudioBackend(std::vector<AudioDeviceInfo> devices, int blockFrames)
    : devices_(std::move(devices)), blockFrames_(blockFrames) {}

// While a rescan is due, only devices in both lists show: with 1 and 2 listed and 2 and 3 waiting,
// the result is 2.
std::vector<AudioDeviceInfo> NullAudioBackend::outputDevices() {
    std::lock_guard lock(mutex_);
    std::vector<AudioDeviceInfo> listed;
    for (const AudioDeviceInfo& d : devices_)
        if (presentLocked(d.id)) listed.push_back(d);
    return listed;
}

std::uint32_t NullAudioBackend::defaultOutputDevice() {
    std::lock_guard lock(mutex_);
    return devices_.empty() ? 0 : devices_.front().id;
}

// A list waiting for a rescan stays, and replaces this one when the rescan comes.
void NullAudioBackend::setDevices(std::vector<AudioDeviceInfo> devices) {
    std::lock_guard lock(mutex_);
    devices_ = std::move(devices);
}

void NullAudioBackend::setDevicesAtRescan(std::vector<AudioDeviceInfo> devices) {
    std::lock_guard lock(mutex_);
    atRescan_ = std::move(devices);
}

void NullAudioBackend::rescan() {
    std::lock_guard lock(mutex_);
    ++rescans_;
    if (!atRescan_) return;
    devices_ = std::move(*atRescan_);
    // Moving from the optional leaves it engaged; without the reset the listing would never count
    // as current.
    atRescan_.reset();
}

bool NullAudioBackend::listingCurrent() {
    std::lock_guard lock(mutex_);
    // An empty waiting list still counts as a change: every device has gone.
    return !atRescan_.has_value();
}

bool NullAudioBackend::devicePresent(std::uint32_t id) {
    std::lock_guard lock(mutex_);
    return presentLocked(id);
}

// The caller holds mutex_, which is not recursive, so it must not be taken here.
bool NullAudioBackend::presentLocked(std::uint32_t id) const {
    const auto& system = atRescan_ ? *atRescan_ : devices_;
    return std::any_of(system.begin(), system.end(),
                       [id](const AudioDeviceInfo& d) { return d.id == id; });
}

// A device that returns under a new ID counts: "USB" listed as 5 and waiting as 9 gives true,
// since 5 is no longer present. With 5 in both lists it gives false.
bool NullAudioBackend::listedAtRescan(const QString& name) {
    std::lock_guard lock(mutex_);
    if (!atRescan_) return false;
    const auto named = [&](const AudioDeviceInfo& d) {
        return d.name.compare(name, Qt::CaseInsensitive) == 0;
    };
    const auto listed = [&](const AudioDeviceInfo& d) { return named(d) && presentLocked(d.id); };
    return std::any_of(atRescan_->begin(), atRescan_->end(), named) &&
           std::none_of(devices_.begin(), devices_.end(), listed);
}

int NullAudioBackend::rescans() const {
    std::lock_guard lock(mutex_);
    return rescans_;
}

NullAudioBackend::Meter* NullAudioBackend::meterFor(std::uint32_t deviceId) const {
    for (const auto& m : meters_)
        if (m->deviceId == deviceId) return m.get();
    return nullptr;
}

// The caller holds mutex_. The reference stays valid as meters_ grows, because each meter is
// allocated on its own.
NullAudioBackend::Meter& NullAudioBackend::meterMade(std::uint32_t deviceId) {
    if (Meter* meter = meterFor(deviceId)) return *meter;
    meters_.push_back(std::make_unique<Meter>());
    meters_.back()->deviceId = deviceId;
    return *meters_.back();
}

void NullAudioBackend::holdStill(std::uint32_t deviceId, bool held) {
    std::lock_guard lock(mutex_);
    // Makes the meter if need be, so a device can be held before its first stream opens. A block
    // already being rendered still finishes.
    meterMade(deviceId).heldStill.store(held);
}

std::unique_ptr<AudioStream> NullAudioBackend::openOutput(std::uint32_t deviceId, int channels,
                                                          int sampleRate,
                                                          AudioRenderCallback callback) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const AudioDeviceInfo& d) { return d.id == deviceId; });
    // Refused before the meter is touched, so a failed open is not counted. The rate check also
    // keeps the stream's period from dividing by zero.
    if (it == devices_.end() || !presentLocked(deviceId) || channels < 1 || sampleRate < 1)
        return nullptr;
    Meter* meter = &meterMade(deviceId);
    meter->opened.fetch_add(1);
    // A request for 8 channels on a 2-channel device gets a stream of 2, and the callback is told
    // 2.
    return std::make_unique<NullStream>(meter, std::min(channels, it->outputChannels), sampleRate,
                                        blockFrames_, std::move(callback));
}

float NullAudioBackend::channelPeak(std::uint32_t deviceId, int channel) const {
    std::lock_guard lock(mutex_);
    const Meter* m = meterFor(deviceId);
    return m && channel >= 0 && channel < kMaxChannels ? m->peaks[channel].load() : 0.0f;
}

std::int64_t NullAudioBackend::longestSilence(std::uint32_t deviceId) const {
    std::lock_guard lock(mutex_);
    const Meter* m = meterFor(deviceId);
    return m ? m->longestSilence.load() : 0;
}

void NullAudioBackend::resetPeaks() {
    std::lock_guard lock(mutex_);
    for (auto& m : meters_) {
        // Taken after mutex_; the stream threads take this lock alone, so the two cannot deadlock.
        std::lock_guard readings(m->readings);
        // A block being mixed now finds the number changed and is left out of the readings.
        ++m->resets;
        for (auto& p : m->peaks) p.store(0.0f);
        m->longestSilence.store(0);
        m->silenceReset.store(true);
    }
}

std::int64_t NullAudioBackend::framesRendered(std::uint32_t deviceId) const {
    std::lock_guard lock(mutex_);
    const Meter* m = meterFor(deviceId);
    return m ? m->frames.load() : 0;
}

// Counts openings, not streams still open: closing one does not lower it, nor does resetPeaks().
int NullAudioBackend::streamsOpened(std::uint32_t deviceId) const {
    std::lock_guard lock(mutex_);
    const Meter* m = meterFor(deviceId);
    return m ? m->opened.load() : 0;
}
