/*
 * Reads joystick reports on a thread of its own and queues each non-empty one to the object's
 * thread, where ReceivedData compares it with the one before and ends the cued break on a fresh
 * press.
 */
#include "events/triggers/JoystickTrigger.h"

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"

namespace triggers {

JoystickTrigger::JoystickTrigger(PlaylistOf playlist, EndBreak endBreak, Tell tell)
    : playlist_(std::move(playlist)), endBreak_(std::move(endBreak)), tell_(std::move(tell)) {
    if (!tell_)
        tell_ = [](const QString& text) { Seam<encodedecode::AlertService>::get().dialog(text); };
}

// The thread uses this object's members and must be joined before they go; destroying a joinable
// std::thread would also terminate the program.
JoystickTrigger::~JoystickTrigger() { stopReading(); }

bool JoystickTrigger::HIDOpenDevice() {
    return catchAll("App.HIDOpenDevice", [&] {
        const HidDeviceInfo found = HidJoystick::findJoystick();
        return !found.path.isEmpty() && openDevice(found.path);
    });
}

bool JoystickTrigger::openDevice(const QString& path) {
    if (!device_.open(path)) {
        tell_(QStringLiteral("Failed to connect to HID USB Device."));
        return false;
    }
    startReading();
    return true;
}

void JoystickTrigger::startReading() {
    // Cleared before the thread starts, or its loop could end at once. No earlier reader may still
    // be joinable here.
    stop_ = false;
    reader_ = std::thread([this] {
        catchAll("myHID.ReadThread", [&] {
            while (!stop_ && device_.isOpen()) {
                const QByteArray report = device_.readReport(100);
                // An empty read goes back to the loop's test, where a stop is noticed.
                if (report.isEmpty()) continue;
                QMetaObject::invokeMethod(
                    this, [this, report] { ReceivedData(report); }, Qt::QueuedConnection);
            }
        });
    });
}

void JoystickTrigger::stopReading() {
    // Flag, join, close: the device is closed only once the thread no longer reads it.
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    device_.close();
}

int JoystickTrigger::buttonOfCode(const QString& code) {
    const QChar c = code.size() >= 8 ? code[7] : QChar();
    // For "[K430002S0" character 8 is "2", so button 3.
    return (c.isDigit() ? c.digitValue() : 0) + 1;
}

void JoystickTrigger::ReceivedData(const QByteArray& report) {
    catchAll("myHID.ReceivedData", [&] {
        const QByteArray previous = lastReport_;
        // Stored before the early returns, so a button already down when a break is cued does not
        // count as a new press.
        lastReport_ = report;
        ZuListModel* list = playlist_ ? playlist_() : nullptr;
        if (!list || list->CuedRecord(0) != -1) return;
        const QString code = list->rowMeta(list->cueOffset, QStringLiteral("serialtrigger"));
        if (code.isEmpty()) return;
        const int button = buttonOfCode(code);
        if (hidButtonPressed(report, button) && !hidButtonPressed(previous, button)) endBreak_();
    });
}

}  // namespace triggers
