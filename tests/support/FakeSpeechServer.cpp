/*
 * Runs a small line-protocol server on its own thread and collects the texts clients ask it to
 * speak. `answer` reads complete lines from a socket and `reply` turns each into a status, with a
 * `Talk` per client remembering whether text is being received. Finished texts pass through the
 * `spoke_` callback into `spoken_`, guarded by the mutex because the test reads it from its own
 * thread. The public methods reach the service through blocking calls into its thread.
 */
#include "support/FakeSpeechServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

// One client's conversation: a command a line, answered with a status code; SPEAK takes the
// lines after it, up to a lone ".", as the text.
struct FakeSpeechServer::Service : QObject {
    // The server and the timer are made children of the service, so `moveToThread` takes them
    // along with it.
    explicit Service(std::function<void(const QString&)> spoke)
        : spoke_(std::move(spoke)), server_(this), release_(this) {
        release_.setSingleShot(true);
        connect(&release_, &QTimer::timeout, this, [this] {
            // Lines that came during the hold have already signalled `readyRead`, so without this
            // pass they would wait until the client sent more.
            for (const auto& client : clients_)
                if (client.socket) answer(client);
        });
    }

    bool listen(const QString& path) {
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection()) {
                clients_.push_back({socket, std::make_shared<Talk>()});
                // The handler keeps a copy, since a reference into `clients_` would dangle when
                // the vector grows. Both copies share one `Talk`, so a text begun before a hold
                // goes on correctly after it.
                const Client client = clients_.back();
                connect(socket, &QLocalSocket::readyRead, this, [this, client] { answer(client); });
            }
        });
        return server_.listen(path);
    }
    // A second hold restarts the timer: 500 ms asked 200 ms into an earlier hold ends 700 ms after
    // that one began.
    void hold(int ms) { release_.start(ms); }

  private:
    struct Talk {
        bool receiving = false;
        QStringList text;
        int messages = 0;
    };
    struct Client {
        QPointer<QLocalSocket> socket;
        std::shared_ptr<Talk> talk;
    };

    void answer(const Client& client) {
        if (release_.isActive()) return;  // held: the lines wait in the socket
        // An incomplete line stays buffered until the rest arrives. The socket is checked on each
        // round because it may be gone.
        while (client.socket && client.socket->canReadLine()) {
            const QString line = QString::fromUtf8(client.socket->readLine()).trimmed();
            client.socket->write(reply(*client.talk, line));
        }
    }

    QByteArray reply(Talk& talk, const QString& line) {
        if (talk.receiving) {
            if (line != QLatin1String(".")) {
                // A text line that starts with a dot arrives with that dot doubled, to tell it
                // from the end mark: "..5" is kept as ".5". Text lines get an empty reply.
                talk.text << (line.startsWith(QLatin1String("..")) ? line.mid(1) : line);
                return {};
            }
            talk.receiving = false;
            spoke_(talk.text.join(u'\n'));
            talk.text.clear();
            // Messages are numbered per connection from 1, so the first text is answered "225-1".
            return "225-" + QByteArray::number(++talk.messages) + "\r\n225 OK MESSAGE QUEUED\r\n";
        }
        const QString command = line.toUpper();
        if (command == QLatin1String("SPEAK")) {
            talk.receiving = true;
            return "230 OK RECEIVING DATA\r\n";
        }
        if (command.startsWith(QLatin1String("LIST OUTPUT_MODULES")))
            return "250-espeak-ng\r\n250 OK MODULE LIST SENT\r\n";
        // One voice under the locale's name and under English, whichever the client asks.
        if (command.startsWith(QLatin1String("LIST SYNTHESIS_VOICES")))
            return "249-English\tC\tnone\r\n249-English\ten\tnone\r\n249 OK VOICE LIST SENT\r\n";
        if (command.startsWith(QLatin1String("GET OUTPUT_MODULE")))
            return "251-espeak-ng\r\n251 OK GET RETURNED\r\n";
        if (command.startsWith(QLatin1String("STOP"))) return "210 OK STOPPED\r\n";
        if (command.startsWith(QLatin1String("CANCEL"))) return "211 OK CANCELED\r\n";
        if (command.startsWith(QLatin1String("QUIT"))) return "231 HAPPY HACKING\r\n";
        return "200 OK\r\n";  // the settings
    }

    std::function<void(const QString&)> spoke_;
    QLocalServer server_;
    std::vector<Client> clients_;
    QTimer release_;
};

FakeSpeechServer::FakeSpeechServer() {
    const QString path = dir_.filePath(QStringLiteral("speechd.sock"));
    service_ = new Service([this](const QString& text) {
        QMutexLocker lock(&mutex_);
        spoken_ << text;
    });
    service_->moveToThread(&thread_);
    thread_.start();
    bool listening = false;
    // Listening starts on the service's thread, where its sockets must live. Blocking keeps the
    // captured `listening` alive and settles the address before the constructor returns.
    QMetaObject::invokeMethod(
        service_, [&] { listening = service_->listen(path); }, Qt::BlockingQueuedConnection);
    if (listening) address_ = QStringLiteral("unix_socket:") + path;
}

FakeSpeechServer::~FakeSpeechServer() {
    // The service is deleted on its own thread, as its timer and sockets require, and so before
    // `quit` ends the event loop that runs this call.
    QMetaObject::invokeMethod(
        service_, [this] { delete service_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

QStringList FakeSpeechServer::spoken() const {
    QMutexLocker lock(&mutex_);
    return spoken_;
}

void FakeSpeechServer::holdFor(int ms) {
    // Once this returns the hold is in force. Called from the service's own thread it would
    // deadlock.
    QMetaObject::invokeMethod(
        service_, [this, ms] { service_->hold(ms); }, Qt::BlockingQueuedConnection);
}
