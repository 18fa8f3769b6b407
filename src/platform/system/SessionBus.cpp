#include "platform/system/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <future>

#include "platform/system/BusProbe.h"

namespace platform::sessionbus {
namespace {

constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char kSystemAddress[] = "DBUS_SYSTEM_BUS_ADDRESS";
// Where the D-Bus library finds the system bus when nothing names it.
constexpr char kSystemDefault[] = "unix:path=/var/run/dbus/system_bus_socket";
// An address of a kind the D-Bus library knows of none: a call on it fails at once.
constexpr char kRefused[] = "disabled:";

std::atomic<bool> noneNamed = false;
std::atomic<bool> sessionSilent = false;
std::atomic<bool> systemSilent = false;

// The user's own bus socket in the runtime folder, as the D-Bus library takes it.
QString runtimeBusSocket() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QString socket = runtime + QStringLiteral("/bus");
    struct stat info {};
    if (::stat(QFile::encodeName(socket).constData(), &info) != 0) return {};
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid() ? socket : QString();
}

// The session bus the library would open: the one named, else the runtime folder's.
QByteArray sessionAddress() {
    if (!qEnvironmentVariableIsEmpty(kAddress)) return qgetenv(kAddress);
    const QString socket = runtimeBusSocket();
    if (socket.isEmpty()) return {};
    return "unix:path=" + QFile::encodeName(socket).toPercentEncoding("/-_.");
}

QByteArray systemAddress() {
    return qEnvironmentVariableIsEmpty(kSystemAddress) ? QByteArray(kSystemDefault)
                                                       : qgetenv(kSystemAddress);
}

bool silent(const QByteArray& address, const QDeadlineTimer& deadline) {
    return busprobe::ask(address, deadline) == busprobe::Answer::Silent;
}

// Both buses are asked at once, so that the start waits for one deadline at most.
void refuseSilentBuses(const QByteArray& session) {
    const QDeadlineTimer deadline(kAnswerSeconds * 1000);
    std::future<bool> system = std::async(std::launch::async, silent, systemAddress(), deadline);
    if (silent(session, deadline)) {
        qputenv(kAddress, kRefused);
        sessionSilent = true;
    }
    if (system.get()) {
        qputenv(kSystemAddress, kRefused);
        systemSilent = true;
    }
}

}  // namespace

void refuseWhereNoneAnswers() {
    const QByteArray session = sessionAddress();
    if (session.isEmpty()) {
        qputenv(kAddress, kRefused);
        noneNamed = true;
    }
    refuseSilentBuses(session);
}

QString missing() {
    if (sessionSilent)
        return QStringLiteral("the session bus did not answer within %1 seconds")
            .arg(kAnswerSeconds);
    if (noneNamed || qgetenv(kAddress) == kRefused) return QStringLiteral("no session bus");
    return {};
}

bool answersNow(Bus bus) {
    const QByteArray address = bus == Bus::Session ? sessionAddress() : systemAddress();
    return !silent(address, QDeadlineTimer(kAnswerSeconds * 1000));
}

QStringList unanswered() {
    QStringList buses;
    if (sessionSilent) buses << QStringLiteral("session bus");
    if (systemSilent) buses << QStringLiteral("system bus");
    return buses;
}

}  // namespace platform::sessionbus
