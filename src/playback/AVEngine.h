#pragma once
// The player host: one hidden window, made once for the run, that owns every player of the
// program. For each of seven player slots it holds a movie player, a stream player, an
// Audio Unit player, an AVAudioPlayer player and an out-of-process player, each with its
// own view; besides these one web-store player and the video canvas. It records per player
// index which engine kind serves it, opens media on an index (choosing the engine), cues,
// starts and levels it, and resolves output roles into devices. The rest of the program
// reaches playback only through player(index) and these operations.
//
// The engine kinds keep the names the program has always given them, but on this system the
// Audio Unit player (AUPlayer), the movie player (QTAudioPlayer) and the AVAudioPlayer player
// (AVAudioPlayer, a plain decoder-to-device player) all play on our own FFmpeg and PortAudio
// engine; none of them uses a system media framework. The out-of-process player runs that engine in
// the AV helper.
//
// Player indexes: 1 right deck, 4 left deck, 5 preview, 6 sound effects, 8 ambient video.
// Indexes 1..7 use slots 0..6, index 0 slot 0 and index 8 slot 6; any other index is logged
// and served by slot 0. Per-index tables have entries 0..10; an index outside them is an
// out-of-range error.
// Main thread only.
#include <QFileInfo>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/UiServices.h"
#include "platform/files/FileStamp.h"
#include "playback/AUPlayerHost.h"
#include "playback/AVEngineWindow.h"
#include "playback/IPCPlayerVideoHost.h"
#include "playback/MKPlayer.h"
#include "playback/VideoExitWarning.h"  // the window side's inline exitWarning() needs it

class ASSPlayer;
class ASSPlayerSingleton;
class AUPlayer;
class IPCPlayer;
class MyPlayer;
class QTAudioPlayer;
class VideoView;
class myAVFoundataion;
class myHTMLAudioPlayer;

class AVEngine : public AVEngineWindow, public encodedecode::PlayerHostService {
    Q_OBJECT
  public:
    // AVEngine.AVEngine.playerTypes, the engine kind of an index.
    enum playerTypes : std::int64_t { AU = 0, QT = 1, MK = 2, ASS = 3, Stream = 4, AVA = 5 };
    static constexpr int kSlots = 7;
    static constexpr int kIndexes = 11;

    // The engine of the AVAudioPlayer elements: AVAudioPlayer unless a factory is installed
    // (tests). Install before the host is made.
    using AVAudioPlayerFactory = std::function<std::unique_ptr<MyPlayer>(int slot)>;
    static void setAVAudioPlayerFactoryForTesting(AVAudioPlayerFactory factory);

    // Builds the controls and runs the open handler. `ipcEnabled` is the AV helper switch
    // the out-of-process players are made with (form1.MP3PatchEnabled at start-up).
    explicit AVEngine(bool ipcEnabled = false, QWidget* parent = nullptr);
    ~AVEngine() override;

    // ---- Slots and engines ----
    MyPlayer* player(std::int64_t index) override;
    // The element of a control set for a slot, null outside 0..6.
    QTAudioPlayer* playerQT(std::int64_t slot) const;
    myHTMLAudioPlayer* playerStream(std::int64_t slot) const;
    AUPlayer* playerAU(std::int64_t slot) const;
    MyPlayer* PlayerAVA(std::int64_t slot) const;
    IPCPlayer* playerIPC(std::int64_t slot) const;
    // A player whose sound leaves through another process cannot be heard: an AV helper has
    // told that its output ended and is not open again, or the sound server is gone under a
    // stream played through libvlc or a track of the scripted player's outside players.
    bool outputLostElsewhere() const;
    // The sound server went (true) or came back (false): the streams played through libvlc
    // and the scripted player's outside players follow it.
    void soundServerGone(bool gone);
    // The sound server answers nothing (true), or answers again (false): the streams played
    // through libvlc and the outside players are held meanwhile, as the engine's own outputs
    // stand.
    void soundServerStandsStill(bool still);
    MKPlayer* playerMK() const { return playerMK_.get(); }
    // The MusicKit page asks for a window: a new sign-in window; its page.
    QObject* playerMK_NewWindow(const QString& url) override;
    // The view of an engine object of this host (null for an object without one, such as
    // a scripted-player proxy, or the editor's player).
    VideoView* viewOf(const MyPlayer* player) const;
    // The slot an index uses (the rule above; logs an invalid index).
    int slotOf(std::int64_t index);
    // The one scripted player, made on first need; its warnings become ASSlastWarning.
    ASSPlayerSingleton& scriptedPlayer();

    // ---- Opening media ----
    // The item's duration (> 0.01), -1 for an engine that reports 0.01 s or less, -43 for no
    // file, -403 for an unreadable file, 0 after a reported error.
    double openFile(const QFileInfo& file, std::int64_t record, std::int64_t index, bool pitchLock,
                    bool previewRule);
    // Whether the file is a WAV file holding MPEG-1 Layer II audio. The file keeps its name:
    // our decoder reads such a file by its content.
    static bool fixWAVwithMPEGinside(const QFileInfo& file);
    void clearPlayer(std::int64_t index);
    bool liveStream(std::int64_t index);
    // The file the index's player opened has been written over or cut in place since (the
    // same file, another size or modification time): what the player read of it ahead is no
    // longer what it holds. A file renamed over it or deleted leaves the player on the file it
    // opened, which is no change.
    bool fileChangedSinceOpen(std::int64_t index);
    // The index plays a stream whose open failed once it was started (myHTMLAudioPlayer::
    // openFailed): nothing will be heard of it.
    bool streamOpenFailed(std::int64_t index);

    // ---- Cueing, starting and level ----
    void playAtSample(double seconds, std::int64_t index);
    void pauseAtSample(double seconds, std::int64_t index);
    void changeVolume(std::int64_t pan, std::int64_t level, std::int64_t index);
    bool TrackHasEnded(std::int64_t index);

    // ---- Output routing ----
    // Turns an output role ("outPlay", "outCue", "outHot", or a device name) into a device
    // name, a channel pair index and a device ID; rewrites key when the hot keys output
    // follows a deck. deviceID is written only when it can be resolved.
    void getDivertOutputProxyKey(QString& key, QString& deviceName, std::int64_t& channel,
                                 std::uint32_t& deviceID);

    // What the engines reach of their host (routing, the movie player of a slot, and the
    // main window's output mode); the program installs it with Seam<AUPlayerHost>::install.
    AUPlayerHost& engineHost() { return engineHost_; }
    // What the out-of-process players reach of the video window; the program installs it
    // with Seam<IPCPlayerVideoHost>::install.
    IPCPlayerVideoHost& helperVideoHost() { return helperVideoHost_; }

    // The host's close as the program ends (once): the scripted players' tracks are unloaded
    // and their helpers quit, and the window's frame is stored (settings 3104 to 3107).
    void closeForQuit();

    // PlayerHostService: the scripted player's last warning stamp.
    QString lastOpenError() override { return ASSlastWarning; }

    // ---- Host properties (read and written directly by the program) ----
    std::array<std::int64_t, kIndexes> playerType{};
    std::array<std::int64_t, kIndexes> OpenCount{};
    std::array<QString, kIndexes> cueSheet{};
    // The file each index's player opened, as it was then (none for a stream, or after an
    // unload).
    struct OpenedFile {
        QString path;
        platform::files::FileStamp stamp;
    };
    std::array<OpenedFile, kIndexes> openedFile{};
    // Per-slot scripted-player proxies (entries 0..6 used), made on first need.
    std::array<std::unique_ptr<ASSPlayer>, kIndexes> ASSplayers;
    // The one scripted player behind the proxies; made (and started) at the first open of a
    // protected file.
    std::unique_ptr<ASSPlayerSingleton> ASSsingleton;
    QString ASSlastWarning;
    bool forceAVA = false;  // setting 3390 at creation; the preferences window keeps it
    std::unique_ptr<myAVFoundataion> myAVF;

    // The largest cue sheet read; a bigger file beside the media is not a cue sheet.
    static constexpr qint64 kMaxCueSheetBytes = 4 * 1024 * 1024;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // What the video window side asks of the host.
    QWidget* playerView(MyPlayer* player) override;
    QList<QWidget*> windowControls() override;
    bool isOutOfProcessPlayer(MyPlayer* player) override;
    MyPlayer* outOfProcessPlayer(int slot) override;
    bool outOfProcessFoundHelper(MyPlayer* player) override;
    void outOfProcessChangeVidSize(MyPlayer* player, std::int64_t mode, std::int64_t width,
                                   std::int64_t height) override;
    void outOfProcessShowMe(MyPlayer* player) override;
    void outOfProcessHideMe(MyPlayer* player, bool force) override;
    void outOfProcessSetTrackTitle(MyPlayer* player, const QString& title) override;
    bool MP3PatchEnabled() override;
    std::optional<std::int64_t> currentDeckChannel() override;

  private:
    class EngineHost : public AUPlayerHost {
      public:
        explicit EngineHost(AVEngine& host) : host_(host) {}
        void getDivertOutputProxyKey(QString& role, QString& deviceName, std::int64_t& channel,
                                     std::uint32_t& deviceID) override;
        MyPlayer* moviePlayer(int slot) override;
        void showHostWindowUnseen() override { host_.showUnseenForOnePass(); }
        bool discreteOutput() override;
        bool currentDeckIsLeft() override;
        bool isLeftDeck(std::int64_t playerIndex) override;
        double segueTimeSeconds(std::int64_t record) override;
        void mixerPanClick(bool fire) override;
        void redrawDeckWaves() override;

      private:
        AVEngine& host_;
    };
    class HelperVideoHost : public IPCPlayerVideoHost {
      public:
        explicit HelperVideoHost(AVEngine& host) : host_(host) {}
        std::int64_t vidshow() override { return host_.vidshow; }
        std::int64_t viewerLeft() override { return host_.viewerLeft; }
        std::int64_t viewerTop() override { return host_.viewerTop; }
        std::int64_t lastPlayerVisible() override { return host_.lastPlayerVisible; }
        void showMenuBar(bool show) override { host_.showMenuBar(show); }
        int displayCount() override;
        void obscureCursor() override;
        bool videoAlwaysOnChecked() override;
        bool hideMenubarWhenFullChecked() override;
        bool playlistStarted() override;
        std::optional<std::int64_t> currentDeckChannel() override;
        std::optional<std::int64_t> nextDeckChannel() override;
        void helperWindowHidden() override;
        void helperWindowMoved(std::int64_t left, std::int64_t top) override;
        void helperWindowResized(std::int64_t width, std::int64_t height) override;

      private:
        AVEngine& host_;
    };

    void buildControls(bool ipcEnabled);
    VideoView* makeView(int width, int height, bool visible);
    void Open();
    void CancelClose(QCloseEvent* event);
    void Close();
    void restoreFrame();
    void saveFrame();
    // The video window is shown while its mode is "always closed".
    bool videoShownWhileAlwaysClosed() const { return showing && vidshow == 2; }
    void readCueSheet(const QFileInfo& media, std::int64_t index);
    static std::int64_t checkedIndex(std::int64_t index);

    std::array<std::unique_ptr<QTAudioPlayer>, kSlots> qt_;
    std::array<std::unique_ptr<myHTMLAudioPlayer>, kSlots> stream_;
    std::array<std::unique_ptr<AUPlayer>, kSlots> au_;
    std::array<std::unique_ptr<MyPlayer>, kSlots> ava_;
    std::array<std::unique_ptr<IPCPlayer>, kSlots> ipc_;
    std::unique_ptr<MKPlayer> playerMK_;
    std::map<const MyPlayer*, VideoView*> views_;
    QList<QWidget*> controls_;  // the window's controls in their creation order
    EngineHost engineHost_{*this};
    HelperVideoHost helperVideoHost_{*this};
    bool closed_ = false;

    // changeVolume's remembered values, per index.
    std::array<std::int64_t, kIndexes> lastPan{};
    std::array<std::int64_t, kIndexes> lastLevel{};
    std::array<std::int64_t, kIndexes> lastOpenCount{};
};

// The program's one player host, made on first use (hidden) and kept for the run.
namespace avengine {
AVEngine& host();
bool exists();
// The host's close as the program ends, when it was made.
void closeForQuit();
}  // namespace avengine
