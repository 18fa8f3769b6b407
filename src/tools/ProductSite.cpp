#include "tools/ProductSite.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QTcpSocket>
#include <QTimer>
#include <QVersionNumber>
#include <memory>

#include "core/CatchAll.h"

namespace productsite {
namespace {

std::function<void(const QUrl&)>& pageOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

QString resourcesFolder() {
    const QString fromEnvironment = qEnvironmentVariable("KELVARA_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QDir program(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/kelvara")));
}

}  // namespace

QString host() { return QStringLiteral("kelvara.org"); }

int majorVersion() {
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).majorVersion();
}

QUrl onlineGuide(int major) {
    return QUrl(QStringLiteral("https://%1/guide/%2").arg(host()).arg(major));
}

QString localGuidePath(int major) {
    return QDir(resourcesFolder()).filePath(QStringLiteral("guide/%1/index.html").arg(major));
}

QString localGuide(int major) {
    const QString file = localGuidePath(major);
    return QFileInfo(file).isFile() ? file : QString();
}

QUrl releaseNotes(const QString& version, bool welcome) {
    // A version with a suffix ("6.3.1b2", "6.3.1-beta") is a pre-release.
    qsizetype suffixAt = 0;
    const QVersionNumber number = QVersionNumber::fromString(version, &suffixAt);
    const bool preRelease = suffixAt < version.size();
    QString address =
        QStringLiteral("https://%1/release-notes-%2").arg(host()).arg(number.majorVersion());
    if (preRelease) address += QStringLiteral("-beta");
    address += QStringLiteral("?appver=") + number.toString();
    if (welcome) address += QStringLiteral("&welcome=true");
    return QUrl(address);
}

void showPage(const QUrl& address) {
    if (pageOpener())
        pageOpener()(address);
    else
        QDesktopServices::openUrl(address);
}

void setPageOpener(std::function<void(const QUrl&)> opener) { pageOpener() = std::move(opener); }

bool computerOnline() {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* network = QNetworkInformation::instance();
    return !network || network->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void probe(const QString& host, quint16 port, bool online, int timeoutMs,
           std::function<void(Reach)> done) {
    if (!online) {
        QTimer::singleShot(
            0, qApp, [done] { catchAll("productsite.probe", [&] { done(Reach::Offline); }); });
        return;
    }
    auto* socket = new QTcpSocket(qApp);
    auto* timer = new QTimer(socket);
    auto answered = std::make_shared<bool>(false);
    auto finish = [socket, done, answered](Reach reach) {
        if (*answered) return;
        *answered = true;
        socket->abort();
        socket->deleteLater();
        catchAll("productsite.probe", [&] { done(reach); });
    };
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [finish] { finish(Reach::Reachable); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [finish] { finish(Reach::Unreachable); });
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, socket, [finish] { finish(Reach::Unreachable); });
    timer->start(timeoutMs);
    socket->connectToHost(host, port);
}

}  // namespace productsite
