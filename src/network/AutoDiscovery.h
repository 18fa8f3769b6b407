#pragma once
// The discovery group of the stations that may share a library: a UDP socket on the main
// thread's event loop (never blocking) that sends the numbered messages to the group (a
// multicast address and/or the peers a setting lists) and takes the members' datagrams. Only
// datagrams signed with the group's secret, fresh and not seen before, are believed. From
// them it keeps the members (id, name, version, where they send from) and the link state:
// the answer to "who shares my library?" links the two stations when both see the same
// library file, and unlinks them otherwise. A reload request counts only from a linked
// member, and at most once a minute; once the reload is done the askers are told (87).
#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>
#include <functional>

#include "network/SyncDatagram.h"

namespace network {

// What the group asks of its station.
class LibrarySyncHost {
  public:
    virtual ~LibrarySyncHost() = default;
    virtual QString systemName() = 0;
    // What identifies the library file this station sees (its folder's name, length and
    // modification time); the group sends only a keyed digest of it.
    virtual QByteArray libraryFingerprint() = 0;
    // A linked member runs an older program version.
    virtual void olderVersionLinked() = 0;
    // A linked member asked this station to reload the shared library.
    virtual void reloadAsked() = 0;
};

class AutoDiscovery : public QObject {
    Q_OBJECT
  public:
    struct Endpoint {
        QHostAddress address;
        quint16 port = 0;
        bool operator==(const Endpoint&) const = default;
    };
    struct Options {
        QHostAddress bind = QHostAddress::AnyIPv4;
        quint16 port = 9090;
        // The multicast group joined and sent to; null: none (only the listed peers).
        QHostAddress group = QHostAddress(QStringLiteral("239.255.90.90"));
        QList<Endpoint> peers;
        QByteArray key;  // the group's secret
        QString id;      // this station's id
        QString version;
    };
    struct Member {
        QString id;
        QString name;
        QString version;
        Endpoint from;
        bool linked = false;
    };
    static constexpr qint64 kReloadIntervalMs = 60 * 1000;

    explicit AutoDiscovery(LibrarySyncHost& host, QObject* parent = nullptr);

    // Binds the port (and joins the group); false with `error` when it cannot.
    bool start(const Options& options, QString* error);
    void stop();
    bool isRunning() const { return socket_.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return socket_.localPort(); }
    const QString& id() const { return options_.id; }

    // Sends the numbered message with its data text to every member of the group.
    void SendMessageToGroup(int command, const QString& data);
    // The reload the linked members asked for is done: each of them is told so.
    void confirmReload();

    // The members heard from (this station left out); the linked ones.
    QList<Member> members() const { return members_; }
    QList<Member> syncedPeers() const;

    // The clock the stamps, the replay window and the reload interval read (tests).
    void setClockForTesting(std::function<qint64()> nowMs) { now_ = std::move(nowMs); }

  signals:
    void membersChanged();
    // A linked member says the reload this station asked for is done.
    void reloadConfirmed(const QString& memberId);

  private:
    void readPending();
    void handle(const sync::Datagram& datagram, const Endpoint& from);
    void answerWhoShares(const QString& asker);
    void linkDecision(Member& member, const QStringList& fields);
    void linkedBy(Member& member, bool linked, const QString& version);
    void reloadRequest(const Member& member);
    Member& memberFor(const QString& id, const Endpoint& from);
    QList<Endpoint> destinations() const;
    QByteArray fingerprintDigest();

    LibrarySyncHost& host_;
    QUdpSocket socket_;
    Options options_;
    sync::StampSource stamps_;
    sync::ReplayGuard replays_;
    QList<Member> members_;
    qint64 lastReloadMs_ = 0;
    bool reloaded_ = false;
    QStringList reloadAskers_;  // whom to tell when the reload is done
    std::function<qint64()> now_;
};

}  // namespace network
