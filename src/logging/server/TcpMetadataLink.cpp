#include "logging/server/TcpMetadataLink.h"

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/Seam.h"

namespace {

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

}  // namespace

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
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        userSent_ = passwordSent_ = false;
        received_.clear();
    });
}

// The socket's last signals must not reach the members that go before it.
TcpMetadataLink::~TcpMetadataLink() {
    socket_.disconnect(this);
    socket_.abort();
}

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
    pending_ += message;
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
        socket_.connectToHost(host_, port_);
        connectTimeout_.start();
    }
}

void TcpMetadataLink::onConnected() {
    connectTimeout_.stop();
    userSent_ = passwordSent_ = false;
    received_.clear();
    if (!pending_.isEmpty()) {
        socket_.write(pending_);
        socket_.flush();
        pending_.clear();
    }
}

// Answers a prompt of the peer at most once per connection; what follows the prompt stays
// for the next one (a login and a password prompt can arrive together).
bool TcpMetadataLink::answer(std::initializer_list<const char*> prompts, const QString& text,
                             bool& sent) {
    if (sent) return false;
    const QByteArray lower = received_.toLower();
    for (const char* prompt : prompts) {
        const qsizetype at = lower.indexOf(prompt);
        if (at < 0) continue;
        socket_.write(text.toUtf8() + "\r\n");
        socket_.flush();
        sent = true;
        received_ = received_.mid(at + qstrlen(prompt));
        return true;
    }
    return false;
}

void TcpMetadataLink::onReadyRead() {
    received_ += socket_.readAll();
    answer({"login:", "login user"}, user_, userSent_);
    answer({"password:", "login password"}, password_, passwordSent_);
    if (received_.size() > 2048) received_.clear();
}

void TcpMetadataLink::onError(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    if (connectTimeout_.isActive()) {
        giveUp();
        return;
    }
    reportLine(QStringLiteral("Logging TCP/Telnet Error: %1").arg(static_cast<int>(error)));
}

void TcpMetadataLink::giveUp() {
    connectTimeout_.stop();
    pending_.clear();
    socket_.abort();
    reportLine(
        QStringLiteral("Logging via TCP/Telnet not responding: %1:%2").arg(host_).arg(port_));
}
