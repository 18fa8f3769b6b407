/*
 * Builds the addresses of the product's web pages, finds the shipped guide on disk, and tests
 * whether a host can be reached. The pieces are separate so that a caller can ask
 * computerOnline(), pass the answer to probe(), and choose a page for showPage() in the callback.
 * The page opener is the one piece of state kept between calls.
 */
#include "tools/ProductSite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QTcpSocket>
#include <QTimer>
#include <QVersionNumber>
#include <memory>

#include "core/CatchAll.h"
#include "core/encodedecode_desktop.h"

namespace productsite {
namespace {

// Held as a function-local static, so it is constructed on first use. While it is empty,
// showPage() goes to the desktop; setting an empty function restores that.
std::function<void(const QUrl&)>& pageOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

QString resourcesFolder() {
    const QString fromEnvironment = qEnvironmentVariable("KELVARA_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QDir program(QCoreApplication::applicationDirPath());
    // A program in /usr/bin gives /usr/share/kelvara.
    return QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/kelvara")));
}

}  // namespace

QString host() { return QUrl(address()).host(); }

quint16 port(quint16 standard) {
    const int named = QUrl(address()).port();
    // QUrl::port() gives -1 when the address names no port, which selects `standard`.
    return named > 0 ? static_cast<quint16>(named) : standard;
}

int majorVersion() {
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).majorVersion();
}

QUrl onlineGuide(int major) { return page(QStringLiteral("/guide/%1").arg(major)); }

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
    // Parsing stops at the first character that is not part of the number. For "6.3.1b2" that is
    // index 5 of 7, so the page is "/release-notes-6-beta?appver=6.3.1": the suffix decides the
    // page but is left out of appver.
    const bool preRelease = suffixAt < version.size();
    QString notes = address() + QStringLiteral("/release-notes-%1").arg(number.majorVersion());
    if (preRelease) notes += QStringLiteral("-beta");
    notes += QStringLiteral("?appver=") + number.toString();
    if (welcome) notes += QStringLiteral("&welcome=true");
    return QUrl(notes);
}

void showPage(const QUrl& address) {
    if (pageOpener())
        pageOpener()(address);
    else
        encodedecode::openAddress(address);
}

void setPageOpenerForTesting(std::function<void(const QUrl&)> opener) {
    pageOpener() = std::move(opener);
}

bool computerOnline() {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* network = QNetworkInformation::instance();
    // A missing backend and an unknown state both count as online.
    return !network || network->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void probe(const QString& host, quint16 port, bool online, int timeoutMs,
           std::function<void(Reach)> done) {
    if (!online) {
        // The zero timer delivers the answer from the event loop, after probe() has returned.
        QTimer::singleShot(
            0, qApp, [done] { catchAll("productsite.probe", [&] { done(Reach::Offline); }); });
        return;
    }
    auto* socket = new QTcpSocket(qApp);
    auto* timer = new QTimer(socket);
    // `finish` is copied into three connections, so the flag is shared between the copies. The
    // first of connected, error and timeout wins; the flag is set before abort() so that a signal
    // raised by closing cannot answer again.
    auto answered = std::make_shared<bool>(false);
    auto finish = [socket, done, answered](Reach reach) {
        if (*answered) return;
        *answered = true;
        socket->abort();
        // Deletion is deferred because this runs inside a signal of the socket or of its child
        // timer, which goes with it.
        socket->deleteLater();
        catchAll("productsite.probe", [&] { done(reach); });
    };
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [finish] { finish(Reach::Reachable); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [finish] { finish(Reach::Unreachable); });
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, socket, [finish] { finish(Reach::Unreachable); });
    // Started before the connection, so the limit covers the host name lookup as well.
    timer->start(timeoutMs);
    socket->connectToHost(host, port);
}

}  // namespace productsite
