#pragma once
// One persistent TCP connection to a metadata device (RDS encoders and the like): a message
// is written at once while connected, else after the connection stands (given up after one
// second, reported once until a connection stands again). Every login prompt is answered, each time
// it comes, with this destination's own name or password; an arrival holding both prompts gets the
// name alone. Asynchronous: nothing waits on the main thread.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "core/RepeatedFailure.h"

class TcpMetadataLink : public QObject {
    Q_OBJECT

  public:
    TcpMetadataLink(QString host, quint16 port, QString user, QString password);
    ~TcpMetadataLink() override;
    void send(const QByteArray& message);
    // The account may change between items (the Logging page was edited).
    void setAccount(const QString& user, const QString& password);
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    static constexpr int kConnectTimeoutMs = 1000;

  private:
    void onConnected();
    void onReadyRead();
    void answer(const QString& text);
    void onError(QAbstractSocket::SocketError error);
    void giveUp();
    void tell(const QString& line);

    QString host_;
    quint16 port_;
    QString user_, password_;
    RepeatedFailure failures_;
    QTcpSocket socket_;
    QTimer connectTimeout_;
    QByteArray pending_;
    QByteArray received_;  // not yet answered, at most 2048 bytes
};
