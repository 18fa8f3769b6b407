/*
 * Finds, opens and polls a joystick through hidapi, and decodes button bits from the reports it
 * returns. A non-null device_ means open, and mutex_ guards it together with lastError_ across
 * threads.
 */
#include "platform/triggers/HidJoystick.h"

#include <hidapi.h>

#include <cwchar>

namespace triggers {

namespace {

QString fromWide(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

bool initialised() {
    // Runs hid_init once per process, on first use; a failure is remembered too and not retried.
    static const bool ok = hid_init() == 0;
    return ok;
}

}  // namespace

HidJoystick::~HidJoystick() { close(); }

HidDeviceInfo HidJoystick::findJoystick() {
    HidDeviceInfo found;
    if (!initialised()) return found;
    hid_device_info* all = hid_enumerate(0, 0);
    for (hid_device_info* d = all; d; d = d->next) {
        const QString product = fromWide(d->product_string);
        if (product.contains(QLatin1String("joystick"), Qt::CaseInsensitive)) {
            // The strings belong to the enumeration list, so they are copied before it is freed
            // below.
            found = {QString::fromLocal8Bit(d->path), product};
            break;
        }
    }
    hid_free_enumeration(all);
    return found;
}

bool HidJoystick::open(const QString& path) {
    std::lock_guard lock(mutex_);
    // The path is not compared with the open device's, so switching devices takes a close() first.
    if (device_) return true;
    if (!initialised()) {
        lastError_ = QStringLiteral("the HID library did not start");
        return false;
    }
    device_ = hid_open_path(path.toLocal8Bit().constData());
    if (!device_) {
        lastError_ = fromWide(hid_error(nullptr));
        if (lastError_.isEmpty()) lastError_ = QStringLiteral("cannot open ") + path;
        return false;
    }
    return true;
}

void HidJoystick::close() {
    std::lock_guard lock(mutex_);
    if (device_) hid_close(device_);
    device_ = nullptr;
}

bool HidJoystick::isOpen() const {
    std::lock_guard lock(mutex_);
    return device_ != nullptr;
}

QByteArray HidJoystick::readReport(int timeoutMs) {
    // The lock is held through the read: a close waits for it, at most the timeout.
    std::lock_guard lock(mutex_);
    if (!device_) return {};
    unsigned char buffer[64];
    const int n = hid_read_timeout(device_, buffer, sizeof buffer, timeoutMs);
    if (n < 0) {
        // The error text is fetched while the handle still exists; after hid_close it could not be
        // asked for.
        lastError_ = fromWide(hid_error(device_));
        hid_close(device_);
        device_ = nullptr;
        return {};
    }
    // A timeout gives n = 0 and so an empty array, the same result as a closed device; isOpen()
    // tells the two apart.
    return QByteArray(reinterpret_cast<const char*>(buffer), n);
}

bool hidButtonPressed(const QByteArray& report, int button) {
    if (button < 1 || button > 24) return false;
    // Button 10 gives byte 1 and bit 1. A report too short to hold that byte counts as not
    // pressed.
    const int byte = (button - 1) / 8;
    if (report.size() <= byte) return false;
    return (static_cast<unsigned char>(report[byte]) >> ((button - 1) % 8)) & 1;
}

}  // namespace triggers
