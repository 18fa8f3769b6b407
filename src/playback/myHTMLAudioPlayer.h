#pragma once
// The stream engine behind MyPlayer: internet streams, first through the system's libvlc 3
// (one shared instance for every stream player), else in a web page's HTML5 audio or video
// element; an HLS video ("m3u8v") always plays in the page, through the hls.js player the
// page carries (the page's engine plays no HLS of its own), and its pictures are shown in the
// player's video window. Only stream addresses (http, https, icy) are ever opened; anything
// else is refused before it reaches libvlc or the page. Main thread only.
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "playback/MyPlayer.h"
#include "playback/StreamWebView.h"

class PagePictures;
class VideoFrameSink;
class VlcMedia;
class VlcMediaPlayer;

class myHTMLAudioPlayer : public QObject, public MyPlayer {
    Q_OBJECT
  public:
    // view: the web view to use (not owned); null: the player's own Qt WebEngine page, made
    // when it first needs the page.
    explicit myHTMLAudioPlayer(StreamWebView* view = nullptr, QObject* parent = nullptr);
    ~myHTMLAudioPlayer() override;

    // MyPlayer
    std::int64_t baseHeight() override { return isVideo ? 720 : 0; }
    std::int64_t baseWidth() override { return isVideo ? 1280 : 0; }
    std::int64_t dbRecord() override { return record; }
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override { return 999999; }
    double GetPosition() override;
    double GetRate() override { return 1; }
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    void GetSoundLevelMeterInfo(std::int64_t&, std::int64_t&) override {}
    std::int64_t getVolume() override;
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return false; }
    bool isPlaying() override { return playing; }
    // A stream opened through libvlc plays to the sound server: while the server is gone or
    // answers nothing it is not heard, though its position runs on, and one cued meanwhile
    // could only start unheard.
    bool outputLost() override {
        return useVLC && (serverGone_ || serverStill_) && (playing || record > 0);
    }
    // The same, for a server that is gone only: an output that ended (one that stands still
    // is told by the server's own watch).
    bool outputEnded() { return useVLC && serverGone_ && (playing || record > 0); }
    // A stream asked to play whose open libvlc gave up before any sound came (the address
    // refused, its host unknown, an HTTP error, an answer with no sound in it): the open
    // failed, as a missing file's does, though it failed only once the stream was started.
    // A stream that gave sound and then ended is one that stalled, never one that failed.
    bool openFailed() const;
    void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) override;
    void Play() override;
    void setBalance(std::int64_t) override {}
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool) override {}
    void SetOutput(const QString&, std::int64_t) override {}
    void setPitchLock(bool) override {}
    void SetPlaySelection(bool) override {}
    void SetPosition(double) override {}
    void SetRate(double) override {}
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override {}
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t volume) override;
    void Stop() override;

    // Opens a stream address for the record. False when the address is not a stream
    // address: nothing is open then (what was open is dropped).
    bool OpenURL(const QString& url, std::int64_t record);
    // Loads the player page afresh.
    void ResetBrowsr();
    // Where an HLS video's pictures go (not owned; null: nowhere); the player host gives the
    // stream slot's video view.
    void setFrameSink(VideoFrameSink* sink);

    // The page's address after the stream-suffix rule (a bare host gains "/;stream/1").
    static QString streamSuffixed(const QString& url);
    // A single-quoted script literal of the text.
    static QString scriptLiteral(const QString& text);
    // The page, one piece of text.
    static QString playerPage();

    // Where the notices go: the report window, one line each, once the program has
    // installed it when it is made; without it the program's debug output.
    static void setReportLine(std::function<void(const QString&)> f);
    static bool hasReportLine();
    // The name of the device streams play on (the playlist output), asked at every stream
    // opened through libvlc; the player host installs it when it is made. Without it, or for
    // a device the sound server has no sink for, streams play on the server's default.
    static void setPlayOutputDevice(std::function<QString()> f);
    static bool hasPlayOutputDevice();
    // libvlc arguments added after the program's own (tests: the dummy output).
    static void setExtraVlcArgumentsForTesting(const QStringList& arguments);
    // Drops the shared instance (tests).
    static void resetVlcForTesting();

    // The sound server went (true) or came back (false). libvlc never opens its output again
    // on a server that came back: a stream playing through it is opened again there.
    void soundServerGone(bool gone);
    // The sound server answers nothing (true) or answers again (false). A stream that sounds
    // plays on through it and is heard live again once it answers; one asked to start
    // meanwhile starts then, and one whose output was still being made or starting its sound
    // (its start came within its first seconds) is opened again then: libvlc gives up an
    // output that waited too long, and leaves one caught starting silent.
    void soundServerStandsStill(bool still);

    bool useVLC = false;
    bool isVideo = false;
    VlcMediaPlayer* vlcPlayer() const { return mp.get(); }

  signals:
    void Close();

  private:
    bool OpenURLVLC(const QString& url);
    // The media player of a stream open through libvlc; null while none is (nothing open,
    // a refused address, a stream in the page), so no call ever reaches a player not made.
    VlcMediaPlayer* vlc() const { return useVLC ? mp.get() : nullptr; }
    // The web view, made on first use when the player owns it.
    StreamWebView* view();
    // Runs a page function; before the player page was loaded into its own view there is
    // no script to run (the answer is none, as a failed script's).
    QString script(const QString& text);
    // The VLC player moved to the sound server's sink that stands for the play output.
    void routeToOutput(const QString& device);

    StreamWebView* view_;
    std::unique_ptr<StreamWebView> ownView_;
    std::shared_ptr<VlcMedia> m;
    std::unique_ptr<VlcMediaPlayer> mp;
    std::uint64_t vlcOpens_ = 0;  // tells a routing's answer for an earlier player
    bool playing = false;
    bool serverGone_ = false;
    bool serverStill_ = false;
    // The first milliseconds of a stream's clock in which a stall can catch libvlc's output
    // still starting its sound.
    static constexpr std::int64_t kStartingMs = 3000;
    bool openAgainOnAnswer_ = false;  // its start went out unheard while the server stood
    std::int64_t record = 0;
    bool inited = false;
    std::unique_ptr<PagePictures> pictures_;  // an HLS video's pictures, while one is open
};
