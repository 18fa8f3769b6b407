#pragma once
// What the probes that run the built program as a station's operator does share: where the
// drawn controls are (read from the program's own window built offscreen in the probe's
// process), the program under test started and found on the display, a folder imported
// through File > Import's Folder button, and the library's tracks queued with the arrow.
#include <QByteArray>
#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "import/ImportWindow.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/PlayLogDays.h"
#include "xvfb/XDriver.h"

namespace programstation {

using namespace xdriver;

// This process builds its copy of the program's window offscreen, on the null audio device,
// in the home `home` of its own (before its application object is made); the program under
// test keeps the run's environment.
inline void buildOffscreenIn(const QString& home) {
    qputenv("HOME", home.toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (home + u'/' + QLatin1String(name)).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KELVARA_AUDIO", "null");
}

// What a probe of the built program is run with (run_program.sh gives the program's path
// after the probe's): that path, and the run's environment and its fresh home, which the
// program under test takes. None, the usage said, without a path.
struct ProbeRun {
    QString program;
    QProcessEnvironment env;
    QString home;
};
inline std::optional<ProbeRun> probeRun(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) {
        std::printf("usage: %s PATH-OF-KELVARA\n", argv[0]);
        return std::nullopt;
    }
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return ProbeRun{QString::fromLocal8Bit(argv[1]), env, env.value(QStringLiteral("HOME"))};
}

// This process's copy of the program's window, for the places of the controls: built
// offscreen in a home of its own, its application object named as main() names it. The
// program under test keeps the run's environment.
class OffscreenCopy {
  public:
    OffscreenCopy(int& argc, char** argv) : app_(argc, argv) {
        QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
        QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
    }

  private:
    QTemporaryDir home_;
    // Before the application object is made.
    bool built_ = (buildOffscreenIn(home_.path()), true);
    KelvaraApplication app_;
};

// The program's notices and questions on the display: windows of its name narrower than the
// main one.
inline QStringList notices() {
    QStringList found;
    for (const QString& w : windows(QStringLiteral("^Kelvara$")))
        if (sizeOf(w).width() < 800) found << w;
    return found;
}

// The play logs' folder of the default data folder in the home folder.
inline QString playLogsFolder() { return QDir::homePath() + QStringLiteral("/Music/Kelvara/Logs"); }

// The titles of the play log's lines, in their order, over every day the run logged.
inline QStringList loggedTitles(const QString& logsFolder = playLogsFolder()) {
    return playlogdays::titles(logsFolder);
}

// The fields of the play log's first line of the title, waited for up to `ms` (the log is
// written seconds after the play); empty when none came.
inline QStringList loggedLine(const QString& title, int ms) {
    QStringList fields;
    waitFor(
        [&] {
            for (const QString& line : playlogdays::lines(playLogsFolder()))
                if (line.section(u'\t', 2, 2) == title) {
                    fields = line.split(u'\t');
                    return true;
                }
            return false;
        },
        ms, 200);
    return fields;
}

// The places of the drawn controls, from the program's own window built on the offscreen
// platform in this process; each is relative to its window's content.
class Layout {
  public:
    Layout() {
        program_.open();
        program_.showMainWindow();
        waitFor([&] { return program_.mainWindow() && !encodedecode::startingup(); }, 60000);
    }

    // The main window's controls at the content size `size`.
    struct Main {
        QPoint firstLibraryRow, arrow, play, segue, edit, log;
        // Rows drawn alike when empty (the lists stripe every other row): the third and the
        // fifth of the library and of the playlist.
        QRect libraryThird, libraryFifth, playlistThird, playlistFifth;
    };
    Main main(QSize size) {
        form1& w = window(size);
        Main at;
        at.firstLibraryRow = rowCentre(w, *w.cLibrary()->list(), 1);
        at.arrow = centre(w, w.addnext());
        at.play = centre(w, w.play());
        at.edit = centre(w, w.edit());
        at.log = centre(w, w.Logbutt());
        at.segue = centre(w, w.Segway());
        at.libraryThird = rowRect(w, *w.cLibrary()->list(), 3);
        at.libraryFifth = rowRect(w, *w.cLibrary()->list(), 5);
        at.playlistThird = rowRect(w, *w.cPlaylist()->list(), 3);
        at.playlistFifth = rowRect(w, *w.cPlaylist()->list(), 5);
        if (qEnvironmentVariableIsSet("KELVARA_LAYOUT_SHOT"))
            w.grab().save(qEnvironmentVariable("KELVARA_LAYOUT_SHOT"));
        return at;
    }

    // The main window laid out at the content size `size`, for the places of other controls.
    form1& window(QSize size) {
        form1& w = *program_.mainWindow();
        w.resize(size);
        pause(500);
        return w;
    }

    // The Import window's Folder button.
    QPoint importFolder() {
        ImportWindow window(zuDbMod::zuData(), {});
        return window.importFile()->geometry().center();
    }

    static QPoint centre(QWidget& window, QWidget* control) {
        return control->mapTo(&window, control->rect().center());
    }
    // A control's rectangle in its window's content.
    static QRect rectIn(QWidget& window, QWidget* control) {
        return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
    }
    // Display slots count from 1 at the list's top.
    static QPoint rowCentre(QWidget& window, ZuList& list, int slot) {
        return rowRect(window, list, slot).center();
    }
    // The left half of a row, where its title is drawn, inside the row's edges.
    static QRect rowRect(QWidget& window, ZuList& list, int slot) {
        int first = -1, last = -1;
        for (int y = 0; y < list.height(); ++y) {
            if (list.slotAt(y) != slot) continue;
            if (first < 0) first = y;
            last = y;
        }
        const QRect row(QPoint(8, first + 2), QPoint(list.width() / 2, last - 2));
        return row.translated(list.mapTo(&window, QPoint(0, 0)));
    }

  private:
    Program program_;
};

// The program under test, started with the run's environment.
class Station {
  public:
    Station(QString program, QProcessEnvironment env) : path_(std::move(program)) {
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~Station() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(10000);
    }

    // Starts it and waits for the main window, then answers the start's notices (the
    // welcome of a new library) and closes its report, which stand above the main window.
    bool start() {
        process_.start(path_, {});
        if (mainWindow(90000).isEmpty()) return false;
        pause(3000);  // the opening's last steps after the window shows
        answerTheStartsWindows();
        return !mainWindow(10000).isEmpty();
    }
    // Each of the program's windows narrower than the main one (its notices, its report)
    // answered by Return, as the operator answers them.
    static void answerTheStartsWindows() {
        for (const QString& pattern :
             {QStringLiteral("^Kelvara$"), QStringLiteral("^Kelvara Report$")})
            for (const QString& w : windows(pattern)) {
                if (sizeOf(w).width() >= 800) continue;
                xdotool({"windowactivate", "--sync", w});
                key(QStringLiteral("Return"));
                waitForWindowGone(w, 5000);
            }
    }
    // The main window, found anew each time (the window system's window can be made again
    // while the program opens); the splash and wait windows carry the same name but are
    // narrower.
    QString mainWindow(int ms = 10000) const {
        return waitForWindow(QStringLiteral("^Kelvara$"), ms, 800);
    }
    QSize size() const { return sizeOf(mainWindow()); }
    QByteArray look(QRect inWindow) const { return xdriver::look(mainWindow(), inWindow); }
    void clickAt(QPoint inWindow) { clickIn(mainWindow(), inWindow); }
    void keyToWindow(const QString& keys) {
        xdotool({"windowactivate", "--sync", mainWindow()});
        key(keys);
    }
    // Waits for the program to end by itself; its exit code, or -1.
    int waitForExit(int ms) {
        if (!waitFor([&] { return process_.state() == QProcess::NotRunning; }, ms)) return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    QString output() { return QString::fromLocal8Bit(process_.readAll()); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }

  private:
    QString path_;
    QProcess process_;
};

// File > Import... (its key), the Import window's Folder, `folder` typed into the folder
// chooser, then the report of what was added answered; false, saying which step did not
// show, otherwise.
inline bool importFolder(Station& station, Layout& layout, const QString& folder) {
    station.keyToWindow(QStringLiteral("ctrl+alt+i"));
    const QString import = waitForWindow(QStringLiteral("^Import$"), 20000);
    if (import.isEmpty()) {
        std::printf("  File > Import did not open the Import window\n");
        return false;
    }
    clickIn(import, layout.importFolder());
    if (waitForWindow(QStringLiteral("^Select a folder"), 20000).isEmpty()) {
        std::printf("  the Folder button did not ask for the folder\n");
        return false;
    }
    type(folder);
    key(QStringLiteral("Return"));
    // The report of what was added: a window of the program's name, narrower than the main one.
    QString report;
    waitFor(
        [&] {
            for (const QString& w : windows(QStringLiteral("^Kelvara$")))
                if (sizeOf(w).width() < 800) report = w;
            return !report.isEmpty();
        },
        60000);
    if (report.isEmpty()) {
        std::printf("  the import did not report the files it added\n");
        return false;
    }
    xdotool({"windowactivate", "--sync", report});
    key(QStringLiteral("Return"));
    waitForWindowGone(report, 10000);
    pause(1000);
    return true;
}

// Two grabs of the screen differ (a row drawn unlike an empty one, or changed since); a grab
// that failed never counts as a difference.
bool lookDifferent(const QByteArray& a, const QByteArray& b) {
    return !a.isEmpty() && !b.isEmpty() && a != b;
}

// Selects every library row and sends them to the playlist with the arrow between the panes,
// each step once the window shows the last one's effect (a program built with the
// sanitizers on a busy machine can take many seconds to draw the imported rows or to take a
// click). The row click and Ctrl+A are said again while the selection does not show; they
// select the same rows however often they arrive. False, saying what it last saw, when a step
// never shows.
bool queueTheLibrary(Station& station, const Layout::Main& at) {
    if (!waitFor(
            [&] {
                return lookDifferent(station.look(at.libraryThird), station.look(at.libraryFifth));
            },
            60000, 250)) {
        std::printf("  the library's third row still looks like an empty row\n");
        return false;
    }
    const QByteArray unselected = station.look(at.libraryThird);
    bool selected = false;
    for (int attempt = 0; attempt < 6 && !selected; ++attempt) {
        station.clickAt(at.firstLibraryRow);
        station.keyToWindow(QStringLiteral("ctrl+a"));
        selected = waitFor([&] { return lookDifferent(station.look(at.libraryThird), unselected); },
                           10000, 250);
    }
    if (!selected) {
        std::printf("  the library's third row never looked selected after Ctrl+A\n");
        return false;
    }
    station.clickAt(at.arrow);
    if (!waitFor(
            [&] {
                return lookDifferent(station.look(at.playlistThird),
                                     station.look(at.playlistFifth));
            },
            60000, 250)) {
        std::printf("  the playlist's third row still looks like an empty row after the arrow\n");
        return false;
    }
    return true;
}

// The station on air as the tone probes put it there: started on its fresh home, the folder
// `tones` imported through File > Import and queued, `beforePlay` (a recording started) and
// Play pressed, until the play log holds the first play (`plays` counts them). Empty, or the
// step that did not come.
inline QString putOnAir(Station& station, Layout& layout, const QString& tones,
                        const std::function<qsizetype()>& plays,
                        const std::function<void()>& beforePlay) {
    if (!station.start()) return QStringLiteral("the main window shows on a fresh home");
    const Layout::Main at = layout.main(station.size());
    if (!importFolder(station, layout, tones))
        return QStringLiteral("the tones are imported through the Import window");
    if (!queueTheLibrary(station, at)) return QStringLiteral("the library's tracks are queued");
    beforePlay();
    station.clickAt(at.play);
    if (!waitFor([&] { return plays() == 1; }, 60000, 100))
        return QStringLiteral("the first tone goes on air");
    return {};
}

}  // namespace programstation
