#include "platform/audio/AudioFilePlayer.h"

#include <SoundTouch.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/TimeSource.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/OutputCopy.h"
#include "platform/media/SoundEnd.h"

namespace {
// 2.4 s decoded ahead: the decoder thread can be kept from running (a loaded machine, a slow
// volume) for far longer than the device's queue covers before the ring runs dry.
constexpr std::size_t kRingFrames = 131072;
constexpr std::size_t kLoopAheadFrames = 16384;
// A seek of a sounding player hands over to the new position once the decoder holds this much
// of it (at the file's own rate; more at a higher one): the device is running already, so a
// block's worth several times over keeps the new frames from running dry.
constexpr std::size_t kSeekAheadFrames = 4096;
// Room the decoder leaves in the ring for a seek's first frames, behind the frames from before
// it that the audio side has not dropped yet: the new frames are ready when it takes the seek,
// and it hands over at once, not a device burst later (enough for a rate of 4).
constexpr std::size_t kSeekRoomFrames = 4 * kSeekAheadFrames;
constexpr int kDecodeChunk = 1024;
constexpr int kPullChunk = 1024;
// The frames pulled that are kept to be played again after a change of the rate stage's mode:
// more than the stretch holds at any tempo up to 5 (0.68 s).
constexpr std::int64_t kPulledFrames = 32768;
// How far either side of where the rate puts it the time stretch's output is looked for in
// the source (beyond the stretch's seek window at every rate it plays).
constexpr std::int64_t kTailSearchFrames = 1024;
}  // namespace

AudioFilePlayer::AudioFilePlayer()
    : ring_(kRingFrames, 2),
      stretch_(std::make_unique<soundtouch::SoundTouch>()),
      eq_(kRate),
      meter_(kRate),
      nearUnity_(kPullChunk) {
    pullBuf_.assign(std::size_t(kPullChunk) * 2, 0.0f);
    fadeTail_.assign(std::size_t(kModeFadeFrames) * 2, 0.0f);
    pulled_.assign(std::size_t(kPulledFrames) * 2, 0.0f);
    mixBuf_.assign(std::size_t(kMaxBlock) * 2, 0.0f);
    stretch_->setChannels(2);
    stretch_->setSampleRate(kRate);
    stretch_->setSetting(SETTING_USE_QUICKSEEK, 1);
}

AudioFilePlayer::~AudioFilePlayer() {
    AudioEngine::instance().detach(this);
    quit_.store(true);
    cancel_.store(true);
    decoderSleep_.cut();
    if (decodeThread_.joinable()) decodeThread_.join();
}

QString AudioFilePlayer::file() const {
    std::lock_guard lock(fileMutex_);
    return file_;
}

QString AudioFilePlayer::loadError() const {
    std::lock_guard lock(fileMutex_);
    return loadError_;
}

void AudioFilePlayer::warmUpStretch() {
    // The stretcher grows its buffers to what the extreme tempos and rates need; run those
    // once on the loader thread, the way the audio thread feeds it, so that the audio thread
    // never has to grow them.
    std::vector<float> silence(std::size_t(kPullChunk) * 2, 0.0f);
    std::vector<float> out(std::size_t(kMaxBlock) * 2);
    const auto run = [&](double tempo, double rate) {
        stretch_->setTempo(tempo);
        stretch_->setRate(rate);
        for (int block = 0; block < 4; ++block) {
            for (int fed = 0; int(stretch_->numSamples()) < kMaxBlock && fed < 400; ++fed)
                stretch_->putSamples(silence.data(), kPullChunk);
            stretch_->receiveSamples(out.data(), kMaxBlock);
        }
        stretch_->clear();
    };
    run(32.0, 1.0);
    run(kSlowestRate, 1.0);
    run(1.0, kSlowestRate);
    run(1.0, 32.0);
    stretch_->setTempo(1.0);
    stretch_->setRate(1.0);
}

bool AudioFilePlayer::loadFile(const QString& path, int /*channels*/) {
    if (loaded_.load() || decoder_) return false;
    auto decoder = std::make_unique<AudioDecoder>();
    decoder->setSilenceForPictures(silenceForPictures_.load());
    if (!decoder->open(path, kRate, 15000, &cancel_) || cancel_.load()) {
        std::lock_guard lock(fileMutex_);
        loadError_ = decoder->errorText();
        return false;
    }
    trackLength_.store(decoder->duration());
    statedLength_.store(decoder->statedDuration());
    lengthFromBitRate_.store(decoder->lengthFromBitRate());
    alternateLength_.store(decoder->containerDuration());
    sourceChannels_.store(decoder->sourceChannels());
    pictureWidth_.store(decoder->pictureSize().width());
    pictureHeight_.store(decoder->pictureSize().height());
    {
        std::lock_guard lock(fileMutex_);
        file_ = path;
    }
    decoder_ = std::move(decoder);
    // The rate stage is readied before the file counts as loaded: a deck started at another
    // rate right after its load plays through it from its first block, as the offline render
    // does. Readied later, the start played at unit rate and changed over mid-track, and a
    // start at +6 % was heard to begin some 80 ms into the track.
    if (!stretchReady_.load()) {
        warmUpStretch();
        stretchReady_.store(true, std::memory_order_release);
    }
    loaded_.store(true, std::memory_order_release);
    decodeThread_ = std::thread(
        [this] { audioerrors::guarded("AudioFilePlayer.decode", [this] { decodeLoop(); }); });
    return true;
}

// ---- decoder thread ----

// The decoder waits on the program's steady clock, the one that paces the null device.
void AudioFilePlayer::sleepMs(int ms) { platform::sleepForMs(ms, decoderSleep_); }

bool AudioFilePlayer::pushMarker(const Marker& m) {
    while (!markers_.push(m)) {
        if (quit_.load()) return false;
        sleepMs(2);
    }
    return true;
}

void AudioFilePlayer::decodeLoop() {
    std::vector<float> buf(std::size_t(kDecodeChunk) * 2);
    std::uint32_t gen = 0;
    bool atEnd = false;
    std::uint64_t seekRingPos = 0;  // where the frames of the last seek begin in the ring
    while (!quit_.load(std::memory_order_relaxed)) {
        jumpBackIntoLoop();
        const std::uint64_t req = seekRequest_.load();
        const auto reqGen = std::uint32_t(req >> 48);
        if (reqGen != gen) {
            gen = reqGen;
            const auto target = std::int64_t(req & kFrameMask);
            const bool ok = decoder_->seek(target);
            atEnd = !ok;
            seekRingPos = ring_.writePos();
            if (!pushMarker(
                    {ring_.writePos(), ok ? decoder_->position() : target, gen, MarkerKind::Seek}))
                return;
            if (!ok) stoppedShortAt(target);
            if (!ok && !pushMarker({ring_.writePos(), target, gen, MarkerKind::End})) return;
            continue;
        }
        if (atEnd) {
            idleGen_.store(gen + 1);  // for this seek only: a newer one finds it stale
            sleepMs(3);
            continue;
        }
        const auto loopInF = std::int64_t(std::llround(loopIn_.load() * kRate));
        const auto loopOutF = std::int64_t(std::llround(loopOut_.load() * kRate));
        const bool loop = looping_.load() && loopOutF > loopInF && loopInF >= 0;
        const std::int64_t pos = decoder_->position();
        if (loop && pos > loopOutF) {
            // Decoded past the end of a loop set (or moved) behind what the ring holds: nothing
            // more until the position heard reaches the end and the player jumps back.
            sleepMs(playing_.load() ? std::clamp(msToLoopEnd(loopOutF), 1, 20) : 20);
            continue;
        }
        if (farEnoughAhead(loop, appliedGen_.load() != gen, ring_.writePos() - seekRingPos) ||
            markers_.full()) {
            // The ring is full: sleep for a quarter of what it holds for playing (the device
            // drains it at the engine's rate), so that a full deck wakes its decoder a few
            // dozen times a second rather than every two milliseconds. Frames before the last
            // seek are dropped as soon as the audio side takes it: they do not count.
            const std::size_t held =
                std::min<std::size_t>(ring_.readableFrames(), ring_.writePos() - seekRingPos);
            const auto heldMs = int(held * 1000 / std::size_t(kRate));
            sleepMs(std::clamp(heldMs / 4, 2, 20));
            continue;
        }
        int want = kDecodeChunk;
        if (loop && pos < loopOutF) want = int(std::min<std::int64_t>(want, loopOutF - pos));
        int got = (loop && pos >= loopOutF) ? 0 : decoder_->read(buf.data(), want);
        if (got > 0) {
            ring_.write(buf.data(), std::size_t(got));
            continue;
        }
        if (loop) {
            // Loop end (or the file's end inside a loop): go on from the loop start, seamlessly.
            if (decoder_->seek(loopInF)) {
                if (!pushMarker({ring_.writePos(), decoder_->position(), gen, MarkerKind::Wrap}))
                    return;
                continue;
            }
        }
        // End of the file, or a read error (a vanished volume, data overwritten since the
        // open): the item ends here.
        stoppedShortAt(pos);
        if (!pushMarker({ring_.writePos(), pos, gen, MarkerKind::End})) return;
        atEnd = true;
    }
}

// The length is shortened before the end marker is pushed, so that the deck on air sees its
// new end while the ring still holds the sound before it, and segues as at any track's end.
bool AudioFilePlayer::stoppedShortAt(std::int64_t frame) {
    const double length = trackLength_.load();
    const double stopped = double(frame) / kRate;
    if (!platform::media::stoppedShort(length, stopped)) return false;
    // An estimate of the length is no length the file stated: the data ended where it ends.
    if (!lengthFromBitRate_.load()) statedLength_.store(std::max(statedLength_.load(), length));
    trackLength_.store(stopped);
    readStopped_.store(true);
    return true;
}

// Whether the decoder has decoded far enough ahead for now. A loop keeps only a short way
// ahead, so that turning it off is heard soon: the frames of the further turns would play
// first; that holds also for the turns decoded after a seek the audio side has not taken yet
// (a paused deck takes it only when it plays), which count from the seek. Otherwise such a
// seek may fill the room left for it, as the frames before it go when it is taken.
bool AudioFilePlayer::farEnoughAhead(bool loop, bool seekWaiting, std::uint64_t sinceSeek) const {
    const std::size_t next = std::size_t(kDecodeChunk);
    if (ring_.readableFrames() + next > ring_.capacity()) return true;
    if (loop)
        return (seekWaiting ? std::size_t(sinceSeek) : ring_.readableFrames()) + next >
               kLoopAheadFrames;
    return !seekWaiting && ring_.readableFrames() + next > ring_.capacity() - kSeekRoomFrames;
}

// A loop whose end the position heard has passed, because it was set (or its end moved) behind
// what the decoder had decoded: the player goes back to the loop's start as a seek, which plays
// on from what it holds until the start's frames are ready.
void AudioFilePlayer::jumpBackIntoLoop() {
    if (!looping_.load() || !playing_.load()) return;
    const auto loopInF = std::int64_t(std::llround(loopIn_.load() * kRate));
    const auto loopOutF = std::int64_t(std::llround(loopOut_.load() * kRate));
    if (!(loopOutF > loopInF) || loopInF < 0) return;
    std::uint64_t req = seekRequest_.load();
    if (std::uint32_t(req >> 48) != appliedGen_.load() || position_.load() <= loopOutF) return;
    const std::uint64_t next = ((((req >> 48) + 1) & 0xFFFF) << 48) | std::uint64_t(loopInF);
    seekRequest_.compare_exchange_strong(req, next);
}

// Milliseconds until the position heard reaches a loop's end, at the rate playing.
int AudioFilePlayer::msToLoopEnd(std::int64_t loopOutFrame) const {
    const double frames = double(loopOutFrame - position_.load());
    const double rate = std::max(rate_.load(), kSlowestRate);
    return frames > 0 ? int(frames / rate * 1000 / kRate) + 1 : 0;
}

// ---- controls ----

void AudioFilePlayer::placeOnDevice() {
    if (offline_.load() || attached_.load()) return;
    AudioEngine::instance().place(this, deviceId_.load());
}

bool AudioFilePlayer::outputLost() const {
    return !offline_.load() && AudioEngine::instance().cannotPlay(this);
}

std::optional<AudioStream::Steady> AudioFilePlayer::soundOutFrom(
    AudioStream::Steady started) const {
    if (offline_.load()) return started;
    return AudioEngine::instance().soundOut(this, started);
}

void AudioFilePlayer::play() {
    placeOnDevice();
    playing_.store(true);
}

bool AudioFilePlayer::decoderIdle() const {
    return idleGen_.load() == (seekRequest_.load() >> 48) + 1;
}

bool AudioFilePlayer::seekPending() const {
    return std::uint32_t(seekRequest_.load() >> 48) != appliedGen_.load();
}

double AudioFilePlayer::currentTime() const {
    const std::uint64_t req = seekRequest_.load();
    if (std::uint32_t(req >> 48) != appliedGen_.load()) return double(req & kFrameMask) / kRate;
    return double(position_.load()) / kRate;
}

double AudioFilePlayer::heardTime() const {
    // A player that stands is where it stands, whatever it gave before still drains: a cue
    // point or a jump taken while it stands is the place the operator means. A jump while it
    // plays is where it is heard from at once, as it is heard from there next.
    if (!playing_.load() || seekPending()) return currentTime();
    const std::optional<double> heard = heard_.heardAt(platform::steadyNow());
    return heard ? *heard / kRate : currentTime();
}

void AudioFilePlayer::setCurrentTime(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // also NaN
    const auto frame =
        std::min<std::uint64_t>(std::uint64_t(std::llround(seconds * kRate)), kFrameMask);
    std::uint64_t old = seekRequest_.load();
    std::uint64_t next;
    do {
        const std::uint64_t gen = ((old >> 48) + 1) & 0xFFFF;
        next = (gen << 48) | frame;
    } while (!seekRequest_.compare_exchange_weak(old, next));
    atEnd_.store(false);
    decoderSleep_.wake();
    // Only the audio side takes a seek and drops the frames decoded before it: a loaded
    // player waits on its device, paused, so that the ring holds the new position's frames
    // well before it starts, and a start from a cue point plays at once.
    if (loaded_.load(std::memory_order_acquire)) placeOnDevice();
}

bool AudioFilePlayer::cutShort() const {
    return readStopped_.load() ||
           platform::media::cutShort(statedLength_.load(), trackLength_.load());
}

double AudioFilePlayer::meterLevel() const { return meter_.levelDb(); }
double AudioFilePlayer::meterRms() const { return meter_.rmsDb(); }

void AudioFilePlayer::updateEQ(const audiolaws::EqGains& gains) {
    for (int i = 0; i < audiolaws::kEqBands; ++i) eqGains_[i].store(static_cast<float>(gains[i]));
    eqGen_.fetch_add(1);
}

audiolaws::EqGains AudioFilePlayer::eqGains() const {
    audiolaws::EqGains g{};
    for (int i = 0; i < audiolaws::kEqBands; ++i) g[i] = eqGains_[i].load();
    return g;
}

void AudioFilePlayer::setCurrentDeviceID(std::uint32_t id) {
    auto& engine = AudioEngine::instance();
    if (id != 0 && engine.deviceChannels(id) == 0) return;  // no such device: stays put
    // A device that would not open leaves the player where it plays.
    if (attached_.load() && !offline_.load() && !engine.attach(this, id)) return;
    deviceId_.store(id);
}

std::vector<int> AudioFilePlayer::channelMap() const {
    const int size = mapSize_.load();
    if (size >= 0) {
        std::vector<int> map(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) map[i] = map_[i].load();
        return map;
    }
    int channels = attachedChannels_.load();
    if (channels == 0) channels = AudioEngine::instance().deviceChannels(deviceId_.load());
    std::vector<int> map(std::size_t(std::max(channels, 0)), -1);
    for (int i = 0; i < channels && i < 2; ++i) map[i] = i;
    return map;
}

void AudioFilePlayer::setChannelMap(const std::vector<int>& map) {
    const int size = int(std::min<std::size_t>(map.size(), kMaxMapChannels));
    mapSize_.store(0);  // while rewriting, route nothing rather than a half-written map
    for (int i = 0; i < size; ++i) map_[i].store(map[i]);
    mapSize_.store(size);
    if (attached_.load() && !offline_.load()) AudioEngine::instance().routingChanged(this);
}

int AudioFilePlayer::routedChannels() const {
    const int size = mapSize_.load();
    if (size < 0) return 2;
    int reach = 0;
    for (int d = 0; d < size; ++d) {
        const int src = map_[d].load();
        if (src == 0 || src == 1) reach = d + 1;
    }
    return reach;
}

void AudioFilePlayer::attachedByEngine(std::uint32_t /*deviceId*/, int channels) {
    attachedChannels_.store(channels);
    attached_.store(true);
}

void AudioFilePlayer::detachedByEngine() { attached_.store(false); }

void AudioFilePlayer::setOutputCopy(std::shared_ptr<OutputCopy> copy) { copy_ = std::move(copy); }

std::size_t AudioFilePlayer::bufferedFrames() const { return ring_.readableFrames(); }

// ---- audio thread ----

bool AudioFilePlayer::processMarkers() {
    bool changed = false;
    const auto reqGen = std::uint32_t(seekRequest_.load() >> 48);
    while (const Marker* m = markers_.front()) {
        if (m->kind == MarkerKind::Seek) {
            // A sounding player plays on from what it holds until the new frames are ready
            // (render), and from what a seek it overtakes had of its own; the rest of the ring
            // goes now, to make room for them.
            if (stillSounding()) bridge_.take(ring_, m->ringPos);
            ring_.skipTo(m->ringPos);
            consumed_ = m->frame;
            playingAgain_ = 0;  // what was to be played again is of the position left
            endSeen_ = ended_ = false;
            atEnd_.store(false);
            if (!bridge_.active()) resetRateStage();
            // The position is the seek's before the seek counts as taken: a reader that sees
            // it taken reads the position, which must not be the one from before it.
            position_.store(m->frame);
            heard_.soundsAgain();  // what was given before the jump is not asked for again
            appliedGen_.store(m->gen);
            markers_.pop();
            changed = true;
            continue;
        }
        if (m->gen != reqGen || appliedGen_.load() != reqGen) {
            markers_.pop();  // belongs to data a newer seek throws away
            changed = true;
            continue;
        }
        // A loop's wrap and the end come after the frames played again, as they came after
        // them the first time.
        if (playingAgain_ > 0 || m->ringPos > ring_.readPos()) break;
        if (m->kind == MarkerKind::Wrap) {
            // The stretch's count of where its output stands goes back with the source.
            stretchHeard_ += double(m->frame - consumed_);
            consumed_ = m->frame;
        }
        if (m->kind == MarkerKind::End) endSeen_ = true;
        markers_.pop();
        changed = true;
    }
    return changed;
}

int AudioFilePlayer::pull(float* dst, int frames) {
    int got = pullKept(dst, frames);
    while (got < frames) {
        std::size_t avail = ring_.readableFrames();  // before the markers: see AudioRingBuffer
        if (processMarkers()) continue;
        // A seek taken while sounding plays on from the frames kept for it, and before it is
        // taken from the ring as it was.
        if (bridge_.active()) return got + bridge_.read(dst + std::size_t(got) * 2, frames - got);
        if ((seekPending() && !stillSounding()) || endSeen_) break;
        if (const Marker* m = markers_.front())
            avail = std::min<std::size_t>(avail, std::size_t(m->ringPos - ring_.readPos()));
        if (avail == 0) break;
        const std::size_t n = ring_.read(dst + std::size_t(got) * 2,
                                         std::min<std::size_t>(avail, std::size_t(frames - got)));
        keepPulled(dst + std::size_t(got) * 2, int(n));
        consumed_ += std::int64_t(n);
        got += int(n);
    }
    return got;
}

void AudioFilePlayer::keepPulled(const float* frames, int n) {
    // A seek or a loop's wrap moved the source on: what is kept starts again here.
    if (consumed_ != pulledUntil_) pulledFrom_ = consumed_;
    for (int i = 0; i < n; ++i) {
        const auto at = std::size_t((consumed_ + i) % kPulledFrames) * 2;
        pulled_[at] = frames[std::size_t(i) * 2];
        pulled_[at + 1] = frames[std::size_t(i) * 2 + 1];
    }
    pulledUntil_ = consumed_ + n;
    pulledFrom_ = std::max(pulledFrom_, pulledUntil_ - kPulledFrames);
}

int AudioFilePlayer::pullKept(float* dst, int frames) {
    const int n = int(std::min<std::int64_t>(playingAgain_, frames));
    for (int i = 0; i < n; ++i) {
        const auto at = std::size_t((consumed_ + i) % kPulledFrames) * 2;
        dst[std::size_t(i) * 2] = pulled_[at];
        dst[std::size_t(i) * 2 + 1] = pulled_[at + 1];
    }
    consumed_ += n;
    playingAgain_ -= n;
    return n;
}

// The source goes back to the frame heard last, the frames since pulled again from those
// kept; not while a seek plays on from its bridge (its frames are not the source's) nor past
// the end of the file, and not from further back than what is kept.
void AudioFilePlayer::playAgainFrom(std::int64_t heard) {
    if (bridge_.active() || endSeen_ || heard < pulledFrom_ || heard >= consumed_) return;
    playingAgain_ = pulledUntil_ - heard;
    consumed_ = heard;
}

// The time stretch plays each stretch of its output from anywhere within its seek window of
// where the rate puts it: the source frame its next output (the fade tail's start) copies is
// found by matching that output against the frames pulled around `heard`, nearest first; a
// tail that matches no better than at `heard` (silence, a tone's periods) keeps it.
std::int64_t AudioFilePlayer::tailInSource(std::int64_t heard) const {
    const int n = std::min(fadeTailFrames_, kModeFadeFrames);
    if (n <= 0) return heard;
    const auto mismatch = [&](std::int64_t from, double worst) {
        double sum = 0;
        for (int i = 0; i < n && sum < worst; ++i) {
            const auto at = std::size_t((from + i) % kPulledFrames) * 2;
            const double l = fadeTail_[std::size_t(i) * 2] - pulled_[at];
            const double r = fadeTail_[std::size_t(i) * 2 + 1] - pulled_[at + 1];
            sum += l * l + r * r;
        }
        return sum;
    };
    const auto held = [&](std::int64_t from) {
        return from >= pulledFrom_ && from + n <= pulledUntil_;
    };
    std::int64_t best = heard;
    double least = held(heard) ? mismatch(heard, 1e300) : 1e300;
    for (std::int64_t step = 1; step <= kTailSearchFrames; ++step) {
        for (const std::int64_t from : {heard + step, heard - step}) {
            if (!held(from)) continue;
            const double m = mismatch(from, least);
            if (m < least) {
                least = m;
                best = from;
            }
        }
    }
    return best;
}

double AudioFilePlayer::heldByRateStage() const {
    if (stretchMode_ == kStretchNearUnity) return nearUnity_.heldFrames();
    if (!usesStretcher() || stretchFresh_) return 0;
    return std::max(0.0, double(consumed_) - stretchHeard_);
}

void AudioFilePlayer::applyControls() {
    const std::uint32_t eqGen = eqGen_.load();
    if (eqGen != appliedEqGen_) {
        appliedEqGen_ = eqGen;
        audiolaws::EqGains g{};
        for (int i = 0; i < audiolaws::kEqBands; ++i) g[i] = eqGains_[i].load();
        eq_.setGains(g);
    }
    const std::uint32_t resets = resetRequests_.load();
    if (resets != appliedResets_) {
        appliedResets_ = resets;
        eq_.reset();
        resetRateStage();
    }
    const double rate = rate_.load();
    int mode = stretchModeFor(unit_.load(), rate);
    const bool needsStretcher = mode == kStretchTempo || mode == kStretchRate;
    if (needsStretcher && !stretchReady_.load(std::memory_order_acquire)) mode = kStretchBypass;
    if (mode != stretchMode_) {
        // The new mode starts afresh from the frame heard last; what the old mode would have
        // played next fades out under it.
        std::int64_t heard = consumed_ - std::llround(heldByRateStage());
        if (stillSounding()) keepFadeTail();
        if (stretchMode_ == kStretchTempo) heard = tailInSource(heard);
        if (usesStretcher()) clearStretch();
        nearUnity_.reset();
        playAgainFrom(heard);
        stretchMode_ = mode;
        stretchRate_ = 0;  // set below
        // The anti-alias filter matters only where the stretcher really resamples: at rate
        // 1 (the time stretch) nothing reaches the alias band.
        if (usesStretcher()) stretch_->setSetting(SETTING_USE_AA_FILTER, mode == kStretchRate);
    }
    if (mode != kStretchBypass && rate != stretchRate_ && rate > 0) {
        stretchRate_ = rate;
        if (mode == kStretchNearUnity) {
            nearUnity_.setRate(rate);
        } else {
            stretch_->setTempo(mode == kStretchTempo ? rate : 1.0);
            stretch_->setRate(mode == kStretchTempo ? 1.0 : rate);
        }
    }
}

bool AudioFilePlayer::stillSounding() const {
    return sounding_ && playing_.load() && pauses_.load() == soundingPauses_;
}

void AudioFilePlayer::resetRateStage() {
    if (stretchReady_.load(std::memory_order_acquire)) clearStretch();
    nearUnity_.reset();
}

// The new position's frames are far enough ahead to play on without running dry, or the
// decoder has all there is of them.
bool AudioFilePlayer::seekFramesReady() const {
    const double rate = std::max(1.0, rate_.load());
    const auto need = std::min(kLoopAheadFrames / 2, std::size_t(double(kSeekAheadFrames) * rate));
    return decoderIdle() || ring_.readableFrames() >= need;
}

// The bridge hands over once the newest position's frames are ready, or sooner where it
// would run dry first: then the frames of the last seek taken play on, also while a newer seek
// waits for the decoder (that seek then plays on from them in turn).
bool AudioFilePlayer::bridgeHandsOver(bool seeking, int frames) const {
    if (!seeking && seekFramesReady()) return true;
    const Marker* m = markers_.front();
    const std::size_t fresh = m ? ring_.readableBefore(m->ringPos) : ring_.readableFrames();
    // What the next block takes through the rate stage, with the crossfade's frames.
    const double rate = std::max(1.0, rate_.load());
    const auto needed = std::size_t(double(frames + kModeFadeFrames) * rate) + kPullChunk;
    return bridge_.runsDryBefore(fresh, needed);
}

// The new position's frames take over: the frames played on, through the rate stage, fade out
// under them (to silence, where fewer are left than the fade).
void AudioFilePlayer::finishSeek() {
    keepFadeTail();
    std::fill(fadeTail_.begin() + std::ptrdiff_t(fadeTailFrames_) * 2, fadeTail_.end(), 0.0f);
    fadeTailFrames_ = kModeFadeFrames;
    bridge_.end();
    resetRateStage();
}

// The sound stopped while a seek played on: what was kept goes, and the rate stage with it.
void AudioFilePlayer::endSeek() {
    if (!bridge_.active()) return;
    bridge_.end();
    resetRateStage();
}

bool AudioFilePlayer::usesStretcher() const {
    return stretchMode_ == kStretchTempo || stretchMode_ == kStretchRate;
}

void AudioFilePlayer::clearStretch() {
    stretch_->clear();
    stretchOwed_ = 0;
    stretchFresh_ = true;
}

void AudioFilePlayer::feedStretch(const float* frames, int n) {
    if (stretchFresh_) stretchHeard_ = double(consumed_ - n);  // the frames just pulled
    stretchFresh_ = false;
    stretch_->putSamples(frames, unsigned(n));
    stretchOwed_ += double(n) / (stretchRate_ > 0 ? stretchRate_ : 1.0);
}

int AudioFilePlayer::receiveStretch(float* out, int frames) {
    // Past the file's end, only what is owed: the rest is the padding's silence.
    const int want = endSeen_ ? std::clamp(int(std::lround(stretchOwed_)), 0, frames) : frames;
    const int got = int(stretch_->receiveSamples(out, unsigned(want)));
    stretchOwed_ = std::max(0.0, stretchOwed_ - got);
    stretchHeard_ += got * (stretchRate_ > 0 ? stretchRate_ : 1.0);
    if (endSeen_ && std::lround(stretchOwed_) == 0) clearStretch();
    return got;
}

void AudioFilePlayer::padStretchAtEnd(int frames) {
    std::fill(pullBuf_.begin(), pullBuf_.end(), 0.0f);
    const double wanted = std::min(double(frames), stretchOwed_);
    for (int i = 0; i < 64 && double(stretch_->numSamples()) < wanted; ++i)
        stretch_->putSamples(pullBuf_.data(), unsigned(kPullChunk));
}

int AudioFilePlayer::stretchModeFor(int unit, double rate) {
    if (rate == 1.0) return kStretchBypass;
    if (std::abs(rate - 1.0) <= kInaudibleRateChange) return kStretchNearUnity;
    return unit == kPitchLockUnit ? kStretchTempo : kStretchRate;
}

void AudioFilePlayer::keepFadeTail() {
    fadePlayed_ = 0;
    fadeTailFrames_ = 0;
    float* tail = fadeTail_.data();
    if (stretchMode_ == kStretchBypass) {
        fadeTailFrames_ = pull(tail, kModeFadeFrames);
        return;
    }
    if (stretchMode_ == kStretchNearUnity) {
        fadeTailFrames_ = nearUnity_.process(tail, kModeFadeFrames,
                                             [this](float* dst, int n) { return pull(dst, n); });
        return;
    }
    while (fadeTailFrames_ < kModeFadeFrames) {
        const int got = receiveStretch(tail + std::size_t(fadeTailFrames_) * 2,
                                       kModeFadeFrames - fadeTailFrames_);
        fadeTailFrames_ += got;
        if (fadeTailFrames_ >= kModeFadeFrames) break;
        const int n = pull(pullBuf_.data(), kPullChunk);
        if (n == 0) break;
        feedStretch(pullBuf_.data(), n);
    }
}

int AudioFilePlayer::mixFadeTail(float* out, int frames) {
    const int n = std::min(frames, fadeTailFrames_ - fadePlayed_);
    for (int k = 0; k < n; ++k) {
        const float old = float(fadePlayed_ + k) / float(kModeFadeFrames);
        const float g = old > 1.0f ? 1.0f : old;
        for (int c = 0; c < 2; ++c) {
            float& o = out[std::size_t(k) * 2 + c];
            o = o * g + fadeTail_[std::size_t(fadePlayed_ + k) * 2 + c] * (1.0f - g);
        }
    }
    fadePlayed_ += n;
    return n;
}

// The rate stage: the next `frames` of the chain into `out`, and in `heardFrame` the source
// frame they reach (what is inside the stretcher has been read, not yet heard).
int AudioFilePlayer::runRateStage(float* out, int frames, std::int64_t& heardFrame) {
    if (stretchMode_ == kStretchBypass) {
        const int produced = pull(out, frames);
        heardFrame = consumed_;
        return produced;
    }
    if (stretchMode_ == kStretchNearUnity) {
        const int produced =
            nearUnity_.process(out, frames, [this](float* dst, int n) { return pull(dst, n); });
        heardFrame = std::max<std::int64_t>(0, consumed_ - std::llround(heldByRateStage()));
        return produced;
    }
    while (int(stretch_->numSamples()) < frames) {
        const int n = pull(pullBuf_.data(), kPullChunk);
        if (n == 0) {
            if (endSeen_) padStretchAtEnd(frames);
            break;
        }
        feedStretch(pullBuf_.data(), n);
    }
    const int produced = receiveStretch(out, frames);
    heardFrame = std::max<std::int64_t>(0, consumed_ - std::int64_t(heldByRateStage()));
    return produced;
}

void AudioFilePlayer::render(float* out, int frames) {
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    if (!loaded_.load(std::memory_order_acquire)) return;
    processMarkers();
    applyControls();
    blockFrom_ = position_.load();  // a seek taken now is where this block's sound begins
    // A pause since the last block stopped the sound, and what a seek played on from with it.
    const std::uint32_t pauses = pauses_.load();
    sounding_ = sounding_ && playing_.load() && pauses == soundingPauses_;
    if (!sounding_) endSeek();
    const bool seeking = seekPending();
    if (!playing_.load() || (seeking && !sounding_) || !(rate_.load() >= kSlowestRate)) {
        if (!playing_.load()) meter_.silence();
        sounding_ = false;
        endSeek();  // at rate 0 too
        // An ended player keeps the position its end gave it.
        if (!seeking && !ended_) position_.store(consumed_);
        return;
    }
    if (ended_) {  // played to the end and not moved since: nothing more to play
        playing_.store(false);
        meter_.silence();
        return;
    }
    if (!sounding_ && !endSeen_ && !decoderIdle() && ring_.readableFrames() < kStartAheadFrames) {
        // A start right after a seek, before the decoder got far enough ahead: it starts a
        // few blocks later rather than with a hole after its first frames.
        position_.store(consumed_);
        return;
    }
    if (bridge_.active() && bridgeHandsOver(seeking, frames)) finishSeek();
    std::int64_t heardFrame = 0;
    int produced = runRateStage(out, frames, heardFrame);
    // Until the new position's frames play, the position is the seek's target.
    if (!seekPending() && !bridge_.active()) position_.store(heardFrame);

    if (fadePlayed_ < fadeTailFrames_) {
        produced = std::max(produced, mixFadeTail(out, frames));
    }

    eq_.process(out, produced);
    meter_.feed(out, produced, 2);  // before the deck's level: the track's own loudness
    if (copy_) copy_->feed(out, produced);
    const float p = pan_.load();
    const float gains[2] = {p > 0 ? 1.0f - p : 1.0f, p < 0 ? 1.0f + p : 1.0f};
    // Fades ramp from block to block; a start from silence begins at the gain set, and its
    // sound is heard from this block on.
    if (!sounding_) {
        ramp_.jumpTo(volume_.load());
        heard_.soundsAgain();
    }
    sounding_ = true;
    soundingPauses_ = pauses;
    ramp_.apply(out, produced, 2, volume_.load(), gains);

    if (produced < frames && endSeen_ && (!usesStretcher() || stretch_->numSamples() == 0)) {
        // The end of the file: stop there, with the position at the item's end (a file cut
        // short ends where its sound does: the open measured that, and data that stopped
        // decoding while it played moved the end to where its sound stopped).
        ended_ = true;
        atEnd_.store(true);
        playing_.store(false);
        const auto endFrame = std::int64_t(std::llround(trackLength_.load() * kRate));
        position_.store(endFrame - consumed_ > kEndSlackFrames ? consumed_
                                                               : std::max(consumed_, endFrame));
        meter_.silence();
    }
}

void AudioFilePlayer::mixInto(float* out, int frames, int deviceChannels,
                              AudioStream::Steady heardAt) {
    int done = 0;
    while (done < frames) {
        const int n = std::min(kMaxBlock, frames - done);
        render(mixBuf_.data(), n);
        if (sounding_) {
            const auto offset = std::chrono::duration_cast<AudioStream::Steady::duration>(
                std::chrono::duration<double>(double(done) / AudioEngine::kSampleRate));
            heard_.gave(heardAt + offset, n, AudioEngine::kSampleRate, blockFrom_,
                        position_.load());
        }
        const int size = mapSize_.load();
        for (int d = 0; d < deviceChannels; ++d) {
            int src = size < 0 ? (d < 2 ? d : -1) : (d < size ? map_[d].load() : -1);
            if (src != 0 && src != 1) continue;
            float* o = out + std::size_t(done) * deviceChannels + d;
            for (int k = 0; k < n; ++k)
                o[std::size_t(k) * deviceChannels] += mixBuf_[std::size_t(k) * 2 + src];
        }
        done += n;
    }
}

int AudioFilePlayer::renderOffline(float* stereo, int frames) {
    int done = 0;
    while (done < frames) {
        const int n = std::min(kMaxBlock, frames - done);
        // Wait until the decoder is far enough ahead (or has reached the end).
        const double rate = std::max(1.0, rate_.load());
        const auto need = std::min<std::size_t>(ring_.capacity() / 2,
                                                std::size_t(n * rate * 4) + kStartAheadFrames);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const int mode = stretchModeFor(unit_.load(), rate_.load());
        const bool stretching = mode == kStretchTempo || mode == kStretchRate;
        while (loaded_.load() &&
               (((seekPending() || ring_.readableFrames() < need) && !decoderIdle()) ||
                (stretching && !stretchReady_.load())) &&
               std::chrono::steady_clock::now() < until) {
            if (seekPending()) processMarkers();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        render(stereo + std::size_t(done) * 2, n);
        done += n;
    }
    return done;
}
