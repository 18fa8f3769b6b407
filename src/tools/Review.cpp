#include "tools/Review.h"

#include <QDir>

#include "tools/ProductSite.h"

namespace Review {
namespace {

QString& lastAddress() {
    static QString address;
    return address;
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

void ShowWebDialog(const QString& url) {
    const QUrl address = pageAddress(url);
    lastAddress() = address.toString();
    productsite::showPage(address);
}

QString initialURL() { return lastAddress(); }

}  // namespace Review
