#pragma once
// A thin layer over the desktop's media players on the session bus (MPRIS 2,
// org.mpris.MediaPlayer2.Player): the player programs this process starts, found on the bus
// by their process id, and the calls and properties the scripted player uses. A call is
// synchronous with a time limit, so a player that hangs cannot hold the caller for long;
// what waits for a player (its coming onto the bus, its ending, a property read while it
// loads) is asked in the background and answered on the main thread.
// Main thread only.
#include <QDBusError>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mpris {

inline constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
inline constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
inline constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
inline constexpr char kNamePrefix[] = "org.mpris.MediaPlayer2.";

// A call's outcome: a value (invalid for none) or the bus's error.
struct Result {
    QVariant value;
    QDBusError error;
    bool ok() const { return !error.isValid(); }
};

// The session bus is reachable; otherwise why not.
std::optional<QString> sessionBusProblem();

// One player on the bus, by its bus name.
class Player {
  public:
    explicit Player(QString busName) : name_(std::move(busName)) {}
    const QString& busName() const { return name_; }

    Result property(const char* name) const;
    Result setProperty(const char* name, const QVariant& value) const;
    // A method of the player interface (Play, Pause, Stop, OpenUri, SetPosition ...).
    Result call(const char* method, const QVariantList& args = {}) const;
    // MediaPlayer2.Quit: the player program ends.
    Result quit() const;

    // Conveniences over the properties (microseconds turned into seconds).
    Result playbackStatus() const { return property("PlaybackStatus"); }
    Result positionSeconds() const;
    Result lengthSeconds() const;  // the current track's mpris:length
    Result trackId() const;        // the current track's mpris:trackid (an object path)
    // The length read in the background: `done` is called on the main thread with it, unless
    // `context` is gone by then.
    void lengthSecondsLater(QObject* context, std::function<void(const Result&)> done) const;

  private:
    QString name_;
};

// A player program started by this process: its bus name once it has registered one.
class LaunchedPlayer {
  public:
    // Starts `program` with `arguments` and returns at once; `sink` (if not empty) is handed
    // to the program as the sound server's output for it (PULSE_SINK).
    LaunchedPlayer(const QString& program, const QStringList& arguments, const QString& sink);
    // A program still running is killed.
    ~LaunchedPlayer();
    LaunchedPlayer(const LaunchedPlayer&) = delete;
    LaunchedPlayer& operator=(const LaunchedPlayer&) = delete;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    std::int64_t pid() const { return process_.processId(); }
    // Calls `found` on the main thread with the player name the program owns on the bus
    // once it owns one, or with an empty name when it ended first or `timeoutMs` passed.
    // Returns at once: the bus is asked in the background.
    void whenOnBus(int timeoutMs, std::function<void(const QString& name)> found);
    QString busName() const { return busName_; }
    // Ends the program without waiting for it: Quit on the bus, a terminate when it still
    // runs 1.5 s later, a kill 1.5 s after that (of this process alone). The object must
    // live on meanwhile; running() tells when the program has ended.
    void end();

  private:
    void askBus(const QString& pidText);
    void found(const QString& name);

    QProcess process_;
    QString busName_;
    std::function<void(const QString&)> onBus_;
    // The timers and the bus calls in flight: gone with the player, their answers with them.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
    bool asking_ = false;  // a look at the bus's names is on its way
};

}  // namespace mpris
