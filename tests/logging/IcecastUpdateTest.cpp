// The sender against a real streaming server: Debian's Icecast on the loopback with a sine
// source on its mount; the sender's metadata update (with its own administration login, or
// the server's default one for an empty name) must show as the mount's title on the server's
// status page, non-ASCII text included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include "core/UiServicesDouble.h"
#include "logging/server/ServerMetadataSender.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

namespace {

struct IcecastSettings final : ServerLoggingSourceDefaults {
    serverlog::ServerLoggingSettings s;
    serverlog::ServerLoggingSettings settings() override { return s; }
    std::optional<QString> passwords() override { return s.passwords; }
};

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The server's title of the mount, read from its status page; empty while it has none.
QString mountTitle(QNetworkAccessManager& network, quint16 port) {
    QNetworkReply* reply = network.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/status-json.xsl").arg(port))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject source = QJsonDocument::fromJson(reply->readAll())
                                   .object()
                                   .value(QStringLiteral("icestats"))
                                   .toObject()
                                   .value(QStringLiteral("source"))
                                   .toObject();
    reply->deleteLater();
    return source.value(QStringLiteral("title")).toString();
}

bool mountExists(QNetworkAccessManager& network, quint16 port) {
    QNetworkReply* reply = network.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/status-json.xsl").arg(port))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray page = reply->readAll();
    reply->deleteLater();
    return page.contains("\"listenurl\"");
}

// The server's configuration: the loopback on `port`, its logs in `folder`.
void writeServerConfig(const QString& folder, quint16 port) {
    const QString security =
        geteuid() == 0 ? QStringLiteral(
                             "<security><chroot>0</chroot><changeowner><user>nobody</user>"
                             "<group>nogroup</group></changeowner></security>")
                       : QString();
    {
        QFile config(QDir(folder).filePath(QStringLiteral("icecast.xml")));
        if (!config.open(QIODevice::WriteOnly)) return;
        config.write(
            QStringLiteral(
                "<icecast><limits><sources>2</sources></limits><authentication>"
                "<source-password>sourcepw</source-password><admin-user>admin</admin-user>"
                "<admin-password>adminpw</admin-password></authentication>"
                "<hostname>127.0.0.1</hostname><listen-socket><port>%1</port>"
                "<bind-address>127.0.0.1</bind-address></listen-socket><paths>"
                "<basedir>/usr/share/icecast2</basedir><logdir>%2</logdir>"
                "<webroot>/usr/share/icecast2/web</webroot>"
                "<adminroot>/usr/share/icecast2/admin</adminroot></paths><logging>"
                "<errorlog>error.log</errorlog><loglevel>2</loglevel></logging>%3</icecast>")
                .arg(port)
                .arg(folder, security)
                .toUtf8());
    }
}

void stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(3000)) process.kill();
    process.waitForFinished(3000);
}

TEST(IcecastUpdate, TheSendersUpdateIsTheMountsTitleOnTheServer) {
    const QString icecast = QStandardPaths::findExecutable(QStringLiteral("icecast2"));
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (icecast.isEmpty() || ffmpeg.isEmpty())
        GTEST_SKIP() << "icecast2 or ffmpeg is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));  // the server's logs
    QProcess server;
    QProcess source;
    server.setProcessChannelMode(QProcess::MergedChannels);
    source.setProcessChannelMode(QProcess::MergedChannels);
    QNetworkAccessManager network;
    quint16 port = 0;
    QByteArray output;
    // Debian's server now and then dies of a segmentation fault while it starts up or takes
    // its first source, and a free port can be taken by another test before the server binds
    // it: the server and its source are started again, on a new port, at most four times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        stop(source);
        stop(server);
        port = freePort();
        writeServerConfig(dir.path(), port);
        server.start(icecast, {QStringLiteral("-c"), dir.filePath(QStringLiteral("icecast.xml"))});
        ASSERT_TRUE(server.waitForStarted(5000));
        const auto answers = [&] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            return probe.waitForConnected(200);
        };
        runEventsUntil([&] { return server.state() != QProcess::Running || answers(); }, 10000);
        if (server.state() != QProcess::Running) {
            output += server.readAll();
            continue;
        }
        source.start(
            ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-re"),
                     QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440"), QStringLiteral("-t"),
                     QStringLiteral("60"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                     QStringLiteral("-b:a"), QStringLiteral("64k"), QStringLiteral("-content_type"),
                     QStringLiteral("audio/mpeg"), QStringLiteral("-f"), QStringLiteral("mp3"),
                     QStringLiteral("icecast://source:sourcepw@127.0.0.1:%1/live").arg(port)});
        ASSERT_TRUE(source.waitForStarted(5000));
        runEventsUntil(
            [&] {
                return server.state() != QProcess::Running || source.state() != QProcess::Running ||
                       mountExists(network, port);
            },
            20000);
        output += server.readAll() + source.readAll();
        if (server.state() == QProcess::Running && mountExists(network, port)) break;
        output += QByteArrayLiteral("(server ") +
                  (server.state() == QProcess::Running ? "running" : "ended") + ")\n";
    }
    if (server.state() != QProcess::Running || !mountExists(network, port)) {
        stop(source);
        stop(server);
        QFile errors(dir.filePath(QStringLiteral("error.log")));
        errors.open(QIODevice::ReadOnly);
        FAIL() << "the source never reached the server: " << output.toStdString() << "\n"
               << errors.readAll().right(2000).toStdString();
    }

    UiServicesDouble ui;
    IcecastSettings settings;
    settings.s.on = true;
    settings.s.modeIndex = 1;
    settings.s.modeText = QStringLiteral("Icecast");
    settings.s.method = QStringLiteral("Get");
    settings.s.templateText = QStringLiteral(
                                  "http://127.0.0.1:%1/admin/metadata?mount=/"
                                  "live&mode=updinfo&song=%NowPlaying%&charset=UTF-8")
                                  .arg(port);
    settings.s.users = QStringLiteral("admin");
    settings.s.passwords = QStringLiteral("adminpw");
    ScopedSeam<ServerLoggingSource> seam(&settings);
    ServerMetadataSender sender;
    serverlog::ServerItemValues values;
    values.record = 1;
    values.nowPlaying = QStringLiteral("Ana Silva - Café Ünïcode");
    // A loaded machine can have the server refuse the first update while the mount settles:
    // the update is sent again, at most three times.
    const auto update = [&](ServerMetadataSender& through) {
        for (int attempt = 0; attempt < 3 && mountTitle(network, port) != values.nowPlaying;
             ++attempt) {
            through.queue({1, platform::ticks() - 1, {}, values});
            through.tick();
            runEventsUntil([&] { return mountTitle(network, port) == values.nowPlaying; }, 15000);
        }
        return mountTitle(network, port);
    };
    const QString title = update(sender);
    // With the Name field left empty the update logs in as the server's administrator.
    const QString named = values.nowPlaying;
    settings.s.users.clear();
    values.nowPlaying = QStringLiteral("Ana Silva - Second Song");
    ServerMetadataSender unnamed;
    const QString unnamedTitle = update(unnamed);
    values.nowPlaying = named;
    stop(source);
    stop(server);
    QFile errors(dir.filePath(QStringLiteral("error.log")));
    errors.open(QIODevice::ReadOnly);
    const QString errorLog = QString::fromUtf8(errors.readAll().right(2000));
    EXPECT_EQ(title, values.nowPlaying) << errorLog.toStdString();
    EXPECT_EQ(unnamedTitle, QStringLiteral("Ana Silva - Second Song")) << errorLog.toStdString();
    EXPECT_TRUE(ui.logLines.isEmpty() || title == values.nowPlaying)
        << ui.logLines.join(u'\n').toStdString();
}

}  // namespace
