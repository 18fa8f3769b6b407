#pragma once
// A small layer over the system's libvlc 3: one shared instance made with an argument list,
// media from an address, and a media player with play, stop, time and volume. Playback runs
// inside libvlc; these calls only start, stop and poll it. Main thread only.
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;
struct libvlc_event_t;

class VlcInstance {
  public:
    // Arguments as on libvlc's command line (without the program name).
    explicit VlcInstance(const QStringList& arguments);
    ~VlcInstance();
    VlcInstance(const VlcInstance&) = delete;
    VlcInstance& operator=(const VlcInstance&) = delete;
    // 0 when libvlc refused the arguments.
    std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(instance_); }
    void SetUserAgent(const QString& name, const QString& httpAgent);
    libvlc_instance_t* raw() const { return instance_; }

  private:
    libvlc_instance_t* instance_ = nullptr;
};

class VlcMedia {
  public:
    // Null when libvlc cannot make a media of the address.
    static std::shared_ptr<VlcMedia> MediaWithURL(const std::shared_ptr<VlcInstance>& instance,
                                                  const QString& url);
    ~VlcMedia();
    libvlc_media_t* raw() const { return media_; }

  private:
    VlcMedia() = default;
    std::shared_ptr<VlcInstance> instance_;  // the media keeps its instance alive
    libvlc_media_t* media_ = nullptr;
};

class VlcMediaPlayer {
  public:
    explicit VlcMediaPlayer(const std::shared_ptr<VlcMedia>& media);
    ~VlcMediaPlayer();
    VlcMediaPlayer(const VlcMediaPlayer&) = delete;
    VlcMediaPlayer& operator=(const VlcMediaPlayer&) = delete;
    std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(player_); }
    void Play();
    void Stop();
    // Play time in milliseconds (0 before it starts).
    std::int64_t Time() const;
    // Volume in percent (100 = full): the last one set, 100 for a new player.
    int Volume() const;
    void Volume(int percent);
    bool isPlaying() const;
    // The stream came to its end (libvlc gave up its open: a refused connection, a name no
    // server has, an HTTP error, an answer it found no sound in) before it gave any sound,
    // since the last Play. libvlc tells of it on a thread of its own; the answer is read
    // without a wait.
    bool endedUnheard() const;
    // The device the player sounds on, as its audio output names devices (the sound
    // server's sink); set before Play, it holds for the whole stream.
    void setOutputDevice(const QString& device);

  private:
    static void onEvent(const libvlc_event_t* event, void* self);
    // The libvlc player of the media, its events followed, the volume and device set on it;
    // and its end.
    void make();
    void release();

    std::shared_ptr<VlcMedia> media_;
    libvlc_media_player_t* player_ = nullptr;
    int volume_ = 100;      // the last volume asked, applied again once the output exists
    QString device_;        // the last device asked; empty: the server's default
    bool stopped_ = false;  // stopped since the last play: libvlc's output has ended
    // Set from libvlc's threads: the play came to an end, and it had given sound first.
    std::atomic_bool ended_{false};
    std::atomic_bool sounded_{false};
};
