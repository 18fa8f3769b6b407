#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/TimeSource.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PortAudioBackend.h"

AudioEngineSource::~AudioEngineSource() = default;

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    std::lock_guard lock(mutex_);
    for (auto& s : streams_) {
        s->stream.reset();  // no callback runs after this
        for (auto& slot : s->players) {
            if (AudioEngineSource* p = slot.exchange(nullptr)) p->detachedByEngine();
        }
    }
    streams_.clear();
    reserved_.clear();
    waiting_.clear();
    backend_ = std::move(backend);
}

AudioBackend& AudioEngine::backend() {
    std::lock_guard lock(mutex_);
    return backendLocked();
}

AudioBackend& AudioEngine::backendLocked() {
    if (!backend_) {
        // The sound card through PortAudio, or our null device where there is none (or
        // where KELVARA_AUDIO=null asks for it, as on build machines).
        if (qEnvironmentVariable("KELVARA_AUDIO") != QLatin1String("null")) {
            auto pa = std::make_unique<PortAudioBackend>();
            if (pa->ok() && !pa->outputDevices().empty()) backend_ = std::move(pa);
        }
        if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    }
    return *backend_;
}

std::vector<AudioDeviceInfo> AudioEngine::outputDevices() {
    std::lock_guard lock(mutex_);
    return backendLocked().outputDevices();
}

std::uint32_t AudioEngine::resolveDevice(std::uint32_t deviceId) {
    std::lock_guard lock(mutex_);
    return deviceId != 0 ? deviceId : backendLocked().defaultOutputDevice();
}

int AudioEngine::deviceChannels(std::uint32_t deviceId) {
    std::lock_guard lock(mutex_);
    const std::uint32_t id = deviceId != 0 ? deviceId : backendLocked().defaultOutputDevice();
    for (const auto& d : backendLocked().outputDevices())
        if (d.id == id) return d.outputChannels;
    return 0;
}

AudioEngine::DeviceStream* AudioEngine::streamFor(std::uint32_t deviceId, int channels) {
    for (auto& s : streams_)
        if (s->deviceId == deviceId) return s.get();
    AudioDeviceInfo info;
    for (const auto& d : backendLocked().outputDevices())
        if (d.id == deviceId) info = d;
    if (info.id == 0) return nullptr;
    auto s = std::make_unique<DeviceStream>();
    s->deviceId = deviceId;
    s->name = info.name;
    s->deviceChannels = info.outputChannels;
    if (!openStream(*s, channelsNeeded(*s, channels))) return nullptr;
    streams_.push_back(std::move(s));
    return streams_.back().get();
}

int AudioEngine::channelsNeeded(const DeviceStream& s, int atLeast) {
    int n = std::max(2, atLeast);
    for (const auto& slot : s.players)
        if (const AudioEngineSource* p = slot.load()) n = std::max(n, p->routedChannels());
    if (const auto it = reserved_.find(s.name.toCaseFolded()); it != reserved_.end())
        n = std::max(n, it->second);
    return std::clamp(n, 1, std::max(s.deviceChannels, 1));
}

void AudioEngine::setServerAnswers(std::function<bool()> serverAnswers) {
    std::lock_guard lock(mutex_);
    serverAnswers_ = std::move(serverAnswers);
}

bool AudioEngine::openStream(DeviceStream& s, int channels) {
    // Not on a server that answers nothing: what plays on stays as it is.
    if (serverAnswers_ && backendLocked().playsThroughSoundServer() && !serverAnswers_()) {
        qCDebug(lcAudio, "\"%s\" not opened: the sound server answers nothing",
                qUtf8Printable(s.name));
        return false;
    }
    // A stream replaced keeps the moment it last took sound until a new one opens.
    if (s.stream && !s.goneSince) s.goneSince = s.stream->lastCallback();
    s.stream.reset();  // no callback runs after this
    DeviceStream* raw = &s;
    const auto render = [raw](float* out, int frames, int outChannels) {
        raw->render(out, frames, outChannels);
    };
    // Exactly the channels the routing needs, also when it fails: a device opened with every
    // channel it offers plays lower (a sound server down-mixes them into its sink). A stream
    // that will not open stays ended, its players standing, and is tried again at the output
    // watch's next look (the operator told once that nothing is heard meanwhile). PortAudio
    // itself opens a device that takes no fewer channels with its fewest, and maps them.
    s.stream = backendLocked().openOutput(s.deviceId, channels, kSampleRate, render);
    if (!s.stream)
        qCDebug(lcAudio, "\"%s\" would not open with %d channels: tried again later",
                qUtf8Printable(s.name), channels);
    s.channels = s.stream ? channels : 0;
    if (s.stream) s.queued = s.stream->queued();
    if (s.stream && s.goneSince) {
        s.reopened = AudioStream::Stand{*s.goneSince, platform::steadyNow()};
        s.goneSince.reset();
    }
    return s.stream != nullptr;
}

void AudioEngine::fitChannels(DeviceStream& s) {
    const int need = channelsNeeded(s);
    if (need <= s.channels) return;
    const int had = s.channels;
    // The one moment a stream stops for its players: they stay attached, in place.
    if (!openStream(s, need)) openStream(s, had);
}

bool AudioEngine::attach(AudioEngineSource* player, std::uint32_t deviceId) {
    std::lock_guard lock(mutex_);
    const std::uint32_t id = deviceId != 0 ? deviceId : backendLocked().defaultOutputDevice();
    // Already there (routed again to the device it plays on): its stream plays on.
    for (auto& s : streams_) {
        if (s->deviceId != id) continue;
        for (const auto& slot : s->players)
            if (slot.load() == player) {
                fitChannels(*s);
                return true;
            }
    }
    // The new device's stream opens first: a device that will not open (gone, or held by
    // another program) leaves the player sounding where it is.
    DeviceStream* s = id != 0 ? streamFor(id, player->routedChannels()) : nullptr;
    if (!s) return false;
    detachLocked(player, s);
    for (auto& slot : s->players) {
        AudioEngineSource* expected = nullptr;
        if (slot.compare_exchange_strong(expected, player)) {
            player->attachedByEngine(id, s->deviceChannels);
            fitChannels(*s);
            return true;
        }
    }
    return false;
}

void AudioEngine::routingChanged(AudioEngineSource* player) {
    std::lock_guard lock(mutex_);
    for (auto& s : streams_)
        for (const auto& slot : s->players)
            if (slot.load() == player) fitChannels(*s);
}

void AudioEngine::reserveChannels(const QString& deviceName, int channels) {
    std::lock_guard lock(mutex_);
    QString name = deviceName;
    if (name.isEmpty()) {
        const std::uint32_t id = backendLocked().defaultOutputDevice();
        for (const auto& d : backendLocked().outputDevices())
            if (d.id == id) name = d.name;
    }
    if (name.isEmpty()) return;
    int& held = reserved_[name.toCaseFolded()];
    held = std::max(held, channels);
    for (auto& s : streams_) {
        if (s->name.compare(name, Qt::CaseInsensitive) != 0) continue;
        bool sounding = false;
        for (const auto& slot : s->players)
            if (const AudioEngineSource* p = slot.load(); p && p->playing()) sounding = true;
        if (!sounding) fitChannels(*s);
    }
}

int AudioEngine::streamChannels(std::uint32_t deviceId) {
    std::lock_guard lock(mutex_);
    for (const auto& s : streams_)
        if (s->deviceId == deviceId && s->stream) return s->channels;
    return 0;
}

void AudioEngine::detach(AudioEngineSource* player) {
    std::lock_guard lock(mutex_);
    detachLocked(player);
}

void AudioEngine::detachLocked(AudioEngineSource* player, const DeviceStream* keep) {
    std::erase_if(waiting_, [player](const Waiting& w) { return w.player == player; });
    for (auto& s : streams_) {
        for (auto& slot : s->players) {
            AudioEngineSource* expected = player;
            if (slot.compare_exchange_strong(expected, nullptr)) {
                waitForCallback(*s);
                player->detachedByEngine();
            }
        }
    }
    // A device nobody plays on any more is closed, so its stream costs nothing.
    std::erase_if(streams_, [keep](const std::unique_ptr<DeviceStream>& s) {
        if (s.get() == keep) return false;
        for (auto& slot : s->players)
            if (slot.load()) return false;
        return true;
    });
}

bool AudioEngine::place(AudioEngineSource* player, std::uint32_t deviceId) {
    std::lock_guard lock(mutex_);
    if (attach(player, deviceId) || (deviceId != 0 && attach(player, 0))) return true;
    // Neither device would open (the sound server has gone, or there is no device at all):
    // the player waits, standing where it is, for an output that opens again.
    std::erase_if(waiting_, [player](const Waiting& w) { return w.player == player; });
    waiting_.push_back({player, deviceId});
    return false;
}

bool AudioEngine::DeviceStream::holds(const AudioEngineSource* player) const {
    for (const auto& slot : players)
        if (slot.load() == player) return true;
    return false;
}

bool AudioEngine::streamsStopped() {
    std::lock_guard lock(mutex_);
    return std::any_of(streams_.begin(), streams_.end(),
                       [](const std::unique_ptr<DeviceStream>& s) { return s->ended(); });
}

bool AudioEngine::streamsStalled() {
    std::lock_guard lock(mutex_);
    return std::any_of(streams_.begin(), streams_.end(),
                       [](const std::unique_ptr<DeviceStream>& s) { return s->stalled(); });
}

bool AudioEngine::cannotPlay(const AudioEngineSource* player) {
    std::lock_guard lock(mutex_);
    for (const Waiting& w : waiting_)
        if (w.player == player) return true;
    for (const auto& s : streams_)
        if (s->holds(player)) return s->ended() || s->stalled();
    return false;
}

std::optional<AudioStream::Steady> AudioEngine::soundOut(const AudioEngineSource* player,
                                                         AudioStream::Steady started) {
    std::lock_guard lock(mutex_);
    for (const Waiting& w : waiting_)
        if (w.player == player) return std::nullopt;
    for (const auto& s : streams_) {
        if (!s->holds(player)) continue;
        // The sound given at `started` was still queued towards the device at `moment`.
        const auto heldAt = [&](AudioStream::Steady moment) {
            return started > moment - s->queued;
        };
        const AudioStream::Steady now = platform::steadyNow();
        const std::optional<AudioStream::Steady> since =
            s->stream ? s->stream->lastCallback() : s->goneSince;
        // Standing: ended, told as standing, or its callbacks paused as long as a stand takes
        // (the stand is noted only at the callback that ends it).
        if (s->ended() || s->stalled() || !since || now - *since >= AudioStream::kStandsAfter) {
            if (!since || heldAt(*since)) return std::nullopt;
            return started;
        }
        if (now - started < s->queued + AudioStream::kStandsAfter) return std::nullopt;
        AudioStream::Steady out = started;
        for (const std::optional<AudioStream::Stand>& stand : {s->stream->lastStand(), s->reopened})
            if (stand && stand->to > started && heldAt(stand->from)) out = std::max(out, stand->to);
        return out;
    }
    return started;
}

bool AudioEngine::restoreOutputs() {
    std::lock_guard lock(mutex_);
    restoreLocked();
    return waiting_.empty() &&
           !std::any_of(streams_.begin(), streams_.end(),
                        [](const std::unique_ptr<DeviceStream>& s) { return s->ended(); });
}

void AudioEngine::restoreLocked() {
    for (auto& s : streams_) {
        if (!s->ended()) continue;
        // The ended stream calls back no more, so no callback holds a player; a new stream
        // on the same device takes over its players where they stood.
        if (openStream(*s, channelsNeeded(*s)))
            qCDebug(lcAudio, "\"%s\" opened again: its players play on", qUtf8Printable(s->name));
    }
    const std::vector<Waiting> waiting = std::exchange(waiting_, {});
    for (const Waiting& w : waiting) place(w.player, w.deviceId);
}

void AudioEngine::waitForCallback(DeviceStream& s) {
    // A callback that began before the slot was cleared may still use the player: wait for it
    // to end, however long it takes, since the player may be freed next. Callbacks never wait
    // on anything, so this is short; a stalled device runs no callback and costs no wait.
    if (s.inCallback.load() == 0) return;
    const std::uint64_t seen = s.callbacks.load(std::memory_order_acquire);
    while (s.inCallback.load(std::memory_order_acquire) != 0 &&
           s.callbacks.load(std::memory_order_acquire) == seen)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void AudioEngine::DeviceStream::render(float* out, int frames, int outChannels) {
    inCallback.fetch_add(1);
    // What the stream keeps queued goes out before this block.
    const AudioStream::Steady heardAt = platform::steadyNow() + queued;
    for (auto& slot : players) {
        if (AudioEngineSource* p = slot.load()) p->mixInto(out, frames, outChannels, heardAt);
    }
    callbacks.fetch_add(1, std::memory_order_acq_rel);
    inCallback.fetch_sub(1);
}

void AudioEngine::closeStream(DeviceStream& s, std::vector<Placement>& players) {
    s.stream.reset();  // no callback runs after this
    for (auto& slot : s.players)
        if (AudioEngineSource* p = slot.exchange(nullptr)) players.push_back({p, s.name});
}

void AudioEngine::place(const std::vector<Placement>& players) {
    const auto devices = backendLocked().outputDevices();
    for (const auto& [player, name] : players) {
        std::uint32_t id = 0;
        for (const auto& d : devices)
            if (d.name == name && backendLocked().devicePresent(d.id)) {
                id = d.id;
                break;
            }
        if (attach(player, id) || (id != 0 && attach(player, 0))) continue;
        // No device would take it: it waits for one that opens again.
        player->detachedByEngine();
        waiting_.push_back({player, id});
    }
}

bool AudioEngine::anySounding() const {
    for (const auto& s : streams_)
        for (const auto& slot : s->players)
            if (const AudioEngineSource* p = slot.load(); p && p->playing()) return true;
    return false;
}

bool AudioEngine::wantedDeviceCame(const QStringList& wanted) {
    for (const QString& name : wanted) {
        if (name.isEmpty() || !backendLocked().listedAtRescan(name)) continue;
        // The sound of an output belongs on the device it is set to: worth the moment every
        // stream stops while the list is read.
        qCDebug(lcAudio, "\"%s\" is back: the device list is read again at once",
                qUtf8Printable(name));
        return true;
    }
    return false;
}

bool AudioEngine::relistPending() {
    std::lock_guard lock(mutex_);
    return relistPending_;
}

bool AudioEngine::reopenDevices(const QStringList& wanted) {
    std::lock_guard lock(mutex_);
    AudioBackend& backend = backendLocked();
    const bool current = backend.listingCurrent();
    // The streams of devices that went: a device no longer there, or, in a list that is the
    // system's own, one whose ID now names another device.
    std::vector<Placement> moved;
    const auto devices = backend.outputDevices();
    const auto gone = [&](const DeviceStream& s) {
        if (!backend.devicePresent(s.deviceId)) return true;
        if (!current) return false;
        for (const auto& d : devices)
            if (d.id == s.deviceId) return d.name != s.name;
        return true;
    };
    std::erase_if(streams_, [&](const std::unique_ptr<DeviceStream>& s) {
        if (!gone(*s)) return false;
        closeStream(*s, moved);
        return true;
    });

    const std::size_t movedCount = moved.size();
    place(moved);
    // A stream that ended by itself (the sound server went and came back) is what changed on
    // a device still there: it opens again, and its players play on.
    restoreLocked();
    if (current) {
        relistPending_ = false;
        qCDebug(lcAudio, "the system's devices changed: %zu players moved, nothing else reopened",
                movedCount);
        return true;
    }
    if (anySounding() && !wantedDeviceCame(wanted)) {
        // Reading the list again would stop what is on air: it waits for a quiet moment.
        relistPending_ = true;
        qCDebug(lcAudio,
                "the system's devices changed: %zu players moved, the device list is read "
                "again once nothing plays",
                movedCount);
        return false;
    }
    std::vector<Placement> all;
    for (auto& s : streams_) closeStream(*s, all);
    streams_.clear();
    backend.rescan();
    relistPending_ = false;
    place(all);
    qCDebug(lcAudio, "the system's devices changed: the device list read again");
    return true;
}
