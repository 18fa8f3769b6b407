#pragma once
// Sends the metadata of every played item to up to three servers of the request template:
// one item per 500 ms tick once its delay has passed, HTTP(S) GET or POST on one request slot
// per destination, TCP messages over a persistent connection per destination. Nothing waits
// for a reply: answers, logins and errors arrive as events. A login is the destination's own
// account, a streaming server's default name for an empty one, or the Logging page's first
// name and password; report lines never show a password.
#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>

#include "core/RepeatedFailure.h"
#include "logging/server/ServerLoggingSource.h"
#include "logging/server/ServerRequest.h"

class QAuthenticator;
class QNetworkReply;
class QUrl;
class TcpMetadataLink;

class ServerMetadataSender : public QObject {
    Q_OBJECT

  public:
    struct Item {
        std::int64_t record;
        std::int64_t ticks;  // when it was queued (1/60 s)
        QByteArray artwork;  // JPEG, or empty
        serverlog::ServerItemValues values;
    };

    ServerMetadataSender();
    ~ServerMetadataSender() override;
    static ServerMetadataSender& instance();

    void queue(Item item);
    // The newest item of the record leaves the queue if it has not gone out yet (a play taken
    // back as never heard).
    void withdraw(std::int64_t record);
    // One tick of the sender (the timer's action).
    void tick();
    // Server logging switched on: the items still queued go out, one per tick; off: the
    // sender rests and keeps them.
    void serverLoggingSwitched(bool on);

    const std::deque<Item>& items() const { return queue_; }
    bool running() const { return timer_.isActive(); }
    QNetworkAccessManager& network() { return network_; }

    // The folder an FTP or SFTP address names, as the upload takes it.
    static QString uploadFolder(const QString& scheme, const QString& address);

    static constexpr int kPeriodMs = 500;
    static constexpr int kMaxLogins = 4;

    // A request as the sender builds it, apart from the network.
    struct HttpRequest {
        QString url;
        bool post = false;
        bool captions = false;  // a text/plain body
        QByteArray body;        // form fields or the caption text
        QString userAgent;
    };
    static HttpRequest buildHttpRequest(const serverlog::ServerDestination& destination,
                                        const QString& expanded,
                                        const serverlog::ServerLoggingSettings& settings,
                                        const serverlog::ServerItemValues& values,
                                        int& captionCounter);
    // The address of a request as a report line shows it, built from its parts: the
    // password of its user information, and every path segment and query item whose
    // decoded value holds the password, replaced by "********".
    static QString shownAddress(const QUrl& url, const QString& password);
    // A server's answer with the password masked wherever it occurs (plain or encoded): the
    // answer is the server's own text, with no parts to build it from.
    static QString masked(const QString& text, const QString& password);

  private:
    void send(int position, const serverlog::ServerDestination& destination, const Item& item,
              const serverlog::ServerLoggingSettings& settings);
    void sendHttp(int position, const serverlog::ServerDestination& destination,
                  const HttpRequest& request, const serverlog::ServerLoggingSettings& settings);
    void login(QNetworkReply* reply, QAuthenticator* auth);
    void sendTcp(const serverlog::ServerDestination& destination, const QString& expanded);
    void onReply(QNetworkReply* reply);

    std::deque<Item> queue_;
    QTimer timer_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> slots_[3];
    // Each destination's refusals (by its position), told once per status until it takes one.
    RepeatedFailure failures_;
    QHash<QString, TcpMetadataLink*> tcpLinks_;  // by host:port, owned as children
    int captionCounter_ = 0;
    std::int64_t serverLastProcessed_ = 0;
    QString emptyUserDefault_ = QStringLiteral("admin");
};
