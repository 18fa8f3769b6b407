// The mixer's level strips in the program's own window under a real X server: a track of loud
// and silent seconds plays on the left deck, and after a few seconds a picture of the screen
// must show the left strip filled with level lines of changing length (long where the tone was
// loud, short where the meter fell in the silence) and the right strip, whose deck stands,
// empty. The picture is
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
#include <memory>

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
#include "xvfb/ProbeSteps.h"

namespace {

using probesteps::whenReady;

// Pixels of a row of the strip on screen that differ from the mixer's backdrop: the length of
// the row's level line.
int lineLength(const QImage& shot, const QRect& strip, int y, QRgb backdrop) {
    int n = 0;
    for (int x = strip.left(); x <= strip.right(); ++x) n += shot.pixel(x, y) != backdrop;
    return n;
}

struct Lengths {
    int shortest = 1 << 20, longest = 0;
};
Lengths lengths(const QImage& shot, const QRect& strip, QRgb backdrop) {
    Lengths l;
    for (int y = strip.top() + 2; y < strip.bottom() - 2; ++y) {
        const int n = lineLength(shot, strip, y, backdrop);
        l.shortest = std::min(l.shortest, n);
        l.longest = std::max(l.longest, n);
    }
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    int status = 1;
    Program program;
    program.open();
    const QString track = QDir::home().filePath(QStringLiteral("level-strip.wav"));
    // 12 s of a 330 Hz tone, loud and silent by turns every second.
    audiotest::writeFloatWav(track, 48000, 2, 12 * 48000, [](std::int64_t n, int) {
        const double amplitude = (n / 48000) % 2 == 0 ? 0.9 : 0.0;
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
            // Played once the deck holds the track; judged once the strip shows a loud and a
            // quiet second, or when the probe has waited long enough.
            struct Look {
                QImage shot;
                Lengths drawn, idle;
                QRect l;
                bool ok = false;
            };
            auto look = std::make_shared<Look>();
            const auto lookAgain = [w, look] {
                look->shot = w->screen()->grabWindow(0).toImage();
                WaveViewer* left = w->mixerWin->waveView(0);
                WaveViewer* right = w->mixerWin->waveView(1);
                look->l = QRect(left->mapToGlobal(QPoint(0, 0)), left->size());
                const QRect r(right->mapToGlobal(QPoint(0, 0)), right->size());
                // The idle strip shows the mixer's backdrop alone: its middle is that colour,
                // and none of it may differ.
                const QRgb backdrop = look->shot.pixel(r.center());
                look->drawn = lengths(look->shot, look->l, backdrop);
                look->idle = lengths(look->shot, r, backdrop);
                look->ok = look->drawn.longest >= 40 &&
                           look->drawn.longest - look->drawn.shortest >= 15 &&
                           look->idle.longest <= 2;
                return look->ok;
            };
            const auto judge = [&, w, look] {
                const QString path = qEnvironmentVariableIsEmpty("KELVARA_SHOT")
                                         ? QStringLiteral("level-strip.png")
                                         : qEnvironmentVariable("KELVARA_SHOT");
                look->shot.save(path);
                std::printf(
                    "saved %s; left strip at %d,%d: lines %d to %d pixels long; "
                    "right strip: %d to %d\n",
                    qPrintable(path), look->l.x(), look->l.y(), look->drawn.shortest,
                    look->drawn.longest, look->idle.shortest, look->idle.longest);
                std::printf("the level strip: %s\n", look->ok ? "ok" : "WRONG");
                status = look->ok ? 0 : 1;
                // The window's close ends the program through its quit; a failure must not be
                // lost there.
                if (status != 0) {
                    std::fflush(stdout);
                    std::_Exit(status);
                }
                w->close();
                QTimer::singleShot(2000, &app, &QCoreApplication::quit);
            };
            whenReady([&deck, record] { return deck.dbRecord() == record; },
                      [&deck, lookAgain, judge] {
                          deck.play_click();
                          whenReady(lookAgain, judge, 30000);
                      },
                      20000);
        },
        40000);
    const int result = app.exec();
    program.finish(result);
    QFile::remove(track);
    return status;
}
