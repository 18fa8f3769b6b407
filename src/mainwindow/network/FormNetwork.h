#pragma once
// The network area as the main window serves it: the web commands run on the main window
// (segue, break and track inserts, rules, admin mode, events), the server logging's FTP and
// SFTP destinations get the output files through the transfers' upload thread, and the
// library sync saves and reloads the shared library on it and sends through the network
// window's station group. Installed by the program for its run.
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "app/LibrarySyncGroup.h"
#include "logging/server/ServerFileUploads.h"
#include "network/LibraryReloadTarget.h"
#include "network/WebCommandTarget.h"

class form1;
namespace network {
class FTPUploadThread;
}

class FormNetwork final : public network::WebCommandTarget,
                          public ServerFileUploads,
                          public network::LibraryReloadTarget,
                          public LibrarySyncGroup {
  public:
    explicit FormNetwork(std::function<form1*()> window);
    ~FormNetwork() override;

    // WebCommandTarget
    void segue() override;
    void insertBreak(network::InsertReply reply) override;
    void insertSearch(const QString& text, network::InsertReply reply) override;
    void insertCategory(const QString& category, network::InsertReply reply) override;
    void setRules(bool on) override;
    bool rulesOn() override;
    void setAdminMode(bool on) override;
    void setEventsEnabled(bool on) override;

    // ServerFileUploads
    void uploadOutputFiles(const QString& destination, const QString& user,
                           const QString& password) override;

    // LibraryReloadTarget
    void setAtStartup(bool on) override;
    bool eventsEnabled() override;
    // setEventsEnabled is the web commands' own.
    void keepPlaylistAcross(const std::function<void()>& reload) override;
    void dbLoad() override;
    void eventsLoad() override;
    void redisplayLibrary() override;
    bool saveLibrary() override;

    // LibrarySyncGroup
    void SendMessageToGroup(int command, const QString& data) override;

  private:
    // A destination's upload thread, its login, and whether an item came while it ran.
    struct Upload {
        std::unique_ptr<network::FTPUploadThread> thread;
        QString user, password;
        bool again = false;
    };

    void uploadWrittenFiles(const QString& destination, const QString& user,
                            const QString& password);
    void uploadAgain(const QString& destination);
    void startUpload(const QString& destination, Upload& upload);

    std::function<form1*()> window_;
    std::map<QString, Upload> uploads_;
    // Told to an upload that waits for the play log, which may outlive the program's parts.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

namespace formnetwork {
// Library Tools > Sync Networked Library on the window's menu.
void attach(form1& window);
}  // namespace formnetwork
