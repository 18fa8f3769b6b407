// Feeds, playlists, downloads and stream metadata against the local fixture HTTP server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "network/CurlTransfer.h"
#include "network/DownloadCURLThread.h"
#include "network/FeedResolver.h"
#include "network/LocalHttpServer.h"
#include "network/StreamMetadata.h"
#include "support/PrivateMounts.h"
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
        EXPECT_TRUE(waitUntil([&] { return !download.isRunning(); }, 30000));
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

// A download the disk will not take is told as the disk's trouble, with the system's reason,
// never as the address's: a folder that cannot be written (marked unchangeable by root,
// closed to any other user) refuses the file, and a file size limit (a child process's, which
// lets part of the file in and then refuses more, as a disk that fills does) cuts it short.
TEST_F(Transfers, ADownloadTheDiskRefusesIsToldAsTheDisksTroubleNotTheServers) {
    tonestation::writeTone(server.root.filePath(QStringLiteral("tone.wav")), 440, 0.5);
    const QString url = server.url(QStringLiteral("tone.wav"));
    const struct {
        const char* what;
        bool closedFolder;
        const char* reason;
    } cases[] = {{"a folder that cannot be written", true, "cannot be written"},
                 {"a disk that takes only part of the file", false, "File too large"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("show.wav"));
        const QString told = folder.filePath(QStringLiteral("told"));
        const QByteArray path = QFile::encodeName(folder.path());
        const pid_t child = ::fork();
        if (child == 0) {
            if (c.closedFolder) {
                const bool closed = ::geteuid() == 0
                                        ? privatemounts::setImmutable(folder.path(), true)
                                        : ::chmod(path.constData(), 0555) == 0;
                if (!closed) ::_exit(78);
            } else {
                ::signal(SIGXFSZ, SIG_IGN);  // the refused write then fails with EFBIG
                const rlimit limit{4096, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            QString error;
            const bool done = network::downloadToFile(url, target, {}, &error);
            if (c.closedFolder) {
                if (::geteuid() == 0) privatemounts::setImmutable(folder.path(), false);
                ::chmod(path.constData(), 0700);
            }
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &none);
            QFile out(told);
            out.open(QIODevice::WriteOnly);
            out.write(error.toUtf8());
            out.close();
            ::_exit(done ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 78) << "the folder could not be closed";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the download is refused";
        QFile said(told);
        ASSERT_TRUE(said.open(QIODevice::ReadOnly));
        const QString error = QString::fromUtf8(said.readAll());
        EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write ") + folder.path()))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("127.0.0.1"))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("told")})
            << "no part of the download is left";
    }
}

TEST_F(Transfers, StreamMetadataIsTheCleanedStreamTitle) {
    EXPECT_EQ(network::getStreamMetadata(server.url("icy")),
              QStringLiteral("Artist One - Song <b>"));
    EXPECT_EQ(network::getStreamMetadata(server.url("html")), QString());
    EXPECT_EQ(network::icyStreamTitle("StreamTitle='';"), QString());
}

}  // namespace
