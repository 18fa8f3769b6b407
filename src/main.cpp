// Kelvara: start-up in the program's order, as far as the program is built.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    // With no display, run on Qt's offscreen platform rather than fail.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelvara"));
    window.setCentralWidget(new QLabel(QStringLiteral("Kelvara"), &window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
