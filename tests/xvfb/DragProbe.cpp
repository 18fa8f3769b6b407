// The library-to-playlist drag under a real X server: the main window with a small library,
// its library and playlist panes and a deck, driven by xdotool's pointer (a press on a
// library row, a move in steps, a release). A row dragged onto the playlist becomes its one
// row; a row dragged onto a deck adds nothing to the playlist and queues nothing for the
// import. Run by run_drag.sh, which starts the X server; exit status 0 when both hold.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"

namespace {

// The middle of a display slot, as the list itself reads pointer positions.
QPoint rowCentre(ZuList& list, int slot) {
    int first = -1, last = -1;
    for (int y = 0; y < list.height(); ++y) {
        if (list.slotAt(y) != slot) continue;
        if (first < 0) first = y;
        last = y;
    }
    return list.mapToGlobal(QPoint(40, (first + last) / 2));
}

// Runs `done` once `ready` answers true, or after 10 s at the most.
void whenReady(std::function<bool()> ready, std::function<void()> done, int triesLeft = 200) {
    if (ready() || triesLeft == 0) return done();
    QTimer::singleShot(50, [=] { whenReady(ready, done, triesLeft - 1); });
}

// Presses at `from`, moves to `to` in steps (past the drag threshold first) and releases;
// `done` runs once xdotool has finished and `landed` answers true (10 s at the most).
void dragWithPointer(QPoint from, QPoint to, std::function<bool()> landed,
                     std::function<void()> done) {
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
         << "0.3"
         << "mouseup"
         << "1";
    auto* xdotool = new QProcess;
    QObject::connect(xdotool, &QProcess::finished, xdotool, [xdotool, landed, done] {
        xdotool->deleteLater();
        whenReady(landed, done);
    });
    xdotool->start(QStringLiteral("xdotool"), args);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto db = std::make_unique<TestDb>();
    for (const char* title : {"Alpha", "Bravo", "Charlie"}) db->add({.title = title});
    db->sortDatabase(-1);
    zuDbMod::setZuData(std::move(db));

    form1 window;
    // The application's quit below closes the window through its close request: no question.
    window.nodialogs = true;
    window.catnum = 1;
    window.sortLib = TR::TRbyTitle();
    FormLibraryPanes::attach(window);
    FormDrops::attach(window);
    window.decks().makeDecks();
    Controler* deck = window.ControllerRight;
    deck->move(60, 330);  // over the lower part of the library pane, clear of both targets
    deck->show();
    window.displaysongs(true);
    window.move(0, 0);
    window.show();

    ZuList& library = *window.cLibrary()->list();
    ZuList& playlist = *window.cPlaylist()->list();
    int status = 1;
    QTimer::singleShot(1500, [&] {
        const std::int64_t dragged = library.recordAt(1);
        std::printf("library rows %d, dragging record %lld onto the playlist\n", library.listCount,
                    static_cast<long long>(dragged));
        const auto dragEnded = [&] { return !library.doingDragNow(); };
        dragWithPointer(
            rowCentre(library, 1), playlist.mapToGlobal(QPoint(60, 20)),
            [&] { return playlist.listCount > 0; },
            [&, dragged, dragEnded] {
                const bool onPlaylist = playlist.listCount == 1 && playlist.recordAt(1) == dragged;
                std::printf("playlist rows %d, first %lld: %s\n", playlist.listCount,
                            static_cast<long long>(playlist.recordAt(1)),
                            onPlaylist ? "ok" : "WRONG");
                const std::int64_t deckBefore = deck->dbRecord();
                dragWithPointer(
                    rowCentre(library, 2), deck->mapToGlobal(QPoint(140, 120)), dragEnded,
                    [&, onPlaylist, deckBefore] {
                        const bool deckDrop = playlist.listCount == 1 &&
                                              window.DropFolderItemsList.isEmpty() &&
                                              deck->dbRecord() == deckBefore;
                        std::printf(
                            "after the deck drop: playlist rows %d, queued files %lld: %s\n",
                            playlist.listCount,
                            static_cast<long long>(window.DropFolderItemsList.size()),
                            deckDrop ? "ok" : "WRONG");
                        status = onPlaylist && deckDrop ? 0 : 1;
                        app.quit();
                    });
            });
    });
    QTimer::singleShot(80000, &app, [&] {
        std::printf("the drags did not finish\n");
        app.quit();
    });
    app.exec();
    zuDbMod::setZuData(nullptr);
    return status;
}
