#pragma once
// The network side of URL events, which the program's network layer installs: whether an
// address is a live stream, the downloads-folder file of an address, and download jobs in
// numbered slots. A job runs off the main thread: it resolves a feed or play list to its
// newest item when asked, fetches the item into its file (under a temporary name, renamed
// when whole) and reports back on the main thread. The main thread never waits on it.
#include <QString>
#include <functional>

#include "platform/Seam.h"

namespace events {

class EventDownloads {
  public:
    // The address that was fetched (after a feed's resolution) and the error ("" success).
    using Done = std::function<void(const QString& url, const QString& error)>;
    virtual ~EventDownloads() = default;
    virtual bool isStreamingURL(const QString& url) = 0;
    // The file a download of the address is written to; "" when no name can be derived.
    virtual QString downloadFile(const QString& url) = 0;
    // Starts a job in the slot; a job the slot still runs is cancelled first and reports
    // nothing. `done` runs on the main thread.
    virtual void start(int slot, const QString& url, bool resolveFeed, Done done) = 0;
    virtual bool running(int slot) = 0;
    // The newest feed item's "title TAB author TAB description" kept for the address its
    // resolution gave; "" when none.
    virtual QString feedTexts(const QString& url) = 0;
};

// No network: nothing is a stream, nothing downloads.
class EventDownloadsDefaults final : public EventDownloads {
  public:
    bool isStreamingURL(const QString&) override { return false; }
    QString downloadFile(const QString&) override { return {}; }
    void start(int, const QString&, bool, Done) override {}
    bool running(int) override { return false; }
    QString feedTexts(const QString&) override { return {}; }
};

}  // namespace events

template <>
struct SeamDefault<events::EventDownloads> {
    using type = events::EventDownloadsDefaults;
};
