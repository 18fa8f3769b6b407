#include "platform/audio/PlainFilePlayer.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioErrors.h"
#include "platform/media/SoundEnd.h"

namespace {
// Enough frames for a block at the highest speed, several times over.
constexpr std::size_t kRingFrames = std::size_t(1) << 17;
constexpr int kDecodeChunk = 4096;
// A seek of a sounding player hands over to the new position once the decoder holds this much
// of it (at the file's own speed; more at a higher one).
constexpr std::size_t kSeekAheadFrames = 4096;
// Room the decoder leaves in the ring for a seek's first frames, behind the frames from before
// it that the audio side has not dropped yet, so that they are ready when it takes the seek.
constexpr std::size_t kSeekRoomFrames = 4 * kSeekAheadFrames;
constexpr float kSilenceDb = -160.0f;

SimpleAudioPlayer::EndListener& endListener() {
    static SimpleAudioPlayer::EndListener listener;
    return listener;
}

float toDb(double meanSquare) {
    if (!(meanSquare > 1e-16)) return kSilenceDb;
    return std::max(kSilenceDb, float(10.0 * std::log10(meanSquare)));
}
}  // namespace

SimpleAudioPlayer::~SimpleAudioPlayer() = default;

void SimpleAudioPlayer::setEndListener(EndListener listener) {
    endListener() = std::move(listener);
}

bool SimpleAudioPlayer::hasEndListener() { return bool(endListener()); }

void SimpleAudioPlayer::announceEnd(const SimpleAudioPlayer* player) {
    if (endListener()) endListener()(player);
}

PlainFilePlayer::PlainFilePlayer(const QString& path, QString& error)
    : decoder_(std::make_unique<AudioDecoder>()), ring_(kRingFrames, 2) {
    if (!decoder_->open(path, kRate)) {
        error = decoder_->errorText().isEmpty() ? QStringLiteral("The file cannot be played.")
                                                : decoder_->errorText();
        decoder_.reset();
        return;
    }
    duration_ = decoder_->duration() > 0 ? decoder_->duration() : decoder_->containerDuration();
    statedDuration_ = decoder_->cutShort() ? decoder_->statedDuration() : duration_.load();
    channels_ = std::max(1, decoder_->sourceChannels());
    decodeThread_ = std::thread(
        [this] { audioerrors::guarded("PlainFilePlayer.decode", [this] { decodeLoop(); }); });
}

PlainFilePlayer::~PlainFilePlayer() {
    AudioEngine::instance().detach(this);
    quit_.store(true);
    decoderSleep_.cut();
    if (decodeThread_.joinable()) decodeThread_.join();
}

// ---- main thread ----

void PlainFilePlayer::setRate(double rate) {
    if (!(rate >= 0)) rate = 0;  // also NaN
    rate_.store(std::min(rate, kMaxRate));
}

bool PlainFilePlayer::prepareToPlay() { return decoder_ != nullptr; }

bool PlainFilePlayer::play() {
    if (!decoder_) return false;
    if (!attached_.load()) AudioEngine::instance().place(this, deviceId_);
    playing_.store(true);
    return attached_.load();
}

bool PlainFilePlayer::outputLost() const { return AudioEngine::instance().cannotPlay(this); }

std::optional<AudioStream::Steady> PlainFilePlayer::soundOutFrom(
    AudioStream::Steady started) const {
    return AudioEngine::instance().soundOut(this, started);
}

void PlainFilePlayer::stop() {
    pause();
    AudioEngine::instance().detach(this);
}

double PlainFilePlayer::currentTime() const {
    const std::uint64_t req = seekRequest_.load();
    if (std::uint32_t(req >> 48) != appliedGen_.load()) return double(req & kFrameMask) / kRate;
    return double(position_.load()) / kRate;
}

double PlainFilePlayer::heardTime() const {
    // A player that stands is where it stands, whatever it gave before still drains: a cue
    // point or a jump taken while it stands is the place the operator means. A jump while it
    // plays is where it is heard from at once, as it is heard from there next.
    if (!playing_.load() || seekPending()) return currentTime();
    const std::optional<double> heard = heard_.heardAt(platform::steadyNow());
    return heard ? *heard / kRate : currentTime();
}

void PlainFilePlayer::setCurrentTime(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // also NaN
    const auto frame =
        std::min<std::uint64_t>(std::uint64_t(std::llround(seconds * kRate)), kFrameMask);
    std::uint64_t old = seekRequest_.load();
    std::uint64_t next;
    do {
        const std::uint64_t gen = ((old >> 48) + 1) & 0xFFFF;
        next = (gen << 48) | frame;
    } while (!seekRequest_.compare_exchange_weak(old, next));
    decoderSleep_.wake();
}

void PlainFilePlayer::updateMeters() {
    for (int c = 0; c < 2; ++c) published_[c].store(power_[c].load());
}

double PlainFilePlayer::averagePowerForChannel(int channel) const {
    if (!metering_.load() || channel < 0 || channel > 1) return kSilenceDb;
    return published_[channel].load();
}

void PlainFilePlayer::setCurrentDevice(std::uint32_t deviceId) {
    auto& engine = AudioEngine::instance();
    if (attached_.load() && !engine.attach(this, deviceId)) {
        engine.attach(this, deviceId_);  // the device would not open: stay where it was
        return;
    }
    deviceId_ = deviceId;
}

void PlainFilePlayer::attachedByEngine(std::uint32_t deviceId, int) {
    attachedId_.store(deviceId);
    attached_.store(true);
}

void PlainFilePlayer::detachedByEngine() { attached_.store(false); }

// ---- decoder thread ----

// The decoder waits on the program's steady clock, the one that paces the null device.
void PlainFilePlayer::sleepMs(int ms) { platform::sleepForMs(ms, decoderSleep_); }

bool PlainFilePlayer::pushMarker(const Marker& m) {
    while (!markers_.push(m)) {
        if (quit_.load()) return false;
        sleepMs(2);
    }
    return true;
}

void PlainFilePlayer::decodeLoop() {
    std::vector<float> buf(std::size_t(kDecodeChunk) * 2);
    std::uint32_t gen = 0;
    bool atEnd = false;
    bool announced = false;
    while (!quit_.load(std::memory_order_relaxed)) {
        const std::uint64_t req = seekRequest_.load();
        if (std::uint32_t(req >> 48) != gen) {
            gen = std::uint32_t(req >> 48);
            const auto target = std::int64_t(req & kFrameMask);
            const bool ok = decoder_->seek(target);
            atEnd = !ok;
            if (!pushMarker(
                    {ring_.writePos(), ok ? decoder_->position() : target, gen, MarkerKind::Seek}))
                return;
            if (!ok) stoppedShortAt(target);
            if (!ok && !pushMarker({ring_.writePos(), target, gen, MarkerKind::End})) return;
            continue;
        }
        // The audio side played the file out: the notice goes to the main thread from here,
        // so that the audio thread never posts (posting locks and allocates).
        if (ended_.load() != announced) {
            announced = !announced;
            if (announced)
                QMetaObject::invokeMethod(
                    this, [this] { announceEnd(this); }, Qt::QueuedConnection);
        }
        // A seek the audio side has not taken yet may fill the room left for it.
        const std::size_t room = appliedGen_.load() != gen ? 0 : kSeekRoomFrames;
        if (atEnd || ring_.writableFrames() < std::size_t(kDecodeChunk) + room) {
            sleepMs(atEnd ? 3 : 5);
            continue;
        }
        const int got = decoder_->read(buf.data(), kDecodeChunk);
        if (got > 0) {
            ring_.write(buf.data(), std::size_t(got));
            continue;
        }
        atEnd = true;
        stoppedShortAt(decoder_->position());
        if (!pushMarker({ring_.writePos(), decoder_->position(), gen, MarkerKind::End})) return;
    }
}

// Before the end marker: the deck on air sees its new end while the sound before it plays.
void PlainFilePlayer::stoppedShortAt(std::int64_t frame) {
    const double length = duration_.load();
    const double stopped = double(frame) / kRate;
    if (!platform::media::stoppedShort(length, stopped)) return;
    // An estimate of the length is no length the file stated: the data ended where it ends.
    if (!decoder_->lengthFromBitRate())
        statedDuration_.store(std::max(statedDuration_.load(), length));
    duration_.store(stopped);
    readStopped_.store(true);
}

// ---- audio thread ----

void PlainFilePlayer::processMarkers() {
    while (const Marker* m = markers_.front()) {
        if (m->kind == MarkerKind::Seek) {
            // A sounding player plays on from what it holds until the new frames are ready,
            // and from what a seek it overtakes had of its own; the rest of the ring goes now,
            // to make room for them.
            if (stillSounding()) bridge_.take(ring_, m->ringPos);
            ring_.skipTo(m->ringPos);
            // Frames written after the mark may have been read already: they count from it.
            const std::uint64_t r = ring_.readPos();
            nextRead_ = m->frame + std::int64_t(r > m->ringPos ? r - m->ringPos : 0);
            position_.store(m->frame);
            heard_.soundsAgain();  // what was given before the jump is not asked for again
            if (bridge_.active()) {
                fadeFrame_ = -1;  // the fade waits for this seek's frames
            } else {
                havePrev_ = haveCur_ = false;
                phase_ = 0;
            }
            endPending_ = false;
            ended_.store(false);
            appliedGen_.store(m->gen);
        } else if (m->gen == appliedGen_.load()) {
            endPending_ = true;
            endRingPos_ = m->ringPos;
        }
        markers_.pop();
    }
}

bool PlainFilePlayer::nextFrame(float* frame) {
    if (bridge_.active()) return nextBridgedFrame(frame);
    // A seek asked while the player stood starts from its own first frame: what the ring
    // holds of the place before is never heard, only silence until the decoder has taken it.
    if (seekPending() && !stillSounding()) return false;
    if (atEndOfData()) return false;
    if (ring_.read(frame, 1) != 1) return false;
    ++nextRead_;
    return true;
}

bool PlainFilePlayer::seekFramesReady() const {
    if (seekPending()) return false;
    const double rate = rateEnabled_.load() ? std::max(1.0, rate_.load()) : 1.0;
    const auto need = std::min(ring_.capacity() / 2, std::size_t(double(kSeekAheadFrames) * rate));
    return endPending_ || ring_.readableFrames() >= need;
}

// The bridge hands over once the newest position's frames are ready, or sooner where it
// would run dry first: then the frames of the last seek taken play on, also while a newer seek
// waits for the decoder (that seek then plays on from them in turn).
bool PlainFilePlayer::bridgeHandsOver() const {
    if (seekFramesReady()) return true;
    const std::size_t fresh =
        endPending_ ? ring_.readableBefore(endRingPos_) : ring_.readableFrames();
    return bridge_.runsDryBefore(fresh, SeekBridge::kFadeFrames);
}

bool PlainFilePlayer::nextBridgedFrame(float* frame) {
    if (fadeFrame_ < 0 && !bridgeHandsOver()) return bridge_.read(frame, 1) == 1;
    // The new frames take over, the held ones fading out under the first of them (to silence
    // where fewer are left).
    if (fadeFrame_ < 0) fadeFrame_ = 0;
    float held[2] = {0, 0}, fresh[2] = {0, 0};
    bridge_.read(held, 1);
    if (!atEndOfData() && ring_.read(fresh, 1) == 1) ++nextRead_;
    const float g = float(fadeFrame_ + 1) / float(SeekBridge::kFadeFrames);
    for (int c = 0; c < 2; ++c) frame[c] = held[c] * (1.0f - g) + fresh[c] * g;
    if (++fadeFrame_ == SeekBridge::kFadeFrames) {
        bridge_.end();
        fadeFrame_ = -1;
    }
    return true;
}

// The sound stopped while a seek played on: what was kept goes, with the frames around the
// play phase.
void PlainFilePlayer::endSeek() {
    if (!bridge_.active()) return;
    bridge_.end();
    fadeFrame_ = -1;
    havePrev_ = haveCur_ = false;
    phase_ = 0;
}

// The source frame of prev_: the last read, or the one before it while cur_ holds that.
std::int64_t PlainFilePlayer::heardFrame() const { return nextRead_ - 1 - (haveCur_ ? 1 : 0); }

bool PlainFilePlayer::atEndOfData() const { return endPending_ && ring_.readPos() >= endRingPos_; }

bool PlainFilePlayer::fillFrames() {
    for (;;) {
        if (!havePrev_) {
            if (!nextFrame(prev_)) return false;
            havePrev_ = true;
        }
        if (!haveCur_) {
            if (!nextFrame(cur_)) return false;
            haveCur_ = true;
        }
        if (phase_ < 1) return true;
        phase_ -= 1;
        prev_[0] = cur_[0];
        prev_[1] = cur_[1];
        haveCur_ = false;
    }
}

bool PlainFilePlayer::seekPending() const {
    return std::uint32_t(seekRequest_.load() >> 48) != appliedGen_.load();
}

bool PlainFilePlayer::stillSounding() const {
    return sounding_ && playing_.load() && pauses_.load() == soundingPauses_;
}

void PlainFilePlayer::mixInto(float* out, int frames, int deviceChannels,
                              AudioStream::Steady heardAt) {
    // A pause since the last block stopped the sound, and what a seek played on from with it.
    const std::uint32_t pauses = pauses_.load();
    sounding_ = sounding_ && pauses == soundingPauses_;
    if (!sounding_) endSeek();
    soundingPauses_ = pauses;
    processMarkers();  // seeks count also while paused
    const double rate = rateEnabled_.load() ? rate_.load() : 1.0;
    // At speed 0 the file stands still, silent.
    if (!playing_.load() || ended_.load() || !(rate > 0)) {
        if (ended_.load()) playing_.store(false);  // played again at its end: it ends at once
        sounding_ = false;
        endSeek();
        return;
    }
    const float volume = volume_.load();
    const float pan = std::clamp(pan_.load(), -1.0f, 1.0f);
    const float gainL = volume * (pan > 0 ? 1 - pan : 1);
    const float gainR = volume * (pan < 0 ? 1 + pan : 1);
    double sq[2] = {0, 0};
    int done = 0;
    for (; done < frames; ++done) {
        processMarkers();
        if (!fillFrames()) {
            if (atEndOfData()) {
                ended_.store(true);
                playing_.store(false);
            }
            break;  // the decoder is behind: silence until it catches up
        }
        const float p = float(phase_);
        const float fileL = prev_[0] + (cur_[0] - prev_[0]) * p;
        const float fileR = prev_[1] + (cur_[1] - prev_[1]) * p;
        const float l = fileL * gainL, r = fileR * gainR;
        float* o = out + std::size_t(done) * std::size_t(deviceChannels);
        if (deviceChannels >= 2) {
            o[0] += l;
            o[1] += r;
        } else if (deviceChannels == 1) {
            o[0] += 0.5f * (l + r);
        }
        sq[0] += double(fileL) * fileL;  // the meters read the file before gain and pan
        sq[1] += double(fileR) * fileR;
        phase_ += rate;
    }
    if (done > 0 && !sounding_) heard_.soundsAgain();
    sounding_ = done > 0;
    const std::int64_t from = position_.load();
    // Until the new position's frames play, the position is the seek's target.
    if (havePrev_ && !bridge_.active()) position_.store(heardFrame());
    if (sounding_) heard_.gave(heardAt, done, AudioEngine::kSampleRate, from, position_.load());
    for (int c = 0; c < 2; ++c)
        power_[c].store(done > 0 && metering_.load() ? toDb(sq[c] / done) : kSilenceDb);
}
