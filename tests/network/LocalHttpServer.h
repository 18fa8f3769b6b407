#pragma once
// The fixture HTTP server (tests/fixtures/network/server.py) serving a temporary folder on
// 127.0.0.1 and a free port; `why` says why it could not start (the test then skips).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

struct LocalHttpServer {
    QTemporaryDir root;
    QProcess process;
    int port = 0;
    QString why;

    LocalHttpServer() {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            why = QStringLiteral("python3 is not installed");
            return;
        }
        process.start(python,
                      {QStringLiteral(KELVARA_FIXTURES_DIR "/network/server.py"), root.path()});
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000)) {
            why = QStringLiteral("the fixture HTTP server did not start");
            return;
        }
        port = process.readLine().trimmed().toInt();
        if (port == 0) why = QStringLiteral("the fixture HTTP server gave no port");
    }
    ~LocalHttpServer() {
        process.kill();
        process.waitForFinished(3000);
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path);
    }
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(root.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
};
