#pragma once
// The stream player's web view on Qt WebEngine: a page without a window (QWebEnginePage in a
// private, off-the-record profile) that plays the stream page's HTML5 audio and video.
//
// WebEngine runs scripts asynchronously, and the player reads its answers at once, so:
// - scripts run in the order given; those given while a page is loading wait for it, so the
//   page's functions exist when they run;
// - a query answers what the same script answered last time (position and volume are polled
//   many times a second) and asks again in the background, one request at a time per script;
// - a new page, or a script that loads or unloads media, forgets the answers (they read as
//   none until the page answers again); setting the volume to 0..1 is what it reads next.
// Main thread only.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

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
    bool loading() const { return loading_; }

    // Chromium's sandbox cannot run as root: switched off then, and only then. Called before
    // the first page is made (the constructor does it).
    static void prepareEngine();

  private:
    void send(const QString& script);
    void flush();

    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEnginePage> page_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool loading_ = false;
    int pendingLoads_ = 0;             // page loads that have not finished
    QStringList waiting_;              // scripts given while the page loads
    QHash<QString, QString> answers_;  // the last answer of each script
    QHash<QString, bool> inFlight_;    // a query of that script is on its way
    unsigned epoch_ = 0;               // answers from before a reset are dropped
};
