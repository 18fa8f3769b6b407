#include "network/WebCommandServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <utility>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "logging/playlog/CoverExport.h"
#include "network/HttpRequest.h"
#include "network/WebCommands.h"
#include "platform/Seam.h"

namespace network {

QByteArray newCommandToken() {
    QByteArray bytes(32, '\0');
    for (char& b : bytes) b = char(QRandomGenerator::system()->bounded(256));
    return bytes.toHex();
}

bool sameToken(const QByteArray& given, const QByteArray& expected) {
    if (expected.isEmpty()) return false;
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        diff |= static_cast<unsigned char>(expected[i] ^ g);
    }
    return diff == 0;
}

namespace {

void reportLine(const QString& line) {
    QMetaObject::invokeMethod(qApp, [line] {
        catchAll("network1.reportLine",
                 [&] { Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line); });
    });
}

// An error of the listening socket goes to the report window with its code, except the
// address being in use, which the start reports to its caller.
void reportServerError(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::AddressInUseError) return;
    reportLine(TR::TRServerError() + QStringLiteral(": ") + QString::number(int(error)));
}

QByteArray statusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

QByteArray tokenOf(const HttpRequest& r) {
    const QByteArray header = r.header("x-kelvara-token");
    if (!header.isEmpty()) return header;
    const QByteArray auth = r.header("authorization");
    return auth.startsWith("Bearer ") ? auth.mid(7).trimmed() : QByteArray();
}

}  // namespace

// How the main thread hands a command's reply back: the worker, while it lives.
struct WorkerHandle {
    std::mutex mutex;
    WebCommandWorker* worker = nullptr;
};

// Lives on the server's thread: the listening socket, the connections and their time-outs.
class WebCommandWorker : public QObject {
  public:
    explicit WebCommandWorker(WebCommandServer::Options options)
        : options_(std::move(options)), handle_(std::make_shared<WorkerHandle>()) {
        if (!options_.pagesFolder) options_.pagesFolder = [] { return encodedecode::logsFolder(); };
        if (!options_.artworkIsCurrent)
            options_.artworkIsCurrent = [] { return Logging::nowPlayingPictureIsCurrent(); };
        handle_->worker = this;
    }
    ~WebCommandWorker() override {
        std::lock_guard lock(handle_->mutex);
        handle_->worker = nullptr;
    }

    bool listen(QString* error) {
        server_ = new QTcpServer(this);
        server_->setMaxPendingConnections(30);
        connect(server_, &QTcpServer::newConnection, this,
                [this] { catchAll("network1.webServer.Connected", [this] { acceptAll(); }); });
        connect(server_, &QTcpServer::acceptError, this, &reportServerError);
        if (server_->listen(options_.address, options_.port)) return true;
        if (error)
            *error = server_->serverError() == QAbstractSocket::AddressInUseError
                         ? QStringLiteral("port %1 is in use").arg(options_.port)
                         : server_->errorString();
        reportServerError(server_->serverError());
        return false;
    }
    quint16 port() const { return server_ ? server_->serverPort() : 0; }
    void close() {
        if (server_) server_->close();
        for (QTcpSocket* s : std::as_const(sockets_)) s->abort();
    }

  private:
    // Where a connection stands: reading its request head, waiting for the station's answer to
    // its command (or for its operator's, which has no time limit), or waiting out the delay
    // of a wrong token.
    enum class Stage { Head, Command, Operator, WrongToken };

    struct Connection {
        HttpRequest request;
        Stage stage = Stage::Head;
        bool answered = false;
    };

    void acceptAll() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            if (served() >= options_.maxConnections && !makeRoom()) {
                refuseBusy(socket);
                continue;
            }
            admit(socket);
        }
    }

    void admit(QTcpSocket* socket) {
        // No more than a request head is held in memory, however much a client sends.
        socket->setReadBufferSize(2 * HttpRequest::kMaxHeadBytes);
        const quint64 id = ++lastId_;
        sockets_.insert(id, socket);
        connections_.insert(id, {});
        connect(socket, &QTcpSocket::readyRead, this,
                [this, id] { catchAll("network1.webServer.DataAvailable", [&] { read(id); }); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { drop(id); });
        QTimer::singleShot(options_.headTimeoutMs, this, [this, id] {
            if (connections_.contains(id) && !connections_[id].answered)
                reply(id, textReply(408, QStringLiteral("Request timed out")));
        });
    }

    static void refuseBusy(QTcpSocket* socket) {
        socket->write(head(503, "text/plain; charset=utf-8", 4) + "Busy");
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(1000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }

    int inStage(Stage stage) const {
        return int(std::count_if(connections_.cbegin(), connections_.cend(),
                                 [stage](const Connection& c) { return c.stage == stage; }));
    }

    // The connections that count against the limit: those read and those whose command runs.
    // A wrong token's wait is no part of them.
    int served() const { return int(connections_.size()) - inStage(Stage::WrongToken); }

    // All connections taken: the one that has waited longest for its request head (the
    // oldest, ids rising) is answered so that a new request, which may carry the right token,
    // is read. None when every connection carries a command out.
    bool makeRoom() {
        readArrivedHeads();
        if (served() < options_.maxConnections) return true;
        quint64 oldest = 0;
        for (auto it = connections_.cbegin(); it != connections_.cend(); ++it)
            if (it.value().stage == Stage::Head && (oldest == 0 || it.key() < oldest))
                oldest = it.key();
        if (oldest == 0) return false;
        reply(oldest, textReply(408, QStringLiteral("Request timed out")));
        return true;
    }

    // A burst of connections is accepted before any of them is read: what has arrived on them
    // is read first, so that no request already sent is taken for an idle connection.
    void readArrivedHeads() {
        QList<quint64> reading;
        for (auto it = connections_.cbegin(); it != connections_.cend(); ++it)
            if (it.value().stage == Stage::Head) reading << it.key();
        for (const quint64 id : reading)
            if (QTcpSocket* socket = sockets_.value(id)) socket->waitForReadyRead(0);
    }

    void read(quint64 id) {
        QTcpSocket* socket = sockets_.value(id);
        if (!socket || connections_[id].answered) return;
        Connection& c = connections_[id];
        switch (c.request.feed(socket->readAll())) {
            case HttpRequest::State::Incomplete:
                return;
            case HttpRequest::State::TooLarge:
                reply(id, textReply(431, QStringLiteral("Request too large")));
                return;
            case HttpRequest::State::Bad:
                reply(id, textReply(400, QStringLiteral("Bad request")));
                return;
            case HttpRequest::State::Complete:
                handle(id, c.request, socket->peerAddress());
        }
    }

    void handle(quint64 id, const HttpRequest& r, const QHostAddress& peer) {
        if (r.method() != QLatin1String("GET")) {
            reply(id, textReply(405, QStringLiteral("Only GET")));
            return;
        }
        const ParsedCommand command = parseWebCommand(r.path(), r.query());
        if (command.command == WebCommand::Unknown) {
            reply(id, textReply(404, QStringLiteral("Unknown command")));
            return;
        }
        if (isPage(command.command)) {
            reply(id,
                  servePage(command.command, options_.pagesFolder(), options_.artworkIsCurrent()));
            return;
        }
        if (changesStation(command.command) && !tokenAccepted(id, r, peer)) return;
        connections_[id].answered = true;  // the reply comes from the main thread
        connections_[id].stage = Stage::Command;
        QTimer::singleShot(options_.replyTimeoutMs, this, [this, id] {
            if (sockets_.contains(id) && connections_[id].stage == Stage::Command)
                send(id, textReply(503, QStringLiteral("The station did not answer")));
        });
        QMetaObject::invokeMethod(
            qApp, [handle = handle_, id, command] { runOnStation(handle, id, command); });
    }

    // The command on the main thread. Its reply, and its word that the reply waits for the
    // operator, go back to the worker while it lives; one reply at most, a failure's included.
    static void runOnStation(const std::shared_ptr<WorkerHandle>& handle, quint64 id,
                             const ParsedCommand& command) {
        const auto toWorker = [handle](std::function<void(WebCommandWorker&)> call) {
            std::lock_guard lock(handle->mutex);
            if (WebCommandWorker* worker = handle->worker)
                QMetaObject::invokeMethod(worker, [worker, call] { call(*worker); });
        };
        auto replied = std::make_shared<bool>(false);
        WebReplyTo to;
        to.reply = [toWorker, replied, id](const WebReply& result) {
            if (std::exchange(*replied, true)) return;
            toWorker([id, result](WebCommandWorker& worker) { worker.send(id, result); });
        };
        to.waiting = [toWorker, id] {
            toWorker([id](WebCommandWorker& worker) { worker.waitForOperator(id); });
        };
        const bool ran = catchAll(
            "network1.webServer.command",
            [&] {
                runWebCommand(command, to);
                return true;
            },
            false);
        if (!ran) to.reply(textReply(503, QStringLiteral("Server Error")));
    }

    // The reply waits for the operator's answer on the station's screen: the server's reply
    // time no longer applies to it.
    void waitForOperator(quint64 id) {
        if (connections_.contains(id) && connections_[id].stage == Stage::Command)
            connections_[id].stage = Stage::Operator;
    }

    // A right token always passes: every local program reaches the server from the same
    // loopback address, so refusing the peer would let any of them lock the right one out
    // with one wrong try. A wrong or missing one is answered after the delay, with 429 when
    // the same address failed within the delay before. Its wait holds none of the connections
    // served, so wrong tries in flight never keep the right token from being read; past
    // maxWrongTokenWaits waiting at once, a wrong try is answered 429 at once, which keeps
    // the sockets held for the waits bounded.
    bool tokenAccepted(quint64 id, const HttpRequest& r, const QHostAddress& peer) {
        if (sameToken(tokenOf(r), options_.token)) return true;
        const QString who = peer.toString();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const bool again = now < blockedUntil_.value(who, 0);
        blockedUntil_.insert(who, now + 2 * qint64(options_.failureDelayMs));
        if (inStage(Stage::WrongToken) >= options_.maxWrongTokenWaits) {
            reply(id, textReply(429, QStringLiteral("Too many tries")));
            return false;
        }
        connections_[id].answered = true;
        connections_[id].stage = Stage::WrongToken;
        QTimer::singleShot(options_.failureDelayMs, this, [this, id, again] {
            send(id, again ? textReply(429, QStringLiteral("Too many tries"))
                           : textReply(401, QStringLiteral("A command token is needed")));
        });
        return false;
    }

    static QByteArray head(int status, const QByteArray& type, qsizetype length) {
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) +
               "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(length) +
               "\r\nConnection: close\r\nCache-Control: no-store\r\n"
               "X-Content-Type-Options: nosniff\r\n\r\n";
    }

    void reply(quint64 id, const WebReply& r) {
        if (!connections_.contains(id)) return;
        connections_[id].answered = true;
        send(id, r);
    }

    void send(quint64 id, const WebReply& r) {
        QTcpSocket* socket = sockets_.value(id);
        if (!socket) return;
        const QByteArray body = r.file.isNull() ? r.body.toUtf8() : r.file;
        socket->write(head(r.status, r.contentType, body.size()) + body);
        socket->disconnectFromHost();
        sockets_.remove(id);
        connections_.remove(id);
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
    }

    void drop(quint64 id) {
        if (QTcpSocket* socket = sockets_.take(id)) socket->deleteLater();
        connections_.remove(id);
    }

    WebCommandServer::Options options_;
    QTcpServer* server_ = nullptr;
    QHash<quint64, QTcpSocket*> sockets_;
    QHash<quint64, Connection> connections_;
    QHash<QString, qint64> blockedUntil_;
    quint64 lastId_ = 0;
    std::shared_ptr<WorkerHandle> handle_;
};

WebCommandServer::WebCommandServer(QObject* parent) : QObject(parent) {}

WebCommandServer::~WebCommandServer() { stop(); }

bool WebCommandServer::start(const Options& options, QString* error) {
    stop();
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("web command server"));
    worker_ = new WebCommandWorker(options);
    worker_->moveToThread(thread_);
    thread_->start();
    bool listening = false;
    QMetaObject::invokeMethod(
        worker_,
        [&] {
            listening = catchAll("network1.initNetwork", [&] { return worker_->listen(error); });
            port_ = worker_->port();
        },
        Qt::BlockingQueuedConnection);
    if (!listening) stop();
    return listening;
}

void WebCommandServer::stop() {
    if (!thread_) return;
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            worker_->close();
            delete worker_;
        },
        Qt::BlockingQueuedConnection);
    worker_ = nullptr;
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    port_ = 0;
}

bool WebCommandServer::isListening() const { return thread_ != nullptr; }

quint16 WebCommandServer::port() const { return port_; }

}  // namespace network
