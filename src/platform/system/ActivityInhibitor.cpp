#include "platform/system/ActivityInhibitor.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

namespace platform {
namespace {

const QString kWho = QStringLiteral("Kelvara");
constexpr int kCallTimeoutMs = 2000;  // both services answer at once when they are there

class DesktopActivity final : public HeldActivity {
  public:
    DesktopActivity(QDBusUnixFileDescriptor sleepBlock, QDBusConnection sessionBus, uint cookie)
        : sleepBlock_(std::move(sleepBlock)), sessionBus_(std::move(sessionBus)), cookie_(cookie) {}

    ~DesktopActivity() override {
        // The descriptor closes with sleepBlock_; the cookie is given back by a call that
        // waits for no answer.
        if (cookie_ == 0) return;
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.ScreenSaver"),
            QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"));
        call << cookie_;
        sessionBus_.send(call);
    }

    bool holdsSleepBlock() const override { return sleepBlock_.isValid(); }
    bool holdsScreensaverCookie() const override { return cookie_ != 0; }

  private:
    QDBusUnixFileDescriptor sleepBlock_;
    QDBusConnection sessionBus_;
    uint cookie_;
};

QDBusUnixFileDescriptor logindInhibit(QDBusConnection& bus, const QString& reason) {
    if (!bus.isConnected()) return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << kWho << reason << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.isValid() ? reply.value() : QDBusUnixFileDescriptor();
}

uint screensaverInhibit(QDBusConnection& bus, const QString& reason) {
    if (!bus.isConnected()) return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    call << kWho << reason;
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.isValid() ? reply.value() : 0;
}

}  // namespace

ActivityInhibitor::ActivityInhibitor()
    : ActivityInhibitor(QDBusConnection::systemBus(), QDBusConnection::sessionBus()) {}

ActivityInhibitor::ActivityInhibitor(QDBusConnection systemBus, QDBusConnection sessionBus)
    : systemBus_(std::move(systemBus)), sessionBus_(std::move(sessionBus)) {}

ActivityInhibitor::~ActivityInhibitor() = default;

std::unique_ptr<HeldActivity> ActivityInhibitor::begin(const QString& reason,
                                                       bool keepDisplayAwake) {
    QDBusUnixFileDescriptor sleepBlock = logindInhibit(systemBus_, reason);
    const uint cookie =
        (keepDisplayAwake || !sleepBlock.isValid()) ? screensaverInhibit(sessionBus_, reason) : 0;
    return std::make_unique<DesktopActivity>(std::move(sleepBlock), sessionBus_, cookie);
}

}  // namespace platform
