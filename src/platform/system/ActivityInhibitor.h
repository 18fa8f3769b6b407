#pragma once
// Keeping the computer awake while the program does work that must not stop. On Linux the
// login manager (logind, on the system bus) holds a "sleep:idle" block for as long as the
// program keeps the descriptor that its Inhibit call returns; where there is no logind, the
// desktop's screensaver service (session bus) takes an inhibit cookie instead. Keeping the
// display on as well always asks the screensaver service, since logind does not blank
// screens. Main thread only.
#include <QDBusConnection>
#include <QString>
#include <memory>

namespace platform {

// One activity in force; destroying it ends it (closes the descriptor, returns the cookie).
class HeldActivity {
  public:
    virtual ~HeldActivity() = default;
    // What the desktop granted: the logind descriptor, a screensaver cookie, neither.
    virtual bool holdsSleepBlock() const = 0;
    virtual bool holdsScreensaverCookie() const = 0;
};

class ActivityInhibitor {
  public:
    // The machine's system and session buses.
    ActivityInhibitor();
    // Given buses (tests run fake services on a private bus).
    ActivityInhibitor(QDBusConnection systemBus, QDBusConnection sessionBus);
    virtual ~ActivityInhibitor();

    // Begins an activity with the reason the desktop shows. Never null: an activity that the
    // desktop could not grant is held as an empty one, so begin and end stay paired.
    virtual std::unique_ptr<HeldActivity> begin(const QString& reason, bool keepDisplayAwake);

  private:
    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
};

}  // namespace platform
