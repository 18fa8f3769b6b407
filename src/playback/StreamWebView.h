#pragma once
// The web view the stream player plays its fallback audio in: load a page given as text (no
// base address) and run a script synchronously, the result as text. The program installs a
// real view where one exists; without one the null view below answers every script with an
// empty text (no web view: streams that libvlc cannot open stay silent).
#include <QString>

class StreamWebView {
  public:
    virtual ~StreamWebView() = default;
    virtual void loadPage(const QString& html) = 0;
    // Runs the script and returns its result as text; empty when it failed or gave none.
    virtual QString runScript(const QString& script) = 0;
};

class NullStreamWebView : public StreamWebView {
  public:
    void loadPage(const QString&) override {}
    QString runScript(const QString&) override { return {}; }
};
