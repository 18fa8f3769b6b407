#include "playback/QTAudioPlayer.h"

#include <QSize>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/OutputDeviceSource.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrameSink.h"
#include "playback/AUPlayerHost.h"
#include "playback/OutputRole.h"

namespace {

std::function<double(const QFileInfo&)>& nativeLength() {
    static std::function<double(const QFileInfo&)> f;
    return f;
}
// The host window has had its one unseen show of the run.
bool initAVPlayer = false;

constexpr std::array<const char*, 68> kExtensions = {
    "3g2",  "3ga", "3gp",  "3gpp", "3ivx", "aac",  "ac3",  "adts",  "aif",  "aifc", "aiff", "amr",
    "au",   "avi", "bmp",  "caf",  "cdda", "divx", "dv",   "fla",   "flac", "flv",  "fsv1", "gif",
    "h264", "iff", "jfif", "jpeg", "jpg",  "m4a",  "m4p",  "m4r",   "m4v",  "mac",  "midi", "mkv",
    "mod",  "mov", "mp2",  "mp3",  "mp4",  "mpa",  "mpeg", "mpeg2", "mpg",  "mxf",  "ogg",  "pics",
    "pict", "png", "pntg", "psd",  "qt",   "qtif", "sd2",  "sgi",   "snd",  "tga",  "tif",  "tiff",
    "ulaw", "vp3", "vp6",  "wav",  "wave", "webm", "wma",  "wmv"};

}  // namespace

void QTAudioPlayer::setNativeLengthForTesting(std::function<double(const QFileInfo&)> f) {
    nativeLength() = std::move(f);
}
void QTAudioPlayer::startNewRunForTesting() { initAVPlayer = false; }

namespace {

// The library's measure of a file's length (record 0: the file's own probe); 0 while there
// is no library.
double libraryLength(const QFileInfo& file) {
    if (nativeLength()) return nativeLength()(file);
    return zuDbMod::hasZuData() ? zuDbMod::zuData().lengthNativeSeconds(file, 0, 0) : 0;
}

}  // namespace

QTAudioPlayer::QTAudioPlayer(int index, QObject* parent) : QObject(parent), index_(index) {
    try {
        emit Open();
    } catch (...) {
        lastError = QStringLiteral("Couldn’t Start Up QTAudioPlayer.");
    }
}

QTAudioPlayer::~QTAudioPlayer() {
    video_.reset();
    auto& reader = AVGetSamples::shared();
    if (reader.player == this) {
        reader.Kill();
        reader.player = nullptr;
    }
    try {
        emit Close();
    } catch (...) {
        lastError = QStringLiteral("Couldn’t Terminate QTAudioPlayer.");
    }
}

bool QTAudioPlayer::accepts(const QFileInfo& file) {
    const QString ext = encodedecode::extension(file);
    if (!ext.isEmpty()) {
        for (const char* e : kExtensions)
            if (ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    const QString type = encodedecode::MacType(file);
    for (const char* t : {"Mp3 ", "MPG3", "M4A ", "M4P ", "mpg4"})
        if (type == QLatin1String(t)) return true;
    return false;
}

void QTAudioPlayer::OpenFile(const QFileInfo& file, std::int64_t rec, bool pitchLock) {
    outputSet = false;
    if (playing) {
        if (p_) p_->pause();
        playing = false;
        SetSoundLevelMeteringEnabled(false);
    }
    record = rec;
    pitchLocked = pitchLock;
    playing = false;
    video_.reset();  // before the movie: it reads the movie's position
    p_.reset();      // drops the movie (and takes it off its device)
    file_.clear();
    width_ = height_ = 0;
    rate_ = 1;
    if (sink_) sink_->clearFrames();
    scaleFactor = 1;
    myDuration = 0;
    SampleData.reset();

    if (file.filePath().isEmpty()) return;
    // A name outside the list is no refusal where the file's content opens: the import takes
    // every file whose content gives a length, and a deck plays whatever the import took.
    const bool named = accepts(file);

    // The movie: the file's sound on our engine, or, for a movie without sound, silence as
    // long as its pictures. A file with neither is no movie.
    auto player = std::make_unique<AudioFilePlayer>();
    player->setOffline(offline_);
    player->setSilenceForPictures(true);
    if (!file.exists() || !player->loadFile(file.filePath(), 2)) {
        myDuration = named ? -1 : 0;  // no movie, or refused
        return;
    }
    player->setTimePitchUnit(pitchLock ? AudioFilePlayer::kPitchLockUnit
                                       : AudioFilePlayer::kVarispeedUnit);
    player->setLooping(looping_);
    player->setLoopIn(0);
    player->setLoopOut(player->trackLength());
    p_ = std::move(player);
    file_ = file.filePath();
    // The first movie of the run shows the host window once, where nobody sees it: the
    // window has then been through a show before a movie's picture first needs it.
    if (!initAVPlayer) {
        initAVPlayer = true;
        Seam<AUPlayerHost>::get().showHostWindowUnseen();
    }
    // The picture size from the container the sound was opened through: the file is not
    // opened once more for it (a long movie's index takes a while to read).
    const QSize picture = p_->pictureSize();
    width_ = std::max(picture.width(), 0);  // sound only: no picture, 0 by 0
    height_ = std::max(picture.height(), 0);
    setVolume(-1);
    if (width_ > 0 && height_ > 0) {
        // Pictures follow the sound: their clock is the movie's own position.
        auto video = std::make_unique<VideoDecoder>();
        AudioFilePlayer* sound = p_.get();
        if (video->start(file_, sink_, [sound] { return sound->currentTime(); }))
            video_ = std::move(video);
    }

    // Sample reader hand-off: one reader for every movie player, working for the last open.
    try {
        auto& reader = AVGetSamples::shared();
        if (reader.isRunning()) reader.Kill();
        reader.player = this;
        reader.audioFile = file_;
        reader.chunk = 50000;
        reader.Start();
    } catch (...) {
        SampleData.reset();
    }

    myDuration = p_->trackLength();
    if (myDuration == 0) myDuration = -1;

    // Correction factor against the library's own measure of the length.
    const double native = libraryLength(file);
    const double measured = GetDuration();
    scaleFactor = 1;
    if (measured != 0) {
        const double ratio = native / measured;
        if (ratio >= 0.8 && ratio <= 1.2) scaleFactor = ratio;
    }
}

void QTAudioPlayer::setFrameSink(VideoFrameSink* sink) {
    sink_ = sink;
    if (video_) video_->setSink(sink);
}

double QTAudioPlayer::GetDuration() {
    // A movie that stopped decoding while it played ends where its sound stopped: a known
    // length, also where that is the place it was started from (0 included).
    if (readStopped()) {
        if (p_->trackLength() < myDuration || myDuration <= 0) myDuration = p_->trackLength();
        return myDuration * scaleFactor;
    }
    // A length known at the open answers at once; only a movie that gave none is looked at
    // again, the second time with the movie running.
    double d = lengthAttempt(false);
    if (d <= 0) d = lengthAttempt(true);
    return d * scaleFactor;
}

double QTAudioPlayer::lengthAttempt(bool silentRun) {
    double d = myDuration;
    if (!hasMovie()) return d;
    // A paused movie is run for the look, silent and at a tenth of its speed.
    const bool run = silentRun && !playing;
    double rate = 0, position = 0;
    std::int64_t volume = 0;
    if (run) {
        rate = GetRate();
        volume = getVolume();
        position = GetPosition();
        Play();
        setVolume(0);
        SetRate(0.1);
    }
    if (d <= 0 && p_->trackLength() > 0) d = p_->trackLength();
    if (d <= 0 && p_->alternateLength() > 0) d = p_->alternateLength();
    if (run) {
        Stop();
        SetPosition(position);
        setVolume(volume);
        // The rate comes back for the next start. Our engine keeps a paused movie's rate
        // (where a paused platform player's reads 0), so setting it would start the movie.
        rate_ = rate;
    }
    return d;
}

double QTAudioPlayer::GetPosition() { return hasMovie() ? p_->currentTime() : 0; }

double QTAudioPlayer::HeardPosition() { return hasMovie() ? p_->heardTime() : 0; }

bool QTAudioPlayer::reachedEnd() const { return hasMovie() && p_->atEnd(); }

bool QTAudioPlayer::isPlaying() {
    // The end of the item stops the platform player: that is the control's Stop event.
    if (playing && hasMovie() && !p_->playing() && rate_ != 0) stopEvent();
    return playing;
}

bool QTAudioPlayer::outputLost() { return hasMovie() && p_->outputLost(); }

std::optional<MyPlayer::Steady> QTAudioPlayer::soundOutFrom(Steady started) {
    return hasMovie() ? p_->soundOutFrom(started) : std::optional<Steady>(started);
}

// In the measure GetDuration gives, so that the two compare.
double QTAudioPlayer::statedLengthWhenCut() {
    return hasMovie() && p_->cutShort() ? p_->statedLength() * scaleFactor : 0;
}

bool QTAudioPlayer::readStopped() { return hasMovie() && p_->readStopped(); }

std::int64_t QTAudioPlayer::baseHeight() { return hasMovie() ? height_ : 0; }
std::int64_t QTAudioPlayer::baseWidth() { return hasMovie() ? width_ : 0; }

void QTAudioPlayer::getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) {
    bass = treble = mid = 0;
}

// ---- transport ----

void QTAudioPlayer::Play() {
    if (!hasMovie()) return;
    if (p_->playing()) return;
    if (rate_ <= 0) rate_ = 1;
    p_->setTimeRate(std::min(std::fabs(rate_), 32.0));
    // The control's Play event: routed before the sound starts.
    const outputrole::FirstUse routing(*this, outputSet);
    p_->play();
    emit PlayEvent();
    playing = true;
    SetSoundLevelMeteringEnabled(true);
    routing.finish();
}

void QTAudioPlayer::Stop() {
    if (!hasMovie()) return;
    const bool was = p_->playing() || playing;
    p_->pause();
    if (was) stopEvent();
}

void QTAudioPlayer::stopEvent() {
    emit StopEvent();
    playing = false;
    SetSoundLevelMeteringEnabled(false);
}

void QTAudioPlayer::SetPosition(double seconds) {
    if (!hasMovie()) return;
    const bool wasPlaying = playing;
    if (wasPlaying) emit StopEvent();
    p_->setCurrentTime(std::max(0.0, seconds));
    if (wasPlaying) emit PlayEvent();
}

double QTAudioPlayer::GetRate() { return hasMovie() ? rate_ : 1; }

void QTAudioPlayer::SetRate(double rate) {
    try {
        const outputrole::FirstUse routing(*this, outputSet);
        if (pitchLocked) {
            if ((rate > 0 && rate < 0.039) || (rate < 0 && rate > -0.039)) rate = 0;
            if (rate == 1) rate = 1.0000152;
        }
        if (hasMovie()) {
            rate_ = rate;
            // The engine plays forward only: a backward rate plays at its magnitude.
            if (rate != 0) {
                p_->setTimeRate(std::min(std::fabs(rate), 32.0));
                p_->play();
            } else {
                p_->pause();
            }
        }
        if (rate != 0 && !playing) {
            playing = true;
            SetSoundLevelMeteringEnabled(true);
        } else if (rate == 0 && playing) {
            playing = false;
            SetSoundLevelMeteringEnabled(false);
        }
        routing.finish();
    } catch (...) {
        lastError = QStringLiteral("Couldn’t Set Movie Rate.");
    }
}

void QTAudioPlayer::setPitchLock(bool on) {
    pitchLocked = on;
    // The open movie changes how its rate is played where it stands: a playing one plays on
    // from the same frame at its rate (with the key kept or not), a paused one waits there.
    // Reopening the file for it left a gap of silence on air while the file opened again
    // and its decoder filled, and the sound came back late by as much. Nothing open: only
    // the flag changes (the next open takes its own).
    if (!hasMovie()) return;
    p_->setTimePitchUnit(on ? AudioFilePlayer::kPitchLockUnit : AudioFilePlayer::kVarispeedUnit);
    if (playing) SetRate(rate_);
}

void QTAudioPlayer::setVolume(std::int64_t volume) {
    try {
        if (volume == -1)
            volume = myVolume;
        else
            myVolume = volume;
        if (!hasMovie()) return;
        const float v = float(std::max<std::int64_t>(volume, 0));
        float gain = (v / 255.0f) * (v / 255.0f);
        if (gain < 0) gain = 0;
        p_->setOutputVolume(gain);
    } catch (...) {
        lastError = QStringLiteral("Couldn’t Set Movie Volume.");
    }
}

void QTAudioPlayer::SetLooping(bool on) {
    looping_ = on;
    if (hasMovie()) {
        p_->setLoopIn(0);
        p_->setLoopOut(p_->trackLength());
        p_->setLooping(on);
    }
}

bool QTAudioPlayer::isLooping() { return looping_; }

void QTAudioPlayer::SetSelectionNone() {
    if (hasMovie()) SetLooping(false);
}

void QTAudioPlayer::SetOutput(const QString& roleIn, std::int64_t channelIn) {
    try {
        const outputrole::Resolved out = outputrole::resolve(roleIn, channelIn);
        const QString& deviceName = out.deviceName;
        outputDeviceName = out.role;
        if (!hasMovie()) return;
        outputrole::reserveRoutedChannels();
        // Every row of the device list that carries the name is applied, the rows naming
        // devices of the same name apart as the output choices list them ("Speakers 2").
        QStringList rows;
        for (const AudioDeviceInfo& device : AudioEngine::instance().outputDevices()) {
            const QString row = uniqueDeviceName(rows, device.name);
            rows.append(row);
            if (deviceName.isEmpty() || row.compare(deviceName, Qt::CaseInsensitive) != 0) continue;
            // A playing player moves to the device at once (the engine re-attaches it).
            p_->setCurrentDeviceID(device.id);
            outputSet = p_->currentDeviceID() == device.id;
            if (p_->playing()) {
                emit StopEvent();
                emit PlayEvent();
            }
            setAudioChannelLayout(out.channel);
        }
    } catch (const std::exception& e) {
        encodedecode::ReportError(QStringLiteral("QTAudioPlayer.SetOutput"), &e, false);
    }
}

// ---- levels ----

void QTAudioPlayer::SetSoundLevelMeteringEnabled(bool on) {
    try {
        meteringOn = on;
    } catch (...) {
        lastError = QStringLiteral("Couldn’t Set Track Audio Volume Metering Enabled.");
    }
}

void QTAudioPlayer::GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) {
    try {
        if (!meteringOn) {
            left = right = 0;
            return;
        }
        const auto data = SampleData;
        if (!data || !(myDuration > 0)) return;
        // The block holds 32-bit floats (code 1); the divisor is 1/255 in single precision.
        const double q = double(1.0f / 255.0f);
        const std::int64_t n = data->count;
        auto start = std::int64_t(double(n) * GetPosition() / myDuration);
        start -= start % 2;
        double sumL = 0, sumR = 0;
        int count = 0;
        for (std::int64_t i = 0; i <= 2940; i += 2) {
            if (start + i + 2 > n) break;
            sumL += std::fabs(double(data->at(start + i)));
            sumR += std::fabs(double(data->at(start + i + 1)));
            ++count;
        }
        left = count ? std::int64_t(sumL / count / q * 1.6) : 0;
        right = count ? std::int64_t(sumR / count / q * 1.6) : 0;
    } catch (...) {
        lastError = QStringLiteral("Couldn’t Get Track Audio Volume Levels.");
    }
}
