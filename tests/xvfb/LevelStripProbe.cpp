// The mixer's level strips in the program's own window under a real X server: a track of
// loud and quiet half-seconds plays on the left deck, and after a few seconds a picture of the
// screen must show the left strip striped with level lines (long where the tone was loud,
// short where it was quiet) and the right strip, whose deck stands, empty. The picture is
// saved to $KELVARA_SHOT (else level-strip.png). Run by run_drag.sh; exit status 0 when the
// strips look so.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/AudioTestWav.h"

namespace {

void whenReady(std::function<bool()> ready, std::function<void()> done, int msLeft) {
    if (ready() || msLeft <= 0) return done();
    QTimer::singleShot(100, [=] { whenReady(ready, done, msLeft - 100); });
}

// Pixels of a column of the picture that differ from the strip's backdrop colour.
int linePixels(const QImage& shot, const QRect& strip, int x) {
    const QRgb backdrop = shot.pixel(strip.left() + strip.width() / 2, strip.bottom() - 1);
    int n = 0;
    for (int y = strip.top(); y < strip.bottom(); ++y) n += shot.pixel(x, y) != backdrop;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    int status = 1;
    Program program;
    program.open();
    const QString track = QDir::temp().filePath(QStringLiteral("kelvara-level-strip.wav"));
    // 12 s of a 330 Hz tone, loud and quiet by turns every half second.
    audiotest::writeFloatWav(track, 48000, 2, 12 * 48000, [](std::int64_t n, int) {
        const double amplitude = (n / 24000) % 2 == 0 ? 0.9 : 0.15;
        return float(amplitude * std::sin(2 * M_PI * 330 * n / 48000.0));
    });
    whenReady(
        [&] {
            form1* w = program.mainWindow();
            return w && w->isVisible() && !encodedecode::startingup();
        },
        [&] {
            form1* w = program.mainWindow();
            if (!w) {
                std::printf("the main window did not open\n");
                app.quit();
                return;
            }
            zuDb& db = zuDbMod::zuData();
            const std::int64_t record = db.newRecord();
            db.title(record, 0, QStringLiteral("Loud and quiet"));
            db.filepath(record, 0, encodedecode::ClassicPath(QFileInfo(track)));
            db.sortDatabase(-1);
            if (!w->mixerButt()->value()) w->mixer_click();
            Controler& deck = *w->ControllerLeft;
            deck.Load(record);
            QTimer::singleShot(1500, [&, w] {
                w->ControllerLeft->play_click();
                QTimer::singleShot(4000, [&, w] {
                    const QImage shot = w->screen()->grabWindow(0).toImage();
                    const QString path = qEnvironmentVariableIsEmpty("KELVARA_SHOT")
                                             ? QStringLiteral("level-strip.png")
                                             : qEnvironmentVariable("KELVARA_SHOT");
                    shot.save(path);
                    WaveViewer* left = w->mixerWin->waveView(0);
                    WaveViewer* right = w->mixerWin->waveView(1);
                    const QRect l(left->mapToGlobal(QPoint(0, 0)), left->size());
                    const QRect r(right->mapToGlobal(QPoint(0, 0)), right->size());
                    // Near the right edge every row has a line; halfway in only the loud ones.
                    const int edge = linePixels(shot, l, l.right() - 3);
                    const int middle = linePixels(shot, l, l.left() + l.width() / 2);
                    const int rightStrip = linePixels(shot, r, r.left() + 3);
                    std::printf(
                        "saved %s; left strip at %d,%d: %d of %d rows drawn at its edge, "
                        "%d halfway; right strip %d\n",
                        qPrintable(path), l.x(), l.y(), edge, l.height(), middle, rightStrip);
                    const bool striped = edge > l.height() * 6 / 10 && middle > 10 &&
                                         middle < edge - 10 && rightStrip < 5;
                    std::printf("the level strip: %s\n", striped ? "ok" : "WRONG");
                    status = striped ? 0 : 1;
                    w->close();
                    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
                });
            });
        },
        40000);
    const int result = app.exec();
    program.finish(result);
    QFile::remove(track);
    return status;
}
