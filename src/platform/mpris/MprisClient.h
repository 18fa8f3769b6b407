#pragma once
// A thin layer over the desktop's media players on the session bus (MPRIS 2,
// org.mpris.MediaPlayer2.Player): the player programs this process starts, found on the bus
// by their process id, and the calls and properties the scripted player uses. Every call is
// synchronous with a time limit, so a player that hangs cannot hold the caller for long.
// Main thread only.
#include <QDBusError>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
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

  private:
    QString name_;
};

// A player program started by this process: its bus name once it has registered one.
class LaunchedPlayer {
  public:
    // Starts `program` with `arguments`; `sink` (if not empty) is handed to the program as
    // the sound server's output for it (PULSE_SINK).
    LaunchedPlayer(const QString& program, const QStringList& arguments, const QString& sink);
    ~LaunchedPlayer();
    LaunchedPlayer(const LaunchedPlayer&) = delete;
    LaunchedPlayer& operator=(const LaunchedPlayer&) = delete;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    std::int64_t pid() const { return process_.processId(); }
    // Waits up to `timeoutMs` for the program to own a player name on the bus; empty when it
    // did not (it ended, or never registered).
    QString waitForBusName(int timeoutMs);
    QString busName() const { return busName_; }
    // Ends the program: Quit on the bus, then a terminate, then a kill (of this process alone).
    void end();

  private:
    QProcess process_;
    QString busName_;
};

}  // namespace mpris
