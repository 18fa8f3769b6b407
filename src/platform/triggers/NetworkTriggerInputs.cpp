/*
 * Gathers bytes from TCP connections and UDP datagrams until the owner asks for them. Arrivals
 * only raise dataAvailable; the bytes wait in the sockets until takeReceived drains them. Accepted
 * connections live in clients_ and leave it through dropClient, which parks unread bytes in
 * leftBehind_ for the next take. No lock guards this state, so calls belong on the object's own
 * thread.
 */
#include "platform/triggers/NetworkTriggerInputs.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

namespace triggers {

namespace {

// An IPv4 sender reached through an IPv6 socket compares as its IPv4 address.
QHostAddress plain(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

}  // namespace

NetworkTriggerInputs::NetworkTriggerInputs(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, &NetworkTriggerInputs::acceptClients);
    connect(&udp_, &QUdpSocket::readyRead, this, &NetworkTriggerInputs::dataAvailable);
    connect(&udp_, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        emit failed(QStringLiteral("UDP"), errorNumber(e), udp_.errorString());
    });
}

// The clients are the server's children: they go before the server does, without their
// handlers.
NetworkTriggerInputs::~NetworkTriggerInputs() { close(); }

// Addresses and ports are read when open() runs, while the allow-list and the idle time are read
// from config_ at each use.
void NetworkTriggerInputs::setConfig(const NetworkTriggerConfig& config) { config_ = config; }

void NetworkTriggerInputs::open() {
    if (open_) return;
    // Stays true even when a listener fails, so another attempt needs close() first.
    open_ = true;
    if (!server_.listen(config_.address, config_.tcpPort))
        emit failed(QStringLiteral("TCP"), errorNumber(server_.serverError()),
                    server_.errorString());
    udp_.bind(config_.address, config_.udpPort);  // a failure comes as the socket's error
}

void NetworkTriggerInputs::close() {
    if (!open_) return;
    open_ = false;
    dropAllClients();
    // Must follow dropAllClients, which parks unread bytes here; otherwise they would turn up
    // after the next open.
    leftBehind_.clear();
    server_.close();
    udp_.close();
}

quint16 NetworkTriggerInputs::tcpPort() const {
    return server_.isListening() ? server_.serverPort() : config_.tcpPort;
}

quint16 NetworkTriggerInputs::udpPort() const {
    return udp_.state() == QAbstractSocket::BoundState ? udp_.localPort() : config_.udpPort;
}

bool NetworkTriggerInputs::senderAllowed(const QHostAddress& sender) const {
    const QHostAddress from = plain(sender);
    if (config_.allowed.isEmpty()) return from.isLoopback();
    for (const QHostAddress& allowed : config_.allowed)
        if (plain(allowed) == from) return true;
    return false;
}

std::vector<ReceivedBytes> NetworkTriggerInputs::takeReceived() {
    // Bytes of connections already gone come first, and the exchange leaves the list empty for
    // later drops.
    std::vector<ReceivedBytes> received = std::exchange(leftBehind_, {});
    std::vector<QTcpSocket*> gone;
    for (const Client& client : clients_) {
        QByteArray bytes = client.socket->readAll();
        if (!bytes.isEmpty()) received.push_back({client.sender, std::move(bytes)});
        // Dropping waits until the loop is over, because dropClient erases from clients_ and would
        // invalidate the iteration.
        if (client.socket->state() == QAbstractSocket::UnconnectedState)
            gone.push_back(client.socket);
    }
    for (QTcpSocket* socket : gone) dropClient(socket);
    // The limit keeps a steady stream of datagrams from holding the event loop; refused and empty
    // ones count towards it too.
    for (int n = 0; n < kDatagramsPerTake && udp_.hasPendingDatagrams(); ++n) {
        const QNetworkDatagram datagram = udp_.receiveDatagram();
        const QHostAddress from = datagram.senderAddress();
        if (!senderAllowed(from)) {
            emit senderRefused(QStringLiteral("UDP"), plain(from).toString());
        } else if (!datagram.data().isEmpty()) {
            received.push_back(
                {QStringLiteral("udp %1:%2").arg(plain(from).toString()).arg(datagram.senderPort()),
                 datagram.data()});
        }
    }
    return received;
}

void NetworkTriggerInputs::acceptClients() {
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (!senderAllowed(socket->peerAddress())) {
            emit senderRefused(QStringLiteral("TCP"), plain(socket->peerAddress()).toString());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        takeClient(socket);
    }
}

void NetworkTriggerInputs::takeClient(QTcpSocket* socket) {
    // Room is made before the newcomer is added, so it cannot be the one chosen to go.
    if (static_cast<int>(clients_.size()) >= kMaxClients) makeRoom();
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    // An interval of 0 would close the connection on the next pass of the event loop, hence the
    // minimum of 1 ms.
    idle->setInterval(std::max(config_.clientIdleMs, 1));
    // The counter is not reset by close(), so a sender name is not used again after reopening.
    clients_.push_back({socket, idle, QStringLiteral("tcp ") + QString::number(++connections_)});
    connect(idle, &QTimer::timeout, this, [this, socket] { dropClient(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, idle] {
        idle->start();
        emit dataAvailable();
    });
    // A closed socket with unread bytes stays in clients_ until takeReceived reads it and sees it
    // unconnected, or until its idle timer drops it and the bytes are parked.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // What the client sent before it left is still to be taken.
        if (socket->bytesAvailable() > 0)
            emit dataAvailable();
        else
            dropClient(socket);
    });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError e) {
                // A client that closes its end is the normal way a connection ends.
                if (e != QAbstractSocket::RemoteHostClosedError)
                    emit failed(QStringLiteral("TCP"), errorNumber(e), socket->errorString());
            });
    idle->start();
    emit clientConnected();
    // Bytes that came before the handlers were connected would otherwise go unannounced.
    if (socket->bytesAvailable() > 0) emit dataAvailable();
}

// The connection idle longest (least time left on its timer) goes.
void NetworkTriggerInputs::makeRoom() {
    // With 4000 ms and 29000 ms left, the first client goes; on a tie it is the one that connected
    // earlier.
    const auto longestIdle =
        std::min_element(clients_.begin(), clients_.end(), [](const Client& a, const Client& b) {
            return a.idle->remainingTime() < b.idle->remainingTime();
        });
    if (longestIdle != clients_.end()) dropClient(longestIdle->socket);
}

void NetworkTriggerInputs::dropClient(QTcpSocket* socket) {
    const auto found = std::find_if(clients_.begin(), clients_.end(),
                                    [socket](const Client& c) { return c.socket == socket; });
    // A second call for the same socket ends here, for instance when its idle timer fires before
    // the deferred deletion.
    if (found == clients_.end()) return;
    // Copied because the erase below invalidates found.
    const QString sender = found->sender;
    clients_.erase(found);
    const QByteArray unread = socket->readAll();
    if (!unread.isEmpty()) {
        leftBehind_.push_back({sender, unread});
        // Told once this call is over: it may come from inside a take.
        QMetaObject::invokeMethod(this, &NetworkTriggerInputs::dataAvailable, Qt::QueuedConnection);
    }
    // Handlers are cut before the abort, whose disconnected signal would otherwise call back into
    // this method. Deletion is deferred because the call may come from a signal of the socket or
    // of its child timer.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

// Ends because each dropClient call erases the entry it is given; the front is looked up anew
// every time.
void NetworkTriggerInputs::dropAllClients() {
    while (!clients_.empty()) dropClient(clients_.front().socket);
}

int NetworkTriggerInputs::errorNumber(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::HostNotFoundError:
            return 103;
        case QAbstractSocket::AddressInUseError:
            return 105;
        case QAbstractSocket::SocketAccessError:
            return 107;
        case QAbstractSocket::RemoteHostClosedError:
            return 102;
        case QAbstractSocket::UnsupportedSocketOperationError:
            return 100;  // the system cannot open a socket of this kind
        case QAbstractSocket::OperationError:
            return 106;
        case QAbstractSocket::SocketResourceError:
            return 108;
        default:
            // A SocketTimeoutError, number 5 in Qt, is reported as 205.
            return 200 + static_cast<int>(error);
    }
}

}  // namespace triggers
