// The title page on Qt WebEngine. The page carries its pictures inside itself and reads the
// cover file beside it; it never needs the network.
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "media/titles/TitlePageView.h"
#include "playback/StreamWebViewPage.h"

namespace {

class QuietTitlePage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

constexpr qsizetype kLargestTextPage = 2 * 1024 * 1024 - 64 * 1024;

class WebTitlePageView final : public TitlePageView {
  public:
    explicit WebTitlePageView(QWidget* parent) {
        StreamWebViewPage::prepareEngine();
        view_ = new QWebEngineView(parent);
        page_ = new QuietTitlePage(view_);
        view_->setPage(page_);
        view_->setAttribute(Qt::WA_TranslucentBackground);
        view_->setStyleSheet(QStringLiteral("background: transparent"));
        page_->setBackgroundColor(Qt::transparent);
        QWebEngineSettings* s = page_->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    }
    // A view never laid into an overlay window has no parent to take it away.
    ~WebTitlePageView() override {
        if (view_ && !view_->parent()) delete view_.data();
    }
    QWidget* widget() override { return view_; }
    void loadPage(const QString& html, const QUrl& base) override {
        if (!view_) return;
        const QByteArray bytes = html.toUtf8();
        if (bytes.size() < kLargestTextPage) {
            page_->setHtml(html, base);
            return;
        }
        // The engine takes a page handed over as text only up to 2 MB (it travels as a data
        // address); a larger one, with big pictures inside, is written beside its base and
        // loaded from there.
        const QString file =
            QDir(base.toLocalFile()).filePath(QStringLiteral("NowPlayingOverlay.html"));
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) < 0 || !out.commit()) return;
        page_->load(QUrl::fromLocalFile(file));
    }
    void runScript(const QString& script) override {
        if (view_) page_->runJavaScript(script);
    }

  private:
    QPointer<QWebEngineView> view_;
    QuietTitlePage* page_ = nullptr;
};

}  // namespace

std::unique_ptr<TitlePageView> makeWebTitlePageView(QWidget* parent) {
    return std::make_unique<WebTitlePageView>(parent);
}
