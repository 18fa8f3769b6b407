#pragma once
// The stream player's web view on Qt WebEngine: a page without a window (QWebEnginePage in a
// private, off-the-record profile) that plays the stream page's HTML5 audio and video.
//
// Its scripts go through a PageScriptChannel (in order, after a load, queries answered
// at once from the last answer); a new page, or a script that loads or unloads media, forgets
// the answers (they read as none until the page answers again), and setting the volume to
// 0..1 is what it reads next. Main thread only.
#include <QObject>
#include <QString>
#include <memory>

#include "playback/PageScriptChannel.h"
#include "playback/StreamWebView.h"

class QWebEnginePage;
class QWebEngineProfile;

class StreamWebViewPage : public QObject, public StreamWebView {
    Q_OBJECT
  public:
    explicit StreamWebViewPage(QObject* parent = nullptr);
    ~StreamWebViewPage() override;

    void loadPage(const QString& html) override;
    QString runScript(const QString& script) override;

    // A page load is under way (scripts wait for it).
    bool loading() const { return scripts_.loading(); }

    // Chromium's sandbox cannot run as root: switched off then, and only then; the engine's
    // start-up report is kept off the error output. Called on the main thread before the first
    // page is made (the constructor does it); only the first call does anything.
    static void prepareEngine();

  private:
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEnginePage> page_;
    PageScriptChannel scripts_;
    int pendingLoads_ = 0;  // page loads that have not finished
};
