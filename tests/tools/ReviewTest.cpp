// The web dialog's pages go to the desktop's browser: an empty address is the site's rating
// page, a local path is a file address, and the address shown is kept as the dialog's first.
#include <gtest/gtest.h>

#include <QList>
#include <QUrl>

#include "tools/ProductSite.h"
#include "tools/Review.h"

namespace {

TEST(Review, PagesOpenInTheDesktopsBrowser) {
    QList<QUrl> opened;
    productsite::setPageOpener([&opened](const QUrl& page) { opened << page; });
    const struct {
        QString given;
        QUrl shown;
    } cases[] = {
        {QString(), Review::ratingPage()},
        {QStringLiteral("https://example.org/guide/6"),
         QUrl(QStringLiteral("https://example.org/guide/6"))},
        {QStringLiteral("/usr/share/kelvara/guide/6/index.html"),
         QUrl::fromLocalFile(QStringLiteral("/usr/share/kelvara/guide/6/index.html"))},
        {QStringLiteral("mailto:help@example.org"),
         QUrl(QStringLiteral("mailto:help@example.org"))},
    };
    for (const auto& c : cases) {
        opened.clear();
        Review::ShowWebDialog(c.given);
        ASSERT_EQ(opened.size(), 1) << c.given.toStdString();
        EXPECT_EQ(opened.first(), c.shown);
        EXPECT_EQ(Review::initialURL(), c.shown.toString());
    }
    EXPECT_EQ(Review::ratingPage().scheme(), QStringLiteral("https"));
    EXPECT_EQ(Review::ratingPage().host(), productsite::host());
    EXPECT_EQ(Review::ratingPage().path(), QStringLiteral("/ratedialog/"));
    productsite::setPageOpener({});
}

}  // namespace
