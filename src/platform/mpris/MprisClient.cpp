#include "platform/mpris/MprisClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTimer>

#include "platform/system/SessionBus.h"

namespace mpris {
namespace {

constexpr int kCallTimeoutMs = 3000;
constexpr int kEndStepMs = 1500;
constexpr int kBusLookMs = 20;
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

QDBusMessage method(const QString& service, const char* interface, const char* name) {
    return QDBusMessage::createMethodCall(service, QLatin1String(kObjectPath),
                                          QLatin1String(interface), QLatin1String(name));
}

}  // namespace

std::optional<QString> sessionBusProblem() {
    // The session names none: the address the program gave in its place says nothing.
    if (!platform::sessionbus::missing().isEmpty())
        return QStringLiteral("The session bus is not reachable.");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        const QString why = bus.lastError().message();
        return why.isEmpty() ? QStringLiteral("The session bus is not reachable.") : why;
    }
    return std::nullopt;
}

Result resultOf(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) return {QVariant(), QDBusError(reply)};
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QVariant(), QDBusError(QDBusError::NoReply, QStringLiteral("No reply"))};
    QVariant value = reply.arguments().isEmpty() ? QVariant() : reply.arguments().first();
    if (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    return {value, QDBusError()};
}

void sendLater(const QDBusMessage& message, QObject* context,
               std::function<void(const QDBusMessage&)> done) {
    const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(message, kCallTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         done(w->reply());
                     });
}

QDBusMessage playerMethod(const QString& busName, const char* name, const QVariantList& args) {
    QDBusMessage m = method(busName, kPlayerInterface, name);
    m.setArguments(args);
    return m;
}

QDBusMessage setPlayerProperty(const QString& busName, const char* name, const QVariant& value) {
    QDBusMessage m = method(busName, "org.freedesktop.DBus.Properties", "Set");
    m << QLatin1String(kPlayerInterface) << QLatin1String(name)
      << QVariant::fromValue(QDBusVariant(value));
    return m;
}

QDBusMessage readPlayer(const QString& busName) {
    QDBusMessage m = method(busName, "org.freedesktop.DBus.Properties", "GetAll");
    m << QLatin1String(kPlayerInterface);
    return m;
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
}

LaunchedPlayer::~LaunchedPlayer() {
    context_.reset();  // no answer comes after this
    if (!running()) return;
    // The kill takes at once; the wait only collects the ended process.
    process_.kill();
    process_.waitForFinished(1000);
}

void LaunchedPlayer::whenOnBus(int timeoutMs, std::function<void(const QString& name)> found) {
    onBus_ = std::move(found);
    if (!busName_.isEmpty()) {
        QTimer::singleShot(0, context_.get(), [this] { this->found(busName_); });
        return;
    }
    auto* look = new QTimer(context_.get());
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(look, &QTimer::timeout, context_.get(), [this, look, since, timeoutMs] {
        if (!onBus_) {
            look->deleteLater();
        } else if (!running() || since->elapsed() > timeoutMs) {
            look->deleteLater();
            this->found(QString());
        } else if (!asking_) {
            askBus(QString::number(pid()));
        }
    });
    look->start(kBusLookMs);
}

// One look at the bus: the player names there, and which of them this program owns. A
// program may own several; any of them reaches it.
void LaunchedPlayer::askBus(const QString& pidText) {
    asking_ = true;
    const QDBusMessage list = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                             QStringLiteral("ListNames"));
    sendLater(list, context_.get(), [this, pidText](const QDBusMessage& reply) {
        QStringList players;
        for (const QString& name : resultOf(reply).value.toStringList())
            if (name.startsWith(QLatin1String(kNamePrefix))) players << name;
        if (players.isEmpty()) {
            asking_ = false;
            return;
        }
        auto left = std::make_shared<qsizetype>(players.size());
        for (const QString& name : players) {
            QDBusMessage owner = QDBusMessage::createMethodCall(
                kBusService, kBusPath, kBusService, QStringLiteral("GetConnectionUnixProcessID"));
            owner << name;
            sendLater(owner, context_.get(), [this, name, pidText, left](const QDBusMessage& r) {
                if (--*left == 0) asking_ = false;
                const Result pid = resultOf(r);
                if (onBus_ && pid.ok() && pid.value.toString() == pidText) found(name);
            });
        }
    });
}

void LaunchedPlayer::found(const QString& name) {
    if (!onBus_) return;
    busName_ = name;
    const auto tell = std::move(onBus_);
    onBus_ = nullptr;
    tell(name);
}

void LaunchedPlayer::end() {
    onBus_ = nullptr;
    if (!running()) return;
    if (!busName_.isEmpty())
        QDBusConnection::sessionBus().send(method(busName_, kRootInterface, "Quit"));
    else
        process_.terminate();
    QTimer::singleShot(kEndStepMs, context_.get(), [this] {
        if (!running()) return;
        process_.terminate();
        QTimer::singleShot(kEndStepMs, context_.get(), [this] {
            if (running()) process_.kill();
        });
    });
}

}  // namespace mpris
