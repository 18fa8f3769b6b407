/*
 * Runs a web sign-in window that stays hidden until its page starts loading a real address, and
 * keeps its navigation to a short list of origins. The page's loadStarted signal leads to
 * HTML_DocumentBegin, which shows the window or, for a blank address, hides it and lets a timer
 * close it. A window the page asks for becomes another MKLogin on the same profile, so both share
 * one sign-in session. Closing deletes the window, so it must be created with new.
 */
#include "playback/MKLogin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "core/CatchAll.h"

namespace {

// Handed out by reference so that setAllowedOriginsForTesting can replace the list for the whole
// process. Entries have no trailing slash, to match what originOf builds.
QStringList& origins() {
    static QStringList list = {QStringLiteral("https://idmsa.apple.com"),
                               QStringLiteral("https://appleid.apple.com"),
                               QStringLiteral("https://authorize.music.apple.com")};
    return list;
}

QString originOf(const QUrl& url) { return url.scheme() + QStringLiteral("://") + url.host(); }

bool emptyAddress(const QUrl& url) {
    return url.isEmpty() || url.toString() == QLatin1String("about:blank");
}

// The window's page: it refuses loads outside the sign-in origins, and opens the page's own
// window requests in a further sign-in window.
class SignInPage final : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    // The origin must match an entry exactly, so a subdomain of a listed host is refused; frames
    // inside a page are held to the same rule. The close is queued because it deletes the window
    // and this page with it, which must not happen while the page is still in this call.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (emptyAddress(url) || MKLogin::allowedOrigins().contains(originOf(url))) return true;
        // Refused: a window that never showed anything closes.
        if (auto* view = qobject_cast<QWidget*>(parent()))
            if (QWidget* window = view->window(); window && !window->isVisible())
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    // The new window is not shown here: Qt loads the request into the returned page, and that
    // load's start brings the window up.
    QWebEnginePage* createWindow(WebWindowType) override {
        return catchAll(
            "MKLogin.HTML.NewWindow",
            [&]() -> QWebEnginePage* { return (new MKLogin(profile()))->page(); },
            static_cast<QWebEnginePage*>(nullptr));
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

}  // namespace

QStringList MKLogin::allowedOrigins() { return origins(); }
void MKLogin::setAllowedOriginsForTesting(QStringList list) { origins() = std::move(list); }

MKLogin::MKLogin(QWebEngineProfile* profile) : html_(new QWebEngineView(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(574, 556);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The view must be the page's parent: acceptNavigationRequest finds the window through it.
    html_->setPage(new SignInPage(profile, html_));
    auto* layout = new QVBoxLayout(this);  // the view fills the window at every size
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(html_);
    html_->setFocusPolicy(Qt::StrongFocus);
    timer1_.setSingleShot(true);
    timer1_.setInterval(1);
    neverLoaded_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this,
            [this] { catchAll("MKLogin.Timer1.Action", [&] { Timer1_Action(); }); });
    connect(&neverLoaded_, &QTimer::timeout, this, [this] { close(); });
    // A window in which no load ever starts stays hidden, where the user could not close it, so
    // this timer does.
    neverLoaded_.start(kNeverLoadedMs);
    QWebEnginePage* p = html_->page();
    connect(p, &QWebEnginePage::loadStarted, this, [this] {
        // requestedUrl() names the address now asked for, while url() may still be that of the
        // page before.
        catchAll("MKLogin.HTML.DocumentBegin",
                 [&] { HTML_DocumentBegin(html_->page()->requestedUrl()); });
    });
    connect(p, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        catchAll("MKLogin.HTML.TitleChanged", [&] { setWindowTitle(title); });
    });
    connect(p, &QWebEnginePage::windowCloseRequested, this,
            [this] { catchAll("MKLogin.HTML.Close", [&] { close(); }); });
}

MKLogin::~MKLogin() = default;

QWebEnginePage* MKLogin::page() const { return html_->page(); }

// Any load start ends the never-loaded wait, even one for a blank address.
void MKLogin::HTML_DocumentBegin(const QUrl& url) {
    neverLoaded_.stop();
    if (!emptyAddress(url)) {
        // The operator signs in here at once: the window takes the keys as it shows (a later
        // page of the sign-in leaves them where they are).
        if (!isVisible()) {
            show();
            raise();
            activateWindow();
        }
        return;
    }
    hide();
    // Closing waits for the timer, so the window is not closed from inside the page's own signal.
    timer1_.start();
}

// Closing the window, even while hidden, also deletes it through WA_DeleteOnClose, so nothing may
// use it afterwards.
void MKLogin::Timer1_Action() {
    html_->close();
    close();
}
