#pragma once
// The URL events' downloads in the running program: streams are told apart and download
// files named as the transfers do it, and each slot's job resolves a feed or play list on
// the thread pool and then fetches the item with a DownloadCURLThread of its own (https
// stays https, a redirect to another scheme is refused, the size is capped, stalls and slow
// servers time out, and the file is renamed into place only when whole). Results come back
// on the main thread; a job that was replaced reports nothing.
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "events/url/EventDownloads.h"
#include "network/CurlTransfer.h"

namespace network {
class DownloadCURLThread;
}

class Form1EventDownloads final : public events::EventDownloads {
  public:
    Form1EventDownloads();
    ~Form1EventDownloads() override;

    bool isStreamingURL(const QString& url) override;
    QString downloadFile(const QString& url) override;
    void start(int slot, const QString& url, bool resolveFeed, Done done) override;
    bool running(int slot) override;
    QString feedTexts(const QString& url) override;

    // The transfers' limits (tests shorten the time-outs).
    void setLimits(const network::TransferLimits& limits) { limits_ = limits; }

  private:
    struct Job {
        std::uint64_t generation = 0;
        bool resolving = false;
        std::unique_ptr<network::DownloadCURLThread> thread;
    };
    void fetch(int slot, std::uint64_t generation, const QString& url, Done done);

    std::map<int, Job> jobs_;
    std::map<QString, QString> feedTexts_;
    network::TransferLimits limits_;
    // The context of the results posted from the pool: none arrives after this is gone.
    std::unique_ptr<QObject> context_;
};
