/*
 * Runs the connection from socket and timer signals. send either writes at once or parks the
 * message in pending_ and starts connecting; onConnected then empties pending_, while a timeout or
 * an error during the attempt ends in giveUp, which drops it. The running timer doubles as the
 * sign that an attempt is under way.
 */
#include "logging/server/TcpMetadataLink.h"

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/Seam.h"

TcpMetadataLink::TcpMetadataLink(QString host, quint16 port, QString user, QString password)
    : host_(std::move(host)), port_(port), user_(std::move(user)), password_(std::move(password)) {
    connectTimeout_.setSingleShot(true);
    connectTimeout_.setInterval(kConnectTimeoutMs);
    connect(&connectTimeout_, &QTimer::timeout, this,
            [this] { catchAll("TcpMetadataLink.timeout", [this] { giveUp(); }); });
    connect(&socket_, &QTcpSocket::connected, this,
            [this] { catchAll("TcpMetadataLink.connected", [this] { onConnected(); }); });
    connect(&socket_, &QTcpSocket::readyRead, this,
            [this] { catchAll("TcpMetadataLink.DataAvailable", [this] { onReadyRead(); }); });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        catchAll("TcpMetadataLink.Error", [this, e] { onError(e); });
    });
    // Half a prompt from a closed connection must not join the text of the next one.
    connect(&socket_, &QTcpSocket::disconnected, this, [this] { received_.clear(); });
}

// The socket's last signals must not reach the members that go before it.
TcpMetadataLink::~TcpMetadataLink() {
    // received_ and the timer are declared after socket_ and so are destroyed first, while closing
    // the socket can still emit disconnected, whose handler uses received_.
    socket_.disconnect(this);
    socket_.abort();
}

// Takes effect at the next prompt; a standing connection is not logged in again.
void TcpMetadataLink::setAccount(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
}

void TcpMetadataLink::send(const QByteArray& message) {
    if (connected()) {
        socket_.write(message);
        socket_.flush();
        return;
    }
    // Messages sent while an attempt runs queue up in order and go out in one write.
    pending_ += message;
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
        socket_.connectToHost(host_, port_);
        connectTimeout_.start();
    }
}

void TcpMetadataLink::onConnected() {
    connectTimeout_.stop();
    failures_.succeeded();
    received_.clear();
    if (!pending_.isEmpty()) {
        socket_.write(pending_);
        socket_.flush();
        pending_.clear();
    }
}

void TcpMetadataLink::answer(const QString& text) {
    socket_.write(text.toUtf8() + "\r\n");
    socket_.flush();
    // Without this the answered prompt would match again at the next arrival.
    received_.clear();
}

// A prompt is looked for in all that came since the last answer (it may come in pieces);
// one arrival answers one prompt, the name first.
void TcpMetadataLink::onReadyRead() {
    received_ += socket_.readAll();
    const QByteArray lower = received_.toLower();
    if (lower.contains("login:") || lower.contains("login user"))
        answer(user_);
    else if (lower.contains("password:") || lower.contains("login password"))
        answer(password_);
    // Checked after the search, so a prompt at the end of a long arrival is still answered.
    if (received_.size() > 2048) received_.clear();
}

void TcpMetadataLink::onError(QAbstractSocket::SocketError error) {
    // The server hanging up is no failure to report: the next send connects again.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    if (connectTimeout_.isActive()) {
        giveUp();
        return;
    }
    tell(QStringLiteral("Logging TCP/Telnet Error: %1").arg(static_cast<int>(error)));
}

void TcpMetadataLink::giveUp() {
    connectTimeout_.stop();
    // Old messages are dropped, not sent late, and the abort leaves the socket unconnected so that
    // the next send can try afresh.
    pending_.clear();
    socket_.abort();
    tell(QStringLiteral("Logging via TCP/Telnet not responding: %1:%2").arg(host_).arg(port_));
}

// A server that stays away fails every track's send the same way: told once until a
// connection is made again.
void TcpMetadataLink::tell(const QString& line) {
    if (failures_.isNew(line)) Seam<encodedecode::ErrorReportService>::get().logLine(line);
}
