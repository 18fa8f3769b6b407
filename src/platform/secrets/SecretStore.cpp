/*
 * Stores, finds and deletes secrets through blocking D-Bus calls to the desktop's Secret Service.
 * Each public operation opens a ServiceSession of its own, which registers the marshalled types,
 * checks the bus and obtains a session path; without that path nothing further is sent. Lookup and
 * removal then search by attributes and act on the item paths that come back, while storing goes
 * straight to the default collection.
 */
#include "platform/secrets/SecretStore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

#include "platform/system/SessionBus.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kDefaultCollection = QStringLiteral("/org/freedesktop/secrets/aliases/default");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");

// The Secret structure of the protocol: (session, parameters, value, content type).
struct Secret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

}  // namespace

Q_DECLARE_METATYPE(Secret)
using SecretsByItem = QMap<QDBusObjectPath, Secret>;
Q_DECLARE_METATYPE(SecretsByItem)
using StringMap = QMap<QString, QString>;
Q_DECLARE_METATYPE(StringMap)

namespace {

// The field order is the wire format, D-Bus signature (oayays), so the reader below has to take
// the fields in the same order.
QDBusArgument& operator<<(QDBusArgument& arg, const Secret& s) {
    arg.beginStructure();
    arg << s.session << s.parameters << s.value << s.contentType;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, Secret& s) {
    arg.beginStructure();
    arg >> s.session >> s.parameters >> s.value >> s.contentType;
    arg.endStructure();
    return arg;
}

void registerTypes() {
    // The initialiser runs once per process, even when two threads arrive together. It has to come
    // before the first of these types is marshalled, so ServiceSession's constructor calls this
    // ahead of its first message.
    static const bool done = [] {
        qDBusRegisterMetaType<Secret>();
        qDBusRegisterMetaType<SecretsByItem>();
        qDBusRegisterMetaType<StringMap>();
        return true;
    }();
    (void)done;
}

// One call to the service, waited for at most the store's time-out. A plain message, not an
// interface object: making one asks the service to describe itself first, and waits for that
// answer the bus's default 25 s, so that a keyring that does not answer held each call that
// long.
QDBusMessage call(QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    // A time-out, like a refusal by the service, comes back as an error message, hence the
    // callers' test of type() before they touch the arguments.
    return bus.call(message, QDBus::Block, platform::SecretStore::kTimeoutMs);
}

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// A connection to the service with a plain session (the secret travels over the local
// bus only, as the protocol's "plain" algorithm has it).
class ServiceSession {
  public:
    ServiceSession() : bus_(QDBusConnection::sessionBus()) {
        registerTypes();
        if (!bus_.isConnected()) {
            why_ = platform::sessionbus::missing();
            if (why_.isEmpty()) why_ = QStringLiteral("no session bus");
            return;
        }
        // OpenSession's second argument is a D-Bus variant: QDBusVariant keeps that wrapper, where
        // a bare QString would go out as a plain string and not match the signature.
        const QDBusMessage reply =
            call(bus_, kServicePath, kServiceInterface, QStringLiteral("OpenSession"),
                 {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
            why_ = QStringLiteral("the Secret Service does not answer: ") + reply.errorMessage();
            return;
        }
        // The session path is the reply's second value. On either early return above, session_
        // keeps its empty path, which is what ok() tests.
        session_ = reply.arguments().at(1).value<QDBusObjectPath>();
    }
    bool ok() const { return !session_.path().isEmpty(); }
    const QString& why() const { return why_; }
    const QDBusObjectPath& session() const { return session_; }
    QDBusConnection& bus() { return bus_; }

    // The unlocked items under the attributes; locked ones count as missing.
    QList<QDBusObjectPath> search(const StringMap& attributes) {
        const QDBusMessage reply =
            call(bus_, kServicePath, kServiceInterface, QStringLiteral("SearchItems"),
                 {QVariant::fromValue(attributes)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        // The reply holds two lists, unlocked items and then locked ones; only the first is taken.
        return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0));
    }

  private:
    QDBusConnection bus_;
    QDBusObjectPath session_;
    QString why_;
};

}  // namespace

namespace platform {

bool SecretStore::store(const QString& label, const Attributes& attributes,
                        const QByteArray& secret, QString* error) {
    ServiceSession session;
    if (!session.ok()) return fail(error, session.why());
    QVariantMap properties;
    properties.insert(QStringLiteral("org.freedesktop.Secret.Item.Label"), label);
    properties.insert(QStringLiteral("org.freedesktop.Secret.Item.Attributes"),
                      QVariant::fromValue(StringMap(attributes)));
    const Secret value{session.session(), {}, secret, QStringLiteral("text/plain")};
    // The closing true asks for replacement: storing again under the same attributes overwrites
    // the item instead of adding a second.
    const QDBusMessage reply =
        call(session.bus(), kDefaultCollection, QStringLiteral("org.freedesktop.Secret.Collection"),
             QStringLiteral("CreateItem"), {properties, QVariant::fromValue(value), true});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return fail(error,
                    QStringLiteral("the secret could not be stored: ") + reply.errorMessage());
    // CreateItem returns the item's path and a prompt's path, "/" meaning that no prompt is
    // needed. With any other path the service wants to ask the user first; no prompt is run here,
    // so the secret counts as not stored.
    const QDBusObjectPath prompt = reply.arguments().at(1).value<QDBusObjectPath>();
    if (prompt.path() != QLatin1String("/"))
        return fail(error, QStringLiteral("the keyring is locked"));
    return true;
}

std::optional<QByteArray> SecretStore::lookup(const Attributes& attributes, QString* error) {
    ServiceSession session;
    if (!session.ok()) {
        fail(error, session.why());
        return std::nullopt;
    }
    const QList<QDBusObjectPath> items = session.search(attributes);
    // Finding nothing is an ordinary outcome: error stays as the caller had it.
    if (items.isEmpty()) return std::nullopt;
    // Only the first match is asked for, though GetSecrets takes a list. This is the third message
    // after OpenSession and SearchItems, so a lookup can wait up to 3 x 3000 ms = 9 s.
    const QDBusMessage reply =
        call(session.bus(), kServicePath, kServiceInterface, QStringLiteral("GetSecrets"),
             {QVariant::fromValue(QList<QDBusObjectPath>{items[0]}),
              QVariant::fromValue(session.session())});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        fail(error, QStringLiteral("the secret could not be read: ") + reply.errorMessage());
        return std::nullopt;
    }
    const SecretsByItem secrets = qdbus_cast<SecretsByItem>(reply.arguments().at(0));
    if (secrets.isEmpty()) return std::nullopt;
    return secrets.first().value;
}

bool SecretStore::remove(const Attributes& attributes, QString* error) {
    ServiceSession session;
    if (!session.ok()) return fail(error, session.why());
    // Stops at the first error, leaving the items before it deleted. Two matches make four
    // messages, up to 12 s in all; with no match the loop is skipped and the result is true.
    for (const QDBusObjectPath& item : session.search(attributes)) {
        const QDBusMessage reply =
            call(session.bus(), item.path(), QStringLiteral("org.freedesktop.Secret.Item"),
                 QStringLiteral("Delete"), {});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return fail(error,
                        QStringLiteral("the secret could not be removed: ") + reply.errorMessage());
    }
    return true;
}

}  // namespace platform
