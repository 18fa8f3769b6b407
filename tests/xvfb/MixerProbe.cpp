// The mixer's knobs under a real X server (Xvfb), moved by xdotool's pointer: both decks play
// a tone on the null audio device, the mixer layout is shown, and a drag on the crossfader,
// on the left deck's level fader, on its bass knob and on the master volume knob each changes
// what the left deck's player is given (its volume or its equaliser) and what the control
// shows. Run by run_drag.sh, which starts the X server; exit status 0 when every one holds.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "../playback/AVEngineTestSupport.h"
#include "controls/AnimationKit.h"
#include "controls/Timer.h"
#include "controls/ZuKnob.h"
#include "controls/ZuRotaryKnob.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/FormMixerHost.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/audio/AudioFilePlayer.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ToneStation.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

// Presses at `from`, drags by `by` in steps and releases; `done` runs once xdotool has
// finished and `changed` answers true (30 s at the most, scaled).
void dragWithPointer(QPoint from, QPoint by, std::function<bool()> changed,
                     std::function<void()> done) {
    QStringList args = {"mousemove", "--sync", QString::number(from.x()),
                        QString::number(from.y())};
    args << xdriver::dragArgs(from, by);
    auto* xdotool = new QProcess;
    QObject::connect(xdotool, &QProcess::finished, xdotool, [xdotool, changed, done] {
        xdotool->deleteLater();
        probesteps::whenReady(changed, done, 30000);
    });
    xdotool->start(QStringLiteral("xdotool"), args);
}

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

struct Step {
    const char* what;
    QWidget* control;
    QPoint by;
    std::function<bool()> changed;
    std::function<void()> before = [] {};
    bool switchesTheLayout = false;  // `before` moves the panels: the drag waits for their end
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestSettings settings;
    FakeHostServices services;
    const QString tone = QDir::home().filePath(QStringLiteral("tone.wav"));
    tonestation::writeTone(tone, 440, 60);
    auto db = std::make_unique<zuDb>();
    for (int i = 1; i <= 2; ++i) {
        const std::int64_t r = db->newRecord();
        db->UniqueID(r, 0, QStringLiteral("TONE-%1").arg(r));
        db->filepath(r, 0, tone);
    }
    zuDbMod::setZuData(std::move(db));

    form1 window;
    window.nodialogs = true;
    window.decks().makeDecks();
    AVEngine& host = avengine::host();
    window.mixerHost = std::make_unique<FormMixerHost>(window);
    window.mixerWin = new Mixer(*window.mixerHost, window.designFrame());
    window.mastervol = 300;
    window.autoGainLev = {1.0, 1.0};
    window.outvolset.fill(255);
    window.outvol.fill(255);
    for (Controler* deck : {window.ControllerLeft, window.ControllerRight}) {
        deck->setHost(&host);
        deck->setDbRecord(deck == window.ControllerLeft ? 1 : 2);
        deck->setLength(
            host.openFile(QFileInfo(tone), deck->dbRecord(), deck->Channel, false, false));
        deck->cuebutt_click();
        deck->play_click();
    }
    window.resize(1150, 860);  // on the 1280 x 900 screen, with room for the knobs
    window.move(0, 0);
    window.show();
    window.showMixerWithoutAnimation();
    window.mixlevel = 128;
    window.mixerWin->pan_click(true);
    window.volControl()->setValue(300, true);
    window.mixerWin->leftOutLevel()->setValue(255, true);

    MyPlayer& left = *host.player(4);
    Mixer& mixer = *window.mixerWin;
    std::int64_t volumeBefore = 0;
    // No panel of the mixer switch is on its way.
    const auto panelsAtRest = [&] {
        for (QWidget* panel :
             {static_cast<QWidget*>(window.mixerWin), static_cast<QWidget*>(window.ControllerLeft),
              static_cast<QWidget*>(window.ControllerRight), static_cast<QWidget*>(&window)})
            if (AnimationKit::runningMove(panel)) return false;
        return true;
    };
    const auto quieter = [&] { return left.getVolume() < volumeBefore; };
    std::vector<Step> steps = {
        {"crossfader to the right",
         mixer.pan(),
         {60, 0},
         [&] { return mixer.pan()->value() > 140 && quieter(); }},
        {"left level fader down",
         mixer.leftOutLevel(),
         {0, 30},
         [&] { return mixer.leftOutLevel()->value() < 255 && quieter(); }},
        {"left bass knob down",
         mixer.BassLeft(),
         {0, 50},
         [&] {
             std::int64_t b = 0, t = 0, m = 0;
             left.getBassAndTreble(b, t, m);
             auto* au = dynamic_cast<AUPlayer*>(&left);
             return mixer.BassLeft()->value() < 0 && b == mixer.BassLeft()->value() && au &&
                    au->platformPlayer()->eqGains()[0] < 0;
         }},
        // In the compact layout, where the master volume knob stands in the window.
        {"master volume down",
         window.volControl(),
         {0, 25},
         [&] { return window.mastervol < 300 && quieter(); },
         [&] { window.mixer_click(); },
         true},
    };
    int status = 0;
    std::function<void(std::size_t)> run = [&](std::size_t i) {
        if (i == steps.size()) {
            app.quit();
            return;
        }
        const Step& step = steps[i];
        step.before();
        // A step that switched the layout waits for its moves to end (they start on the switch).
        const auto settled = [&, i] { return !steps[i].switchesTheLayout || panelsAtRest(); };
        probesteps::whenReady(
            settled,
            [&, i] {
                const Step& now = steps[i];
                volumeBefore = left.getVolume();
                dragWithPointer(centreOf(now.control), now.by, now.changed, [&, i] {
                    const bool ok = steps[i].changed();
                    std::printf("%s: volume %lld -> %lld: %s\n", steps[i].what,
                                static_cast<long long>(volumeBefore),
                                static_cast<long long>(left.getVolume()), ok ? "ok" : "WRONG");
                    if (!ok) status = 1;
                    run(i + 1);
                });
            },
            30000);
    };
    // Once the window is on the screen and the tones play (the files are converted on a
    // worker).
    probesteps::whenReady(
        [&] {
            auto* au = dynamic_cast<AUPlayer*>(&left);
            return probesteps::shownWhole(&window) && au && !au->isLoading() && left.isPlaying();
        },
        [&] { run(0); }, 30000);
    QTimer::singleShot(probesteps::scaled(80000), &app, [&] {
        std::printf("the drags did not finish\n");
        status = 1;
        app.quit();
    });
    app.exec();
    window.mainLoopTimer2()->setMode(0);
    window.CueNextDelay()->setMode(0);
    zuDbMod::setZuData(nullptr);
    return status;
}
