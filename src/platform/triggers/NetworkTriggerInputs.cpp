#include "platform/triggers/NetworkTriggerInputs.h"

#include <QNetworkDatagram>
#include <QTcpSocket>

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
    connect(&server_, &QTcpServer::newConnection, this, &NetworkTriggerInputs::acceptClient);
    connect(&udp_, &QUdpSocket::readyRead, this, &NetworkTriggerInputs::dataAvailable);
    connect(&udp_, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        emit failed(QStringLiteral("UDP"), errorNumber(e), udp_.errorString());
    });
}

// The client is the server's child: it goes before the server does, without its handlers.
NetworkTriggerInputs::~NetworkTriggerInputs() { close(); }

void NetworkTriggerInputs::setConfig(const NetworkTriggerConfig& config) { config_ = config; }

void NetworkTriggerInputs::open() {
    if (open_) return;
    open_ = true;
    if (!server_.listen(config_.address, config_.tcpPort))
        emit failed(QStringLiteral("TCP"), errorNumber(server_.serverError()),
                    server_.errorString());
    udp_.bind(config_.address, config_.udpPort);  // a failure comes as the socket's error
}

void NetworkTriggerInputs::close() {
    if (!open_) return;
    open_ = false;
    dropClient();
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

QByteArray NetworkTriggerInputs::takeReceived() {
    QByteArray received;
    if (client_) {
        received += client_->readAll();
        if (client_->state() == QAbstractSocket::UnconnectedState) dropClient();
    }
    for (int n = 0; n < kDatagramsPerTake && udp_.hasPendingDatagrams(); ++n) {
        const QNetworkDatagram datagram = udp_.receiveDatagram();
        if (senderAllowed(datagram.senderAddress())) {
            received += datagram.data();
        } else {
            emit senderRefused(QStringLiteral("UDP"), datagram.senderAddress().toString());
        }
    }
    return received;
}

// One client at a time: the next connection waits in the server's queue until the current
// client has gone.
void NetworkTriggerInputs::acceptClient() {
    while (!client_ && server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (!senderAllowed(socket->peerAddress())) {
            emit senderRefused(QStringLiteral("TCP"), socket->peerAddress().toString());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        client_ = socket;
        connect(socket, &QTcpSocket::readyRead, this, &NetworkTriggerInputs::dataAvailable);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // What the client sent before it left is still to be taken.
            if (socket->bytesAvailable() > 0) emit dataAvailable();
            if (client_ == socket && socket->bytesAvailable() == 0) dropClient();
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // A client that closes its end is the normal way a connection ends.
            if (e != QAbstractSocket::RemoteHostClosedError)
                emit failed(QStringLiteral("TCP"), errorNumber(e),
                            client_ ? client_->errorString() : QString());
        });
        emit clientConnected();
        if (socket->bytesAvailable() > 0) emit dataAvailable();
    }
    if (client_) server_.pauseAccepting();
}

void NetworkTriggerInputs::dropClient() {
    if (client_) {
        client_->disconnect(this);
        client_->abort();
        client_->deleteLater();
        client_ = nullptr;
    }
    if (open_) {
        server_.resumeAccepting();
        acceptClient();
    }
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
        default:
            return 200 + static_cast<int>(error);
    }
}

}  // namespace triggers
