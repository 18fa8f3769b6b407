#pragma once
// The web view the stream player plays its fallback audio in: load a page given as text (no
// base address) and run a script, the result as text. Scripts run in the order given, and
// those given while a page loads run once it has loaded. A view whose scripts run
// asynchronously (StreamWebViewPage) answers with what the same script gave last.
#include <QString>

class StreamWebView {
  public:
    virtual ~StreamWebView() = default;
    virtual void loadPage(const QString& html) = 0;
    // Runs the script and returns its result as text; empty when it failed or gave none.
    virtual QString runScript(const QString& script) = 0;
};
