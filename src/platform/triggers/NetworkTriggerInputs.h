#pragma once
// The two network inputs of the break triggers: a TCP port and a UDP port. They listen on one
// address (the loopback unless the operator names another) and take data only from senders
// on an allow-list; a refused sender's connection is closed and its datagrams dropped
// unread. What arrives is kept until taken, with the sender it came from: each TCP connection
// and each datagram sender (address and port) is a sender of its own.
//
// Every TCP connection is served on its own, so a sender that stays connected and says
// nothing never holds another: a connection that sends nothing for clientIdleMs is closed,
// and when kMaxClients are connected the one idle longest makes room for a new one.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <vector>

namespace triggers {

// Bytes one sender sent, and the name that sender is kept under ("tcp 3" for the third
// connection of the run, "udp 127.0.0.1:5000" for a datagram socket).
struct ReceivedBytes {
    QString sender;
    QByteArray bytes;
};

struct NetworkTriggerConfig {
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 tcpPort = 42098;  // 0: any free port (tests)
    quint16 udpPort = 42097;
    // Senders whose data is taken; empty: the loopback addresses only.
    QList<QHostAddress> allowed;
    // A TCP connection that sends nothing for this long is closed.
    int clientIdleMs = 30000;
};

class NetworkTriggerInputs final : public QObject {
    Q_OBJECT
  public:
    // At most this many datagrams are read per take; the rest wait for the next one.
    static constexpr int kDatagramsPerTake = 64;
    // TCP connections served at once.
    static constexpr int kMaxClients = 16;

    explicit NetworkTriggerInputs(QObject* parent = nullptr);
    ~NetworkTriggerInputs() override;

    // Takes effect at the next open.
    void setConfig(const NetworkTriggerConfig& config);
    const NetworkTriggerConfig& config() const { return config_; }

    // Starts both listeners; a listener that cannot start reports it as an error and stays
    // closed while the other works. Nothing happens when they are open already.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // The ports listened on (the configured ones, or those the system gave for 0).
    quint16 tcpPort() const;
    quint16 udpPort() const;

    bool senderAllowed(const QHostAddress& sender) const;
    // Everything received since the last take, by sender: each TCP connection's bytes in the
    // order the connections came, then the pending datagrams of allowed senders (at most
    // kDatagramsPerTake).
    std::vector<ReceivedBytes> takeReceived();
    int clientCount() const { return static_cast<int>(clients_.size()); }
    // Datagrams left for the next take.
    bool hasPendingDatagrams() { return udp_.hasPendingDatagrams(); }

  signals:
    void dataAvailable();
    void clientConnected();
    // `input` is "TCP" or "UDP"; `number` is the report-window code of the error
    // (103 address not found, 105 port in use, 107 port invalid or restricted, 200 + the
    // socket's own error number otherwise).
    void failed(const QString& input, int number, const QString& detail);
    void senderRefused(const QString& input, const QString& sender);

  private:
    struct Client {
        QTcpSocket* socket;
        QTimer* idle;  // the socket's child
        QString sender;
    };
    void acceptClients();
    void takeClient(QTcpSocket* socket);
    void makeRoom();
    // Closes a connection; what it sent and was not taken yet is kept for the next take.
    void dropClient(QTcpSocket* socket);
    void dropAllClients();
    static int errorNumber(QAbstractSocket::SocketError error);

    NetworkTriggerConfig config_;
    QTcpServer server_;
    std::vector<Client> clients_;            // in the order they came
    std::vector<ReceivedBytes> leftBehind_;  // bytes of connections gone before they were taken
    quint64 connections_ = 0;                // connections taken in this run
    QUdpSocket udp_;
    bool open_ = false;
};

}  // namespace triggers
