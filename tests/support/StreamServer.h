#pragma once
// A stream served by the test on 127.0.0.1: one body, of one content type, answered to every
// request as a plain HTTP/1.0 server answers, once the request's header has come in.
#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

class StreamServer {
  public:
    StreamServer(QByteArray body, QByteArray type)
        : body_(std::move(body)), type_(std::move(type)) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->property("request").toByteArray() + s->readAll();
                    s->setProperty("request", request);
                    if (s->property("answered").toBool() || !request.contains("\r\n\r\n")) return;
                    s->setProperty("answered", true);
                    ++requests;
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: " + type_ + "\r\nContent-Length: " +
                             QByteArray::number(body_.size()) + "\r\n\r\n");
                    s->write(body_);
                    s->disconnectFromHost();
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
    int requests = 0;

  private:
    QTcpServer server_;
    QByteArray body_, type_;
};
