#pragma once
// What the probes that drive the whole program share: a library of tones in the default data
// folder written before the program starts, and the program opened as main() opens it, with
// its window shown and the start-up over, and the start's report closed.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QString>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/secrets/KeyringThread.h"
#include "support/ToneStation.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace probeprogram {

// Both starts of a probe, one after the other, each as a process of its own on the same home
// (the probe run again with "--start first" and "--start second"): 0 when both passed.
inline int runBothStarts(const char* self) {
    int failed = 0;
    for (const char* start : {"first", "second"}) {
        std::printf("--- the %s start\n", start);
        std::fflush(stdout);
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QString::fromLocal8Bit(self),
                  {QStringLiteral("--start"), QString::fromLatin1(start)});
        const bool ended = run.waitForFinished(100000);
        if (!ended || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
            std::printf("FAILED: the %s start\n", start);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

// The probe run again with `args` as a process of its own, in a fresh home `name` inside this
// run's home (a new user's library and settings): true when it passed within `ms`.
inline bool runInAHomeOfItsOwn(const char* self, const QString& name, const QStringList& args,
                               int ms) {
    const QString home = QDir::home().filePath(name);
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QString::fromLocal8Bit(self), args);
    return run.waitForFinished(ms) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}

// One tone file and record per (frequency, seconds) in the library of the default data
// folder, titled "Tone <hz>" by "Generator"; `more` fills each record's other fields (the
// record and its place in `tones`).
inline void writeToneLibrary(
    const std::vector<std::pair<int, double>>& tones,
    const std::function<void(zuDb&, std::int64_t, std::size_t)>& more = {}) {
    const QString data = QDir::homePath() + QStringLiteral("/Music/Kelvara");
    QDir().mkpath(data + QStringLiteral("/Library"));
    QDir().mkpath(data + QStringLiteral("/Music"));
    encodedecode::setLibpath(data);
    {
        zuDb db;
        for (std::size_t i = 0; i < tones.size(); ++i) {
            const auto [hz, seconds] = tones[i];
            const QString file = data + QStringLiteral("/Music/tone%1.wav").arg(hz);
            tonestation::writeTone(file, hz, seconds);
            const auto r = db.newRecord();
            db.title(r, 0, QStringLiteral("Tone %1").arg(hz));
            db.artist(r, 0, QStringLiteral("Generator"));
            db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(file)));
            db.UniqueID(r, 0, db.generateNewUniqueID());
            if (more) more(db, r, i);
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(QString());
}

// A menu item chosen as its menu chooses it, on the main thread.
inline void chooseItem(const char* item) {
    Menu& menu = Menu::instance();
    menu.enableItems();
    if (QAction* action = menu.item(QString::fromLatin1(item))) action->trigger();
}

// The report the start wrote (the web command server's refusals on a display without a
// session bus, and the like), which stands above the main window, closed as an operator
// closes it, so that it covers none of the controls a probe points at.
inline void closeTheStartsReport() {
    report1& report = report1::instance();
    if (report.isVisible()) report.close();
}

// The start's notices that come late: the keyring's answers (the web command token, the group's
// secret) come from a thread of their own and a refusal puts its line in the report, and the
// welcome of a new library comes once the opening's music library import has ended. Each
// stands above the main window with the keys: waits for them, then closes them as an operator
// closes them (the welcome left to a probe that answers it itself).
enum class Welcome { Closed, LeftShown };
inline void settleTheStart(form1& window, Welcome welcome = Welcome::Closed) {
    platform::keyringthread::settle(60000);
    xdriver::waitFor([&] { return !FormImport::attach(window).musicLibraryRun().running(); },
                     60000);
    QCoreApplication::processEvents();
    if (welcome == Welcome::Closed)
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (qobject_cast<bigtextForm*>(shown) && shown->isVisible()) shown->close();
    closeTheStartsReport();
}

// The names the program's settings and folders are found by, given before the program is
// built, as main() gives them.
inline void nameTheProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
}

// Opens the program and waits for its window and the end of the start-up; the window, or
// nullptr (said) when it did not open within a minute. What the start told stays up.
inline form1* openWindowAsStarted(Program& program) {
    program.open();
    if (!xdriver::waitFor(
            [&] {
                return program.mainWindow() && program.mainWindow()->isVisible() &&
                       !encodedecode::startingup();
            },
            60000)) {
        std::printf("FAILED: the main window did not open\n");
        return nullptr;
    }
    return program.mainWindow();
}

// The same, then waits for the window to settle (on the screen, faded in, and placed in the
// window manager's frame) and closes what the start told.
inline form1* openWindow(Program& program, Welcome welcome = Welcome::Closed) {
    if (!openWindowAsStarted(program)) return nullptr;
    form1& window = *program.mainWindow();
    xdriver::waitFor([&] { return probesteps::shownWhole(&window) && window.startup.framePlaced; },
                     30000);
    settleTheStart(*program.mainWindow(), welcome);
    return program.mainWindow();
}

// Ctrl+Q in the main window, its question (a window of the program's name narrower than the
// main one) answered with Return through the window system alone, then up to a minute (scaled)
// for the quit; true once `quit` (set as the application is about to quit) holds. Nothing here
// asks the main thread once the quit may end it.
inline bool quitThroughTheWindowSystem(form1& window, const std::atomic_bool& quit) {
    xdriver::xdotool({"windowactivate", "--sync",
                      QString::number(probesteps::onMain([&] { return window.winId(); }))});
    xdriver::key(QStringLiteral("ctrl+q"));
    QString question;
    xdriver::waitFor(
        [&] {
            for (const QString& w : xdriver::windows(QStringLiteral("^Kelvara$")))
                if (xdriver::sizeOf(w).width() < 800) question = w;
            return quit || !question.isEmpty();
        },
        10000, 200);
    if (!quit && !question.isEmpty()) {
        xdriver::xdotool({"windowactivate", "--sync", question});
        xdriver::key(QStringLiteral("Return"));
    }
    for (int waited = 0; waited < 600 * probesteps::limitScale() && !quit; ++waited)
        QThread::msleep(100);
    return quit;
}

// The library's record of each of `count` files, as `slotOf` places a file by its name (its
// place among them, or -1 for none of them); 0 where no record has such a file. On the steps'
// thread of runStepsBeside.
inline std::vector<std::int64_t> recordsWhere(int count,
                                              const std::function<int(const QString&)>& slotOf) {
    return probesteps::onMain([&] {
        std::vector<std::int64_t> found(std::size_t(count), 0);
        zuDb& db = zuDbMod::zuData();
        for (std::int64_t r = 1; r <= db.recordCount(); ++r) {
            const int slot = slotOf(db.getSongFile(r, 0, false).fileName());
            if (slot >= 0 && slot < count) found[std::size_t(slot)] = r;
        }
        return found;
    });
}

// The library's record of each of `count` files named `nameOf(0)` to `nameOf(count - 1)`.
inline std::vector<std::int64_t> recordsOfFiles(int count,
                                                const std::function<QString(int)>& nameOf) {
    return recordsWhere(count, [&](const QString& file) {
        for (int slot = 0; slot < count; ++slot)
            if (file == nameOf(slot)) return slot;
        return -1;
    });
}

// The files of `folder` imported as an operator imports them: File > Import... by its key, the
// Import window's Folder button, the folder typed into the chooser, and the report of what the
// import added closed with Return; true once the library holds `count` records more. On the
// steps' thread of runStepsBeside: the chooser and the report run loops of their own on the
// main thread.
inline bool importFolder(form1& window, const QString& folder, int count) {
    using probesteps::onMain;
    const auto records = [] { return onMain([] { return zuDbMod::zuData().recordCount(); }); };
    const auto before = records();
    xdriver::xdotool(
        {"windowactivate", "--sync", QString::number(onMain([&] { return window.winId(); }))});
    xdriver::key(QStringLiteral("ctrl+alt+i"));
    if (xdriver::waitForWindow(QStringLiteral("^Import$"), 20000).isEmpty()) {
        std::printf("  File > Import... showed no Import window\n");
        return false;
    }
    const QPoint folderButton = onMain([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* import = dynamic_cast<ImportWindow*>(top); import && import->isVisible())
                return import->importFile()->mapToGlobal(import->importFile()->rect().center());
        return QPoint();
    });
    xdriver::xdotool({"mousemove", QString::number(folderButton.x()),
                      QString::number(folderButton.y()), "sleep", "0.3", "click", "1"});
    if (xdriver::waitForWindow(QStringLiteral("^Select a folder"), 20000).isEmpty()) {
        std::printf("  the Folder button asked for no folder\n");
        return false;
    }
    xdriver::type(folder);
    xdriver::key(QStringLiteral("Return"));
    // The report of what was added: the program's message box, answered with Return once it
    // holds the keys in the program (a key made while the import still runs acts on nothing,
    // as the operator's would), and again if a Return came too soon for it.
    const auto shownReport = [] {
        return onMain([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible() && QApplication::activeWindow() == box ? box->winId()
                                                                                  : WId(0);
        });
    };
    WId report = 0;
    xdriver::waitFor([&] { return (report = shownReport()) != 0; }, 60000, 200);
    for (int tries = 0; report != 0 && tries < 3; ++tries) {
        xdriver::xdotool({"windowactivate", "--sync", QString::number(report)});
        xdriver::key(QStringLiteral("Return"));
        xdriver::waitFor([&] { return shownReport() != report; }, 5000, 100);
        if (shownReport() != report) break;
    }
    return xdriver::waitFor([&] { return records() >= before + count; }, 60000, 200);
}

// The records put at the end of the playlist, as the probe's setting-up (no control under
// test). On the steps' thread of runStepsBeside.
inline void queue(form1& window, const std::vector<std::int64_t>& records) {
    probesteps::onMain([&] {
        ZuList& playlist = *window.cPlaylist()->list();
        for (const std::int64_t r : records) playlist.addRow(r, false, QString(), QString(), false);
        playlist.Draw();
    });
}

// What a recording heard of a run of tracks, both channels: at least `seconds` of it, and no
// digital silence longer than `longestMs` between its first sound and its last (checked).
inline void checkNoHoles(const std::vector<qint16>& heard, double seconds, double longestMs) {
    probesteps::checkBeside(heard.size() > std::size_t(seconds * tonestation::kRate) * 2,
                            "the recording holds every track");
    const std::vector<tonestation::Dropout> holes =
        tonestation::dropouts(heard, 0, heard.size() / 2, 1, longestMs);
    probesteps::checkBeside(holes.empty(), "no digital silence longer than " +
                                               QString::number(longestMs).toStdString() +
                                               " ms between the tracks (" +
                                               tonestation::describe(holes) + ")");
}

// A probe's files written into `folder` by `write` (what went wrong, empty when every one was
// made) and imported through the Import window, each step checked in the words given; false
// when the files could not be made. On the steps' thread of runStepsBeside.
inline bool writeAndImport(form1& window, const QString& folder, int count,
                           const std::function<QString(const QString&)>& write,
                           const std::string& makes, const std::string& imports) {
    const QString made = write(folder);
    probesteps::checkBeside(made.isEmpty(), makes + " " + made.toStdString());
    if (!made.isEmpty()) return false;
    probesteps::checkBeside(importFolder(window, folder, count), imports);
    return true;
}

// Whether each of the records recordsWhere gave was found.
inline bool everyRecordFound(const std::vector<std::int64_t>& records) {
    return std::none_of(records.begin(), records.end(), [](std::int64_t r) { return r == 0; });
}

// Runs the probe's steps in the application's event loop, failing it when they have not ended
// the loop within `limitMs` (scaled); then ends the program as a quit does. The probe's exit
// status: 0 when every check held.
inline int runProbe(QCoreApplication& app, Program& program, int limitMs) {
    QTimer::singleShot(probesteps::scaled(limitMs), &app, [&] {
        probesteps::check(false, QStringLiteral("the probe finished in time"));
        app.exit(1);
    });
    const int result = app.exec();
    encodedecode::setQuitnow(true);
    program.finish(result);
    return probesteps::failures() == 0 && result == 0 ? 0 : 1;
}

// Runs `steps` on a thread of their own while the application's event loop runs (so that a
// menu's or a dialog's own loop on the main thread never holds them; they read the program's
// state with probesteps::onMain), then ends the program as a quit does; what `steps` gave.
inline int runStepsBeside(QCoreApplication& app, Program& program,
                          const std::function<int()>& steps) {
    int status = 1;
    QThread* thread = QThread::create([&] {
        status = steps();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
    });
    thread->start();
    app.exec();
    thread->wait();
    delete thread;
    // Where the steps quit the program themselves, their own end of the loop is still posted:
    // it would end the loop the program's end waits in (for a notice of the quit).
    QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    encodedecode::setQuitnow(true);
    program.finish(0);
    return status;
}

// The whole of a probe: `before` (what the program must find at its start, if anything), the
// program opened as main() opens it, `Steps` (made on its window, with a run() giving the
// steps' status) run beside its event loop, and the count of failed checks said; the probe's
// exit status. `before` sets up what the program finds at its start (false: it could not, and
// the probe fails without starting it). Steps that answer the first start's welcome themselves
// say so with a member `kAnswersTheWelcome`. Steps made with a flag as well are given one set
// as the application is about to quit, for steps that quit it themselves.
template <typename Steps>
int runOnTheOpenedWindow(int argc, char** argv, const std::function<bool()>& before = {}) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (before && !before()) return 1;
    KelvaraApplication app(argc, argv);
    nameTheProgram();
    std::atomic_bool quit{false};
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    Program program;
    constexpr bool answersTheWelcome = requires { Steps::kAnswersTheWelcome; };
    form1* window = openWindow(program, answersTheWelcome ? Welcome::LeftShown : Welcome::Closed);
    if (!window) return 1;
    const int status = runStepsBeside(app, program, [&] {
        if constexpr (std::is_constructible_v<Steps, form1&, std::atomic_bool&>)
            return Steps(*window, quit).run();
        else
            return Steps(*window).run();
    });
    std::printf("%d checks failed\n", probesteps::failures());
    return status;
}

}  // namespace probeprogram
