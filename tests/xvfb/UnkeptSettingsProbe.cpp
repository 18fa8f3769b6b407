// The settings folder cannot be written as the program quits: mounted read-only, then on a
// small disk of its own that is full. The built program runs as a process of its own under a
// real X server with a window manager (run_program.sh), driven by xdotool alone: its main
// window moved, Ctrl+Q, and nobody answering anything. The quit goes on by itself; a notice
// that names the trouble and the settings not kept shows after the main window has gone and
// closes itself, and the program ends with status 0. The next start tells it once, with the
// trouble and what was not kept; the start after that says nothing of it. The folder is the
// probe's own mount (skipped, 77, where the system allows none).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <cstdio>
#include <functional>

#include "controls/NoticeFit.h"
#include "support/PrivateMounts.h"
#include "xvfb/ProgramStation.h"

namespace {

using namespace xdriver;

int failures = 0;

void check(bool ok, const QString& what, const QString& figures = {}) {
    std::printf("%s: %s%s\n", ok ? "ok" : "FAILED", qPrintable(what),
                ok || figures.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + figures));
    if (!ok) ++failures;
}

const QString kQuitWords = QStringLiteral("There was a problem updating the Kelvara Preferences");
const QString kStartWords =
    QStringLiteral("Kelvara could not write its settings when it last quit");
const QString kMoved = QStringLiteral("main window position");
// The notice stays up as long as its text takes to read, and the program's end waits for it:
// the end comes within that time and a little more.
constexpr int kEndLimitMs = (noticefit::kLongestReadingSeconds + 30) * 1000;

QString settingsFolder(const QProcessEnvironment& env) {
    return env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/Kelvara");
}

// One run up to its quit: started, its main window moved (a setting the quit writes), and
// Ctrl+Q with nobody answering what comes after. `trouble` is made after the start; the output.
QString quitWithTheSettingsUnwritable(programstation::Station& station, const QString& case_,
                                      const QString& cause, const std::function<bool()>& trouble) {
    std::printf("-- %s\n", qPrintable(case_));
    if (!station.start()) {
        check(false, case_ + QStringLiteral(": the main window shows"));
        return station.output();
    }
    const QString main = station.mainWindow();
    xdotool({"windowmove", "--sync", main, "40", "60"});
    pause(1000);
    check(trouble(), case_ + QStringLiteral(": the settings folder cannot be written"));
    station.keyToWindow(QStringLiteral("ctrl+q"));
    // The quit question confirms itself unanswered; once the main window has gone, the
    // notice of what could not be written shows, and closes itself.
    const bool gone = waitFor([&] { return station.mainWindow(1000).isEmpty(); }, 60000, 200);
    check(gone, case_ + QStringLiteral(": the quit goes on with nobody answering"));
    QElapsedTimer after;
    after.start();
    bool noticed = false;
    const int status = [&] {
        for (;;) {
            noticed = noticed || !programstation::notices().isEmpty();
            const int exit = station.waitForExit(200);
            if (exit != -1 || after.elapsed() > kEndLimitMs) return exit;
        }
    }();
    check(noticed, case_ + QStringLiteral(": a notice shows after the main window has gone"));
    check(status == 0 && after.elapsed() < kEndLimitMs,
          case_ + QStringLiteral(": the program ends by itself once the notice has closed"),
          QStringLiteral("status %1 after %2 s").arg(status).arg(after.elapsed() / 1000));
    const QString output = station.output();
    const QString said = output.mid(output.indexOf(kQuitWords)).left(600);
    std::printf("  the quit said: %s\n", qPrintable(QString(said).replace(u'\n', u' ')));
    check(output.contains(kQuitWords) && said.contains(cause) &&
              said.contains(QStringLiteral("Not kept:")) && said.contains(kMoved),
          case_ + QStringLiteral(": the quit says the trouble (\"") + cause +
              QStringLiteral("\") and what was not kept"),
          said);
    return output;
}

// The start after such a quit tells it once; the one after that does not.
void theNextStartTellsItOnce(programstation::Station& station, const QString& case_,
                             const QString& cause) {
    const bool started = station.start();
    check(started, case_ + QStringLiteral(": the next start shows its main window"));
    station.keyToWindow(QStringLiteral("ctrl+q"));
    check(station.waitForExit(60000) == 0, case_ + QStringLiteral(": the next start quits"));
    const QString output = station.output();
    const QString said = output.mid(output.indexOf(kStartWords)).left(600);
    std::printf("  the start said: %s\n", qPrintable(QString(said).replace(u'\n', u' ')));
    check(output.count(kStartWords) == 1 && said.contains(cause) && said.contains(kMoved),
          case_ + QStringLiteral(": the next start tells once the trouble and what was not kept"),
          said);
    check(station.start(), case_ + QStringLiteral(": the start after it shows its main window"));
    station.keyToWindow(QStringLiteral("ctrl+q"));
    check(station.waitForExit(60000) == 0, case_ + QStringLiteral(": that start quits"));
    check(!station.output().contains(kStartWords),
          case_ + QStringLiteral(": the start after it says nothing of it"));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 2) {
        std::printf("usage: %s PATH-OF-KELVARA\n", argv[0]);
        return 2;
    }
    if (!privatemounts::enter()) {
        std::printf("SKIPPED: no mounts of the probe's own here\n");
        return 77;
    }
    QCoreApplication app(argc, argv);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString folder = settingsFolder(env);
    programstation::Station station(QString::fromLocal8Bit(argv[1]), env);

    const QString readOnly = QStringLiteral("a read-only settings folder");
    quitWithTheSettingsUnwritable(station, readOnly, QStringLiteral("mounted read-only"),
                                  [&] { return privatemounts::bindReadOnly(folder); });
    privatemounts::unbind(folder);
    theNextStartTellsItOnce(station, readOnly, QStringLiteral("mounted read-only"));

    // The settings file on a small disk of its own, which fills while the program runs.
    const QString full = QStringLiteral("a settings folder on a full disk");
    const QString ini = folder + QStringLiteral("/Kelvara.ini");
    QFile kept(ini);
    const QByteArray settings = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
    kept.close();
    bool mounted = privatemounts::mountSmallDisk(folder, 1 << 20);
    QFile copy(ini);
    mounted = mounted && copy.open(QIODevice::WriteOnly) && copy.write(settings) == settings.size();
    copy.close();
    check(mounted, full + QStringLiteral(": the settings are on a small disk of their own"));
    quitWithTheSettingsUnwritable(station, full, QStringLiteral("is full"), [&] {
        return mounted && privatemounts::fill(folder + QStringLiteral("/.filler")) >= 0;
    });
    QFile::remove(folder + QStringLiteral("/.filler"));
    theNextStartTellsItOnce(station, full, QStringLiteral("is full"));

    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
