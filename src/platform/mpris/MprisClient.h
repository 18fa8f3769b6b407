#pragma once
// A thin layer over the desktop's media players on the session bus (MPRIS 2,
// org.mpris.MediaPlayer2.Player): the player programs this process starts, found on the bus
// by their process id, and the messages of the calls and readings the scripted player makes.
// Nothing here waits for a player or the bus: what waits for a player (its coming onto the
// bus, its ending, an answer) is asked in the background and answered on the main thread,
// and a call that is never answered fails at its time-out.
// Main thread only.
#include <QDBusError>
#include <QDBusMessage>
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

// The messages to one player, by its bus name: a method of the player interface (Play,
// Pause, OpenUri, SetPosition ...), a property of it set, and every property of it read at
// once (Properties.GetAll, whose answer PlayerState reads).
QDBusMessage playerMethod(const QString& busName, const char* method,
                          const QVariantList& args = {});
QDBusMessage setPlayerProperty(const QString& busName, const char* name, const QVariant& value);
QDBusMessage readPlayer(const QString& busName);

// Sends in the background with the calls' time-out; `done` gets the answer (or the failure)
// on the main thread, unless `context` has gone by then.
void sendLater(const QDBusMessage& message, QObject* context,
               std::function<void(const QDBusMessage& reply)> done);
// A call's answer as a value, or its failure.
Result resultOf(const QDBusMessage& reply);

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
