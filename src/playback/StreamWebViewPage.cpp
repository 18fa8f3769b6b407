#include "playback/StreamWebViewPage.h"

#include <unistd.h>

#include <QLoggingCategory>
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
           script == QLatin1String("duration();") || script == QLatin1String("frame();");
}

QString answerText(const QVariant& result) {
    return result.isValid() ? result.toString() : QString();
}

bool changesMedia(const QString& script) {
    return script.startsWith(QLatin1String("load(")) ||
           script.startsWith(QLatin1String("loadVideo(")) ||
           script.startsWith(QLatin1String("unLoad("));
}

QtMessageHandler handlerBeforeEngine = nullptr;

// Qt WebEngine tells the sandbox it was asked to leave off as news at its start; the program
// switched it off itself, so the line is not passed on. Every other message is.
void dropSandboxNotice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtInfoMsg && text == QLatin1String("Sandboxing disabled by user.")) return;
    if (handlerBeforeEngine) handlerBeforeEngine(type, context, text);
}

}  // namespace

void StreamWebViewPage::prepareEngine() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // The engine's start-up report (its graphics and command line) is for those debugging
    // Qt WebEngine itself; QT_LOGGING_RULES still brings it back.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // Chromium refuses to start its sandbox as root; any other user keeps it.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        handlerBeforeEngine = qInstallMessageHandler(dropSandboxNotice);
    }
}

StreamWebViewPage::StreamWebViewPage(QObject* parent)
    : QObject(parent), scripts_("StreamWebViewPage.runScript", isQuery, answerText) {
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
    scripts_.setPage(page_.get());
    connect(page_.get(), &QWebEnginePage::loadFinished, this, [this](bool) {
        catchAll("StreamWebViewPage.loadFinished", [&] {
            if (pendingLoads_ > 0) --pendingLoads_;
            if (pendingLoads_ == 0) scripts_.pageLoaded();
        });
    });
}

StreamWebViewPage::~StreamWebViewPage() {
    scripts_.setPage(nullptr);
    page_.reset();  // before its profile
}

void StreamWebViewPage::loadPage(const QString& html) {
    scripts_.pageLoading();
    ++pendingLoads_;
    page_->setHtml(html, QUrl());
}

QString StreamWebViewPage::runScript(const QString& script) {
    if (changesMedia(script)) {
        scripts_.forgetAnswers();
    } else if (script.startsWith(QLatin1String("volumeSet(")) &&
               script.endsWith(QLatin1String(");"))) {
        bool ok = false;
        const double v = script.mid(10, script.size() - 12).toDouble(&ok);
        // The page takes 0..1 and rejects anything else, keeping its volume.
        if (ok && v >= 0 && v <= 1) {
            scripts_.dropPending();
            scripts_.setAnswer(QStringLiteral("getVolume();"), QString::number(v, 'g', 17));
        }
    }
    return scripts_.run(script);
}
