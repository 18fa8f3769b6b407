// Drags under a real X server: the main window with a small library, its library and
// playlist panes and both decks, driven by xdotool's pointer (a press, a move in steps, a
// release). A library row dragged onto the playlist becomes its one row; onto the right deck
// it becomes the playlist's next row; onto the left deck it loads there. A file dragged from
// another program (this probe started again as a file source, as a file manager offers a
// file) onto the left deck loads that file. A row of the log window dragged onto the playlist
// adds that row's track, and an event row of the log adds nothing. Run by run_drag.sh, which
// starts the X server; exit status 0 when every drag did what it should.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "logging/logwindow/LogRow.h"
#include "logging/logwindow/log1.h"
#include "logging/playlog/PlayLogLine.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/logwindow/FormLogWindow.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "playback/AVEngine.h"
#include "xvfb/OutsideDrag.h"
#include "xvfb/XDriver.h"

namespace {

using namespace outsidedrag;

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

// A log of plays at one minute apart, each a track found by its unique ID ("UID-" and its
// title) or, with "> " in front, an event row.
void writeLog(const QString& path, const QStringList& titles) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    int minute = 0;
    for (const QString& title : titles) {
        QStringList values(16);
        values[0] = title;
        if (!title.startsWith(QLatin1String("> "))) values[14] = QStringLiteral("UID-") + title;
        file.write(
            playlog::trackLine(QDateTime(QDate(2024, 3, 10), QTime(9, minute++)), values).toUtf8() +
            '\n');
    }
}

// The middle of a log row's Title cell on screen.
QPoint logRowCentre(logwindow::log1& logs, int row) {
    QTableView* view = logs.logbox();
    const QRect cell = view->visualRect(view->model()->index(row, logwindow::ColTitle));
    return view->viewport()->mapToGlobal(cell.center());
}

bool hasTitle(ZuList& list, const char* title) {
    for (int row = 1; row <= list.listCount; ++row)
        if (zuDbMod::zuData().title(list.recordAt(row), 0) == QLatin1String(title)) return true;
    return false;
}

struct Step {
    const char* name;
    std::function<QPoint()> from, to;
    std::function<bool()> landed, ok;
    // A drag from another program: its target's answers, awaited before the release.
    const DragAnswers* answers = nullptr;
    // How long the drop may take to land.
    int landedMs = 30000;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // every line said, also when it is ended
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--file-source")
        return runFileSource(app, QString::fromLocal8Bit(argv[2]));

    // The upward services answer without windows: no dialog can hold a drop, and
    // administration mode is on.
    UiServicesDouble ui;
    QTemporaryDir media;
    const QString fixture =
        QDir(QStringLiteral(KELVARA_FIXTURES_DIR)).filePath(QStringLiteral("tags/eyed3_v24.mp3"));
    auto db = std::make_unique<TestDb>();
    for (const char* title : {"Alpha", "Bravo", "Charlie"}) {
        const QString path = QDir(media.path()).filePath(QString::fromLatin1(title) + ".mp3");
        QFile::copy(fixture, path);
        db->add({.title = title,
                 .path = encodedecode::ClassicPath(QFileInfo(path)),
                 .uniqueID = QStringLiteral("UID-") + QString::fromLatin1(title)});
    }
    db->sortDatabase(-1);
    zuDbMod::setZuData(std::move(db));
    const QString dropped = QDir(media.path()).filePath(QStringLiteral("Dropped File.mp3"));
    QFile::copy(fixture, dropped);

    form1 window;
    // The application's quit below closes the window through its close request: no question.
    window.nodialogs = true;
    window.catnum = 1;
    window.sortLib = TR::TRbyTitle();
    window.masterLimit = 300;
    window.mastervol = 300;
    // The library's imports and scans reach the window, as in the program.
    LibraryWindowServices::install(&window);
    FormLibraryPanes::attach(window);
    FormDrops::attach(window);
    window.decks().makeDecks();
    avengine::host();  // the player host the decks play through, on the null device
    Controler* right = window.ControllerRight;
    Controler* left = window.ControllerLeft;
    // Over the lower part of the window, clear of the playlist's top.
    right->move(60, 330);
    left->move(360, 330);
    for (Controler* deck : {right, left}) {
        deck->show();
        deck->raise();
    }
    window.displaysongs(true);
    window.move(0, 0);
    window.show();

    // The log window beside the main window, on a log of two plays around an event row.
    encodedecode::setLogsFolder(media.path());
    const QString log = QDir(media.path()).filePath(QStringLiteral("Log 2024-03-10"));
    writeLog(log,
             {QStringLiteral("Bravo"), QStringLiteral("> Rules On"), QStringLiteral("Charlie")});
    logwindow::log1& logs = FormLogWindow::attach(window).logWindow();
    logs.openLog(log);
    logs.setGeometry(720, 420, 520, 300);
    logs.show();

    QProcess source;
    source.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--file-source"), dropped});

    ZuList& library = *window.cLibrary()->list();
    ZuList& playlist = *window.cPlaylist()->list();
    const DragAnswers leftAnswers(*left);
    std::int64_t second = 0, third = 0;
    const std::vector<Step> steps = {
        {"a library row onto the playlist becomes its one row",
         [&] { return rowCentre(library, 1); },
         [&] { return playlist.mapToGlobal(QPoint(60, 20)); },
         [&] { return playlist.listCount > 0; },
         [&] { return playlist.listCount == 1 && playlist.recordAt(1) == library.recordAt(1); }},
        {"a library row onto the right deck becomes the playlist's next row",
         [&] {
             second = library.recordAt(2);
             return rowCentre(library, 2);
         },
         [&] { return right->mapToGlobal(QPoint(140, 120)); },
         // The cueing then loads the waiting deck with it.
         [&] { return right->dbRecord() == second; },
         [&] {
             return playlist.listCount == 2 && playlist.CuedRecord(1) == second &&
                    window.DropFolderItemsList.isEmpty();
         }},
        {"a library row onto the left deck loads it",
         [&] {
             third = library.recordAt(3);
             return rowCentre(library, 3);
         },
         [&] { return left->mapToGlobal(QPoint(140, 120)); },
         [&] { return left->dbRecord() == third; },
         [&] { return left->trackTitle->text() == QStringLiteral("Charlie"); }},
        {"a file from another program onto the left deck loads that file",
         [] { return QPoint(1000, 160); }, [&] { return left->mapToGlobal(QPoint(140, 120)); },
         [&] { return left->dbRecord() > 0 && left->dbRecord() != third; },
         [&] {
             const QFileInfo file = zuDbMod::zuData().getSongFile(left->dbRecord(), 0, false);
             return file.absoluteFilePath() == QFileInfo(dropped).absoluteFilePath() &&
                    left->cuebutt->value() && left->Length() > 1;
         },
         &leftAnswers},
        {"a log row onto the playlist adds that row's track", [&] { return logRowCentre(logs, 2); },
         [&] { return playlist.mapToGlobal(QPoint(60, 20)); },
         [&] { return hasTitle(playlist, "Charlie"); },
         [&] { return playlist.listCount == 3 && hasTitle(playlist, "Charlie"); }},
        {"an event row of the log adds nothing", [&] { return logRowCentre(logs, 1); },
         [&] { return playlist.mapToGlobal(QPoint(60, 20)); },
         [&] { return playlist.listCount != 3; }, [&] { return playlist.listCount == 3; }, nullptr,
         10000},
    };

    int status = 0;
    std::size_t at = 0;  // the step under way
    std::function<void(std::size_t)> run = [&](std::size_t i) {
        at = i;
        if (i == steps.size()) {
            // exit, not quit: a quit asks the windows to close, which the main window may
            // refuse, and the probe would run on.
            app.exit(status);
            return;
        }
        const Step& step = steps[i];
        dragWithPointer(step.from(), step.to(), step.answers, step.landed, step.landedMs, [&, i] {
            const bool ok = steps[i].ok();
            std::printf("%s: %s\n", steps[i].name, ok ? "ok" : "WRONG");
            if (!ok) {
                status = 1;
                std::printf(
                    "  playlist rows %d, next %lld; right deck %lld, left deck %lld "
                    "\"%s\"; alerts: %s\n",
                    playlist.listCount, static_cast<long long>(playlist.CuedRecord(1)),
                    static_cast<long long>(right->dbRecord()),
                    static_cast<long long>(left->dbRecord()), qPrintable(left->trackTitle->text()),
                    qPrintable(ui.alerts.join(QStringLiteral(" | "))));
            }
            run(i + 1);
        });
    };
    // The drags start once the windows they press in and drop on are on the screen, the other
    // program's among them.
    probesteps::whenReady(
        [&] {
            return probesteps::shownWhole(&window) && probesteps::shownWhole(&logs) &&
                   !xdriver::windows(QStringLiteral("^file source$")).isEmpty();
        },
        [&] { run(0); }, 30000);
    // Far above the drags' time on a busy machine, where each drop lands in seconds: each waits
    // up to 30 s for its drop, and the event row's drop, which must add nothing, always waits
    // 10 s (each scaled).
    QTimer::singleShot(probesteps::scaled(180000), &app, [&] {
        std::printf("the drags did not finish: %s\n",
                    at < steps.size() ? steps[at].name : "the probe did not end after the last");
        status = 1;
        app.exit(status);
    });
    app.exec();
    source.kill();
    source.waitForFinished(2000);
    if (!ui.alerts.isEmpty()) std::printf("alerts: %s\n", qPrintable(ui.alerts.join(" | ")));
    zuDbMod::setZuData(nullptr);
    return status;
}
