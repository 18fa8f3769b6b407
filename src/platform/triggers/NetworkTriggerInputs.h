#pragma once
// The two network inputs of the break triggers: a TCP port that takes one client at a time
// and a UDP port. They listen on one address (the loopback unless the operator names
// another) and take data only from senders on an allow-list; a refused sender's connection
// is closed and its datagrams dropped unread. What arrives is kept until taken.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUdpSocket>

namespace triggers {

struct NetworkTriggerConfig {
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 tcpPort = 42098;  // 0: any free port (tests)
    quint16 udpPort = 42097;
    // Senders whose data is taken; empty: the loopback addresses only.
    QList<QHostAddress> allowed;
};

class NetworkTriggerInputs final : public QObject {
    Q_OBJECT
  public:
    // At most this many datagrams are read per take; the rest wait for the next one.
    static constexpr int kDatagramsPerTake = 64;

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
    // Everything received since the last take: the TCP client's bytes, then the pending
    // datagrams of allowed senders (at most kDatagramsPerTake).
    QByteArray takeReceived();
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
    void acceptClient();
    void dropClient();
    static int errorNumber(QAbstractSocket::SocketError error);

    NetworkTriggerConfig config_;
    QTcpServer server_;
    QPointer<QTcpSocket> client_;
    QUdpSocket udp_;
    bool open_ = false;
};

}  // namespace triggers
