#pragma once
// Keeping the computer awake while the program does work that must not stop. On Linux the
// login manager (logind, on the system bus) holds a "sleep:idle" block for as long as the
// program keeps the descriptor that its Inhibit call returns; where there is no logind, the
// desktop's screensaver service (session bus) takes an inhibit cookie instead. Keeping the
// display on as well always asks the screensaver service, since logind does not blank
// screens.
//
// The services are asked on a thread of the inhibitor's own, over connections of its own
// that it opens there: the caller never waits for a bus. A bus daemon that is stalled (or
// slow to let a connection in) would otherwise hold the window and the main loop for as long
// as the call may take. An activity holds what the services grant from the moment their
// answers come; one that ends before an answer has come gives back what that answer brings
// as soon as it comes, and an answer that never comes holds nothing.
// Begin and end from the main thread.
#include <QDBusConnection>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// One activity in force; destroying it ends it (closes the descriptor, returns the cookie).
class HeldActivity {
  public:
    virtual ~HeldActivity() = default;
    // What the desktop has granted so far: the logind descriptor, a screensaver cookie.
    virtual bool holdsSleepBlock() const = 0;
    virtual bool holdsScreensaverCookie() const = 0;
    // Every service asked has answered, or has failed to.
    virtual bool settled() const = 0;
};

class ActivityInhibitor {
  public:
    // Opens a connection to a bus; called on the inhibitor's thread, once, when it is first
    // needed.
    using BusOpener = std::function<QDBusConnection()>;

    // The machine's system and session buses.
    ActivityInhibitor();
    // Given buses (tests run fake services on a private bus).
    ActivityInhibitor(QDBusConnection systemBus, QDBusConnection sessionBus);
    virtual ~ActivityInhibitor();

    // Begins an activity with the reason the desktop shows, and returns at once. Never null:
    // an activity that the desktop does not grant is held as an empty one, so begin and end
    // stay paired.
    virtual std::unique_ptr<HeldActivity> begin(const QString& reason, bool keepDisplayAwake);

    struct Worker;  // the thread, its connections and the activities' grants

  private:
    BusOpener openSystem_;
    BusOpener openSession_;
    bool ownsBuses_;                  // opened by the inhibitor, closed with it
    std::shared_ptr<Worker> worker_;  // started with the first activity
};

}  // namespace platform
