#include "platform/system/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>

namespace platform::sessionbus {
namespace {

constexpr char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";
// An address of a kind the D-Bus library knows of none: a call on it fails at once.
constexpr char kRefused[] = "disabled:";

std::atomic<bool> noneNamed = false;

// The user's own bus socket in the runtime folder, as the D-Bus library takes it.
bool runtimeBusSocket() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    struct stat info {};
    if (::stat(QFile::encodeName(runtime + QStringLiteral("/bus")).constData(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

void refuseWhereNoneIsNamed() {
    if (!qEnvironmentVariableIsEmpty(kAddress) || runtimeBusSocket()) return;
    qputenv(kAddress, kRefused);
    noneNamed = true;
}

QString missing() {
    if (noneNamed || qgetenv(kAddress) == kRefused) return QStringLiteral("no session bus");
    return {};
}

}  // namespace platform::sessionbus
