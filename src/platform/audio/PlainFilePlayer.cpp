#include "platform/audio/PlainFilePlayer.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioErrors.h"

namespace {
// Enough frames for a block at the highest speed, several times over.
constexpr std::size_t kRingFrames = std::size_t(1) << 17;
constexpr int kDecodeChunk = 4096;
constexpr float kSilenceDb = -160.0f;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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
    channels_ = std::max(1, decoder_->sourceChannels());
    decodeThread_ = std::thread(
        [this] { audioerrors::guarded("PlainFilePlayer.decode", [this] { decodeLoop(); }); });
}

PlainFilePlayer::~PlainFilePlayer() {
    AudioEngine::instance().detach(this);
    quit_.store(true);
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
    auto& engine = AudioEngine::instance();
    if (!attached_.load() && !engine.attach(this, deviceId_) && deviceId_ != 0)
        engine.attach(this, 0);
    playing_.store(true);
    return attached_.load();
}

void PlainFilePlayer::stop() {
    playing_.store(false);
    AudioEngine::instance().detach(this);
}

double PlainFilePlayer::currentTime() const {
    const std::uint64_t req = seekRequest_.load();
    if (std::uint32_t(req >> 48) != appliedGen_.load()) return double(req & kFrameMask) / kRate;
    return double(position_.load()) / kRate;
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
        if (atEnd || ring_.writableFrames() < std::size_t(kDecodeChunk)) {
            sleepMs(atEnd ? 3 : 5);
            continue;
        }
        const int got = decoder_->read(buf.data(), kDecodeChunk);
        if (got > 0) {
            ring_.write(buf.data(), std::size_t(got));
            continue;
        }
        atEnd = true;
        if (!pushMarker({ring_.writePos(), decoder_->position(), gen, MarkerKind::End})) return;
    }
}

// ---- audio thread ----

void PlainFilePlayer::processMarkers() {
    while (const Marker* m = markers_.front()) {
        if (m->kind == MarkerKind::Seek) {
            ring_.skipTo(m->ringPos);
            // Frames written after the mark may have been read already: they count from it.
            const std::uint64_t r = ring_.readPos();
            nextRead_ = m->frame + std::int64_t(r > m->ringPos ? r - m->ringPos : 0);
            position_.store(m->frame);
            havePrev_ = haveCur_ = false;
            phase_ = 0;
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
    if (atEndOfData()) return false;
    if (ring_.read(frame, 1) != 1) return false;
    ++nextRead_;
    return true;
}

bool PlainFilePlayer::atEndOfData() const { return endPending_ && ring_.readPos() >= endRingPos_; }

bool PlainFilePlayer::fillFrames() {
    for (;;) {
        if (!havePrev_) {
            if (!nextFrame(prev_)) return false;
            havePrev_ = true;
            prevFrame_ = nextRead_ - 1;
        }
        if (!haveCur_) {
            if (!nextFrame(cur_)) return false;
            haveCur_ = true;
        }
        if (phase_ < 1) return true;
        phase_ -= 1;
        prev_[0] = cur_[0];
        prev_[1] = cur_[1];
        ++prevFrame_;
        haveCur_ = false;
    }
}

void PlainFilePlayer::mixInto(float* out, int frames, int deviceChannels) {
    processMarkers();  // seeks count also while paused
    if (!playing_.load()) return;
    if (ended_.load()) {
        playing_.store(false);  // played again at its end: it ends at once
        return;
    }
    const double rate = rateEnabled_.load() ? rate_.load() : 1.0;
    if (!(rate > 0)) return;  // at speed 0 the file stands still, silent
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
    if (havePrev_) position_.store(prevFrame_);
    for (int c = 0; c < 2; ++c)
        power_[c].store(done > 0 && metering_.load() ? toDb(sq[c] / done) : kSilenceDb);
}
