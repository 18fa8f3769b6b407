#pragma once
// The web dialog's addresses and link rules: which page a call shows, the user agent its web
// view sends, and what becomes of each address the page asks to load. The window that holds
// the web view is the application's (app/ReviewWindow). Main thread.
#include <QString>
#include <QUrl>

namespace Review {

// "https://<host>/ratedialog/".
QUrl ratingPage();
// The address a call shows: `url` as given (a local path as a file address), the rating
// page when it is empty.
QUrl pageAddress(const QString& url);

// "Kelvara/<version> (<system> <major>.<minor>.<patch>)", the system's numbers read from its
// one-number form (10.1507 gives 10.15.7, 13.0601 gives 13.6.1).
QString userAgent(const QString& version, const QString& systemName, double systemVersion);

// What the dialog does with an address its page asks to load.
enum class Link {
    Load,             // loads in the window
    OpenOutside,      // the desktop opens it with its default application; not loaded
    OpenOutsideBack,  // the same, and the window goes back one page (store pages)
    CheckForUpdates,  // the window closes and the update check runs
    Refuse,           // not loaded and not opened
};
// The rules, by the address's scheme (letter case ignored): store and mail links open
// outside, "update" runs the update check, a file address loads only inside the folder of a
// file page the dialog was opened on, and a web address loads in the window only when it
// lies on the first page's site (same scheme and host) at or below its path; any other web
// address opens in the browser. `initial` is the address the dialog was opened on.
Link linkAction(const QUrl& url, const QUrl& initial);

}  // namespace Review
