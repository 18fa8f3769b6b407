#pragma once
// The joystick trigger: a USB-HID joystick whose button, named by a trigger break's code
// ("USB Trigger" 1 to 10), ends the break at once. The device is found and opened once at
// start-up; its reports are read on a thread of their own and handled on the main thread.
// A button counts when it goes down: a button held through two breaks ends only the first.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/triggers/HidJoystick.h"

class ZuListModel;

namespace triggers {

class JoystickTrigger final : public QObject {
  public:
    using PlaylistOf = std::function<ZuListModel*()>;
    using EndBreak = std::function<void()>;
    using Tell = std::function<void(const QString&)>;

    // `endBreak` switches the fail-safe off and segues; `tell` shows the operator a message
    // (the modal alert when none is given).
    JoystickTrigger(PlaylistOf playlist, EndBreak endBreak, Tell tell = {});
    ~JoystickTrigger() override;

    // Finds the joystick and opens it; false when there is none (silently) or it cannot be
    // opened ("Failed to connect to HID USB Device.").
    bool HIDOpenDevice();
    bool openDevice(const QString& path);
    bool isOpen() const { return device_.isOpen(); }

    // One input report, on the main thread.
    void ReceivedData(const QByteArray& report);

    // The button a break's code names (character 8, a digit; otherwise 0, plus 1).
    static int buttonOfCode(const QString& code);

  private:
    void startReading();
    void stopReading();

    PlaylistOf playlist_;
    EndBreak endBreak_;
    Tell tell_;
    HidJoystick device_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    QByteArray lastReport_;
};

}  // namespace triggers
