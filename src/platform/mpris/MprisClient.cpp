#include "platform/mpris/MprisClient.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace mpris {
namespace {

constexpr int kCallTimeoutMs = 3000;

Result send(const QDBusMessage& message) {
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) return {QVariant(), QDBusError(reply)};
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QVariant(), QDBusError(QDBusError::NoReply, QStringLiteral("No reply"))};
    QVariant value = reply.arguments().isEmpty() ? QVariant() : reply.arguments().first();
    if (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    return {value, QDBusError()};
}

QDBusMessage method(const QString& service, const char* interface, const char* name) {
    return QDBusMessage::createMethodCall(service, QLatin1String(kObjectPath),
                                          QLatin1String(interface), QLatin1String(name));
}

// The metadata map of the current track (a{sv}), demarshalled.
QVariantMap metadata(const Player& p, QDBusError& error) {
    const Result r = p.property("Metadata");
    error = r.error;
    if (!r.ok()) return {};
    if (r.value.canConvert<QDBusArgument>()) {
        QVariantMap map;
        r.value.value<QDBusArgument>() >> map;
        return map;
    }
    return r.value.toMap();
}

}  // namespace

std::optional<QString> sessionBusProblem() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        const QString why = bus.lastError().message();
        return why.isEmpty() ? QStringLiteral("The session bus is not reachable.") : why;
    }
    return std::nullopt;
}

Result Player::property(const char* name) const {
    QDBusMessage m = method(name_, "org.freedesktop.DBus.Properties", "Get");
    m << QLatin1String(kPlayerInterface) << QLatin1String(name);
    return send(m);
}

Result Player::setProperty(const char* name, const QVariant& value) const {
    QDBusMessage m = method(name_, "org.freedesktop.DBus.Properties", "Set");
    m << QLatin1String(kPlayerInterface) << QLatin1String(name)
      << QVariant::fromValue(QDBusVariant(value));
    return send(m);
}

Result Player::call(const char* name, const QVariantList& args) const {
    QDBusMessage m = method(name_, kPlayerInterface, name);
    m.setArguments(args);
    return send(m);
}

Result Player::quit() const { return send(method(name_, kRootInterface, "Quit")); }

Result Player::positionSeconds() const {
    Result r = property("Position");
    if (r.ok()) r.value = r.value.toLongLong() / 1e6;
    return r;
}

Result Player::lengthSeconds() const {
    QDBusError error;
    const QVariantMap m = metadata(*this, error);
    if (error.isValid()) return {QVariant(), error};
    const auto it = m.find(QStringLiteral("mpris:length"));
    if (it == m.end()) return {QVariant(), QDBusError()};
    return {it->toLongLong() / 1e6, QDBusError()};
}

Result Player::trackId() const {
    QDBusError error;
    const QVariantMap m = metadata(*this, error);
    if (error.isValid()) return {QVariant(), error};
    const QVariant id = m.value(QStringLiteral("mpris:trackid"));
    if (id.canConvert<QDBusObjectPath>())
        return {QVariant::fromValue(id.value<QDBusObjectPath>()), QDBusError()};
    return {QVariant::fromValue(QDBusObjectPath(id.toString())), QDBusError()};
}

LaunchedPlayer::LaunchedPlayer(const QString& program, const QStringList& arguments,
                               const QString& sink) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!sink.isEmpty()) env.insert(QStringLiteral("PULSE_SINK"), sink);
    process_.setProcessEnvironment(env);
    // The player's own chatter is not the program's.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // The program and its arguments go as they are: no shell reads them.
    process_.start(program, arguments);
    process_.waitForStarted(3000);
}

LaunchedPlayer::~LaunchedPlayer() { end(); }

QString LaunchedPlayer::waitForBusName(int timeoutMs) {
    if (!busName_.isEmpty()) return busName_;
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return {};
    const auto pid = static_cast<uint>(process_.processId());
    QElapsedTimer waited;
    waited.start();
    while (running() && waited.elapsed() < timeoutMs) {
        const QStringList names = bus->registeredServiceNames().value();
        // A program may own several player names; the one that holds its process id is its
        // own, whichever of them another instance took first.
        QString found;
        for (const QString& name : names) {
            if (!name.startsWith(QLatin1String(kNamePrefix))) continue;
            if (bus->servicePid(name).value() != pid) continue;
            if (found.isEmpty() || name.endsWith(QString::number(pid))) found = name;
        }
        if (!found.isEmpty()) return busName_ = found;
        QThread::msleep(20);
    }
    return {};
}

void LaunchedPlayer::end() {
    if (!running()) return;
    if (!busName_.isEmpty()) Player(busName_).quit();
    if (!process_.waitForFinished(1500)) {
        process_.terminate();
        if (!process_.waitForFinished(1500)) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }
}

}  // namespace mpris
