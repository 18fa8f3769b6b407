#include "playback/AUPlayer.h"

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <optional>

#include "core/CatchAll.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/OutputCopy.h"
#include "platform/audio/OutputDeviceSource.h"
#include "playback/AUPlayerHost.h"
#include "playback/CommandQueueCodec.h"
#include "playback/OutputRole.h"

namespace {

// The engine's threads report through the program's error sink.
void installEngineReporter() {
    static std::once_flag once;
    std::call_once(once, [] {
        audioerrors::setReporter([](const char* name, const std::exception* e) {
            encodedecode::ReportError(QString::fromUtf8(name), e, false);
        });
    });
}

}  // namespace

// One open's loader: the thread, the engine player it fills, and what it found.
struct AUPlayer::LoadJob {
    std::uint64_t generation = 0;
    QString path;
    bool keylock = false;
    std::shared_ptr<AudioFilePlayer> player;
    std::thread thread;
    std::atomic<bool> done{false};
    bool ok = false;  // written by the loader before `done`
    bool outOfMemory = false;
};

AUPlayer::AUPlayer(int slot, QObject* parent)
    : QObject(parent), slot_(slot), copy_(std::make_shared<OutputCopy>()) {
    installEngineReporter();
    newPlatformPlayer();
    commandTimer.setInterval(1);
    commandTimer.setSingleShot(true);
    connect(&commandTimer, &QTimer::timeout, this,
            [this] { catchAll("AUPlayer.doCommands", [this] { doCommands(true); }); });
}

AUPlayer::~AUPlayer() {
    // Event_Close: loaders are told to give up and joined; none outlives the player.
    commandTimer.stop();
    for (auto& job : loaders_) job->player->cancelLoad();
    reapLoaders(true);
}

void AUPlayer::newPlatformPlayer() {
    p = std::make_shared<AudioFilePlayer>();
    p->setOffline(offline_);
    p->setOutputCopy(copy_);
    ++generation_;
}

void AUPlayer::reapLoaders(bool all) {
    std::erase_if(loaders_, [all](const std::shared_ptr<LoadJob>& job) {
        if (!all && !job->done.load()) return false;
        if (job->thread.joinable()) job->thread.join();
        return true;
    });
}

bool AUPlayer::deferred(const QString& entry) {
    if (!loading || commandDoing) return false;
    commandQueue.append(entry);
    return true;
}

// ---- opening and loading ----

void AUPlayer::OpenFile(const QFileInfo& file, std::int64_t rec, bool keylock) {
    try {
        outputSet = false;
        const bool noFile = file.filePath().isEmpty();
        if (noFile) {
            // An unload drops the pending load and every queued call at once.
            if (currentJob_) currentJob_->player->cancelLoad();
            currentJob_.reset();
            commandQueue.clear();
            loading = false;
            commandDoing = false;
            needsQuickTime = false;
        }
        if (deferred(commandqueue::openFile(file, rec, keylock))) return;
        p->pause();
        if (currentJob_ && currentJob_->player != p) currentJob_.reset();
        newPlatformPlayer();
        pitchLocked = keylock;
        record = rec;
        p->setTimePitchUnit(keylock ? AudioFilePlayer::kPitchLockUnit
                                    : AudioFilePlayer::kVarispeedUnit);
        myDuration = 0;
        if (noFile || !file.exists()) return;
        myDuration = 999999;
        if (rec > 0) {
            const double segue = Seam<AUPlayerHost>::get().segueTimeSeconds(rec);
            if (segue > 0) myDuration = segue;
        }
        startLoader(file, keylock);
    } catch (const std::bad_alloc&) {
        needsQuickTime = true;
        needsQuickTimeFile = file;
        needsQuickTimePreservePitch = keylock;
        doCommands(false);
    } catch (const std::exception& e) {
        encodedecode::ReportError(QStringLiteral("AUPlayer.OpenFile"), &e, false);
    }
}

void AUPlayer::startLoader(const QFileInfo& file, bool keylock) {
    reapLoaders(false);
    auto job = std::make_shared<LoadJob>();
    job->generation = generation_;
    job->path = file.filePath();
    job->keylock = keylock;
    job->player = p;
    currentJob_ = job;
    needsQuickTime = false;
    loading = true;
    loaders_.push_back(job);
    job->thread = std::thread([this, job] {
        audioerrors::guarded("AUPlayerThread.Event_Run", [&] {
            // The channel count comes from the decoder's own probe of the file; nothing on
            // disk is changed to load it.
            try {
                job->ok = job->player->loadFile(job->path, 2);
            } catch (const std::bad_alloc&) {
                job->outOfMemory = true;
            } catch (...) {
                job->ok = false;
            }
            job->done.store(true);
            const std::uint64_t generation = job->generation;
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    catchAll("AUPlayer.doCommands", [&] { loaderFinished(generation); });
                },
                Qt::QueuedConnection);
        });
    });
}

void AUPlayer::loaderFinished(std::uint64_t generation) {
    reapLoaders(false);
    // A loader whose open was replaced leaves the player alone.
    if (!currentJob_ || currentJob_->generation != generation || generation != generation_) return;
    const auto job = currentJob_;
    if (!job->ok) {
        // Whatever stopped the load (a file the engine cannot decode, an error, no memory),
        // the movie player gets a try, and the load is over either way.
        needsQuickTime = true;
        needsQuickTimeFile = QFileInfo(job->path);
        needsQuickTimePreservePitch = job->keylock;
    }
    threadMessage = job->ok ? job->path : QStringLiteral("Exception");
    commandTimer.start();
}

void AUPlayer::doCommands(bool fromTimer) {
    if (fromTimer && (!currentJob_ || currentJob_->generation != generation_)) return;
    MyPlayer* target = this;
    if (needsQuickTime) {
        needsQuickTime = false;
        currentJob_.reset();
        MyPlayer* movie = Seam<AUPlayerHost>::get().moviePlayer(slot_);
        const std::int64_t rec = record;
        myDuration = 0;
        record = 0;
        outputSet = false;
        if (movie) {
            movie->OpenFile(needsQuickTimeFile, rec, needsQuickTimePreservePitch);
            target = movie;
        }
        // A file neither player opens has failed its open: its length reads as the failed
        // open's code, as a file that fails at once gives it, so that the deck that cued it
        // with its record's length tells the operator and passes it over instead of
        // playing silence. The queued calls still run, so the load ends and a queued open
        // of another file goes ahead.
        if (!movie || movie->GetDuration() <= 0) myDuration = kOpenFailed;
        replay(target);
        return;
    }
    if (fromTimer) {
        currentJob_.reset();
        const QString loaded = p->loaded() ? p->file() : QString();
        if (loaded.isEmpty() || loaded != threadMessage) return;
        // Post-load set-up.
        myDuration = p->trackLength();
        try {
            const QFileInfo f(loaded);
            if (encodedecode::extension(f).compare(QLatin1String("mp3"), Qt::CaseInsensitive) ==
                0) {
                const double second = lengthCheck_ ? lengthCheck_(f) : p->alternateLength();
                if (second > 0 && second < myDuration) myDuration = second;
            }
        } catch (...) {
            // A second view that fails keeps the engine's length.
        }
        p->setTimeRate(1);
        p->setPan(0);
        p->setLoopIn(0);
        p->setLoopOut(p->trackLength());
        p->setLooping(false);
        p->setOutputVolume(1.0);
        myVolume = 255;
        Seam<AUPlayerHost>::get().redrawDeckWaves();
    }
    replay(target);
}

void AUPlayer::replay(MyPlayer* target) {
    commandDoing = true;
    while (!commandQueue.isEmpty()) {
        const QString entry = commandQueue.takeFirst();
        // A failing call is reported and the replay goes on, so the queue always drains.
        try {
            if (!commandqueue::isOpenFile(entry)) {
                commandqueue::replay(entry, *target);
                continue;
            }
            const bool before = loading;
            loading = false;  // a replayed open on this player is not deferred
            commandqueue::replay(entry, *target);
            if (target == this) {
                if (loading) {  // a new load began: the rest waits for it
                    commandDoing = false;
                    return;
                }
                loading = before;
            }
        } catch (const std::exception& e) {
            encodedecode::ReportError(QStringLiteral("AUPlayer.doCommands"), &e, false);
        }
    }
    commandDoing = false;
    loading = false;
}

// ---- transport and signal chain ----

double AUPlayer::GetPosition() {
    const double t = p->currentTime();
    // A length that reads as 0 is unknown, not an end at 0: the decoder's end stops it.
    if (t > 0 && myDuration > 0 && !(t < myDuration)) {
        p->pause();
        return myDuration;
    }
    return t;
}

double AUPlayer::HeardPosition() {
    const double t = p->heardTime();
    return t > 0 && myDuration > 0 ? std::min(t, myDuration) : t;
}

// A file that stopped decoding while it played ends where its sound stopped.
double AUPlayer::GetDuration() {
    if (readStopped() && p->trackLength() < myDuration) myDuration = p->trackLength();
    return myDuration;
}

bool AUPlayer::readStopped() { return !loading && p->loaded() && p->readStopped(); }

double AUPlayer::GetDurationUncorrected() { return p->trackLength(); }
bool AUPlayer::reachedEnd() const {
    return p->atEnd() || (myDuration > 0 && !(p->currentTime() < myDuration));
}
double AUPlayer::GetRate() { return p->timeRate(); }
double AUPlayer::GetSelectionStart() { return p->loopIn(); }
double AUPlayer::GetSelectionLength() { return p->loopOut() - p->loopIn(); }
bool AUPlayer::isLooping() { return p->looping(); }
bool AUPlayer::isPlaying() { return p->playing(); }

bool AUPlayer::outputLost() { return p->outputLost(); }

std::optional<MyPlayer::Steady> AUPlayer::soundOutFrom(Steady started) {
    return p->soundOutFrom(started);
}

double AUPlayer::statedLengthWhenCut() {
    return !loading && p->loaded() && p->cutShort() ? p->statedLength() : 0;
}

void AUPlayer::getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) {
    bass = myEQBass;
    treble = myEQTreb;
    mid = myEQMid;
}

void AUPlayer::GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) {
    if (!isPlaying()) {
        left = right = 0;
        return;
    }
    left = right = audiolaws::meterFromDecibels(p->meterLevel());
}

void AUPlayer::Play() {
    if (deferred(commandqueue::play())) return;
    const outputrole::FirstUse routing(*this, outputSet);
    p->play();
    routing.finish();
}

void AUPlayer::Stop() {
    if (deferred(commandqueue::stop())) return;
    p->pause();
    p->reset();
}

void AUPlayer::SetPosition(double seconds) {
    if (deferred(commandqueue::setPosition(seconds))) return;
    p->setCurrentTime(seconds);
}

void AUPlayer::SetRate(double rate) {
    if (deferred(commandqueue::setRate(rate))) return;
    const outputrole::FirstUse routing(*this, outputSet);
    // Our engine stretches from 0.04 to 32, the wide range.
    rate = audiolaws::limitRate(rate, pitchLocked,
                                p->timePitchUnit() == AudioFilePlayer::kPitchLockUnit, false);
    if (rate < 0) {
        // No reverse play: each call steps back a tenth of the rate, then plays forward.
        double pos = GetPosition() - std::fabs(rate) / 10;
        if (pos < 0) {
            pos = 0;
            rate = 0;
        } else {
            rate = std::fabs(rate);
        }
        SetPosition(pos);
    }
    p->setTimeRate(rate);
    routing.finish();
}

void AUPlayer::setPitchLock(bool on) {
    if (deferred(commandqueue::setPitchLock(on))) return;
    p->setTimePitchUnit(on ? AudioFilePlayer::kPitchLockUnit : AudioFilePlayer::kVarispeedUnit);
    pitchLocked = on;
    SetRate(GetRate());
    setVolume(getVolume());
    setCopyVolume(copyVolume_);
    std::int64_t b = 0, t = 0, m = 0;
    getBassAndTreble(b, t, m);
    setBassAndTreble(b, t, m);
}

void AUPlayer::setVolume(std::int64_t level) {
    if (deferred(commandqueue::setVolume(level))) return;
    myVolume = double(level);
    p->setOutputVolume(audiolaws::volumeGain(
        double(level), p->timePitchUnit() == AudioFilePlayer::kPitchLockUnit));
    // End guard for mp3 files, whose corrected length can be shorter than the file.
    if (p->loaded() && encodedecode::extension(QFileInfo(p->file()))
                               .compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0) {
        const double t = p->currentTime();
        if (t > 0 && !(t < myDuration)) p->pause();
    }
}

void AUPlayer::setBalance(std::int64_t balance) {
    if (deferred(commandqueue::setBalance(balance))) return;
    p->setPan(audiolaws::balancePan(balance));
}

void AUPlayer::setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) {
    if (deferred(commandqueue::setBassAndTreble(bass, treble, mid))) return;
    myEQBass = bass;
    myEQTreb = treble;
    myEQMid = mid;
    // Under the time-stretch unit bass and treble are lifted, flat knobs included.
    p->updateEQ(audiolaws::eqCurve(bass, treble, mid,
                                   p->timePitchUnit() == AudioFilePlayer::kPitchLockUnit));
}

void AUPlayer::SetLooping(bool on) {
    if (deferred(commandqueue::setLooping(on))) return;
    p->setLooping(on);
}

void AUPlayer::SetSelectionStart(double s) {
    if (deferred(commandqueue::setSelectionStart(s))) return;
    p->setLoopIn(s);
    if (loopLength > -1) p->setLoopOut(s + loopLength);
}

void AUPlayer::SetSelectionLength(double len) {
    if (deferred(commandqueue::setSelectionLength(len))) return;
    // A length above 998 s means to the end of the file.
    p->setLoopOut(len > 998 ? p->trackLength() : p->loopIn() + len);
    loopLength = len;
}

void AUPlayer::SetSelectionNone() {
    if (deferred(commandqueue::setSelectionNone())) return;
    p->setLooping(false);
    p->setLoopIn(0);
    p->setLoopOut(p->trackLength());
    loopLength = -1;
}

// ---- output routing ----

namespace {

// The engine's device of an output device name (none for an empty name or one no device
// has). Devices of the same name are told apart as the output choices list them; of two
// that answer to a name, the later one counts.
std::optional<std::uint32_t> deviceNamed(const QString& deviceName) {
    std::optional<std::uint32_t> found;
    QStringList seen;
    for (const AudioDeviceInfo& device : AudioEngine::instance().outputDevices()) {
        const QString name = uniqueDeviceName(seen, device.name);
        seen.append(name);
        if (!deviceName.isEmpty() && name.compare(deviceName, Qt::CaseInsensitive) == 0)
            found = device.id;
    }
    return found;
}

// The map of `length` device channels that routes the player's left and right to a channel
// pair (0: channels 1 and 2) and nothing else there.
std::vector<int> pairMap(std::int64_t pair, std::size_t length) {
    std::vector<int> map;
    for (std::int64_t i = 0; i < 2 * pair; ++i) map.push_back(-1);
    map.push_back(0);
    map.push_back(1);
    while (map.size() < length) map.push_back(-1);
    return map;
}

}  // namespace

void AUPlayer::SetOutput(const QString& roleIn, std::int64_t channelIn) {
    if (deferred(commandqueue::setOutput(roleIn, channelIn))) return;
    try {
        const outputrole::Resolved out = outputrole::resolve(roleIn, channelIn);
        outputDeviceName = out.role;
        outputrole::reserveRoutedChannels();
        if (const std::optional<std::uint32_t> id = deviceNamed(out.deviceName)) {
            p->setCurrentDeviceID(*id);
            outputSet = p->currentDeviceID() == *id;
        }
        setChannel(out.channel);
    } catch (...) {
        outputSet = false;
    }
}

void AUPlayer::setChannel(std::int64_t pair) {
    const std::vector<int> now = p->channelMap();
    if (now.empty()) return;
    const std::vector<int> map = pairMap(pair, now.size());
    if (now == map) return;
    p->setChannelMap(map);
}

bool AUPlayer::SetCopyOutput(const QString& role, std::int64_t channel) {
    return catchAll(
        "AUPlayer.SetCopyOutput",
        [&] {
            if (role.isEmpty()) {
                copy_->stop();
                return true;
            }
            const outputrole::Resolved out = outputrole::resolve(role, channel);
            outputrole::reserveRoutedChannels();
            const std::uint32_t id = deviceNamed(out.deviceName).value_or(0);
            AudioEngine& engine = AudioEngine::instance();
            const int channels = engine.deviceChannels(id);
            const std::vector<int> map = pairMap(out.channel, std::size_t(std::max(channels, 2)));
            setCopyVolume(copyVolume_);
            copy_->start(id, map);
            return true;
        },
        false);
}

void AUPlayer::setCopyVolume(std::int64_t level) {
    copyVolume_ = level;
    copy_->setGain(audiolaws::volumeGain(double(level),
                                         p->timePitchUnit() == AudioFilePlayer::kPitchLockUnit));
}
