#pragma once
// The web command server: HTTP on 127.0.0.1 port 42099 (or the address and port the settings
// name), on a thread of its own so the main loop never waits on a request. Each connection
// carries one GET request and is closed after its reply. Commands that change what is on
// air or the admin state need the command token in an "X-Kelvara-Token" header (or
// "Authorization: Bearer"); a wrong token is answered after a delay (429 when the same
// address failed just before), and the right one always passes: a wrong try waits its delay
// outside the connections served, and when those are all taken, the one that has waited
// longest for its request head is answered to make room. The request head is capped at 8 KB
// and must arrive within the head time-out; at most 100 requests are read or carried out at
// once. Station commands run on the main thread by a queued call, and a main window that has
// not answered within the reply time is taken for stuck (503); an insert whose question waits
// for the operator's answer on the station's screen is replied to once answered, however long
// that takes. Pages are read by their fixed names from the Logs folder on the server's thread.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

namespace network {

class WebCommandWorker;

class WebCommandServer : public QObject {
    Q_OBJECT
  public:
    struct Options {
        QHostAddress address = QHostAddress(QHostAddress::LocalHost);
        quint16 port = 42099;        // 0: any free port (tests)
        QByteArray token;            // empty: station commands are all refused
        int headTimeoutMs = 5000;    // the whole request head within this
        int replyTimeoutMs = 10000;  // a main window that does not answer within this: 503
        // Requests read or carried out at once; when all are taken, the one that has waited
        // longest for its head makes room for a new one.
        int maxConnections = 100;
        int failureDelayMs = 1000;  // after a wrong token
        // Wrong tokens waiting out their delay at once, beside the connections served.
        int maxWrongTokenWaits = 256;
        std::function<QString()> pagesFolder;  // default: the Logs folder
        // The artwork file holds the picture of the track on air (any thread); default: the
        // play log's word on it. When it does not (its write failed), none is served.
        std::function<bool()> artworkIsCurrent;
    };

    explicit WebCommandServer(QObject* parent = nullptr);
    ~WebCommandServer() override;

    // Starts listening (stopping a server that runs); false with the reason when the
    // address cannot be listened on.
    bool start(const Options& options, QString* error = nullptr);
    void stop();
    bool isListening() const;
    quint16 port() const;  // the port listened on

  private:
    QThread* thread_ = nullptr;
    WebCommandWorker* worker_ = nullptr;
    quint16 port_ = 0;
};

// A fresh random command token (32 bytes, hex).
QByteArray newCommandToken();
// Equal tokens, compared in time independent of where they differ.
bool sameToken(const QByteArray& given, const QByteArray& expected);

}  // namespace network
