#include "playback/AVAudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"
#include "platform/audio/PlainFilePlayer.h"
#include "platform/media/SoundEnd.h"
#include "playback/AUPlayerHost.h"
#include "playback/AVEngineServices.h"
#include "playback/OutputRole.h"

namespace {

AVAudioPlayer::PlatformFactory& factory() {
    static AVAudioPlayer::PlatformFactory f;
    return f;
}

std::unique_ptr<SimpleAudioPlayer> makePlatformPlayer(const QFileInfo& file, QString& error) {
    if (factory()) return factory()(file, error);
    auto player = std::make_unique<PlainFilePlayer>(file.absoluteFilePath(), error);
    if (!error.isEmpty()) return nullptr;
    return player;
}

// (x / 128)² or (x / 255)² as the platform computes it: the quotient in single precision,
// squared in single precision.
float squaredInSingle(double x, double full) {
    const float q = float(x / full);
    return q * q;
}

}  // namespace

void AVAudioPlayer::setPlatformFactoryForTesting(PlatformFactory f) { factory() = std::move(f); }

AVAudioPlayer::AVAudioPlayer() = default;
AVAudioPlayer::~AVAudioPlayer() = default;

void AVAudioPlayer::OpenFile(const QFileInfo& file, std::int64_t rec, bool) {
    outputSet = false;
    if (p) p->stop();
    playing = false;
    p.reset();
    record = rec;
    durationOverride = 0;
    lastSetPosition = 0;
    if (file.filePath().isEmpty()) return;  // the host unloads the slot
    // A file that cannot be opened leaves the player empty (duration 0). The file's name is
    // never changed: our decoder reads a WAV file holding MPEG audio by its content, so no
    // file reaches here under a temporary name, and a user's own "...*temp.mp3" file is
    // played as it is named.
    QString error;
    std::unique_ptr<SimpleAudioPlayer> made = makePlatformPlayer(file, error);
    if (!made || !error.isEmpty()) return;
    p = std::move(made);
    p->setEnableRate(true);
    p->setMeteringEnabled(true);
    p->setRate(1.0);
    p->prepareToPlay();
}

void AVAudioPlayer::Play() {
    if (!p) return;
    const bool route = !outputSet;
    if (route) SetOutput(auplayerhost::defaultOutputRole(), 0);
    p->play();
    playing = true;
    ended = false;
    if (route) Seam<AUPlayerHost>::get().mixerPanClick(true);
}

void AVAudioPlayer::Stop() {
    if (p) p->pause();
    playing = false;
}

bool AVAudioPlayer::isPlaying() { return p && p->isPlaying(); }

bool AVAudioPlayer::outputLost() { return p && p->outputLost(); }

std::optional<MyPlayer::Steady> AVAudioPlayer::soundOutFrom(Steady started) {
    return p ? p->soundOutFrom(started) : std::optional<Steady>(started);
}

double AVAudioPlayer::statedLengthWhenCut() {
    if (!p || (!p->readStopped() && !platform::media::cutShort(p->statedDuration(), p->duration())))
        return 0;
    return p->statedDuration();
}

bool AVAudioPlayer::readStopped() { return p && p->readStopped(); }

double AVAudioPlayer::GetDuration() {
    if (durationOverride != 0) return durationOverride;
    return p ? p->duration() : 0;
}

void AVAudioPlayer::SetPosition(double t) {
    if (!p) return;
    if (t < p->duration()) ended = false;
    p->setCurrentTime(t);
    lastSetPosition = t;
}

double AVAudioPlayer::GetPosition() {
    if (!p) return 0;
    if (ended) return endPosition;
    const double c = p->currentTime();
    if (c < lastSetPosition) return lastSetPosition;
    lastSetPosition = c;
    return c;
}

double AVAudioPlayer::HeardPosition() {
    if (!p || ended) return GetPosition();
    return p->heardTime();
}

void AVAudioPlayer::PlayerEndedEvent(const void* player) {
    if (!p || player != static_cast<const void*>(p.get())) return;
    const double d = p->duration();
    const double heard = p->currentTime();
    p->pause();
    if (d - heard > kEndSlack) {
        // The data ran out well before the length the open found (a file that shrank while it
        // played; one cut before its open is as long as its sound): the position stays where
        // the sound stopped, so that the stall watch sees it and says so.
        endPosition = heard;
    } else {
        durationOverride = d - 0.5;
        SetPosition(d - 0.5);
        endPosition = d;
    }
    ended = true;
}

double AVAudioPlayer::GetRate() { return p ? p->rate() : 1; }

void AVAudioPlayer::SetRate(double x) {
    if (!p) return;
    if (std::isnan(x)) return;
    if (x > 0 && x < 0.04) x = 0.04;
    if (x > 32) x = 32;
    double rate = x;
    if (x < 0) {
        // A step backwards: a tenth of the speed's size in seconds, then on at that speed.
        const double q = GetPosition();
        const double to = q - std::fabs(x) / 10;
        if (to < 0) {
            SetPosition(0);
            rate = 1.0;
        } else {
            SetPosition(to);
            rate = std::fabs(x);
        }
    }
    p->setRate(rate);
}

void AVAudioPlayer::setVolume(std::int64_t v) {
    myVolume = v;
    if (!p) return;
    // A level above 255 lifts the player above full gain, as the squared law gives it; a
    // negative one counts as 0, which would otherwise square to a loud level.
    const double level = double(std::max<std::int64_t>(v, 0));
    p->setVolume(std::max(0.0f, squaredInSingle(level, 255)));
}

void AVAudioPlayer::setBalance(std::int64_t b) {
    if (!p) return;
    const double bal = double(std::clamp<std::int64_t>(b, -128, 128));
    const float m = squaredInSingle(bal, 128);
    p->setPan(bal < 0 ? -m : m);
}

void AVAudioPlayer::SetOutput(const QString& role, std::int64_t channel) {
    catchAll("AVAudioPlayer.SetOutput", [&] {
        const outputrole::Resolved out = outputrole::resolve(role, channel);
        outputDeviceName = out.role;
        if (!p) return;
        AVEngineServices& svc = Seam<AVEngineServices>::get();
        const QStringList rows = svc.plistOutPopRows();
        const std::vector<std::int64_t> ids = svc.outDeviceIDs();
        // The last row of that name decides; the device is applied once, so a playing
        // player restarts once however many rows share the name.
        qsizetype match = -1;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (!out.deviceName.isEmpty() && rows[i] == out.deviceName) match = i;
        if (match < 0) return;
        p->stop();
        if (match < qsizetype(ids.size())) {
            p->setCurrentDevice(std::uint32_t(ids[std::size_t(match)]));
            outputSet = true;
        }
        if (playing) {
            p->stop();
            p->play();
        }
    });
}

std::int64_t AVAudioPlayer::levelOfDecibels(double db) {
    double value = std::trunc(db);
    if (!(value >= -120)) value = -120;  // also NaN
    return std::int64_t(std::trunc(255.0 * std::pow(10.0, value / 20.0)));
}

void AVAudioPlayer::GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) {
    if (!isPlaying()) {
        left = right = 0;
        return;
    }
    p->updateMeters();
    const double l = p->averagePowerForChannel(0);
    const double r = p->numberOfChannels() > 1 ? p->averagePowerForChannel(1) : l;
    left = levelOfDecibels(l);
    right = levelOfDecibels(r);
}
