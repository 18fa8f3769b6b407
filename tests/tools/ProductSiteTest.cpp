// The product site's pages and the probe before them: the release notes' address by
// version, the shipped guide found in the resources folder, and the probe that answers
// through its callback (reachable, unreachable within the time, or offline without any
// connection).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <optional>

#include "support/WaitUntil.h"
#include "tools/ProductSite.h"

namespace {

// The leading number of the version picks the page and a beta suffix picks the beta page, yet the
// query carries the version without that suffix: 6.3.1b2 gives the 6-beta page with appver=6.3.1.
TEST(ProductSiteTest, TheReleaseNotesAddressNamesTheVersion) {
    const struct {
        const char* version;
        bool welcome;
        const char* address;
    } cases[] = {
        {"6.3.1", false, "https://kelvara.org/release-notes-6?appver=6.3.1"},
        {"6.3.1b2", false, "https://kelvara.org/release-notes-6-beta?appver=6.3.1"},
        {"7.0", true, "https://kelvara.org/release-notes-7?appver=7.0&welcome=true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(productsite::releaseNotes(QString::fromLatin1(c.version), c.welcome).toString(),
                  QString::fromLatin1(c.address))
            << c.version;
    EXPECT_EQ(productsite::onlineGuide(6).toString(),
              QStringLiteral("https://kelvara.org/guide/6"));
}

TEST(ProductSiteTest, TheShippedGuideIsFoundInTheResourcesFolder) {
    QTemporaryDir resources;
    // The variable is process-wide, so it is unset at the end to keep later tests from looking in
    // this temporary folder.
    qputenv("KELVARA_RESOURCES_DIR", resources.path().toUtf8());
    EXPECT_TRUE(productsite::localGuide(6).isEmpty());
    QDir(resources.path()).mkpath(QStringLiteral("guide/6"));
    QFile page(resources.path() + QStringLiteral("/guide/6/index.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // Nothing is written to the page: an empty file is enough for the guide to be found.
    page.close();
    EXPECT_EQ(productsite::localGuide(6), page.fileName());
    qunsetenv("KELVARA_RESOURCES_DIR");
}

// Turns the callback into a return value. The callback writes to a local by reference, so the wait
// of 10000 ms outlasts the probe's own 5000 ms limit. With no answer the result stays empty, which
// equals no Reach value.
std::optional<productsite::Reach> probeNow(quint16 port, bool online, int ms = 5000) {
    std::optional<productsite::Reach> answer;
    productsite::probe(QStringLiteral("127.0.0.1"), port, online, ms,
                       [&](productsite::Reach reach) { answer = reach; });
    waitUntil([&] { return answer.has_value(); }, 10000);
    return answer;
}

TEST(ProductSiteTest, TheProbeTellsWhetherTheSiteAnswers) {
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    EXPECT_EQ(probeNow(site.serverPort(), true), productsite::Reach::Reachable);
    // Offline: no connection is tried.
    int connections = 0;
    // Connected after the first probe has answered, to count what the offline probe causes.
    QObject::connect(&site, &QTcpServer::newConnection, [&] { ++connections; });
    EXPECT_EQ(probeNow(site.serverPort(), false), productsite::Reach::Offline);
    EXPECT_EQ(connections, 0);
    // Read before closing, because a server that no longer listens reports port 0.
    const quint16 closed = site.serverPort();
    site.close();
    EXPECT_EQ(probeNow(closed, true), productsite::Reach::Unreachable);
}

}  // namespace
