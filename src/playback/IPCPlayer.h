#pragma once
// The out-of-process player: a `MyPlayer` that plays in the AV helper program and drives it
// over a Unix-domain socket with the line protocol of IPCProtocol.h.
//
// Link safety: every control listens on the program's one socket file (IPCListener), in a
// private folder of the user's runtime directory (mode 0700). A control takes a connection
// only when its peer credentials show our user and the helper process this control started,
// and pairs only when the helper's "hello" answer carries this control's ID and the random
// token it was handed through an inherited pipe (never the command line or environment).
// The helper is started with an argument list (never a shell), one process per control at a
// time, with a growing pause after each start that did not pair. Only our own child is ended.
//
// Calls never wait for the helper. Commands given before a helper has paired are kept and
// sent, in order, once it pairs; while the helper loads a file, player calls are queued as
// text entries and replayed when loading ends. A load that never ends times out.
//
// A helper that ends by itself while it holds a file (it crashed, or was killed) takes nothing
// with it: the next helper opens the file again and is given the player's state, and a track
// that played goes on from where it stood. Meanwhile the player stands still, counts as
// playing and tells that its output is lost, so that the deck is neither judged stalled nor
// passed over. The operator is told once. A helper that ends again on the same open gives the
// file up, as an open that failed. Main thread only.
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "playback/IPCProtocol.h"
#include "playback/MyPlayer.h"

class IPCListener;
class QLocalSocket;
class QProcess;

class IPCPlayer : public QObject, public MyPlayer {
    Q_OBJECT
  public:
    // slot 0..6; enabled is the AV helper switch: a disabled control stays inert.
    explicit IPCPlayer(int slot, bool enabled, QObject* parent = nullptr);
    ~IPCPlayer() override;

    // The helper program beside our executable.
    static QString defaultHelperProgram();
    // Where the socket file lives: a 0700 folder in $XDG_RUNTIME_DIR (empty: none usable).
    static QString socketFolder();

    // Configuration before open(); tests point these at their own fake.
    void setHelperProgram(const QString& path) { helperProgram_ = path; }
    void setOkInterval(int ms) {
        okIntervalMs_ = ms;
        if (OKTimer.isActive()) OKTimer.start(ms);
    }
    void setLoadTimeout(std::int64_t ticks) { loadTimeoutTicks_ = ticks; }
    // Called once when the helper program cannot be found (the application quits non-zero).
    void setHelperMissingHandler(std::function<void(const QString&)> h) {
        onMissing_ = std::move(h);
    }
    bool hasHelperMissingHandler() const { return bool(onMissing_); }
    // The engine of the same slot that takes files the helper cannot play (default: the
    // player host's movie player of the slot).
    void setMoviePlayerProvider(std::function<MyPlayer*(int slot)> p) {
        moviePlayer_ = std::move(p);
    }
    bool hasMoviePlayerProvider() const { return bool(moviePlayer_); }
    // Tests: accept a helper running as this process id instead of a started child.
    void expectPeerProcess(qint64 pid) { expectedPid_ = pid; }

    // The control's open and close events.
    void open();
    void close();

    // MyPlayer. The helper shows video in its own window, so the host never lays out a view
    // for this player: no base size, no control strip.
    std::int64_t baseHeight() override { return -1; }
    std::int64_t baseWidth() override { return -1; }
    std::int64_t dbRecord() override { return record; }
    void getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) override;
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override;
    double GetPosition() override { return position; }
    // As the helper heard it with the position; once it stops, where it stands.
    double HeardPosition() override { return playing ? heard_ : position; }
    double GetRate() override { return rate; }
    double GetSelectionLength() override { return loopOut - loopIn; }
    double GetSelectionStart() override { return loopIn; }
    void GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) override;
    std::int64_t getVolume() override { return volume; }
    bool isLooping() override { return looping; }
    bool isPitchLocked() override { return pitchLocked; }
    bool isPlaying() override { return playing; }
    // Its output ended and is not open again, as the helper last told, or its helper ended
    // and the file it held is not playing again yet.
    bool outputLost() override { return outputLost_ || resume_ || resuming_; }
    // As the helper last told (the sound server or device it plays to went).
    bool helperOutputLost() const { return outputLost_; }
    // As the helper told with the item's length.
    double statedLengthWhenCut() override { return statedWhenCut_; }
    bool readStopped() override { return readStopped_; }
    void OpenFile(const QFileInfo& file, std::int64_t record, bool keylock) override;
    void Play() override;
    void setBalance(std::int64_t balance) override;
    void setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) override;
    void SetLooping(bool on) override;
    void SetOutput(const QString& role, std::int64_t channel) override;
    void setPitchLock(bool on) override;
    void SetPlaySelection(bool) override {}
    void SetPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetSelectionLength(double seconds) override;
    void SetSelectionNone() override;
    void SetSelectionStart(double seconds) override;
    void setVolume(std::int64_t volume) override;
    void Stop() override;

    // The helper's video window: the host's size mode (0..7, as the Video menu numbers them)
    // and open mode, shown at the host's last viewer corner, hidden. Sent at once, never
    // queued.
    void ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height);
    void HideMe(bool force);
    void ShowMe();
    // Player index 0..10 to the slot 0..6 that serves it (0 and 1 to slot 0, 8 to slot 6).
    static int slotOfIndex(std::int64_t playerIndex);
    int slot() const { return slot_; }
    // The natural video size the helper reported (diagnostics; never a base size).
    std::int64_t reportedBaseWidth() const { return myBaseWidth; }
    std::int64_t reportedBaseHeight() const { return myBaseHeight; }
    const QString& title() const { return trackTitle; }
    // The helper process this control started, 0 when none runs.
    qint64 helperProcessId() const;

    bool isLoading() const { return loading; }
    bool isOutputSet() const { return outputSet; }
    bool foundHelper() const { return foundHelper_; }
    bool isConnected() const;
    QString socketPath() const { return socketPath_; }
    QString token() const { return token_; }
    const QString& myID() const { return myID_; }
    void setTrackTitle(const QString& t) { trackTitle = t; }

    // The keep-alive tick, the listener, the helper start, the line sender, the replay.
    void OKTimerAction();
    bool OpenIPC();
    void LaunchNewHelper();
    void SendCommand(const QString& word, const QString& p1 = {}, const QString& p2 = {},
                     const QString& p3 = {});
    void doCommands();
    // Takes in what the helper has sent without waiting for the event loop, so a long
    // operation that runs the main loop from inside reads fresh positions.
    void Poll();

    // Diagnostics (also written to the debug output).
    const QStringList& logLines() const { return log_; }
    const QStringList& queuedCommands() const { return commandQueue; }
    int pendingLines() const { return static_cast<int>(unsentLines_.size()); }
    int launches() const { return launches_; }

  signals:
    void paired();
    // Every reply line handled, by its word (diagnostics and measurements).
    void replyReceived(const QString& word);

  private:
    void log(const QString& text);
    void send(const ipc::Command& c) { SendCommand(c.word, c.p1, c.p2, c.p3); }
    bool deferred(const QString& entry);
    void onNewConnection();
    void onReadyRead();
    void onDisconnected();
    // The file held when the helper ended, to be opened again by the next one; false when
    // there is none or it was given up.
    bool keepForResume();
    // At the pairing of the next helper: the file opened again.
    void resumeOpen();
    // Once that open has loaded: the player's state given to the helper, and the track played
    // on from where it stood.
    void resumeState();
    // A line for the report window, and the log.
    void tellOperator(const QString& line);
    void handleReply(const QString& line);
    void dropConnection();
    void endHelper();
    void endHelperUnpairedTooLong();
    bool peerIsOurHelper(qint64 pid) const;
    bool takeConnection(QLocalSocket* s, qint64 pid);

    int slot_;
    bool enabled_;
    QString myID_;
    QString token_;
    QString helperProgram_;
    QString socketPath_;
    int okIntervalMs_ = 1000;
    std::int64_t loadTimeoutTicks_ = 60 * 30;
    std::function<void(const QString&)> onMissing_;
    std::function<MyPlayer*(int)> moviePlayer_;
    bool missingReported_ = false;
    qint64 expectedPid_ = 0;

    std::shared_ptr<IPCListener> listener_;
    int listenerMember_ = 0;
    bool listening_ = false;  // OpenIPC has run since the last connection
    QPointer<QLocalSocket> socket_;
    QProcess* helper_ = nullptr;
    QTimer OKTimer;
    QTimer commandTimer;
    ipc::LineReader reader_;
    QStringList log_;
    QList<QByteArray> unsentLines_;  // commands given before the helper paired

    bool foundHelper_ = false;
    std::int64_t connentTries = 0;
    bool lastOK = false;
    int launches_ = 0;
    int launchBackoff_ = 0;  // ticks to wait before the next start
    int launchWait_ = 0;
    std::int64_t unpairedSince_ = -1;  // tick the helper was first seen unpaired

    QString trackTitle;
    QStringList commandQueue;
    bool commandDoing = false;
    bool loading = false;
    std::int64_t loadingSince_ = 0;
    bool playing = false;
    double position = 0, duration = 0, rate = 0;
    double heard_ = 0;  // the place heard, as the helper told it with the position
    std::int64_t record = 0;
    std::int64_t requestDuration = 0;
    bool pitchLocked = false;
    std::int64_t volume = 0;
    std::int64_t eqBass = 0, eqMid = 0, eqTreb = 0;
    bool looping = false;
    double loopIn = 0, loopOut = 0, loopLength = 0;
    QString outputDeviceName;
    bool outputSet = false;
    bool outputLost_ = false;
    double statedWhenCut_ = 0;
    bool readStopped_ = false;  // as the helper told with the length: its data stopped decoding
    std::int64_t VUleft = 0, VUright = 0;
    std::int64_t myBaseWidth = 0, myBaseHeight = 0;
    bool needsQuickTime = false;
    QFileInfo needsQuickTimeFile;
    bool needsQuickTimePreservePitch = false;

    // What the helper was last given that it does not tell back, for the next helper.
    QFileInfo openFile_;  // empty while no file is open
    std::int64_t balance_ = 0;
    QString outputRole_;
    std::int64_t outputChannel_ = 0;
    bool outputChosen_ = false;
    // The file held when the helper ended is to be opened again, until the next helper
    // pairs; then what it is given once that open has loaded (taken at the pairing).
    struct Resume {
        bool wasLoading = false;  // the helper ended before the file had loaded
        double position = 0;
        bool playing = false;
        std::int64_t volume = 0;
    };
    std::optional<Resume> resume_;
    // The resume's open is loading in the next helper.
    bool resuming_ = false;
    Resume resumed_;
    // Helper ends met since the file now open was opened.
    int endsOnThisOpen_ = 0;
};
