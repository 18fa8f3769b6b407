// The program started as main() starts it under a real X server holds the desktop-wide
// segue key once its window is open (nothing switched it off), and has let it go once its
// window closed and the quit sequence ran. Run by run_drag.sh, which starts the X server;
// exit status 0 when both hold.
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "app/KelvaraApplication.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "mainwindow/Program.h"
#include "mainwindow/devices/HotKeyMethods.h"
#include "mainwindow/form1.h"
#include "platform/system/GlobalHotKey.h"

namespace {

// A small library in the default data folder, so the program opens as on a station.
void writeLibrary() {
    const QString data = QDir::homePath() + QStringLiteral("/Music/Kelvara");
    QDir().mkpath(data + QStringLiteral("/Library"));
    encodedecode::setLibpath(data);
    {
        zuDb db;
        const auto r = db.newRecord();
        db.title(r, 0, QStringLiteral("Track"));
        db.filepath(r, 0, QStringLiteral("Music:Track.mp3"));
        db.UniqueID(r, 0, db.generateNewUniqueID());
        db.saveDatabase();
    }
    encodedecode::setLibpath(QString());
}

}  // namespace

int main(int argc, char** argv) {
    writeLibrary();
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    bool heldWhileOpen = false;
    Program program;
    program.open();
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        form1* w = program.mainWindow();
        const bool open = w && w->isVisible() && !encodedecode::startingup();
        if (!open && clock.elapsed() < 40000) return;
        poll.stop();
        heldWhileOpen = HotKeyMethods::SegueHotKey() && HotKeyMethods::SegueHotKey()->active();
        if (w) w->close();
        QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    });
    poll.start(100);
    const int result = app.exec();
    program.finish(result);
    const bool releasedAtQuit = HotKeyMethods::SegueHotKey() == nullptr;
    std::printf("%s: the open program holds Super+Space\n", heldWhileOpen ? "ok" : "FAILED");
    std::printf("%s: the quit released it\n", releasedAtQuit ? "ok" : "FAILED");
    return heldWhileOpen && releasedAtQuit ? 0 : 1;
}
