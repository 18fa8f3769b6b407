#pragma once
// A USB-HID joystick through hidapi: found by its product name, opened by its device path,
// read one input report at a time. Reading blocks up to the given time, so the caller runs
// it on a thread of its own. Thread-safe for one reader and one closer.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>

struct hid_device_;

namespace triggers {

struct HidDeviceInfo {
    QString path;
    QString product;
};

class HidJoystick {
  public:
    HidJoystick() = default;
    ~HidJoystick();
    HidJoystick(const HidJoystick&) = delete;
    HidJoystick& operator=(const HidJoystick&) = delete;

    // The first device whose product name holds "Joystick" (letter case ignored) in the
    // system's order; an empty path when there is none.
    static HidDeviceInfo findJoystick();

    // Opens the device at the path; false with the system's reason in lastError().
    bool open(const QString& path);
    void close();
    bool isOpen() const;
    QString lastError() const {
        std::lock_guard lock(mutex_);
        return lastError_;
    }

    // One input report, waiting at most `timeoutMs`; empty when none came. A read failure
    // (the device went away) closes the device.
    QByteArray readReport(int timeoutMs);

  private:
    mutable std::mutex mutex_;
    hid_device_* device_ = nullptr;
    QString lastError_;
};

// Buttons 1 to 24 of a report: bit n-1 of its first three bytes read little-endian. Button
// numbers outside 1..24 are never pressed.
bool hidButtonPressed(const QByteArray& report, int button);

}  // namespace triggers
