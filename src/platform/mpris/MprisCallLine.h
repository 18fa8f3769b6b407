#pragma once
// The calls to one player on the session bus, made one after the other in the order they
// were given: each message is sent once the one before it has been answered, or has failed
// (a player or a bus that never answers fails it at its time-out), so the player takes them
// in order and whoever gives them never waits. What the player showed is kept from the
// answers (PlayerState): a reading replaces it, and a command's step that was answered
// updates it with what the player took. A command's messages are made when their turn comes,
// from what was seen by then.
//
// A command still waiting to be sent is replaced by a later one of its kind (the later
// volume, seek, start or pause, or reading makes the earlier one pointless), so that a
// player or bus that does not answer for a while leaves a line of at most one command of a
// kind behind it, made once it answers again.
// Main thread only.
#include <QDBusError>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/mpris/MprisPlayerState.h"

namespace mpris {

class CallLine {
  public:
    struct Step {
        // The message, made from the player's name and what was seen by its turn; none ends
        // the command there.
        std::function<std::optional<QDBusMessage>(const QString& busName, const PlayerState&)>
            message;
        // What the player took once it has answered (a reading's answer replaces it whole).
        std::function<void(PlayerState&)> took;
        bool reads = false;    // its answer is what the player shows now
        bool mayFail = false;  // a failure is passed over and the command goes on
    };
    struct Command {
        QString handler;  // who asked for it: a failure is told with it
        QString kind;     // empty: never replaced
        std::vector<Step> steps;
    };
    // A step that failed, with the command's handler.
    using Failed = std::function<void(const QString& handler, const QDBusError& error)>;

    explicit CallLine(Failed failed) : failed_(std::move(failed)) {}

    // Commands given before the player is on the bus wait; from now on they go to `busName`.
    // `seen` is what was read of it meanwhile.
    void open(const QString& busName, const PlayerState& seen);
    void add(Command command);
    // A reading of every property, unless one is already waiting.
    void read(const QString& handler);
    // Everything waiting is dropped and the answers on their way are passed over.
    void clear();

    const PlayerState& seen() const { return seen_; }
    // Nothing is on its way or waiting (tests).
    bool idle() const { return !current_ && waiting_.empty(); }

    static Step readStep();

  private:
    void next();
    void sendStep();
    void answered(const QDBusMessage& reply);

    Failed failed_;
    QString bus_;
    PlayerState seen_;
    std::deque<Command> waiting_;
    std::optional<Command> current_;  // the command on its way, its steps still to send
    std::size_t step_ = 0;
    // The answers to take: a clear replaces it, so that those on their way are passed over.
    std::shared_ptr<int> answers_ = std::make_shared<int>(0);
    // The answers' watchers: gone with the line, their answers with them.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

}  // namespace mpris
