#pragma once
// The MusicKit sign-in window: where the MusicKit page's pop-up windows open (above all the
// music service's sign-in). A document window with one web view, HTML, and a one-shot timer,
// Timer1. Made hidden for each window request; it shows itself when a page begins to load in
// it, takes the page's title, and closes itself when a load begins with an empty address
// (hidden at once, closed a moment later) or when its page asks to close.
//
// A window without an address bar shows only the music service's own sign-in: a load of
// any other origin is refused (no look-alike page can ask for the operator's password here),
// and a window that never begins a load closes itself after a while. Each window deletes
// itself when it closes; the program keeps no reference to it. Main thread only.
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

class MKLogin final : public QWidget {
  public:
    explicit MKLogin(QWebEngineProfile* profile);
    ~MKLogin() override;

    QWebEngineView* HTML() const { return html_; }
    QWebEnginePage* page() const;
    QTimer* Timer1() { return &timer1_; }

    // The origins (scheme://host) a sign-in window may show: the service's sign-in pages.
    static QStringList allowedOrigins();
    static void setAllowedOriginsForTesting(QStringList origins);
    // How long a window that never begins a load waits before it closes.
    static constexpr int kNeverLoadedMs = 60000;

  private:
    void HTML_DocumentBegin(const QUrl& url);
    void Timer1_Action();

    QWebEngineView* html_;
    QTimer timer1_;
    QTimer neverLoaded_;
};
