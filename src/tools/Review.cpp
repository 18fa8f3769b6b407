#include "tools/Review.h"

#include <QDir>
#include <cmath>

#include "tools/ProductSite.h"

namespace Review {
namespace {

bool isOneOf(const QString& scheme, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (scheme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The path's folder with a closing slash ("/guide/6/" of "/guide/6/index.html"; a path that
// already ends in a slash is its own folder).
QString folderOf(const QString& path) {
    if (path.endsWith(u'/')) return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral("/") : path.left(slash + 1);
}

// The address's path, with "." and ".." resolved, is the folder itself or lies below it.
bool liesIn(const QString& path, const QString& folder) {
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(folder, Qt::CaseInsensitive) ||
           (clean + u'/').compare(folder, Qt::CaseInsensitive) == 0;
}

// A file page loads only beside or below the local page the dialog was opened on: a web
// page must not open the computer's files in the program's window.
Link fileLink(const QUrl& url, const QUrl& initial) {
    if (!initial.isLocalFile()) return Link::Refuse;
    return liesIn(url.toLocalFile(), folderOf(initial.toLocalFile())) ? Link::Load : Link::Refuse;
}

// A web page stays in the window only when its address holds the first page's whole address
// (its pages below it, the same page at an anchor) on that page's own site: the rest of the
// site, and any other site, open in the browser.
Link webLink(const QUrl& url, const QUrl& initial) {
    const bool sameSite = !url.host().isEmpty() &&
                          url.scheme().compare(initial.scheme(), Qt::CaseInsensitive) == 0 &&
                          url.host().compare(initial.host(), Qt::CaseInsensitive) == 0 &&
                          url.port() == initial.port();
    const QString address = url.adjusted(QUrl::NormalizePathSegments).toString();
    if (sameSite && address.contains(initial.toString(), Qt::CaseInsensitive)) return Link::Load;
    return Link::OpenOutside;
}

}  // namespace

QUrl ratingPage() {
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setHost(productsite::host());
    page.setPath(QStringLiteral("/ratedialog/"));
    return page;
}

QUrl pageAddress(const QString& url) {
    if (url.isEmpty()) return ratingPage();
    if (QDir::isAbsolutePath(url)) return QUrl::fromLocalFile(url);
    return QUrl(url);
}

QString userAgent(const QString& version, const QString& systemName, double systemVersion) {
    // The one-number form is major + minor / 100 + patch / 10000.
    const long long scaled = std::llround(systemVersion * 10000.0);
    const long long major = scaled / 10000;
    const long long minor = (scaled / 100) % 100;
    const long long patch = scaled % 100;
    return QStringLiteral("Kelvara/%1 (%2 %3.%4.%5)")
        .arg(version, systemName)
        .arg(major)
        .arg(minor)
        .arg(patch);
}

Link linkAction(const QUrl& url, const QUrl& initial) {
    const QString scheme = url.scheme();
    if (isOneOf(scheme, {"itms", "itmss", "mailto"})) return Link::OpenOutside;
    if (isOneOf(scheme, {"macappstore", "macappstores"})) return Link::OpenOutsideBack;
    if (isOneOf(scheme, {"update"})) return Link::CheckForUpdates;
    if (isOneOf(scheme, {"file"})) return fileLink(url, initial);
    if (isOneOf(scheme, {"about"})) return Link::Load;  // the engine's own blank page
    if (isOneOf(scheme, {"http", "https"})) return webLink(url, initial);
    // Any other scheme belongs to some application of the desktop.
    return scheme.isEmpty() ? Link::Refuse : Link::OpenOutside;
}

}  // namespace Review
