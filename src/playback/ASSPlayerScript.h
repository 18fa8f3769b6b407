#pragma once
// The scripted player's script: sixteen handlers, run by name with positional parameters,
// that drive two outside players. Handlers whose names end in "ITunes" drive the media
// application (one player for every slot); those ending in "QT" drive document players, one
// per open document, named by the document's name. On this system the players are desktop
// media players driven over the session bus (MPRIS, MprisPlayerScript); tests put a double
// in their place.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MprisScriptPlayer;
namespace soundserver {
class NewStreamWatch;
}

// A handler's failure as the script reports it: a message, a brief message and an error
// number, any of which may be missing.
struct ScriptError {
    std::optional<QString> message;
    std::optional<QString> number;
    std::optional<QString> brief;
};

// A handler's result: its value and its printed form.
struct ScriptReply {
    QVariant value;
    QString description;
    // The value as a number; nullopt when it is none or not a number.
    std::optional<double> doubleValue() const;
};

class PlayerScript {
  public:
    // A failure the players report after the handler that led to it has returned: a player
    // that refused the file it was to open (it did not come up, or did not load the file),
    // or a call or reading that failed when it was made (the session-bus script makes them
    // all after their handlers have returned).
    // `handler` is the handler that asked for it, `document` the document's name (empty
    // for the media application).
    struct LateFailure {
        QString handler;
        QString document;
        ScriptError error;
        bool refused = false;
    };
    using LateFailures = std::function<void(const LateFailure&)>;

    virtual ~PlayerScript();
    // Where the late failures go, on the main thread (none: they are dropped).
    void setLateFailures(LateFailures tell) { late_ = std::move(tell); }
    // Readies the script; false with `error` filled when it cannot run at all.
    virtual bool compile(ScriptError& error) = 0;
    // Runs a handler. A failure the players report fills `error` (the result is then none);
    // a failure of the platform itself is thrown.
    virtual std::optional<ScriptReply> run(const QString& handler, const QVariantList& params,
                                           std::optional<ScriptError>& error) = 0;
    // Whether the media application (true) or the document player (false) is running.
    virtual bool applicationRunning(bool mediaApplication) = 0;
    // The output the players are to play through from now on (a device name; empty: the
    // sound server's own choice), also the players already playing, and what it was before.
    // For a channel pair above 1+2, `pairSink` names the sink of the sound server that serves
    // the pair ("Desk 3+4"), which is taken where there is one; `pairFound` is told whether
    // there was, on the main thread, once the sound server has answered (after the call has
    // returned; never when no pair was asked for, or the script is gone by then).
    virtual QString outputDevice() const = 0;
    virtual void setOutputDevice(const QString& device, const QString& pairSink = QString(),
                                 std::function<void(bool found)> pairFound = {}) = 0;
    // The sound server came back after it had gone: every player opens its output on it
    // again, holding its file paused where it stood (the calls made meanwhile are made once
    // it can take them).
    virtual void reopenOutputs() = 0;

  protected:
    void tellLate(const LateFailure& failure) const {
        if (late_) late_(failure);
    }

  private:
    LateFailures late_;
};

// How the messages name the two players, both the configured program (by its file's name):
// the "document player (vlc)" holds a protected purchase, the "media player (vlc)" plays the
// subscription tracks. Each error message of a player starts with "The " and its name.
QString scriptPlayerName(bool mediaApplication);

// The document name of an opened document's printed form, read by its marker:
// 'seld':'utxt'("NAME"), ' ... ; empty when the marker is missing.
QString documentNameOf(const QString& description);
// The printed form of a document of that name, as the document handler returns it.
QString documentDescription(const QString& name);

// The script on the session bus. The players are one program (VLC by default) started with
// its bus control on: the media application once, when a handler needs it and it is not
// running; a document player per opened document, holding that one file, paused. No handler
// waits for a player or for the bus. A handler that starts a player returns at once: the
// player comes up (and a document loads its file) in the background, and the calls made on
// it meanwhile wait and are made once it is ready, while its readings answer as a player
// that has not started yet (no length; a document at its start, or where it was sought to).
// Once it is ready, a handler's calls go on the player's line, made one after the other in
// the order the handlers ran, and a reading (position, length, the media application's
// volume) answers from what the player showed when it was last read, and asks it afresh. A
// player that refuses its file, and a call that fails, are told as late failures
// (MprisScriptPlayer).
class MprisPlayerScript final : public PlayerScript {
  public:
    // The program and the arguments every player is started with (before its own), and how
    // long a player may take to come onto the bus and a document to show its file's length
    // before the file counts as refused.
    struct Program {
        QString program = QStringLiteral("vlc");
        QStringList arguments = {QStringLiteral("--intf"),
                                 QStringLiteral("dummy"),
                                 QStringLiteral("--control"),
                                 QStringLiteral("dbus"),
                                 QStringLiteral("--no-video"),
                                 QStringLiteral("--no-one-instance"),
                                 QStringLiteral("--no-one-instance-when-started-from-file"),
                                 QStringLiteral("--play-and-pause")};
        int startLimitMs = 8000;
        int loadLimitMs = 3000;
    };
    // The program used by scripts made from now on (tests start theirs this way).
    static void setProgramForTesting(Program program);
    static Program program();

    MprisPlayerScript();
    ~MprisPlayerScript() override;

    bool compile(ScriptError& error) override;
    std::optional<ScriptReply> run(const QString& handler, const QVariantList& params,
                                   std::optional<ScriptError>& error) override;
    bool applicationRunning(bool mediaApplication) override;
    // The device as the sound server's sink: handed to the players started from now on, and
    // the running players' streams are moved onto it. The sound server is asked on a worker:
    // the caller never waits for it.
    QString outputDevice() const override { return output_; }
    void setOutputDevice(const QString& device, const QString& pairSink,
                         std::function<void(bool found)> pairFound) override;
    // A player's output that went with the sound server never opens again: each running
    // player is ended and started afresh on its file, under the same document name.
    void reopenOutputs() override;

    // The document players still open, whether a document has loaded its file, and the
    // processes of the players running (tests).
    int openDocuments() const;
    bool documentReady(const QString& name) const;
    std::vector<std::int64_t> runningPlayers() const;

  private:
    struct Failure {
        QString message;
        QString number;
    };
    struct Document {
        QString name;         // as the handlers name it
        QString path;         // the file it holds
        double startsAt = 0;  // where it plays from once loaded: the last seek asked meanwhile
        std::unique_ptr<MprisScriptPlayer> player;
    };
    std::optional<QVariant> runMedia(const QString& handler, const QVariantList& params,
                                     std::optional<Failure>& failure);
    std::optional<QVariant> runDocument(const QString& handler, const QVariantList& params,
                                        std::optional<Failure>& failure);
    // A player of the program: a document player (its document's name and file), or the
    // media application.
    std::unique_ptr<MprisScriptPlayer> startPlayer(const QStringList& arguments, bool document,
                                                   const QString& name, const QString& path);
    // A document player for the file, which it holds paused at its start.
    std::unique_ptr<MprisScriptPlayer> startDocument(const QString& name, const QString& path);
    // The media application, started afresh on the file it plays.
    void startMediaApplication();
    Document* document(const QString& name);
    void close(std::unique_ptr<MprisScriptPlayer> player);
    // A stream the server opened: a player's stream begins on the sink the player was
    // started on, so one started before the output last moved is moved on to the sink of
    // now; and the media application is given its level again.
    void followNewStream();
    void forgetEndedDocuments();

    Program program_;
    QString output_;  // the device asked for
    QString sink_;    // its sink, once the sound server has answered (PULSE_SINK)
    int routes_ = 0;  // which request an answer belongs to
    int opened_ = 0;  // documents opened, which numbers their names
    // The answers of the sound server check it: gone with the script.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<MprisScriptPlayer> media_;
    QString mediaFile_;                  // the file the media application was asked to play last
    std::optional<double> mediaVolume_;  // the volume it was asked for last
    std::vector<std::unique_ptr<Document>> documents_;
    // Players asked to end, kept until their programs have.
    std::vector<std::unique_ptr<MprisScriptPlayer>> closing_;
    // The streams the server opens, followed while players run (followOutput).
    std::unique_ptr<soundserver::NewStreamWatch> newStreams_;
};
