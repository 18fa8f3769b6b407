#pragma once
// A drag made with xdotool's pointer under a real X server, also from another program: a
// press, a move in steps and a release, held over the target until it has answered the
// source; and a window of another program that offers one file, as a file manager does (the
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

#include "xvfb/XDriver.h"

namespace outsidedrag {

// Runs `done` once `ready` answers true, or once `deadline` has passed.
inline void whenReady(std::function<bool()> ready, std::function<void()> done,
                      QDeadlineTimer deadline) {
    if (ready() || deadline.hasExpired()) return done();
    QTimer::singleShot(50, [=] { whenReady(ready, done, deadline); });
}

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

// Holds the pressed pointer over a drag's target, a pixel to and fro (a source sends no
// position while it waits for an answer, so it needs a move after each), until the target
// has answered two more positions: the source then has the answer to one over the target
// before the release, however slow either program is. 30 s at the most.
inline void holdUntilAnswered(const DragAnswers& answers, int before, QDeadlineTimer deadline,
                              int dx, std::function<void()> done) {
    if (answers.count() >= before + 2 || deadline.hasExpired()) return done();
    xdriver::xdotool({"mousemove_relative", "--", QString::number(dx), "0", "sleep", "0.2"},
                     [=, &answers] { holdUntilAnswered(answers, before, deadline, -dx, done); });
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
// and `landed` answers true (`landedMs` at the most).
inline void dragWithPointer(QPoint from, QPoint to, const DragAnswers* answers,
                            std::function<bool()> landed, int landedMs,
                            std::function<void()> done) {
    const auto release = [=] {
        xdriver::xdotool({"mouseup", "1"},
                         [=] { whenReady(landed, done, QDeadlineTimer(landedMs)); });
    };
    xdriver::xdotool(pressAndMove(from, to), [=] {
        if (answers)
            holdUntilAnswered(*answers, answers->count(), QDeadlineTimer(30000), 1, release);
        else
            release();
    });
}

// A window of another program that offers one file, as a file manager does.
class FileSource final : public QWidget {
  public:
    explicit FileSource(const QString& file, const QRect& place) : file_(file) {
        setWindowTitle(QStringLiteral("file source"));
        setGeometry(place);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file_)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

  private:
    QString file_;
};

// The source's window, where a probe presses to drag its file unless it places it elsewhere.
inline const QRect kFileSourcePlace(900, 100, 200, 120);

inline int runFileSource(QApplication& app, const QString& file,
                         const QRect& place = kFileSourcePlace) {
    FileSource source(file, place);
    source.show();
    std::printf("source ready\n");
    std::fflush(stdout);
    return app.exec();
}

}  // namespace outsidedrag
