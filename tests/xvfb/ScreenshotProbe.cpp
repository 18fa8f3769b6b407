// The program as a station sees it: a home with a library of 1,000 records, the program
// started as main() starts it under a real X server, its main window shown with the library
// in the left pane. A picture of the screen is saved (to $KELVARA_SHOT, else main-window.png)
// and read back: the library pane must show rows of text over the theme's colours, not an
// empty or single-coloured list. Run by run_drag.sh, which starts the X server; exit status 0
// when the rows show.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/KelvaraApplication.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "tools/Splash1.h"
#include "xvfb/ProbeSteps.h"

namespace {

// A library of `count` records in the default data folder, as the program saves it.
void writeLibrary(int count) {
    const QString data = QDir::homePath() + QStringLiteral("/Music/Kelvara");
    QDir().mkpath(data + QStringLiteral("/Library"));
    encodedecode::setLibpath(data);
    {
        zuDb db;
        static const char* const artists[] = {"The Lamps", "Ora Veld", "Mint District",
                                              "Quiet Harbour", "Neon Tide"};
        for (int i = 1; i <= count; ++i) {
            const auto r = db.newRecord();
            db.title(r, 0, QStringLiteral("Track %1").arg(i, 4, 10, QLatin1Char('0')));
            db.artist(r, 0, QString::fromLatin1(artists[i % 5]));
            db.segueTime(r, 0, QStringLiteral("03:%1.00").arg(i % 60, 2, 10, QLatin1Char('0')));
            db.filepath(r, 0, QStringLiteral("Music:Track %1.mp3").arg(i));
            db.UniqueID(r, 0, db.generateNewUniqueID());
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(QString());
}

// How many distinct colours the rectangle of the picture holds (sampled).
int colours(const QImage& picture, const QRect& area) {
    QSet<QRgb> seen;
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) seen.insert(picture.pixel(x, y));
    return seen.size();
}

// What stands on the screen, printed when the rows did not show: which windows are up, and
// whether the start had ended.
void tellWhatShows() {
    std::printf("starting up: %s\n", encodedecode::startingup() ? "yes" : "no");
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            std::printf("window shown: %s \"%s\" at %d,%d %dx%d\n", top->metaObject()->className(),
                        qPrintable(top->windowTitle()), top->x(), top->y(), top->width(),
                        top->height());
}

}  // namespace

int main(int argc, char** argv) {
    writeLibrary(1000);
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvara"));
    int status = 1;
    Program program;
    program.open();
    const QString path = qEnvironmentVariableIsEmpty("KELVARA_SHOT")
                             ? QStringLiteral("main-window.png")
                             : qEnvironmentVariable("KELVARA_SHOT");
    // The picture is taken again until the library list shows its rows: on a busy machine the
    // start, the splash's fade and the list's first paint take their time.
    int seen = 0;
    QImage shot;
    const auto rowsShow = [&] {
        form1* w = program.mainWindow();
        if (!w || encodedecode::startingup()) return false;
        // The first picture once the window is on the screen and the splash has faded out.
        const Splash1* splash = Splash1::existing();
        if (!probesteps::shownWhole(w) || (splash && splash->isVisible())) return false;
        shot = w->screen()->grabWindow(0).toImage();
        QWidget* list = w->cLibrary() ? w->cLibrary()->list() : nullptr;
        const QRect area =
            list ? QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).intersected(shot.rect())
                 : QRect();
        seen = area.isEmpty() ? 0 : colours(shot, area);
        return seen >= 8;
    };
    // Within the runner's limit (scaled as it is).
    probesteps::whenReady(
        rowsShow,
        [&] {
            form1* w = program.mainWindow();
            if (!w) {
                std::printf("the main window did not open\n");
                app.quit();
                return;
            }
            shot.save(path);
            std::printf("saved %s (%dx%d); the library list shows %d colours\n", qPrintable(path),
                        shot.width(), shot.height(), seen);
            status = seen >= 8 ? 0 : 1;
            if (status != 0) tellWhatShows();
            w->close();
            QTimer::singleShot(2000, &app, &QCoreApplication::quit);
        },
        70000);
    const int result = app.exec();
    program.finish(result);
    return status;
}
