// The first movie's unseen show of the video window on the program as main() builds it,
// under a real X server and a window manager (openbox), read from the X server itself
// (xwininfo): while the window is shown for its one pass it is mapped past the window manager
// and off every screen; after the pass it is unmapped, under the window manager again and at
// its own place; the next movie does not show it, and the window shown for a picture after
// all this stands at its own place on the screen.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "app/KelvaraApplication.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/AudioTestWav.h"
#include "playback/AVEngine.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

void check(bool ok, const QString& what) { probesteps::check(ok, what); }
using probesteps::said;

// A window as the X server has it now.
struct XWindow {
    bool mapped = false;
    bool unmanaged = false;  // override-redirect: past the window manager
    QRect frame;
};

XWindow xWindow(const QWidget& w) {
    const QString info = xdriver::run(QStringLiteral("xwininfo"),
                                      {QStringLiteral("-id"), QString::number(w.winId())});
    const auto number = [&](const char* label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    XWindow x;
    x.mapped = info.contains(QLatin1String("Map State: IsViewable"));
    x.unmanaged = info.contains(QLatin1String("Override Redirect State: yes"));
    x.frame = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                    number("Width"), number("Height"));
    return x;
}

bool onAScreen(const QRect& r) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s->geometry().intersects(r)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    probeprogram::writeToneLibrary({{440, 30.0}});
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* main = probeprogram::openWindow(program);
    if (!main) return 1;
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("clip.mov"));  // a movie of sound only
    if (!audiotest::writeSine(movie, 440, 0.5f, 5)) return 1;
    AVEngine& video = avengine::host();
    video.move(100, 120);

    QTimer::singleShot(0, [&] {
        check(!xWindow(video).mapped, QStringLiteral("the video window starts unmapped"));
        video.openFile(QFileInfo(movie), 0, 1, false, false);
        // Still within the pass of the open: the window is shown now.
        const XWindow during = xWindow(video);
        check(during.mapped, QStringLiteral("the first movie shows the video window"));
        check(during.unmanaged, QStringLiteral("... past the window manager"));
        check(!onAScreen(during.frame),
              QStringLiteral("... off every screen: ") + said(during.frame));

        const bool hidden = xdriver::waitFor([&] { return !xWindow(video).mapped; }, 10000);
        check(hidden, QStringLiteral("after its pass the window is unmapped"));
        check(!xWindow(video).unmanaged, QStringLiteral("... under the window manager again"));
        check(video.pos() == QPoint(100, 120),
              QStringLiteral("... at its own place: ") + said(video.frameGeometry()));

        video.openFile(QFileInfo(movie), 0, 4, false, false);
        check(!xWindow(video).mapped, QStringLiteral("the next movie does not show it"));

        // Shown for a picture, the window stands where it was placed (inside the window
        // manager's frame), not where the unseen show had it.
        video.showMe();
        XWindow shown;
        const bool mapped = xdriver::waitFor(
            [&] {
                shown = xWindow(video);
                return shown.mapped && onAScreen(shown.frame);
            },
            10000);
        check(mapped && !shown.unmanaged,
              QStringLiteral("shown for a picture, the window is on the screen, managed: ") +
                  said(shown.frame));
        const QPoint off = shown.frame.topLeft() - QPoint(100, 120);
        check(off.x() >= 0 && off.x() <= 40 && off.y() >= 0 && off.y() <= 80,
              QStringLiteral("... at its own place: ") + said(shown.frame));
        video.hideMe();
        app.exit(0);
    });
    return probeprogram::runProbe(app, program, 100000);
}
