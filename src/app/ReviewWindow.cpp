/*
 * Shows web pages in a single window that is created hidden, loads an address and fades in when
 * the load succeeds. Navigation in the main frame is decided by acceptLink, which compares the
 * address with the one the window was opened on and may pass it to the desktop instead. The Review
 * functions at the end are the way in for callers; they reuse the open window or make one, unless
 * a replacement opener is set. The window deletes itself on closing, and the shared pointer to it
 * then becomes null.
 */
#include "app/ReviewWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/WindowKeys.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "platform/Seam.h"
#include "playback/StreamWebViewPage.h"
#include "tools/ProductSite.h"
#include "tools/Review.h"
#include "tools/ShellCommands.h"
#include "tools/WindowEffects.h"

namespace {

// QPointer clears itself when the window is destroyed. That is what lets open() tell a closed
// window from a live one and make a new one without any reset on closing.
QPointer<ReviewWindow>& current() {
    static QPointer<ReviewWindow> window;
    return window;
}

// Every address the page goes to passes the window's link rules first; a page that asks for
// a new window gets this one.
class ReviewPage final : public QWebEnginePage {
  public:
    ReviewPage(QWebEngineProfile* profile, ReviewWindow& window)
        : QWebEnginePage(profile, &window), window_(window) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame) return true;  // a frame inside a page of ours
        // The last argument is the answer when the link rules throw: the navigation is then
        // refused.
        return catchAll(
            "Review.HTMLViewer1.CancelLoad", [&] { return window_.acceptLink(url); }, false);
    }
    // Returning this page makes a request for a new window load here, where the address meets the
    // same link rules.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

  private:
    ReviewWindow& window_;
};

}  // namespace

ReviewWindow* ReviewWindow::instance() { return current().data(); }

ReviewWindow* ReviewWindow::open() {
    if (!current()) current() = new ReviewWindow;
    return current().data();
}

ReviewWindow::ReviewWindow() : QWidget(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("Review"));
    // Closing destroys the object, so pointers from instance() or open() must not be kept past a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kelvara Feedback"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    resize(640, 524);
    setMinimumSize(320, 262);
    setMaximumSize(32000, 32000);
    // Its fades show and hide it at once, as an alert panel.
    encodedecode::markAlertPanel(this);
    // This relies on the size set above. On a free area of 1920 by 1080 at the origin the centres
    // are (959, 539) and (319, 261), which puts the window at (640, 278).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    StreamWebViewPage::prepareEngine();
    // Off the record: the pages keep nothing on disk.
    profile_ = std::make_unique<QWebEngineProfile>();
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("HTMLViewer1"));
    // The page's parent is the window, not the view, so deleting the view does not delete the
    // page. The destructor depends on this.
    view_->setPage(new ReviewPage(profile_.get(), *this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // Only the first successful load shows the window and takes the keys; later pages find it
    // visible already. After a failed first load it stays hidden.
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        catchAll("Review.HTMLViewer1.DocumentComplete", [&] {
            if (ok && !isVisible()) {
                encodedecode::fadeMe(this, false);
                windowkeys::takeKeys(this);
            }
        });
    });
    connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        catchAll("Review.HTMLViewer1.TitleChanged", [&] { setWindowTitle(title); });
    });
    registerMenuItems();
}

// Members are destroyed before the QWidget base deletes its children, so without these lines
// profile_ would go while the page still used it. The page pointer has to be fetched before the
// view is deleted.
ReviewWindow::~ReviewWindow() {
    // The view and its page go before the profile the page was made with.
    QWebEnginePage* page = view_->page();
    delete view_;
    view_ = nullptr;
    delete page;
}

namespace {

// Clear deletes the selected text of the page's focused field or editable area, as the Delete
// key does, and leaves the clipboard alone (the web view has no action of its own for it).
// A caret without a selection deletes nothing.
const QString kClearSelection = QStringLiteral(R"(
(function () {
  var field = document.activeElement;
  if (field && (field.tagName === 'INPUT' || field.tagName === 'TEXTAREA')) {
    if (field.selectionStart === field.selectionEnd) return;
  } else {
    var selection = window.getSelection();
    if (!selection || selection.isCollapsed) return;
  }
  document.execCommand('delete');
})();
)");

}  // namespace

// File > Close Window closes the window while it is in front; the web view answers the Edit
// commands itself.
void ReviewWindow::registerMenuItems() {
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(this, QStringLiteral("FileCloseWindow"), [this] {
        catchAll("Review.FileCloseWindow", [&] { close(); });
        return true;
    });
    const struct {
        const char* name;
        QWebEnginePage::WebAction action;
    } edits[] = {
        {"EditCut", QWebEnginePage::Cut},
        {"EditCopy", QWebEnginePage::Copy},
        {"EditPaste", QWebEnginePage::Paste},
        {"EditSelectAll", QWebEnginePage::SelectAll},
    };
    for (const auto& edit : edits) {
        // The action is copied into the handler because the table is a local that is gone when the
        // command runs.
        const QWebEnginePage::WebAction action = edit.action;
        commands.addWindowHandler(this, QString::fromLatin1(edit.name), [this, action] {
            catchAll("Review.HTMLViewer1.Edit", [&] { view_->page()->triggerAction(action); });
            return true;
        });
    }
    commands.addWindowHandler(this, QStringLiteral("EditClear"), [this] {
        catchAll("Review.HTMLViewer1.Edit", [&] { view_->page()->runJavaScript(kClearSelection); });
        return true;
    });
    // The lookup can yield null for a name without a menu item, and such names are skipped.
    commands.setWindowEnabling(this, [] {
        for (const char* name :
             {"FileCloseWindow", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
                item->setEnabled(true);
    });
}

void ReviewWindow::ShowWebDialog(const QString& url) {
    // The address is stored before loading because acceptLink judges links against it. The user
    // agent is likewise set first, so that the first request already carries it.
    initial_ = Review::pageAddress(url);
    view_->page()->profile()->setHttpUserAgent(
        Review::userAgent(QCoreApplication::applicationVersion(), QStringLiteral("Linux"),
                          encodedecode::macOSVersion()));
    view_->load(initial_);
}

// True lets the engine go on with the navigation. In the other cases it is refused here, and any
// substitute action is started from this method.
bool ReviewWindow::acceptLink(const QUrl& url) {
    switch (Review::linkAction(url, initial_)) {
        case Review::Link::Load:
            return true;
        case Review::Link::OpenOutside:
            productsite::showPage(url);
            return false;
        case Review::Link::OpenOutsideBack:
            productsite::showPage(url);
            // Going back is put off until the engine has its answer. With the window as context,
            // the call is dropped if the window is destroyed first.
            QTimer::singleShot(0, this,
                               [this] { catchAll("Review.Back", [&] { view_->back(); }); });
            return false;
        case Review::Link::CheckForUpdates:
            // Not inside the engine's question: the check may show a dialog.
            QTimer::singleShot(0, qApp, [] {
                // The timer's context is the application and the window is not captured, so the
                // update check still runs when the dialog has gone. The dialog is closed before
                // the check starts.
                catchAll("Review.CheckForUpdates", [] {
                    Review::closeIfVisible();
                    Seam<ShellCommands>::get().CheckForUpdates();
                });
            });
            return false;
        case Review::Link::Refuse:
            return false;
    }
    return false;
}

// The event is accepted outside catchAll, so a failing fade cannot keep the window open.
void ReviewWindow::closeEvent(QCloseEvent* event) {
    catchAll("Review.CancelClose", [&] { encodedecode::fadeMe(this, true); });
    event->accept();
}

namespace Review {

namespace {
// The opener is empty by default, which selects the real window. While one is set, both
// ShowWebDialog functions hand it the resolved address and create no window.
std::function<void(const QUrl&)>& dialogOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}
}  // namespace

void ShowWebDialog(const QString& url) {
    if (dialogOpener()) {
        dialogOpener()(pageAddress(url));
        return;
    }
    ReviewWindow::open()->ShowWebDialog(url);
}

void ShowWebDialog(const QString& url, const QSize& size) {
    if (dialogOpener()) {
        dialogOpener()(pageAddress(url));
        return;
    }
    ReviewWindow* window = ReviewWindow::open();
    // The resize comes before the centring, which needs the final size. A dialog that is already
    // open is resized and moved too.
    window->resize(size);
    encodedecode::MoveWindowCenter(*window, 0, false);
    window->ShowWebDialog(url);
}

void setDialogOpenerForTesting(std::function<void(const QUrl&)> opener) {
    dialogOpener() = std::move(opener);
}

void closeIfVisible() {
    // A dialog that is still loading its first page is hidden, so it is left alone and may appear
    // later.
    if (ReviewWindow* window = ReviewWindow::instance(); window && window->isVisible())
        window->close();
}

}  // namespace Review
