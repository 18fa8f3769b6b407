#include "platform/system/FileReveal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <mutex>

namespace platform {
namespace {

std::mutex actionMutex;
std::function<bool(const QString&)> action;

bool desktopReveal(const QString& path) {
    const QString dbusSend = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    if (!dbusSend.isEmpty()) {
        const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        const QStringList args = {QStringLiteral("--session"),
                                  QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                  QStringLiteral("--type=method_call"),
                                  QStringLiteral("/org/freedesktop/FileManager1"),
                                  QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                                  QStringLiteral("array:string:") + url,
                                  QStringLiteral("string:")};
        // Detached: the caller never waits on the session bus.
        if (QProcess::startDetached(dbusSend, args)) return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

}  // namespace

bool revealFile(const QString& absolutePath) {
    std::function<bool(const QString&)> current;
    {
        std::lock_guard<std::mutex> lock(actionMutex);
        current = action;
    }
    return current ? current(absolutePath) : desktopReveal(absolutePath);
}

void setRevealAction(std::function<bool(const QString&)> a) {
    std::lock_guard<std::mutex> lock(actionMutex);
    action = std::move(a);
}

}  // namespace platform
