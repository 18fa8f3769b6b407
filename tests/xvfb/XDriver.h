#pragma once
// Real X input for the probes that drive a window from outside: xdotool's pointer and keys,
// the windows the window system shows (found by name, with their content frames), waits for
// a condition with the event loop running, and a picture of the screen (ffmpeg's x11grab)
// kept for a person to look at when a step fails.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "xvfb/ProbeLimit.h"

namespace xdriver {

// Runs a tool to its end (30 s at the most); its standard output as it wrote it.
inline QByteArray runForBytes(const QString& program, const QStringList& args,
                              int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000)) p.kill();
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// Runs a tool to its end (30 s at the most); its standard output.
inline QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    return QString::fromLocal8Bit(runForBytes(program, args, exitCode));
}

inline QString xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }

// Starts xdotool with `args` and returns at once; `done` runs once it has finished, with the
// event loop running meanwhile (a drag's own loop, for one).
inline void xdotool(const QStringList& args, std::function<void()> done) {
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, [process, done] {
        process->deleteLater();
        done();
    });
    process->start(QStringLiteral("xdotool"), args);
}

// Keeps the event loop of this process running until `done` answers true or `ms` passed (an
// outer limit: scaled where the program runs slower); `done` is asked every `everyMs`. The
// loop waits for events as the program's own does between them.
inline bool waitFor(const std::function<bool()>& done, int ms, int everyMs = 20) {
    ms = probesteps::scaled(ms);
    if (done()) return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > ms) loop.quit();
    });
    tick.start(everyMs);
    loop.exec();
    return done();
}

inline void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Keys in xdotool's names ("ctrl+q", "Return") to the window that has the keyboard.
inline void key(const QString& keys) { xdotool({"key", "--clearmodifiers", keys}); }

inline void type(const QString& text) { xdotool({"type", "--delay", "40", text}); }

// xdotool's arguments for a drag: a press at `from` (global), a move by `by` in six steps
// and a release, with short waits between, so that the program sees a drag and not a jump.
inline QStringList dragArgs(QPoint from, QPoint by) {
    QStringList args = {"mousemove",
                        QString::number(from.x()),
                        QString::number(from.y()),
                        "sleep",
                        "0.2",
                        "mousedown",
                        "1",
                        "sleep",
                        "0.2"};
    for (int step = 1; step <= 6; ++step) {
        const QPoint at = from + by * step / 6;
        args << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
             << "0.1";
    }
    args << "sleep"
         << "0.2"
         << "mouseup"
         << "1";
    return args;
}

// The visible windows whose name matches `pattern` (a regular expression), by id.
inline QStringList windows(const QString& pattern) {
    return xdotool({"search", "--onlyvisible", "--name", pattern}).split(u'\n', Qt::SkipEmptyParts);
}

// The size of a window's content. (xdotool's position of a window under a window manager
// counts the frame twice; clickIn() lets the X server place the pointer instead.)
inline QSize sizeOf(const QString& window) {
    const QString text = xdotool({"getwindowgeometry", window});
    const auto size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(text);
    return size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt()) : QSize();
}

// A press and release of the left button at a point of the screen, the pointer moved there
// and resting a moment first, as a hand's.
inline void clickOnScreen(QPoint at) {
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.15",
             "click", "1"});
}

// A press and release of the left button at a point of a window's content. xdotool's synced
// move waits for the pointer to leave where it was, 15 s when it stands there already: a move
// one pixel aside first makes it a real one.
inline void clickIn(const QString& window, QPoint at) {
    xdotool({"mousemove", "--window", window, QString::number(at.x() + 1), QString::number(at.y()),
             "mousemove", "--sync", "--window", window, QString::number(at.x()),
             QString::number(at.y())});
    pause(150);
    xdotool({"click", "1"});
}

// The pixels of a rectangle of a window's content as the X server holds them (ffmpeg's
// x11grab of that window, without the pointer), for telling whether the program has drawn a
// change there; empty when the window cannot be read.
inline QByteArray look(const QString& window, QRect inWindow) {
    return runForBytes(QStringLiteral("ffmpeg"),
                       {"-loglevel",
                        "error",
                        "-f",
                        "x11grab",
                        "-draw_mouse",
                        "0",
                        "-window_id",
                        window,
                        "-grab_x",
                        QString::number(inWindow.x()),
                        "-grab_y",
                        QString::number(inWindow.y()),
                        "-video_size",
                        QStringLiteral("%1x%2").arg(inWindow.width()).arg(inWindow.height()),
                        "-i",
                        qEnvironmentVariable("DISPLAY"),
                        "-frames:v",
                        "1",
                        "-f",
                        "rawvideo",
                        "-pix_fmt",
                        "rgb24",
                        "-"});
}

// The first visible window of that name at least `minWidth` wide; empty when none shows
// within `ms`.
inline QString waitForWindow(const QString& pattern, int ms, int minWidth = 0) {
    QString found;
    waitFor(
        [&] {
            for (const QString& w : windows(pattern))
                if (sizeOf(w).width() >= minWidth) {
                    found = w;
                    return true;
                }
            return false;
        },
        ms);
    return found;
}

inline bool waitForWindowGone(const QString& window, int ms) {
    return waitFor([&] { return !windows(QStringLiteral(".")).contains(window); }, ms);
}

// A top-level window as the X server holds it: mapped or not, its content's place on the
// screen, and the frame the window manager draws round it (_NET_FRAME_EXTENTS: all zero for
// a window it gives no title bar or border).
struct XFrame {
    bool mapped = false;
    QRect content;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool titled() const { return top > 0; }
    QRect outer() const { return content.adjusted(-left, -top, right, bottom); }
};

inline XFrame xFrame(unsigned long long window) {
    XFrame f;
    const QString id = QString::number(window);
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto number = [&](const char* label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    f.mapped = info.contains(QLatin1String("Map State: IsViewable"));
    f.content = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                      number("Width"), number("Height"));
    const QString extents = run(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const auto sides =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (sides.hasMatch()) {
        f.left = sides.captured(1).toInt();
        f.right = sides.captured(2).toInt();
        f.top = sides.captured(3).toInt();
        f.bottom = sides.captured(4).toInt();
    }
    return f;
}

// A picture of the whole screen (for a person; no verdict reads it).
inline void screenshot(const QString& path) {
    run(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-f", "x11grab", "-i",
                                   qEnvironmentVariable("DISPLAY"), "-frames:v", "1", path});
}

}  // namespace xdriver
