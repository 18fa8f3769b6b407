// The built program as a station's operator runs it, under a real X server with a window
// manager and a PulseAudio null sink (run_program.sh starts them, in a fresh home), driven
// only by xdotool: Import > Folder of three generated tones of rising pitch, all of them
// selected and sent to the playlist with the arrow, the big Play button pressed. The sink's
// monitor, recorded with parec, must hold the three tones in order with no gap between them;
// the Log button opens the log window and the day's play log lists the three plays; the
// track editor opened from the Edit button saves a new title; Ctrl+Q quits; the second start
// restores the queue, and its Play plays it again, the edited track under its new title.
//
// Where the drawn controls are is read from the program's own layout: this process builds
// the program's window the same way on the offscreen platform (in a home of its own), at the
// size the window system gave the real window, and takes each control's place in it.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_state.h"
#include "import/ImportWindow.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/SinkRecording.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using sinkrecording::Heard;
const std::vector<int> kTones{440, 660, 880};
constexpr double kToneSeconds = 4.0;
// The longest silence allowed between the first and the last sound: a hand-over that waits
// for the next deck leaves far more; the device's own 200 ms of queue covers a late tick. A
// program built with the sanitizers decodes several times slower and is given a second.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kLongestGapSeconds = 1.0;
#else
constexpr double kLongestGapSeconds = 0.3;
#endif

int failures = 0;

bool check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok) ++failures;
    return ok;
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
        QPoint firstLibraryRow, arrow, play, edit, log;
        // Rows drawn alike when empty (the lists stripe every other row): the third and the
        // fifth of the library and of the playlist.
        QRect libraryThird, libraryFifth, playlistThird, playlistFifth;
    };
    Main main(QSize size) {
        form1& w = *program_.mainWindow();
        w.resize(size);
        pause(500);
        Main at;
        at.firstLibraryRow = rowCentre(w, *w.cLibrary()->list(), 1);
        at.arrow = centre(w, w.addnext());
        at.play = centre(w, w.play());
        at.edit = centre(w, w.edit());
        at.log = centre(w, w.Logbutt());
        at.libraryThird = rowRect(w, *w.cLibrary()->list(), 3);
        at.libraryFifth = rowRect(w, *w.cLibrary()->list(), 5);
        at.playlistThird = rowRect(w, *w.cPlaylist()->list(), 3);
        at.playlistFifth = rowRect(w, *w.cPlaylist()->list(), 5);
        if (qEnvironmentVariableIsSet("KELVARA_LAYOUT_SHOT"))
            w.grab().save(qEnvironmentVariable("KELVARA_LAYOUT_SHOT"));
        return at;
    }

    // The Import window's Folder button.
    QPoint importFolder() {
        ImportWindow window(zuDbMod::zuData(), {});
        return window.importFile()->geometry().center();
    }

  private:
    static QPoint centre(QWidget& window, QWidget* control) {
        return control->mapTo(&window, control->rect().center());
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

  private:
    QString path_;
    QProcess process_;
};

// The playlist played through from the big Play button, recorded.
void playAndListen(Station& station, const Layout::Main& at, const QString& wav,
                   const QProcessEnvironment& env, const QString& playLog, int playsBefore,
                   const char* what) {
    const auto plays = [&] {
        QFile file(playLog);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    };
    sinkrecording::SinkRecording recording(wav, env);
    station.clickAt(at.play);
    const int expected = playsBefore + int(kTones.size());
    waitFor([&] { return plays() >= expected; }, 60000);
    pause(int(kToneSeconds * 1000) + 2000);  // the last tone to its end
    const Heard heard(recording.stop(), kTones);
    std::printf("  heard (50 ms each): %s\n", heard.timeline().c_str());
    const bool inOrder = heard.order() == std::vector<int>{0, 1, 2};
    bool whole = true;
    for (int i = 0; i < int(kTones.size()); ++i) whole = whole && heard.secondsOf(i) >= 2.0;
    std::printf("  longest silence between the first and the last sound: %.2f s\n",
                heard.longestGap());
    check(plays() >= expected, (QByteArray(what) + ": the play log has the three plays").data());
    check(inOrder && whole, (QByteArray(what) + ": the three tones sound in order").data());
    check(heard.longestGap() <= kLongestGapSeconds,
          (QByteArray(what) + ": no gap between the tones").data());
}

QStringList loggedTitles(const QString& playLog) {
    QFile file(playLog);
    QStringList titles;
    if (!file.open(QIODevice::ReadOnly)) return titles;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        titles << line.section(u'\t', 2, 2);
    return titles;
}

bool fileHolds(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: %s PATH-OF-KELVARA\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString programPath = QString::fromLocal8Bit(argv[1]);
    // The run's environment (run_program.sh's fresh home) is the program's; this process
    // builds its copy of the window offscreen, in a home of its own.
    const QProcessEnvironment stationEnv = QProcessEnvironment::systemEnvironment();
    const QString home = stationEnv.value(QStringLiteral("HOME"));
    QTemporaryDir ownHome;
    qputenv("HOME", ownHome.path().toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (ownHome.path() + u'/' + QLatin1String(name)).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KELVARA_AUDIO", "null");
    KelvaraApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    const QString shots = stationEnv.value(QStringLiteral("KELVARA_SHOT_DIR"), home);
    QDir().mkpath(shots);
    const QString tones = home + QStringLiteral("/tones");
    QDir().mkpath(tones);
    for (int hz : kTones)
        if (!tonefiles::make(QStringLiteral("%1/tone%2.wav").arg(tones).arg(hz), hz, kToneSeconds,
                             48000, {"-c:a", "pcm_s16le"}))
            return check(false, "ffmpeg makes the tones"), 1;
    const QString data = home + QStringLiteral("/Music/Kelvara");
    const QString playLog = data + QStringLiteral("/Logs/Log ") +
                            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    Layout layout;
    Station station(programPath, stationEnv);
    const auto fail = [&](const char* what) {
        check(false, what);
        screenshot(shots + QStringLiteral("/program-run-failed.png"));
        std::printf("--- the program's output\n%s\n", qPrintable(station.output()));
        return 1;
    };
    if (!station.start()) return fail("the main window shows on a fresh home");
    const Layout::Main at = layout.main(station.size());
    const auto show = [](QPoint p) { return std::to_string(p.x()) + ',' + std::to_string(p.y()); };
    std::printf("  the window's content %dx%d; first library row %s, arrow %s, play %s,",
                station.size().width(), station.size().height(), show(at.firstLibraryRow).c_str(),
                show(at.arrow).c_str(), show(at.play).c_str());
    std::printf(" edit %s, log %s\n", show(at.edit).c_str(), show(at.log).c_str());

    // File > Import... (its key), the Import window's Folder, the folder typed into the
    // folder chooser, then the report of what was added.
    station.keyToWindow(QStringLiteral("ctrl+alt+i"));
    const QString import = waitForWindow(QStringLiteral("^Import$"), 20000);
    if (import.isEmpty()) return fail("File > Import opens the Import window");
    clickIn(import, layout.importFolder());
    if (waitForWindow(QStringLiteral("^Select a folder"), 20000).isEmpty())
        return fail("the Folder button asks for the folder");
    type(tones);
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
    if (report.isEmpty()) return fail("the import reports the files it added");
    xdotool({"windowactivate", "--sync", report});
    key(QStringLiteral("Return"));
    waitForWindowGone(report, 10000);
    pause(1000);

    check(queueTheLibrary(station, at), "first start: the library's tracks are queued");
    playAndListen(station, at, home + QStringLiteral("/first.wav"), stationEnv, playLog, 0,
                  "first start");
    check(loggedTitles(playLog) == QStringList({"tone440", "tone660", "tone880"}),
          "the play log lists the tones in the order played");

    station.clickAt(at.log);
    const QString log = waitForWindow(QStringLiteral("^Log$"), 20000);
    check(!log.isEmpty(), "the Log button opens the log window");
    if (!log.isEmpty()) {
        screenshot(shots + QStringLiteral("/program-run-log.png"));
        xdotool({"windowactivate", "--sync", log});
        key(QStringLiteral("Escape"));
        if (!waitForWindowGone(log, 5000)) xdotool({"windowclose", log});
    }

    // The first library row in the track editor from the Edit button: the title field has
    // the keyboard and its text selected; Return saves.
    station.clickAt(at.firstLibraryRow);
    pause(500);
    station.clickAt(at.edit);
    const QString editor = waitForWindow(QStringLiteral("^tone440$"), 20000);
    check(!editor.isEmpty(), "the Edit button opens the track editor");
    if (!editor.isEmpty()) {
        type(QStringLiteral("First Tone"));
        key(QStringLiteral("Return"));
        check(waitForWindowGone(editor, 10000), "Return in the editor saves and closes it");
    }

    check(queueTheLibrary(station, at), "the library's tracks are queued again");
    screenshot(shots + QStringLiteral("/program-run-queued.png"));
    station.keyToWindow(QStringLiteral("ctrl+q"));
    const int firstExit = station.waitForExit(60000);
    check(firstExit == 0, "Ctrl+Q quits with status 0");
    if (firstExit != 0) return fail("the program quit");
    check(fileHolds(data + QStringLiteral("/Library/Kelvara Database"), "First Tone"),
          "the library file holds the edited title");

    if (!station.start()) return fail("the main window shows at the second start");
    screenshot(shots + QStringLiteral("/program-run-restored.png"));
    playAndListen(station, layout.main(station.size()), home + QStringLiteral("/second.wav"),
                  stationEnv, playLog, 3, "second start, the restored queue");
    check(loggedTitles(playLog).mid(3) == QStringList({"First Tone", "tone660", "tone880"}),
          "the restored queue plays the edited track under its new title");
    station.keyToWindow(QStringLiteral("ctrl+q"));
    check(station.waitForExit(60000) == 0, "the second run quits by Ctrl+Q too");
    if (failures) screenshot(shots + QStringLiteral("/program-run-failed.png"));
    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
