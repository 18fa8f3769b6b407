// kelvara-av-helper: plays one player control's tracks for the program, out of its process,
// and shows their video in a window of its own.
// Started by the program as: kelvara-av-helper --socket PATH --id N --token-fd FD
// where FD is the read end of a pipe that holds the pairing token (kept out of the
// environment and the command line, which other processes of the user can read).
#include <unistd.h>

#include <QApplication>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "HelperSession.h"
#include "platform/media/DecoderLog.h"

namespace {

// Reads the token the program wrote into the inherited pipe, then closes it.
QString readToken(const QString& fdText) {
    bool ok = false;
    const int fd = fdText.toInt(&ok);
    if (!ok || fd < 3) return {};
    QByteArray token;
    char buffer[128];
    while (token.size() < 1024) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            token.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::close(fd);
    return QString::fromLatin1(token.trimmed());
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display (a build machine, a headless session) the window lives off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // FFmpeg's messages go through the program's log, not straight to the error output.
    decoderlog::install();
    const QStringList args = app.arguments();
    QString socketPath, id, tokenFd;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--socket"))
            socketPath = args[i + 1];
        else if (args[i] == QLatin1String("--id"))
            id = args[i + 1];
        else if (args[i] == QLatin1String("--token-fd"))
            tokenFd = args[i + 1];
    }
    const QString token = readToken(tokenFd);
    if (socketPath.isEmpty() || id.isEmpty() || token.isEmpty()) {
        std::fprintf(stderr, "usage: kelvara-av-helper --socket PATH --id N --token-fd FD\n");
        return 2;
    }
    HelperSession session(socketPath, id, token);
    QObject::connect(&session, &HelperSession::finished, &app, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    if (!session.start()) {
        std::fprintf(stderr, "kelvara-av-helper: cannot connect to %s\n", qPrintable(socketPath));
        return 3;
    }
    return app.exec();
}
