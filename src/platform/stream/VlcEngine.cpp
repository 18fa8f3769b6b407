#include "platform/stream/VlcEngine.h"

#include <vlc/vlc.h>

#include <utility>
#include <vector>

VlcInstance::VlcInstance(const QStringList& arguments) {
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(arguments.size()));
    for (const QString& a : arguments) bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    instance_ = libvlc_new(int(argv.size()), argv.data());
}

VlcInstance::~VlcInstance() {
    if (instance_) libvlc_release(instance_);
}

void VlcInstance::SetUserAgent(const QString& name, const QString& httpAgent) {
    if (instance_)
        libvlc_set_user_agent(instance_, name.toUtf8().constData(), httpAgent.toUtf8().constData());
}

std::shared_ptr<VlcMedia> VlcMedia::MediaWithURL(const std::shared_ptr<VlcInstance>& instance,
                                                 const QString& url) {
    if (!instance || !instance->raw()) return nullptr;
    libvlc_media_t* media = libvlc_media_new_location(instance->raw(), url.toUtf8().constData());
    if (!media) return nullptr;
    std::shared_ptr<VlcMedia> m(new VlcMedia);
    m->instance_ = instance;
    m->media_ = media;
    return m;
}

VlcMedia::~VlcMedia() {
    if (media_) libvlc_media_release(media_);
}

namespace {

// What the player listens for: the end of its open or its play, and its time running.
constexpr libvlc_event_e kEvents[] = {libvlc_MediaPlayerEncounteredError,
                                      libvlc_MediaPlayerEndReached, libvlc_MediaPlayerTimeChanged};

}  // namespace

VlcMediaPlayer::VlcMediaPlayer(const std::shared_ptr<VlcMedia>& media) : media_(media) { make(); }

VlcMediaPlayer::~VlcMediaPlayer() { release(); }

void VlcMediaPlayer::make() {
    if (media_ && media_->raw()) player_ = libvlc_media_player_new_from_media(media_->raw());
    if (!player_) return;
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (const libvlc_event_e e : kEvents) libvlc_event_attach(events, e, &onEvent, this);
    // A new player's audio output exists from its creation: what was set for the stream
    // waits there for its start.
    libvlc_audio_set_volume(player_, volume_);
    if (!device_.isEmpty())
        libvlc_audio_output_device_set(player_, nullptr, device_.toUtf8().constData());
}

void VlcMediaPlayer::release() {
    if (!player_) return;
    libvlc_media_player_stop(player_);
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (const libvlc_event_e e : kEvents) libvlc_event_detach(events, e, &onEvent, this);
    libvlc_media_player_release(player_);
    player_ = nullptr;
}

// On libvlc's threads.
void VlcMediaPlayer::onEvent(const libvlc_event_t* event, void* self) {
    auto* player = static_cast<VlcMediaPlayer*>(self);
    if (event->type == libvlc_MediaPlayerTimeChanged) {
        if (event->u.media_player_time_changed.new_time > 0) player->sounded_ = true;
    } else {
        player->ended_ = true;
    }
}

bool VlcMediaPlayer::endedUnheard() const { return player_ && ended_ && !sounded_; }

void VlcMediaPlayer::Play() {
    if (!player_) return;
    // A stop ends libvlc's audio output, and a play makes another only as the sound starts:
    // the volume and the device set meanwhile would reach no output, and the stream would
    // come back at the server's full level on its default sink. A play after a stop starts
    // on a new player, whose output exists at once.
    if (std::exchange(stopped_, false)) {
        release();
        make();
        if (!player_) return;
    }
    ended_ = false;
    sounded_ = false;
    libvlc_media_player_play(player_);
    libvlc_audio_set_volume(player_, volume_);
}

void VlcMediaPlayer::Stop() {
    if (!player_) return;
    libvlc_media_player_stop(player_);
    stopped_ = true;
}

std::int64_t VlcMediaPlayer::Time() const {
    if (!player_) return 0;
    const libvlc_time_t t = libvlc_media_player_get_time(player_);
    return t < 0 ? 0 : std::int64_t(t);
}

int VlcMediaPlayer::Volume() const {
    // The volume last set: outputs without a mixer of their own (the dummy one) report 0.
    return player_ ? volume_ : 0;
}

void VlcMediaPlayer::Volume(int percent) {
    volume_ = percent;
    if (player_) libvlc_audio_set_volume(player_, percent);
}

void VlcMediaPlayer::setOutputDevice(const QString& device) {
    // The player's audio output exists from its creation: the device waits there for the
    // stream's start, and is set again on the player a play after a stop makes.
    if (device.isEmpty()) return;
    device_ = device;
    if (player_) libvlc_audio_output_device_set(player_, nullptr, device.toUtf8().constData());
}

bool VlcMediaPlayer::isPlaying() const {
    return player_ && libvlc_media_player_is_playing(player_);
}
