#pragma once
// network1: the network window, kept hidden. It holds this system's network name (setting
// 3065) and the web command server's switch (setting 3209), starts the server at start-up
// when the switch is on (initNetwork), and shows where the server listens and its command
// token. The server listens on 127.0.0.1 port 42099 unless settings 3440 and 3441 name
// another address and port.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "network/WebCommandServer.h"

namespace network {

class network1 : public QDialog {
    Q_OBJECT
  public:
    static network1& instance();
    static bool exists();

    QLineEdit* KelvaraSystemName = nullptr;
    QCheckBox* EnableWebCommands = nullptr;

    // Starts the web command server when setting 3209 is "1" (start-up).
    void initNetwork();
    // EnableWebCommands' action: stores setting 3209 and starts or stops the server.
    void EnableWebCommands_Action();
    // The settings window.
    void dialog(QWidget* parent);
    // Stops the server (quit).
    void closeNetwork();

    WebCommandServer& server() { return server_; }
    // The options the settings give: address, port, token.
    static WebCommandServer::Options optionsFromSettings(QString* error);

  private:
    explicit network1(QWidget* parent = nullptr);
    ~network1() override;
    void startServer();
    void showState();

    WebCommandServer server_;
    QLabel* where_ = nullptr;
    QLineEdit* token_ = nullptr;
    QPushButton* renew_ = nullptr;
};

}  // namespace network
