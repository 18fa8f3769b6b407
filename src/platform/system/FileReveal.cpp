#include "platform/system/FileReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <mutex>

namespace platform {
namespace {

std::mutex actionMutex;
std::function<bool(const QString&)> action;

bool openFolderOf(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// FileManager1.ShowItems(uris, startupId), asked without waiting on the session bus. The
// file's URL is one item of the array whatever characters its name holds. A desktop without
// the service answers with an error, and the file's folder is opened instead.
bool askFileManager(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || QCoreApplication::instance() == nullptr) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         if (w->isError()) openFolderOf(path);
                     });
    return true;
}

bool desktopReveal(const QString& path) { return askFileManager(path) || openFolderOf(path); }

}  // namespace

bool revealFile(const QString& absolutePath) {
    std::function<bool(const QString&)> current;
    {
        std::lock_guard<std::mutex> lock(actionMutex);
        current = action;
    }
    return current ? current(absolutePath) : desktopReveal(absolutePath);
}

void setRevealActionForTesting(std::function<bool(const QString&)> a) {
    std::lock_guard<std::mutex> lock(actionMutex);
    action = std::move(a);
}

}  // namespace platform
