// kelvara-av-helper: plays one player control's tracks for the program, out of its process,
// and shows their video in a window of its own.
// Started by the program as: kelvara-av-helper --socket PATH --id N
// with the pairing token in the environment variable KELVARA_HELPER_TOKEN.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "HelperSession.h"

int main(int argc, char** argv) {
    // Without a display (a build machine, a headless session) the window lives off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments();
    QString socketPath, id;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--socket"))
            socketPath = args[i + 1];
        else if (args[i] == QLatin1String("--id"))
            id = args[i + 1];
    }
    const QString token = qEnvironmentVariable("KELVARA_HELPER_TOKEN");
    // The program's environment is ours to use, but the token is not passed on further.
    qunsetenv("KELVARA_HELPER_TOKEN");
    if (socketPath.isEmpty() || id.isEmpty() || token.isEmpty()) {
        std::fprintf(stderr,
                     "usage: kelvara-av-helper --socket PATH --id N (token in environment)\n");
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
