// The now-playing output files uploaded to a real vsftpd and a real sshd's sftp.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "mainwindow/network/FormNetwork.h"
#include "network/FTPUploadThread.h"
#include "network/LocalUploadServers.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

// A Logs folder with the now-playing page, its text line, the artwork and a coming-up page.
struct LogsFolder {
    QTemporaryDir dir;
    LogsFolder() {
        uploadservers::writeFile(dir.filePath(QStringLiteral("NowPlaying.html")), "<p>Song</p>");
        uploadservers::writeFile(dir.filePath(QStringLiteral("NowPlaying.txt")), "Song");
        uploadservers::writeFile(dir.filePath(QStringLiteral("NowPlaying.jpg")), "\xff\xd8jpeg");
        uploadservers::writeFile(dir.filePath(QStringLiteral("ComingUp.html")), "<p>Next</p>");
    }
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString runUpload(network::FTPUploadThread& upload) {
    upload.Run();
    EXPECT_TRUE(waitUntil([&] { return !upload.isRunning(); }, 60000));
    return upload.errMsg();
}

TEST(Uploads, ChoosesTheOutputFiles) {
    LogsFolder logs;
    QStringList remote;
    for (const auto& f : network::outputFilesIn(logs.dir.path())) remote << f.remote;
    EXPECT_EQ(remote, (QStringList{QStringLiteral("NowPlaying.html"),
                                   QStringLiteral("Artwork/NowPlaying.jpg"),
                                   QStringLiteral("ComingUp.html")}));
    EXPECT_TRUE(network::outputFilesIn(QString()).isEmpty());
}

// The report window's time-stamped lines, kept.
struct UploadReportLines final : encodedecode::ErrorReportServiceDefaults {
    QStringList lines;
    ScopedSeam<encodedecode::ErrorReportService> seam{this};
    void logLineWithTimeStamp(const QString& text) override { lines << text; }
    int failedUploads() const {
        return static_cast<int>(lines.filter(QStringLiteral("NowPlaying.html FTP Error (")).size());
    }
};

// A server that hangs up on every connection, counting them.
struct HangingUpServer {
    QTcpServer server;
    int connections = 0;
    HangingUpServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* connection = server.nextPendingConnection()) {
                ++connections;
                connection->abort();
                connection->deleteLater();
            }
        });
    }
    QString url() const {
        return QStringLiteral("ftp://127.0.0.1:%1/np/").arg(server.serverPort());
    }
};

// An item that comes while its destination's upload runs is not skipped: that upload goes
// once more when it is done.
TEST(Uploads, AnItemThatComesDuringAnUploadIsUploadedAfterIt) {
    LogsFolder logs;
    const QString previousLogs = encodedecode::logsFolder();
    encodedecode::setLogsFolder(logs.dir.path());
    UploadReportLines report;
    HangingUpServer hangsUp;
    ASSERT_TRUE(hangsUp.server.isListening());
    {
        FormNetwork uploads([] { return nullptr; });
        // The upload counts as running until the main loop hears it ended, so the next two
        // items come while it runs.
        for (int item = 0; item < 3; ++item)
            uploads.uploadOutputFiles(hangsUp.url(), QStringLiteral("anonymous"), QString());
        EXPECT_TRUE(waitUntil([&] { return hangsUp.connections >= 2; }, 60000))
            << hangsUp.connections << " passes";
    }
    encodedecode::setLogsFolder(previousLogs);
}

// An upload that fails the same way track after track is told once; a failure of another
// cause is told again.
TEST(Uploads, AFailureThatRepeatsIsToldOnceUntilItsCauseChanges) {
    LogsFolder logs;
    UploadReportLines report;
    HangingUpServer hangsUp;
    ASSERT_TRUE(hangsUp.server.isListening());
    network::FTPUploadThread upload;
    upload.urls = {hangsUp.url()};
    upload.usernames = {QStringLiteral("anonymous")};
    upload.passwords = {QString()};
    upload.logsFolder = logs.dir.path();
    for (int track = 0; track < 3; ++track) EXPECT_FALSE(runUpload(upload).isEmpty());
    EXPECT_EQ(report.failedUploads(), 1) << report.lines.join(u'\n').toStdString();
    upload.urls = {QStringLiteral("ftp://127.0.0.1:%1/np/").arg(uploadservers::freePort())};
    for (int track = 0; track < 2; ++track) EXPECT_FALSE(runUpload(upload).isEmpty());
    EXPECT_EQ(report.failedUploads(), 2) << report.lines.join(u'\n').toStdString();
}

TEST(Uploads, ReachAVsftpdServer) {
    uploadservers::Vsftpd server;
    if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
    LogsFolder logs;
    network::FTPUploadThread upload;
    upload.urls = {server.url()};
    upload.usernames = {QStringLiteral("anonymous")};
    upload.passwords = {QString()};
    upload.logsFolder = logs.dir.path();
    EXPECT_EQ(runUpload(upload), QString());
    EXPECT_EQ(contents(server.uploads() + QStringLiteral("/NowPlaying.html")), "<p>Song</p>");
    EXPECT_EQ(contents(server.uploads() + QStringLiteral("/Artwork/NowPlaying.jpg")),
              "\xff\xd8jpeg");
    EXPECT_EQ(contents(server.uploads() + QStringLiteral("/ComingUp.html")), "<p>Next</p>");
    EXPECT_FALSE(QFile::exists(server.uploads() + QStringLiteral("/NowPlaying.txt")));

    // A login in the address is refused before anything is sent: the line names the file,
    // "FTP Error" and the number of a refused login (libcurl's 67), never the password.
    upload.urls = {QStringLiteral("ftp://anonymous:secret@127.0.0.1:%1/up").arg(server.port)};
    const QString error = runUpload(upload);
    EXPECT_EQ(error, QStringLiteral("NowPlaying.html FTP Error (67)"));
    EXPECT_FALSE(error.contains(QStringLiteral("secret")));
}

TEST(Uploads, ReachAnSftpServerWhoseHostKeyIsKnown) {
    uploadservers::Sshd server;
    if (!server.why.isEmpty()) GTEST_SKIP() << server.why.toStdString();
    LogsFolder logs;
    network::FTPUploadThread upload;
    upload.urls = {server.url()};
    upload.usernames = {server.user};
    upload.passwords = {QString()};
    upload.logsFolder = logs.dir.path();
    upload.privateKeyFile = server.clientKey;

    // A server whose key is not the known one is refused, and nothing arrives.
    upload.knownHostsFile = server.wrongKnownHosts;
    EXPECT_TRUE(runUpload(upload).startsWith(QStringLiteral("NowPlaying.html FTP Error (")));
    EXPECT_FALSE(QFile::exists(server.uploads() + QStringLiteral("/NowPlaying.html")));

    upload.knownHostsFile = server.knownHosts;
    EXPECT_EQ(runUpload(upload), QString());
    EXPECT_EQ(contents(server.uploads() + QStringLiteral("/NowPlaying.html")), "<p>Song</p>");
    EXPECT_EQ(contents(server.uploads() + QStringLiteral("/Artwork/NowPlaying.jpg")),
              "\xff\xd8jpeg");
}

}  // namespace
