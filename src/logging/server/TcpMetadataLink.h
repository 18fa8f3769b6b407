#pragma once
// One persistent TCP connection to a metadata device (RDS encoders and the like): a message
// is written at once while connected, else after the connection stands (given up after one
// second, reported). Login prompts are answered with this destination's own name and
// password, each once per connection. Asynchronous: nothing waits on the main thread.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <initializer_list>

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
    bool answer(std::initializer_list<const char*> prompts, const QString& text, bool& sent);
    void onError(QAbstractSocket::SocketError error);
    void giveUp();

    QString host_;
    quint16 port_;
    QString user_, password_;
    QTcpSocket socket_;
    QTimer connectTimeout_;
    QByteArray pending_;
    QByteArray received_;
    bool userSent_ = false, passwordSent_ = false;
};
