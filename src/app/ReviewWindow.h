#pragma once
// The web dialog: one floating window with one web view, for the user guide, the release
// notes and the site's rating and feedback page. It stays hidden until its page has loaded,
// takes each page's title, keeps the pages of the site it was opened on inside the window
// and hands every other link to the desktop (Review::linkAction). One instance, made on
// first use; closing it ends it, and the next use makes a new one. Main thread.
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;

class ReviewWindow final : public QWidget {
  public:
    // The open window, or null.
    static ReviewWindow* instance();
    // The open window, made (hidden) when there is none.
    static ReviewWindow* open();

    ~ReviewWindow() override;

    // Loads the page; the window shows when it has loaded.
    void ShowWebDialog(const QString& url);
    QString initialURL() const { return initial_.toString(); }
    QWebEngineView* HTMLViewer1() const { return view_; }
    // Runs the link rules on an address the page asks for; true when the web view loads it.
    bool acceptLink(const QUrl& url);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    ReviewWindow();
    void registerMenuItems();

    std::unique_ptr<QWebEngineProfile> profile_;
    QWebEngineView* view_ = nullptr;
    QUrl initial_;
};

namespace Review {

// The web dialog's one entry point: loads `url` (the rating page when it is empty) in the
// dialog's window.
void ShowWebDialog(const QString& url);
// The same in a window of that size, centred on the main screen (the user guide's).
void ShowWebDialog(const QString& url, const QSize& size);
// The update check closes the dialog when it shows.
void closeIfVisible();
// Tests take the dialog's addresses themselves (an empty function gives the window back).
void setDialogOpenerForTesting(std::function<void(const QUrl&)> opener);

}  // namespace Review
