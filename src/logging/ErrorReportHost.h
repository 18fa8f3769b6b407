#pragma once
// What the problem report reaches beyond the logging area: the main window's figures for the
// report, and the post, which the transfers carry out in the background without a word on
// the outcome. The address is setting 3431, by default the product site's "/report"; only
// an https address is taken, or an http one on this machine (a local test server). The
// program installs it; the default has no window and sends nothing.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

namespace errorreport {

// The report address, or empty when the setting holds one that is not taken.
QString reportAddress();

struct WindowFigures {
    std::int64_t libraryRows = 0;   // the library pane's rows
    std::int64_t playlistRows = 0;  // the playlist's rows
    bool playing = false;           // the playlist has been started
    bool discrete = false;          // discrete outputs are on
};

class ErrorReportHost {
  public:
    virtual ~ErrorReportHost() = default;
    virtual WindowFigures windowFigures() = 0;
    // Starts the POST of the form body ("application/x-www-form-urlencoded") and returns
    // at once. Main thread.
    virtual void post(const QString& url, const QByteArray& formBody) = 0;
};

class ErrorReportHostDefaults final : public ErrorReportHost {
  public:
    WindowFigures windowFigures() override { return {}; }
    void post(const QString&, const QByteArray&) override {}
};

}  // namespace errorreport

template <>
struct SeamDefault<errorreport::ErrorReportHost> {
    using type = errorreport::ErrorReportHostDefaults;
};
