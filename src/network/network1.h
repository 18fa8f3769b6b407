#pragma once
// network1: the network window, kept hidden. It holds this system's network name (setting
// 3065; "Kelvara System (n)" when none is stored, n the last part of this machine's network
// address) and the web command server's switch (setting 3209), starts the server at start-up
// when the switch is on (initNetwork), and shows where the server listens and its command
// token. The server listens on 127.0.0.1 port 42099 unless settings 3440 and 3441 name
// another address and port. It also holds the library sync with the other stations that
// share this data folder: its switch (setting 3455), the station group's secret, the other
// stations found and those of them that share this library (initAuto joins the group at
// start-up). The command token and the group's secret come from the desktop's keyring on its
// own thread (platform/secrets/KeyringThread.h): the server listens, and the station joins
// its group, once the keyring has answered; the window never waits for it. A keyring that has
// not answered within kKeyringAnswerMs counts as one that failed, and is told so once; a token
// it gives later is taken then. The window says why the server does not listen while it does
// not, and why the commands that change the station are refused while they are.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "network/LibrarySync.h"
#include "network/WebCommandServer.h"

namespace network {

class network1 : public QDialog {
    Q_OBJECT
  public:
    static network1& instance();
    static bool exists();

    QLineEdit* KelvaraSystemName = nullptr;
    QCheckBox* EnableWebCommands = nullptr;

    // Starts the web command server when setting 3209 is "1" (start-up), once the keyring
    // has given its token.
    void initNetwork();
    // EnableWebCommands' action: stores setting 3209 and starts or stops the server.
    void EnableWebCommands_Action();
    // The settings window.
    void dialog(QWidget* parent);
    // Stops the server and leaves the station group (quit).
    void closeNetwork();

    // Joins the station group when the sync is on (setting 3455): UDP port 9090 (setting
    // 3456), the multicast group or the stations setting 3457 lists; announces this system's
    // name and asks who shares its library.
    void initAuto();
    // Library Tools > Sync Networked Library: saves the library and asks the linked stations
    // to reload it.
    void callSyncedToReload() { sync_.callSyncedToReload(); }
    // A new system name keeps this system's own logs folder ("Logs for <name>") named after
    // it; false, after saying so, when a folder of the new name exists already.
    bool checkRenameLogsFolder(const QString& name);
    // The group's options from the settings, with the group's secret.
    static AutoDiscovery::Options syncOptionsFromSettings(const QByteArray& key);

    LibrarySync& librarySync() { return sync_; }
    AutoDiscovery& AutoDiscovery1() { return sync_.AutoDiscovery1; }

    WebCommandServer& server() { return server_; }
    // The server listens with a command token, so that the commands that change the station
    // are taken.
    bool listensWithToken() const {
        return server_.isListening() && !listenedWith_.token.isEmpty();
    }
    // How long the keyring may take to answer before it counts as one that failed.
    static constexpr int kKeyringAnswerMs = 5000;
    // The options the settings give (address, port), with the command token.
    static WebCommandServer::Options optionsFromSettings(const QByteArray& token);
    // The name a system without a stored one takes: "Kelvara System (n)", n the last part of
    // this machine's IPv4 address on the network (of the loopback when it has none).
    static QString defaultSystemName();

  private:
    // A token or secret the keyring kept (empty when it refused, `error` then says why).
    struct KeptToken {
        QByteArray token;
        QString error;
    };
    explicit network1(QWidget* parent = nullptr);
    ~network1() override;
    // `then` once: with the keyring's answer, or, when none came within kKeyringAnswerMs, with
    // a failure saying so; an answer after that goes to `late`, if given.
    void fromKeyring(const char* name, std::function<QByteArray(QString*)> fetch,
                     std::function<void(const KeptToken&)> then,
                     std::function<void(const KeptToken&)> late = {});
    void startServer();
    void listen(const KeptToken& kept);
    void tokenCameLate(const KeptToken& kept);
    void stopServer();
    void renewToken();
    void joinGroup(const KeptToken& secret);
    void leaveGroup();
    void showState();
    void showPeers();
    void systemNameChanged();
    void syncSwitched();
    void useSecret();

    WebCommandServer server_;
    WebCommandServer::Options listenedWith_;  // as the server last started
    int serverStarts_ = 0;  // each start and stop; a token for an older one comes too late
    int groupJoins_ = 0;    // each join and leave, likewise for the group's secret
    bool waitingForKeyring_ = false;  // a start waits for the keyring's token
    QString notListening_;            // why the server does not listen, after a failed start
    QString noToken_;                 // why it listens without a command token
    LibrarySync sync_;
    QCheckBox* syncOn_ = nullptr;
    QLineEdit* secret_ = nullptr;
    QListWidget* peers_ = nullptr;         // every other system found
    QListWidget* sharingPeers_ = nullptr;  // those of them that share this library
    QLabel* where_ = nullptr;
    QLineEdit* token_ = nullptr;
    QLabel* refused_ = nullptr;  // why the station's commands are refused, while they are
    QPushButton* renew_ = nullptr;
};

}  // namespace network
