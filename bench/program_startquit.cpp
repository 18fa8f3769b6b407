// The program itself, started and quit as a station starts and quits it, at several library
// sizes: the time from starting the process to the end of the main window's first paint, and
// from SIGTERM to the process's exit. Each size is set beside a one-record library in the same
// run (the empty start), so the figures are what the library adds. The libraries are saved
// sorted, as the program leaves them, with their unique IDs given: nothing changes at the
// load, so the quit has nothing to save ("unsaved" says the file was left as it was). Not a Google
// Benchmark: a few whole runs a size.
//
//   bench_program_startquit [--sizes 100000,1000000] [--runs 3] [--cache DIR]
//                           [--program PATH]
//
// The stations' homes are made once into the cache folder (by default the build folder's
// startquit-cache) and kept: every run is a restart of the program in its home. Making the
// library of 1,000,000 records takes a few GB while it is made.
#include <signal.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "support/BenchSupport.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"

namespace {

const QString kLibraryFile = QStringLiteral("Kelvara Database");

// A library of `count` records with words of their own, saved into `folder`.
void writeRecords(int count) {
    zuDb db;
    std::mt19937 rng(36);
    std::vector<QString> artists;
    for (int k = 0; k < 5000; ++k)
        artists.push_back(benchsupport::syllableWord(rng) + u' ' + benchsupport::syllableWord(rng));
    std::uniform_int_distribution<int> artist(0, 4999), year(1950, 2025), bpm(60, 180);
    for (int k = 1; k <= count; ++k) {
        const auto r = db.newRecord();
        const QString& a = artists[static_cast<size_t>(artist(rng))];
        db.title(r, 0, benchsupport::syllableWord(rng) + u' ' + benchsupport::syllableWord(rng));
        db.artist(r, 0, a);
        db.album(r, 0, benchsupport::syllableWord(rng));
        db.year(r, 0, QString::number(year(rng)));
        db.bpm(r, 0, QString::number(bpm(rng)));
        db.segueTime(r, 0, QStringLiteral("03:%1.50").arg(k % 60, 2, 10, QChar(u'0')));
        db.filepath(r, 0, QStringLiteral("Music:%1:%2.mp3").arg(a).arg(k));
        db.UniqueID(r, 0, db.generateNewUniqueID());
    }
    db.saveDatabase();
}

// The program's own test environment, with the null audio device and its start-up log on.
QProcessEnvironment stationEnvironment(const QString& home) {
    QProcessEnvironment env = programEnvironment(home);
    env.insert(QStringLiteral("KELVARA_AUDIO"), QStringLiteral("null"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvara.startup.info=true"));
    return env;
}

struct Run {
    double paintSeconds = -1;  // start to the end of the first paint
    double quitSeconds = -1;   // SIGTERM to exit
    bool savedUnchanged = false;
};

// One start and quit of the program on `home`, a station's home kept from run to run (a
// restart finds the files its last quit left).
Run runOnce(const QString& program, const QString& home) {
    Run run;
    const QString library = home + QStringLiteral("/Music/Kelvara/Library/") + kLibraryFile;
    const QDateTime written = QFileInfo(library).lastModified();

    QProcess process;
    process.setProcessEnvironment(stationEnvironment(home));
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(30000)) return run;
    QByteArray output;
    while (clock.elapsed() < 300000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        output += process.readAll();
        if (output.contains("kelvara.startup: main window painted")) {
            run.paintSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            break;
        }
    }
    if (run.paintSeconds < 0) {
        std::fprintf(stderr, "no first paint:\n%s\n", output.constData());
        process.kill();
        process.waitForFinished(30000);
        return run;
    }
    // The program settled (the main loop's first ticks) before the quit.
    process.waitForFinished(1000);
    clock.restart();
    signalChild(process, SIGTERM);
    process.waitForFinished(300000);
    run.quitSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    run.savedUnchanged = QFileInfo(library).lastModified() == written;
    return run;
}

// A station's home with a library of `count` records as the program saves it: written,
// then opened and quit twice by the program (the first load puts the stored orders in place
// and the quit saves them; the second finds them in place).
QString cachedHome(const QString& program, const QString& cache, int count) {
    const QString home = cache + QStringLiteral("/%1").arg(count);
    const QString data = home + QStringLiteral("/Music/Kelvara");
    if (!QFileInfo::exists(data + QStringLiteral("/Library/") + kLibraryFile)) {
        std::printf("making a library of %d records...\n", count);
        std::fflush(stdout);
        QDir().mkpath(data + QStringLiteral("/Library"));
        encodedecode::setLibpath(data);
        writeRecords(count);
        runOnce(program, home);
        runOnce(program, home);
    }
    return home;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                          : QStringLiteral("?");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("sizes"), QStringLiteral("library sizes"),
                      QStringLiteral("N,N"), QStringLiteral("100000,1000000")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("runs a size"), QStringLiteral("R"),
                      QStringLiteral("3")});
    parser.addOption({QStringLiteral("cache"), QStringLiteral("library cache"),
                      QStringLiteral("DIR"), QStringLiteral(KELVARA_STARTQUIT_CACHE)});
    parser.addOption({QStringLiteral("program"), QStringLiteral("the program"),
                      QStringLiteral("PATH"), QStringLiteral(KELVARA_PROGRAM)});
    parser.process(app);
    const QString program = parser.value(QStringLiteral("program"));
    const QString cache = parser.value(QStringLiteral("cache"));
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    std::vector<int> sizes{1};
    for (const QString& size : parser.value(QStringLiteral("sizes")).split(u','))
        if (size.toInt() > 1) sizes.push_back(size.toInt());
    std::vector<QString> libraries;
    for (const int size : sizes) libraries.push_back(cachedHome(program, cache, size));

    // The runs of the sizes take turns, so that a change of the machine's load falls on all.
    std::vector<std::vector<Run>> results(sizes.size());
    for (int k = 0; k < runs; ++k)
        for (size_t s = 0; s < sizes.size(); ++s)
            results[s].push_back(runOnce(program, libraries[s]));

    std::printf("load average before the report: %s\n", qPrintable(loadAverage()));
    std::printf("%10s %12s %12s %12s %12s %10s\n", "records", "paint s", "+empty s", "quit s",
                "+empty s", "unsaved");
    double paintFloor = 0, quitFloor = 0;
    for (size_t s = 0; s < sizes.size(); ++s) {
        std::vector<double> paint, quit;
        bool unchanged = true;
        for (const Run& r : results[s]) {
            paint.push_back(r.paintSeconds);
            quit.push_back(r.quitSeconds);
            unchanged = unchanged && r.savedUnchanged;
        }
        const double p = median(paint), q = median(quit);
        if (s == 0) {
            paintFloor = p;
            quitFloor = q;
        }
        std::printf("%10d %12.3f %12.3f %12.3f %12.3f %10s\n", sizes[s], p, p - paintFloor, q,
                    q - quitFloor, unchanged ? "yes" : "no");
    }
    std::printf("medians of %d runs; load average after: %s\n", runs, qPrintable(loadAverage()));
    return 0;
}
