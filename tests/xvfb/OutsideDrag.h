#pragma once
// A drag made with xdotool's pointer under a real X server, also from another program: a
// press, a move in steps and a release, held over the target until it has answered the
// source; and a window of another program that offers files, as a file manager does (the
// probe started again as that program).
#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace outsidedrag {

using probesteps::whenReady;

// Counts the drag positions a widget, or one inside it, has been asked about: each comes as
// one drag move (after the drag enter, on entering). A source in another program sends its
// next position only once it has the answer to the last, and on the release drops only when
// that answer took the drop.
class DragAnswers final : public QObject {
  public:
    explicit DragAnswers(QWidget& target) : target_(target) { qApp->installEventFilter(this); }
    int count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragMove && watched->isWidgetType() &&
            (watched == &target_ || target_.isAncestorOf(static_cast<QWidget*>(watched))))
            ++count_;
        return false;
    }

  private:
    QWidget& target_;
    int count_ = 0;
};

// Holds the pressed pointer over a drag's target, a pixel to and fro every `pace` (a source
// sends no position while it waits for an answer, so it needs a move after each), until the
// target has answered two more positions: the source then has the answer to one over the
// target before the release, however slow either program is. 30 s at the most (scaled).
inline void holdUntilAnswered(const DragAnswers& answers, int before, QDeadlineTimer deadline,
                              int dx, std::function<void()> done,
                              const QString& pace = QStringLiteral("0.2")) {
    if (answers.count() >= before + 2 || deadline.hasExpired()) return done();
    xdriver::xdotool(
        {"mousemove_relative", "--", QString::number(dx), "0", "sleep", pace},
        [=, &answers] { holdUntilAnswered(answers, before, deadline, -dx, done, pace); });
}

// xdotool's arguments that press at `from` and move to `to` in steps (past the drag threshold
// first), the button still held.
inline QStringList pressAndMove(QPoint from, QPoint to) {
    QStringList args = {"mousemove",
                        "--sync",
                        QString::number(from.x()),
                        QString::number(from.y()),
                        "sleep",
                        "0.3",
                        "mousedown",
                        "1",
                        "sleep",
                        "0.3"};
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        args << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
             << "0.15";
    }
    args << "sleep"
         << "0.3";
    return args;
}

// Presses at `from`, moves to `to` in steps and releases; with `answers`, only once the
// target has answered the source (holdUntilAnswered). `done` runs once xdotool has finished
// and `landed` answers true (`landedMs` at the most, scaled).
inline void dragWithPointer(QPoint from, QPoint to, const DragAnswers* answers,
                            std::function<bool()> landed, int landedMs,
                            std::function<void()> done) {
    const auto release = [=] {
        xdriver::xdotool({"mouseup", "1"}, [=] { whenReady(landed, done, landedMs); });
    };
    xdriver::xdotool(pressAndMove(from, to), [=] {
        if (answers)
            holdUntilAnswered(*answers, answers->count(), QDeadlineTimer(probesteps::scaled(30000)),
                              1, release);
        else
            release();
    });
}

// A drag as quick as an operator's who drops more while something short runs: the press, a
// move off it and straight on to the target, held there with short moves until the target has
// answered, and the release. The source must start its drag on the press (FileSource does).
// `done` runs once `landed` answers true (`landedMs` at the most, scaled).
inline void dragPromptly(QPoint from, QPoint to, const DragAnswers& answers,
                         std::function<bool()> landed, int landedMs, std::function<void()> done) {
    const int before = answers.count();
    const QPoint off = from + QPoint(20, 0);
    xdriver::xdotool(
        {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown",
         "1", "sleep", "0.05", "mousemove", QString::number(off.x()), QString::number(off.y()),
         "sleep", "0.05", "mousemove", QString::number(to.x()), QString::number(to.y())},
        [=, &answers] {
            holdUntilAnswered(
                answers, before, QDeadlineTimer(probesteps::scaled(30000)), 1,
                [=] {
                    xdriver::xdotool({"mouseup", "1"}, [=] { whenReady(landed, done, landedMs); });
                },
                QStringLiteral("0.03"));
        });
}

// A window of another program that offers files, as a file manager does, or, given no files,
// data of a kind of its own that no window of the program takes. Each drag's end is said on
// its output: "drag ended: taken" when the target took the drop, "drag ended: refused" when
// it refused the drag.
class FileSource final : public QWidget {
  public:
    FileSource(const QStringList& files, const QRect& place, const QString& title,
               Qt::WindowFlags flags = {})
        : files_(files) {
        setWindowFlags(windowFlags() | flags);
        setWindowTitle(title);
        setGeometry(place);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& file : files_) urls << QUrl::fromLocalFile(file);
        if (urls.isEmpty())
            data->setData(QStringLiteral("application/x-probe-odd-data"), "odd");
        else
            data->setUrls(urls);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("drag ended: %s\n", done == Qt::IgnoreAction ? "refused" : "taken");
        std::fflush(stdout);
    }

  private:
    QStringList files_;
};

// A place of `window` where a drop is the window's own (no control under it takes drops),
// clear of `others` (places of the screen, other windows on it); the null point when there is
// none.
inline QPoint bareDropPlace(QWidget* window, const QList<QRect>& others) {
    for (int y = 40; y < window->height() - 10; y += 10)
        for (int x = 10; x < window->width() - 10; x += 10) {
            QWidget* taker = window->childAt(x, y);
            while (taker && !taker->acceptDrops()) taker = taker->parentWidget();
            const QPoint at = window->mapToGlobal(QPoint(x, y));
            bool covered = false;
            for (const QRect& r : others) covered = covered || r.contains(at);
            if ((!taker || taker == window) && !covered) return at;
        }
    return {};
}

// The source's window, where a probe presses to drag its file unless it places it elsewhere.
inline const QRect kFileSourcePlace(900, 100, 200, 120);

// The source's window, titled `title`, offering `files` at `place` (with `flags`, above the
// other windows, say).
inline int runFileSource(QApplication& app, const QStringList& files, const QRect& place,
                         const QString& title, Qt::WindowFlags flags = {}) {
    FileSource source(files, place, title, flags);
    source.show();
    std::printf("source ready\n");
    std::fflush(stdout);
    return app.exec();
}

// The source's window, titled "file source", offering one file.
inline int runFileSource(QApplication& app, const QString& file,
                         const QRect& place = kFileSourcePlace) {
    return runFileSource(app, QStringList{file}, place, QStringLiteral("file source"));
}

}  // namespace outsidedrag
