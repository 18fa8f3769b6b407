#include "platform/system/FileReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <mutex>

#include "platform/system/DesktopOpening.h"

namespace platform {
namespace {

std::mutex actionMutex;
std::function<bool(const QString&)> action;

void openFolderOf(const QString& path, std::function<void()> failed) {
    openWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absolutePath()), std::move(failed));
}

// FileManager1.ShowItems(uris, startupId), asked without waiting on the session bus. The
// file's URL is one item of the array whatever characters its name holds. A desktop without
// the service answers with an error, and the file's folder is opened instead.
bool askFileManager(const QString& path, const std::function<void()>& failed) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || QCoreApplication::instance() == nullptr) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path, failed](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         if (w->isError()) openFolderOf(path, failed);
                     });
    return true;
}

}  // namespace

void revealFile(const QString& absolutePath, std::function<void()> failed) {
    std::function<bool(const QString&)> current;
    {
        std::lock_guard<std::mutex> lock(actionMutex);
        current = action;
    }
    if (current) {
        if (!current(absolutePath) && failed) failed();
        return;
    }
    if (!askFileManager(absolutePath, failed)) openFolderOf(absolutePath, std::move(failed));
}

void setRevealActionForTesting(std::function<bool(const QString&)> a) {
    std::lock_guard<std::mutex> lock(actionMutex);
    action = std::move(a);
}

}  // namespace platform
