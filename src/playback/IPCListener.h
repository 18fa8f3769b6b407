#pragma once
// The program's one socket file for the AV helpers: "Kelvara.IPC" in a private folder of
// the user's runtime directory (mode 0700, the socket itself 0600). Every out-of-process
// control listens on it: each registers here, and a connection goes to the listening control
// whose helper process it comes from, as the peer's credentials show (same user, that
// process id). A connection from any other process is refused: the first refusal is logged,
// later ones are counted and the count logged once a second, so a process that keeps
// knocking cannot flood the log.
//
// One listener serves the whole program: it is made when the first control opens and closed,
// its file removed, when the last one closes. Socket files that a killed run left in the
// folder (nothing answers on them) are removed when it is made. Main thread only.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

class IPCListener : public QObject {
    Q_OBJECT
  public:
    // A control's offer: takes the connection of peer process pid and returns true, or
    // declines it (not listening, already linked, not its helper).
    using Offer = std::function<bool(QLocalSocket* socket, qint64 pid)>;

    // The program's listener; made on first use.
    static std::shared_ptr<IPCListener> shared();
    // Where the socket file lives (empty: no private runtime folder).
    static QString socketFolder();
    static QString socketName() { return QStringLiteral("Kelvara.IPC"); }

    ~IPCListener() override;

    QString path() const { return path_; }
    // Listens on the socket file, making it again when it is gone or is no longer ours.
    // False when no socket can be made there.
    bool listen();
    bool isListening() const;

    // A control joins with its offer; the id it gets takes it out again.
    int join(Offer offer);
    void leave(int id);

    // Refused connections so far, and the listener's own log lines (also in the debug log).
    int refusals() const { return refusals_; }
    const QStringList& logLines() const { return log_; }

  private:
    IPCListener();
    void removeStaleSockets() const;
    bool fileIsOurs() const;
    void onNewConnection();
    void refuse(QLocalSocket* socket, qint64 pid);
    void reportRefusals();
    void log(const QString& text);

    QString path_;
    QLocalServer* server_ = nullptr;
    unsigned long long inode_ = 0;  // of the socket file we made
    struct Member {
        int id;
        Offer offer;
    };
    std::vector<Member> members_;
    int nextId_ = 1;
    int refusals_ = 0;
    int refusalsLogged_ = 0;
    QTimer refusalReport_;
    QStringList log_;
};
