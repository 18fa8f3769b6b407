#pragma once
// One player program of the session-bus script (MprisPlayerScript), from its start to its
// end. It comes onto the bus in the background and, when it holds a document, loads its file
// there too: whoever runs a handler never waits for either. Its calls go through a line of
// its own (mpris::CallLine), one after the other, in the order they came: those given while it
// starts wait and go once it is ready, and none is ever waited for. What it showed when last
// read answers the readings at once. A player that ends or does not come onto the bus in
// time, or a document that shows no length for its file in time, has refused its file: it is
// ended, its calls are dropped, and it says so.
// Main thread only.
#include <QDBusError>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/mpris/MprisCallLine.h"
#include "platform/mpris/MprisClient.h"

class MprisScriptPlayer {
  public:
    struct Limits {
        int startMs = 8000;  // to own a player name on the bus
        int loadMs = 0;      // then to show its file's length; 0: it holds no file to wait for
    };
    struct Events {
        std::function<void()> refused;
        // A call that failed when it was made, with the handler that asked it.
        std::function<void(const QString& handler, const QDBusError& error)> failed;
    };

    MprisScriptPlayer(const QString& program, const QStringList& arguments, const QString& sink,
                      Limits limits, Events events);
    MprisScriptPlayer(const MprisScriptPlayer&) = delete;
    MprisScriptPlayer& operator=(const MprisScriptPlayer&) = delete;

    bool ready() const { return state_ == State::Ready; }
    bool refused() const { return state_ == State::Refused; }
    bool running() const { return process_.running(); }
    std::int64_t pid() const { return process_.pid(); }
    // The sound server's sink it was started on (PULSE_SINK; empty: the server's default):
    // where each stream it opens begins.
    const QString& startedOn() const { return startedOn_; }
    // What the player showed when it was last read (its file's length once it is ready).
    const mpris::PlayerState& seen() const { return line_.seen(); }
    // The command goes after those given before it, once the player is ready; a refused
    // player takes none.
    void send(mpris::CallLine::Command command);
    // A fresh reading of the player is asked for, unless one is waiting already.
    void read(const QString& handler);
    // Ends the program without waiting for it (running() tells when it has ended).
    void end();

  private:
    enum class State { Starting, Loading, Ready, Refused };
    void onBus(const QString& name);
    void lookForLength();
    void becomeReady(const mpris::PlayerState& seen);
    void refuse();

    mpris::LaunchedPlayer process_;
    const QString startedOn_;
    const Limits limits_;
    const Events events_;
    State state_ = State::Starting;
    mpris::CallLine line_;
    // The length look's timer and reads: gone with the player, their answers with them.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};
