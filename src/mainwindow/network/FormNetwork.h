#pragma once
// The network area as the main window serves it: the web commands run on the main window
// (segue, break and track inserts, rules, admin mode, events), and the server logging's
// FTP and SFTP destinations get the output files through the transfers' upload thread.
// Installed by the program for its run.
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "logging/server/ServerFileUploads.h"
#include "network/WebCommandTarget.h"

class form1;
namespace network {
class FTPUploadThread;
}

class FormNetwork final : public network::WebCommandTarget, public ServerFileUploads {
  public:
    explicit FormNetwork(std::function<form1*()> window);
    ~FormNetwork() override;

    // WebCommandTarget
    void segue() override;
    bool insertBreak() override;
    bool insertSearch(const QString& text) override;
    bool insertCategory(const QString& category) override;
    void setRules(bool on) override;
    bool rulesOn() override;
    void setAdminMode(bool on) override;
    void setEventsEnabled(bool on) override;

    // ServerFileUploads
    void uploadOutputFiles(const QString& destination, const QString& user,
                           const QString& password) override;

  private:
    bool insertNext(std::int64_t record, const QString& metaKey, const QString& metaValue);

    std::function<form1*()> window_;
    std::map<QString, std::unique_ptr<network::FTPUploadThread>> uploads_;
};
