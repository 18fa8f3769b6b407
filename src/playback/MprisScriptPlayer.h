#pragma once
// One player program of the session-bus script (MprisPlayerScript), from its start to its
// end. It comes onto the bus in the background and, when it holds a document, loads its file
// there too: whoever runs a handler never waits for either. The calls made meanwhile are kept
// and made once it is ready, in the order they came. A player that ends or does not come onto
// the bus in time, or a document that shows no length for its file in time, has refused its
// file: it is ended, its kept calls are dropped, and it says so.
// Main thread only.
#include <QDBusError>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/mpris/MprisClient.h"

class MprisScriptPlayer {
  public:
    struct Limits {
        int startMs = 8000;  // to own a player name on the bus
        int loadMs = 0;      // then to show its file's length; 0: it holds no file to wait for
    };
    // A call on the player, made now or once it is ready.
    using Call = std::function<mpris::Result(const mpris::Player&)>;
    struct Events {
        std::function<void()> refused;
        // A kept call that failed when it was made at last, with the handler that asked it.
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
    // The player on the bus, once it is ready.
    mpris::Player player() const { return mpris::Player(process_.busName()); }
    // Makes the call now when the player is ready, or keeps it for then: a kept call reads
    // as done. A refused player makes none.
    mpris::Result call(const QString& handler, Call call);
    // Ends the program without waiting for it (running() tells when it has ended).
    void end();

  private:
    enum class State { Starting, Loading, Ready, Refused };
    void onBus(const QString& name);
    void lookForLength();
    void becomeReady();
    void refuse();

    mpris::LaunchedPlayer process_;
    const Limits limits_;
    const Events events_;
    State state_ = State::Starting;
    std::vector<std::pair<QString, Call>> kept_;
    // The length look's timer and reads: gone with the player, their answers with them.
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};
