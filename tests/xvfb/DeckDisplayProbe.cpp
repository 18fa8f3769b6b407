// The decks' own displays under a real X server: the main window with the left deck playing
// a track (a second of silence, then a loud tone) on the null audio device and the main loop
// running. The level meter must rise while the deck plays, and a screenshot of the deck must
// show the track's waveform: nothing but the middle line over the silent part, the wave over
// most of the view's height where the tone plays (the placeholder bar would be even). Run by
// run_drag.sh, which starts the X server; exit status 0 when both hold.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "controls/Timer.h"
#include "controls/ZuWaveform.h"
#include "controls/Zuvu.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "platform/AudioTestWav.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "xvfb/ProbeSteps.h"

namespace {

// How many rows of column x differ clearly between the two pictures.
int rowsChanged(const QImage& before, const QImage& after, int x) {
    int rows = 0;
    for (int y = 0; y < after.height(); ++y) {
        const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
        const int d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                      std::abs(a.blue() - b.blue());
        rows += d > 40;
    }
    return rows;
}

// The waveform as it is on screen, against the view before the track was loaded: silent
// columns (the first third) show at most the middle line, loud ones (the last third) most
// of the height.
bool showsTheWave(const QImage& before, const QImage& shot, bool say) {
    int silentMost = 0, loudLeast = shot.height();
    for (int x = 5; x < shot.width() / 3 - 5; x += 4)
        silentMost = std::max(silentMost, rowsChanged(before, shot, x));
    for (int x = shot.width() * 2 / 3 + 5; x < shot.width() - 5; x += 4)
        loudLeast = std::min(loudLeast, rowsChanged(before, shot, x));
    if (say)
        std::printf("waveform: silent columns changed up to %d rows, loud ones at least %d of %d\n",
                    silentMost, loudLeast, shot.height());
    return silentMost <= 4 && loudLeast >= shot.height() * 6 / 10;
}

// The view as it is on screen now.
QImage onScreen(QWidget& view) {
    const QPoint at = view.mapToGlobal(QPoint(0, 0));
    return view.screen()->grabWindow(0, at.x(), at.y(), view.width(), view.height()).toImage();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    QTemporaryDir dir;
    const QString track = dir.filePath(QStringLiteral("half.wav"));
    // 3 s: a second of silence, then a loud 220 Hz tone.
    audiotest::writeFloatWav(track, 48000, 2, 3 * 48000, [](std::int64_t n, int) {
        return n < 48000 ? 0.0f : float(0.9 * std::sin(2 * M_PI * 220 * n / 48000.0));
    });
    auto db = std::make_unique<zuDb>();
    const std::int64_t record = db->newRecord();
    db->UniqueID(record, 0, QStringLiteral("UID-1"));
    db->filepath(record, 0, track);
    db->bpm(record, 0, QStringLiteral("0.0"));
    zuDbMod::setZuData(std::move(db));

    int status = 1;
    {
        AVEngine& host = avengine::host();
        form1 window;
        window.nodialogs = true;
        window.decks().makeDecks();
        Controler& deck = *window.ControllerLeft;
        deck.setHost(&host);
        window.ControllerRight->setHost(&host);
        // The meters on, the gain at unity for the left deck's player.
        window.displayVU = true;
        window.mastervol = 300;
        window.masterLimit = 300;
        window.outvol[4] = window.outvolset[4] = 255;
        window.move(0, 0);
        window.show();
        deck.move(60, 300);
        deck.show();
        deck.raise();
        Zuvu& meter = *window.vuMeter();
        meter.setGeometry(20, 300, 35, 226);
        meter.show();
        meter.raise();

        ZuWaveform& wave = *deck.CurPos;
        MyPlayer& player = *host.player(4);
        QImage before, meterBefore;
        bool moved = false;
        // Last: the waveform, once the worker's summary is drawn.
        const auto checkWaveform = [&] {
            probesteps::whenReady([&] { return showsTheWave(before, onScreen(wave), false); },
                                  [&] {
                                      const bool drawn = showsTheWave(before, onScreen(wave), true);
                                      std::printf("the deck's waveform: %s\n",
                                                  drawn ? "ok" : "WRONG");
                                      status = moved && drawn ? 0 : 1;
                                      app.quit();
                                  });
        };
        // Once the tone plays (past 1.3 s): the meter has risen, and its bars are lit.
        const auto checkMeter = [&] {
            const QImage lit = onScreen(meter);
            int litRows = 0;
            for (int x = 2; x < lit.width(); x += 6) litRows += rowsChanged(meterBefore, lit, x);
            moved = meter.markL > 0 && litRows > 0;
            std::printf("position %.2f s, the meter shows %d %d (%d lit rows): %s\n",
                        player.GetPosition(), meter.markL, meter.markR, litRows,
                        moved ? "ok" : "WRONG");
            checkWaveform();
        };
        // First the empty view and meter as shown, then the track loaded and played.
        probesteps::whenShown(&window, [&] {
            before = onScreen(wave);
            meterBefore = onScreen(meter);
            deck.setDbRecord(record);
            deck.setLength(host.openFile(QFileInfo(track), record, 4, false, false));
            deck.CueMark = 0;
            deck.cuebutt_click();
            deck.play_click();
            window.mainLoopTimer2()->setMode(Timer::Multiple);
            probesteps::whenReady([&] { return player.GetPosition() > 1.3 && meter.markL > 0; },
                                  checkMeter);
        });
        QTimer::singleShot(probesteps::scaled(60000), &app, [&] {
            std::printf("the probe did not finish\n");
            app.quit();
        });
        app.exec();
        window.mainLoopTimer2()->setMode(Timer::Off);
    }
    zuDbMod::setZuData(nullptr);
    return status;
}
