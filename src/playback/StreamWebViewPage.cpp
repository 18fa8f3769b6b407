#include "playback/StreamWebViewPage.h"

#include <unistd.h>

#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "core/CatchAll.h"

namespace {

// The player's script calls fail inside the page while no media is loaded, which the player
// ignores: nothing of it goes to the log.
class QuietPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

// Scripts that only read: asked again only when the last request has come back.
bool isQuery(const QString& script) {
    return script == QLatin1String("currentTime();") || script == QLatin1String("getVolume();") ||
           script == QLatin1String("duration();");
}

bool changesMedia(const QString& script) {
    return script.startsWith(QLatin1String("load(")) ||
           script.startsWith(QLatin1String("loadVideo(")) ||
           script.startsWith(QLatin1String("unLoad("));
}

}  // namespace

void StreamWebViewPage::prepareEngine() {
    // Chromium refuses to start its sandbox as root; any other user keeps it.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

StreamWebViewPage::StreamWebViewPage(QObject* parent) : QObject(parent) {
    prepareEngine();
    // No storage name: an off-the-record profile, nothing of the stations kept on disk.
    profile_ = std::make_unique<QWebEngineProfile>();
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    page_ = std::make_unique<QuietPage>(profile_.get());
    QWebEngineSettings* s = page_->settings();
    // The player starts the audio itself; there is no user to click.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    connect(page_.get(), &QWebEnginePage::loadFinished, this, [this](bool) {
        catchAll("StreamWebViewPage.loadFinished", [&] {
            if (pendingLoads_ > 0) --pendingLoads_;
            if (pendingLoads_ == 0) {
                loading_ = false;
                flush();
            }
        });
    });
}

StreamWebViewPage::~StreamWebViewPage() {
    alive_.reset();  // answers still on their way find nobody
    page_.reset();   // before its profile
}

void StreamWebViewPage::loadPage(const QString& html) {
    ++epoch_;
    answers_.clear();
    inFlight_.clear();
    waiting_.clear();  // scripts meant for the old page
    loading_ = true;
    ++pendingLoads_;
    page_->setHtml(html, QUrl());
}

QString StreamWebViewPage::runScript(const QString& script) {
    if (changesMedia(script)) {
        ++epoch_;
        answers_.clear();
        inFlight_.clear();
    } else if (script.startsWith(QLatin1String("volumeSet(")) &&
               script.endsWith(QLatin1String(");"))) {
        bool ok = false;
        const double v = script.mid(10, script.size() - 12).toDouble(&ok);
        // The page takes 0..1 and rejects anything else, keeping its volume.
        if (ok && v >= 0 && v <= 1) {
            ++epoch_;
            inFlight_.clear();
            answers_.insert(QStringLiteral("getVolume();"), QString::number(v, 'g', 17));
        }
    }
    const QString last = answers_.value(script);
    if (loading_)
        waiting_ << script;
    else
        send(script);
    return last;
}

void StreamWebViewPage::flush() {
    const QStringList scripts = std::exchange(waiting_, {});
    for (const QString& script : scripts) send(script);
}

void StreamWebViewPage::send(const QString& script) {
    const bool query = isQuery(script);
    if (query && inFlight_.value(script)) return;  // the last request has not come back yet
    if (query) inFlight_.insert(script, true);
    std::weak_ptr<int> alive = alive_;
    const unsigned epoch = epoch_;
    page_->runJavaScript(script, [this, alive, epoch, script, query](const QVariant& result) {
        if (alive.expired()) return;
        catchAll("StreamWebViewPage.runScript", [&] {
            if (epoch != epoch_) return;  // asked before the page or its media changed
            if (query) inFlight_.remove(script);
            answers_.insert(script, result.isValid() ? result.toString() : QString());
        });
    });
}
