#pragma once
// Debian's Icecast on the loopback with an endless MP3 sine fed by ffmpeg on its mount
// "/live": a real stream server that a test can take its source from (the server then drops
// its listeners and answers 404 until the source comes back) and whose now-playing title it
// sets through the server's administration page. The passwords are made for each run.
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>
#include <QUuid>
#include <functional>

#include "support/SignalChild.h"

class LocalIcecast {
  public:
    LocalIcecast()
        : icecast_(QStandardPaths::findExecutable(QStringLiteral("icecast2"))),
          ffmpeg_(QStandardPaths::findExecutable(QStringLiteral("ffmpeg"))),
          sourcePassword_(QUuid::createUuid().toString(QUuid::Id128)),
          adminPassword_(QUuid::createUuid().toString(QUuid::Id128)) {
        server_.setProcessChannelMode(QProcess::MergedChannels);
        inOwnProcessGroup(server_);  // a test holds it still
        source_.setProcessChannelMode(QProcess::MergedChannels);
        // A server that stops answering fails the request, not the test's whole time.
        network_.setTransferTimeout(10000);
        QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));  // its logs
    }
    ~LocalIcecast() {
        stop(source_);
        stop(server_);
    }

    bool installed() const { return !icecast_.isEmpty() && !ffmpeg_.isEmpty(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/live").arg(port_); }
    QString output() { return QString::fromUtf8(output_ + server_.readAll() + source_.readAll()); }
    // The server's process, for a test that holds it still: its listeners then get no data.
    qint64 serverPid() const { return server_.processId(); }

    // The server with its source on the mount. Debian's server now and then dies while it
    // starts or takes its first source, and a free port can be taken before the server binds
    // it: both are started again, on a new port, at most four times.
    bool start() {
        for (int attempt = 0; attempt < 4; ++attempt) {
            stop(source_);
            stop(server_);
            port_ = freePort();
            writeConfig();
            server_.start(icecast_, {QStringLiteral("-c"), dir_.filePath("icecast.xml")});
            if (!server_.waitForStarted(5000)) return false;
            runUntil([&] { return server_.state() != QProcess::Running || answers(); }, 60000);
            if (server_.state() != QProcess::Running) {
                output_ += server_.readAll();
                continue;
            }
            if (startSource()) return true;
        }
        return false;
    }
    // The source on the mount again; true once the mount is listed.
    bool startSource() {
        stop(source_);
        source_.start(ffmpeg_,
                      {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-re"),
                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("sine=frequency=440"), QStringLiteral("-c:a"),
                       QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                       QStringLiteral("-content_type"), QStringLiteral("audio/mpeg"),
                       QStringLiteral("-f"), QStringLiteral("mp3"),
                       QStringLiteral("icecast://source:%1@127.0.0.1:%2/live")
                           .arg(sourcePassword_)
                           .arg(port_)});
        if (!source_.waitForStarted(5000)) return false;
        runUntil(
            [&] {
                return server_.state() != QProcess::Running ||
                       source_.state() != QProcess::Running || mountListed();
            },
            60000);
        output_ += source_.readAll();
        return server_.state() == QProcess::Running && mountListed();
    }
    // The source gone: the server drops the mount's listeners.
    void stopSource() {
        stop(source_);
        runUntil([&] { return !mountListed(); }, 60000);
    }
    // The mount's now-playing title, as a source's metadata update sets it.
    bool setTitle(const QString& song) {
        QUrl url(QStringLiteral("http://127.0.0.1:%1/admin/metadata").arg(port_));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("mount"), QStringLiteral("/live"));
        query.addQueryItem(QStringLiteral("mode"), QStringLiteral("updinfo"));
        query.addQueryItem(QStringLiteral("song"), song);
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setRawHeader(
            "Authorization",
            "Basic " + (QStringLiteral("admin:") + adminPassword_).toUtf8().toBase64());
        return get(request).contains("successful");
    }

    // Runs the event loop until `done` holds or `ms` have passed.
    static bool runUntil(const std::function<bool()>& done, int ms) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        return true;
    }

  private:
    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }
    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
        process.waitForFinished(3000);
    }
    bool answers() const {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        return probe.waitForConnected(200);
    }
    QByteArray get(const QNetworkRequest& request) {
        QNetworkReply* reply = network_.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }
    bool mountListed() {
        return get(QNetworkRequest(
                       QUrl(QStringLiteral("http://127.0.0.1:%1/status-json.xsl").arg(port_))))
            .contains("\"listenurl\"");
    }
    void writeConfig() {
        const QString security =
            geteuid() == 0 ? QStringLiteral(
                                 "<security><chroot>0</chroot><changeowner><user>nobody</user>"
                                 "<group>nogroup</group></changeowner></security>")
                           : QString();
        QFile config(dir_.filePath(QStringLiteral("icecast.xml")));
        if (!config.open(QIODevice::WriteOnly)) return;
        config.write(
            QStringLiteral(
                "<icecast><limits><sources>2</sources></limits><authentication>"
                "<source-password>%1</source-password><admin-user>admin</admin-user>"
                "<admin-password>%2</admin-password></authentication>"
                "<hostname>127.0.0.1</hostname><listen-socket><port>%3</port>"
                "<bind-address>127.0.0.1</bind-address></listen-socket><paths>"
                "<basedir>/usr/share/icecast2</basedir><logdir>%4</logdir>"
                "<webroot>/usr/share/icecast2/web</webroot>"
                "<adminroot>/usr/share/icecast2/admin</adminroot></paths><logging>"
                "<errorlog>error.log</errorlog><loglevel>2</loglevel></logging>%5</icecast>")
                .arg(sourcePassword_, adminPassword_)
                .arg(port_)
                .arg(dir_.path(), security)
                .toUtf8());
    }

    QString icecast_;
    QString ffmpeg_;
    QString sourcePassword_;
    QString adminPassword_;
    QTemporaryDir dir_;
    QProcess server_;
    QProcess source_;
    QNetworkAccessManager network_;
    QByteArray output_;
    quint16 port_ = 0;
};
