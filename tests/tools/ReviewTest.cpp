// The web dialog's addresses and link rules: an empty address is the site's rating page, a
// local path a file address; links stay in the window only when they hold the first page's
// address on its own site (or, for a local guide, below the guide's folder); the rest of the
// site, store, mail and foreign links go to the desktop; "update" runs the update check.
#include <gtest/gtest.h>

#include <QUrl>

#include "tools/ProductSite.h"
#include "tools/Review.h"

namespace {

using Review::Link;

TEST(Review, AddressesOfACall) {
    EXPECT_EQ(Review::pageAddress(QString()), Review::ratingPage());
    EXPECT_EQ(Review::pageAddress(QStringLiteral("/usr/share/kelvara/guide/6/index.html")),
              QUrl::fromLocalFile(QStringLiteral("/usr/share/kelvara/guide/6/index.html")));
    EXPECT_EQ(Review::pageAddress(QStringLiteral("https://example.org/guide/6")),
              QUrl(QStringLiteral("https://example.org/guide/6")));
    EXPECT_EQ(Review::ratingPage().scheme(), QStringLiteral("https"));
    EXPECT_EQ(Review::ratingPage().host(), productsite::host());
    EXPECT_EQ(Review::ratingPage().path(), QStringLiteral("/ratedialog/"));
}

TEST(Review, UserAgentSpellsTheSystemsThreeNumbers) {
    EXPECT_EQ(Review::userAgent(QStringLiteral("6.2.1"), QStringLiteral("Linux"), 10.1507),
              QStringLiteral("Kelvara/6.2.1 (Linux 10.15.7)"));
    EXPECT_EQ(Review::userAgent(QStringLiteral("6"), QStringLiteral("Linux"), 13.0601),
              QStringLiteral("Kelvara/6 (Linux 13.6.1)"));
    EXPECT_EQ(Review::userAgent(QStringLiteral("6"), QStringLiteral("Linux"), 6.01),
              QStringLiteral("Kelvara/6 (Linux 6.1.0)"));
}

TEST(Review, LinkRules) {
    const QUrl rating(QStringLiteral("https://www.example.org/ratedialog/"));
    const QUrl notes(QStringLiteral("https://www.example.org/release-notes-6?appver=6.3.1"));
    const QUrl guide = QUrl::fromLocalFile(QStringLiteral("/usr/share/kelvara/guide/6/index.html"));
    const struct {
        const char* url;
        QUrl initial;
        Link expected;
    } cases[] = {
        {"https://www.example.org/ratedialog/", rating, Link::Load},
        {"https://www.example.org/ratedialog/thanks.html", rating, Link::Load},
        {"HTTPS://WWW.EXAMPLE.ORG/RateDialog/step2", rating, Link::Load},
        {"https://www.example.org/release-notes-6?appver=6.3.1#fixes", notes, Link::Load},
        // The same site without the first address (its folder, its other pages), another
        // site, or the first address smuggled in a foreign page's query: the browser.
        {"https://www.example.org/ratedialog", rating, Link::OpenOutside},
        {"https://www.example.org/faq", notes, Link::OpenOutside},
        {"https://www.example.org/release-notes-5?appver=6.3.1", notes, Link::OpenOutside},
        {"https://www.example.org/store/", rating, Link::OpenOutside},
        {"https://www.example.org/ratedialog/../store/", rating, Link::OpenOutside},
        {"http://www.example.org/ratedialog/", rating, Link::OpenOutside},
        {"https://evil.example.com/?u=https://www.example.org/ratedialog/", rating,
         Link::OpenOutside},
        {"ITMSS://itunes.example.com/app", rating, Link::OpenOutside},
        {"itms://x", rating, Link::OpenOutside},
        {"MailTo:help@example.org", rating, Link::OpenOutside},
        {"macappstore://apps.example.com/app", rating, Link::OpenOutsideBack},
        {"MacAppStores://apps.example.com/app", rating, Link::OpenOutsideBack},
        {"update:now", rating, Link::CheckForUpdates},
        {"about:blank", rating, Link::Load},
        // Files load only inside the folder of a local guide the dialog was opened on.
        {"file:///usr/share/kelvara/guide/6/chapter2.html", guide, Link::Load},
        {"file:///usr/share/kelvara/guide/6/img/a.png", guide, Link::Load},
        {"file:///usr/share/kelvara/guide/6/../../../../etc/passwd", guide, Link::Refuse},
        {"file:///etc/passwd", guide, Link::Refuse},
        {"file:///usr/share/kelvara/guide/6/index.html", rating, Link::Refuse},
        {"no-colon-here", rating, Link::Refuse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Review::linkAction(QUrl(QString::fromLatin1(c.url)), c.initial), c.expected)
            << c.url;
}

}  // namespace
