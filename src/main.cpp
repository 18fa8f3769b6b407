// Kelvara: start-up in the program's order, as far as the program is built.
#include <QIcon>

#include "app/KelvaraApplication.h"
#include "mainwindow/Program.h"

int main(int argc, char** argv) {
    // With no display, run on Qt's offscreen platform rather than fail.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The stream player's web page shares its drawing contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KelvaraApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVARA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvara"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelvara.svg")));

    Program program;
    program.open();
    const int result = qtApp.exec();
    return program.finish(result);
}
