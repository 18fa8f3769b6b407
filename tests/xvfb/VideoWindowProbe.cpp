// The video window's sizes on the program as main() builds it, under a real X server and a
// window manager (openbox), chosen with the Video menu's keys typed by xdotool:
// - Always Open shows it at its normal size;
// - each of the three full-screen modes, chosen as soon as the window is back at its normal
//   size from another, fills the screen and stays so, and so does choosing another
//   full-screen mode while in full screen;
// - Escape typed then closes the window;
// - Fixed Size 1080p on a screen smaller than 1920 x 1080 keeps the window, frame and all,
//   on the screen.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/KelvaraApplication.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

void check(bool ok, const QString& what) { probesteps::check(ok, what); }
using probesteps::said;

// The video window as the X server has it: shown (mapped, by its name) and its frame.
bool mapped(AVEngine& video) {
    return xdriver::windows(QStringLiteral("^Video")).contains(QString::number(video.winId()));
}

}  // namespace

int main(int argc, char** argv) {
    probeprogram::writeToneLibrary({{440, 30.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* main = probeprogram::openWindow(program);
    if (!main) return 1;
    AVEngine& video = avengine::host();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    // The keys typed into the window that has the keyboard: the menu's shortcuts work in
    // every window of the program.
    const auto type = [](const char* keys) { xdriver::key(QString::fromLatin1(keys)); };
    const auto fillsTheScreen = [&] { return mapped(video) && video.frameGeometry() == screen; };
    const auto normalSize = [&] {
        return mapped(video) && video.size() == QSize(320, 240) &&
               video.frameGeometry() != video.geometry();
    };

    QTimer::singleShot(0, [&] {
        xdriver::xdotool({"windowactivate", "--sync", QString::number(main->winId())});
        type("ctrl+alt+grave");
        check(xdriver::waitFor(normalSize, 10000),
              QStringLiteral("Always Open shows the window at its normal size: ") +
                  said(video.frameGeometry()));

        struct Mode {
            const char* keys;
            const char* name;
            std::int64_t size;
        };
        const Mode modes[] = {{"ctrl+4", "Full Screen (Letterbox)", 3},
                              {"ctrl+alt+4", "Full Screen (Stretch)", 6},
                              {"ctrl+super+4", "Full Screen (Zoom Crop)", 7}};
        for (const Mode& m : modes) {
            const QString name = QString::fromLatin1(m.name);
            type("ctrl+1");
            // The next mode is typed as soon as the window is back at its normal size, as
            // quick hands or a remote command choose it, while the window manager may still
            // be busy with the full screen left.
            xdriver::waitFor(normalSize, 10000);
            type(m.keys);
            const bool full = xdriver::waitFor(fillsTheScreen, 10000);
            xdriver::pause(1500);  // and stays so, once the window manager is done
            check(full && fillsTheScreen() && video.vidsize() == m.size,
                  name + QStringLiteral(" from the normal size fills the screen: ") +
                      said(video.frameGeometry()) +
                      QStringLiteral(" (window state %1)").arg(int(video.windowState())));
        }

        // Another full-screen mode while in full screen, then Escape in the video window.
        type("ctrl+4");
        xdriver::pause(800);
        type("ctrl+alt+4");
        xdriver::pause(1500);
        check(fillsTheScreen() && video.vidsize() == 6,
              QStringLiteral("a full-screen mode chosen in full screen keeps it: ") +
                  said(video.frameGeometry()));
        type("Escape");
        check(xdriver::waitFor([&] { return !mapped(video) && !video.isVisible(); }, 10000),
              QStringLiteral("Escape in full screen closes the video window"));

        // Fixed Size 1080p on the 1280 x 900 screen.
        type("ctrl+alt+grave");
        xdriver::waitFor([&] { return mapped(video); }, 10000);
        type("ctrl+1");
        xdriver::waitFor(normalSize, 10000);
        type("ctrl+super+3");
        const auto wholeOnTheScreen = [&] {
            return mapped(video) && video.vidsize() == 4 && video.width() > 1000 &&
                   screen.contains(video.frameGeometry());
        };
        const bool onScreen = xdriver::waitFor(wholeOnTheScreen, 10000);
        xdriver::pause(1500);
        check(onScreen && wholeOnTheScreen(),
              QStringLiteral("Fixed Size 1080p keeps the window on the %1 screen: ")
                      .arg(said(screen)) +
                  said(video.frameGeometry()));
        type("ctrl+1");
        app.exit(0);
    });
    return probeprogram::runProbe(app, program, 150000);
}
