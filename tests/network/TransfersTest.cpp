// Feeds, playlists, downloads and stream metadata against the local fixture HTTP server.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "network/CurlTransfer.h"
#include "network/DownloadCURLThread.h"
#include "network/FeedResolver.h"
#include "network/LocalHttpServer.h"
#include "network/StreamMetadata.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

class Transfers : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
    }
    LocalHttpServer server;
};

QByteArray feed(const QString& base) {
    return QStringLiteral(
               "<?xml version=\"1.0\"?><rss version=\"2.0\" "
               "xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\"><channel>"
               "<title>Show</title>"
               "<item><title>Older</title><pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate>"
               "<enclosure url=\"%1/old.mp3\" type=\"audio/mpeg\"/></item>"
               "<item><title>Newest &amp; best</title><itunes:author>Host</itunes:author>"
               "<description>About it</description>"
               "<pubDate>Wed, 03 Jan 2024 10:00:00 GMT</pubDate>"
               "<enclosure url=\"new.mp3\" type=\"audio/mpeg\"/></item>"
               "<item><title>No file</title><pubDate>Fri, 05 Jan 2024 10:00:00 GMT</pubDate></item>"
               "</channel></rss>")
        .arg(base)
        .toUtf8();
}

TEST_F(Transfers, ResolvesFeedsAndPlaylistsToTheNewestAddress) {
    const QString base = server.url(QString()).chopped(1);
    server.put(QStringLiteral("show.rss"), feed(base));
    server.put(QStringLiteral("list.pls"),
               "[playlist]\nNumberOfEntries=2\nFile1=http://radio.example:8000/live\n"
               "File2=http://other.example/\n");
    server.put(QStringLiteral("list.m3u"), "#EXTM3U\n#EXTINF:-1,Radio\n\nstream/a.mp3\n");
    server.put(QStringLiteral("bad.m3u"), "file:///etc/passwd\n");

    const QString item =
        network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(server.url("show.rss"));
    EXPECT_EQ(item, base + QStringLiteral("/new.mp3"));
    EXPECT_EQ(network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(QStringLiteral("meta:") + item),
              QStringLiteral("Newest & best\tHost\tAbout it\tWed, 03 Jan 2024 10:00:00 GMT"));
    // "meta:" forgets the texts once returned.
    EXPECT_EQ(network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(QStringLiteral("meta:") + item),
              QString());

    EXPECT_EQ(network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(server.url("list.pls")),
              QStringLiteral("http://radio.example:8000/live"));
    EXPECT_EQ(network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(server.url("list.m3u")),
              base + QStringLiteral("/stream/a.mp3"));
    // A playlist naming another scheme, a missing one, and a plain stream come back unchanged.
    for (const QString& same : {server.url("bad.m3u"), server.url("missing.pls"),
                                QStringLiteral("http://radio.example:8000/live")})
        EXPECT_EQ(network::GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(same), same);
}

TEST_F(Transfers, FetchRefusesOtherSchemesTheCapAndStalls) {
    network::TransferLimits small;
    small.maxBytes = 10;
    server.put(QStringLiteral("big.txt"), QByteArray(100, 'x'));
    const auto big = network::fetch(server.url("big.txt"), small);
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.truncated);

    const auto toFile = network::fetch(server.url("redirect?to=file:///etc/hostname"));
    EXPECT_FALSE(toFile.ok);
    EXPECT_TRUE(toFile.body.isEmpty());

    network::TransferLimits impatient;
    impatient.stallTimeoutS = 1;
    impatient.totalTimeoutS = 3;
    EXPECT_FALSE(network::fetch(server.url("slow"), impatient).ok);
}

TEST_F(Transfers, DownloadReplacesTheOldCopyOnlyWithPlayableAudio) {
    QTemporaryDir folder;
    tonestation::writeTone(server.root.filePath(QStringLiteral("tone.wav")), 440, 0.5);
    const QString target = folder.filePath(QStringLiteral("show.wav"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous good copy");
    old.close();
    QFile leftover(folder.filePath(QStringLiteral("(delete) show.wav 1234")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    network::DownloadCURLThread download;
    QSignalSpy done(&download, &network::DownloadCURLThread::done);
    auto run = [&](const QString& url) {
        download.URL = url;
        download.Target = target;
        download.Run();
        EXPECT_TRUE(download.isRunning());
        EXPECT_TRUE(waitUntil([&] { return !download.isRunning(); }, 20000));
    };

    // An HTML page with status 200 and a missing file are refused; the old copy stays.
    for (const QString& bad : {server.url("html"), server.url("missing.mp3")}) {
        run(bad);
        EXPECT_FALSE(download.Error().isEmpty()) << bad.toStdString();
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("previous good copy"));
    }
    EXPECT_FALSE(QFile::exists(leftover.fileName()));

    run(server.url("tone.wav"));
    EXPECT_TRUE(download.Error().isEmpty()) << download.Error().toStdString();
    EXPECT_EQ(QFileInfo(target).size(),
              QFileInfo(server.root.filePath(QStringLiteral("tone.wav"))).size());
    EXPECT_EQ(done.count(), 3);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Transfers, StreamMetadataIsTheCleanedStreamTitle) {
    EXPECT_EQ(network::getStreamMetadata(server.url("icy")),
              QStringLiteral("Artist One - Song <b>"));
    EXPECT_EQ(network::getStreamMetadata(server.url("html")), QString());
    EXPECT_EQ(network::icyStreamTitle("StreamTitle='';"), QString());
}

}  // namespace
