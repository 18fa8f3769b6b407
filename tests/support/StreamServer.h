#pragma once
// A stream served by the test on 127.0.0.1: one body, of one content type, answered to every
// request as a plain HTTP/1.0 server answers, once the request's header has come in, with the
// status given ("200 OK", or an error such as "404 Not Found"). Held, the server takes each
// request and answers none until it is let go: a stream slow to connect.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

class StreamServer {
  public:
    StreamServer(QByteArray body, QByteArray type, QByteArray status = "200 OK")
        : body_(std::move(body)), type_(std::move(type)), status_(std::move(status)) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->property("request").toByteArray() + s->readAll();
                    s->setProperty("request", request);
                    if (s->property("taken").toBool() || !request.contains("\r\n\r\n")) return;
                    s->setProperty("taken", true);
                    ++requests;
                    if (held_)
                        waiting_ << s;
                    else
                        answer(s);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    // The address of the stream under that name.
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }
    void hold() { held_ = true; }
    // The requests taken meanwhile are answered, with `status` from now on.
    void letGo(QByteArray status = "200 OK") {
        held_ = false;
        status_ = std::move(status);
        for (const QPointer<QTcpSocket>& s : std::exchange(waiting_, {}))
            if (s) answer(s);
    }
    // Requests taken and not answered yet.
    qsizetype waiting() const { return waiting_.size(); }
    int requests = 0;

  private:
    void answer(QTcpSocket* s) {
        s->write("HTTP/1.0 " + status_ + "\r\nContent-Type: " + type_ +
                 "\r\nContent-Length: " + QByteArray::number(body_.size()) + "\r\n\r\n");
        s->write(body_);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray body_, type_, status_;
    bool held_ = false;
    QList<QPointer<QTcpSocket>> waiting_;
};
