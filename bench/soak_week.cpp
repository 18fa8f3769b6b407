// A station's week on air in accelerated time: the soak's station program plays 2,000 tracks
// in twelve categories (rotation and the separation rules on, an event every hour, a library
// save every virtual hour) on the null device, is killed with SIGKILL at a random moment and
// started again, and the run is checked and its figures printed (tests/support/soak/SoakRun.h
// says what is checked). Not a Google Benchmark: one long run.
//
//   bench_soak_week [--days N] [--factor F] [--seed S | --kill-after SECONDS] [--work DIR]
//                   [--cache DIR] [--station PATH] [--keep]
//
// The tracks are made once into the cache folder (by default the build folder's soak-cache).
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "support/soak/SoakRun.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("days"), QStringLiteral("virtual days"), QStringLiteral("N"),
                      QStringLiteral("7")});
    parser.addOption({QStringLiteral("factor"), QStringLiteral("pace limit (0: none)"),
                      QStringLiteral("F"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("random seed of the kill moment"),
                      QStringLiteral("S")});
    parser.addOption(
        {QStringLiteral("work"), QStringLiteral("work folder"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("cache"), QStringLiteral("track cache"), QStringLiteral("DIR"),
                      QStringLiteral(KELVARA_SOAK_CACHE)});
    parser.addOption({QStringLiteral("kill-after"),
                      QStringLiteral("kill the program this many virtual seconds in (instead of "
                                     "at a random moment)"),
                      QStringLiteral("SECONDS")});
    parser.addOption({QStringLiteral("station"),
                      QStringLiteral("the station program (a copy keeps a long run apart from "
                                     "builds)"),
                      QStringLiteral("PATH"), QStringLiteral(KELVARA_SOAK_STATION)});
    parser.addOption({QStringLiteral("keep"), QStringLiteral("keep the work folder")});
    parser.process(app);

    // A work folder of its own only when none is given.
    std::optional<QTemporaryDir> temporary;
    QString work = parser.value(QStringLiteral("work"));
    if (work.isEmpty()) {
        temporary.emplace();
        temporary->setAutoRemove(!parser.isSet(QStringLiteral("keep")));
        work = temporary->path();
    }
    QDir().mkpath(work);
    const quint32 seed = parser.isSet(QStringLiteral("seed"))
                             ? parser.value(QStringLiteral("seed")).toUInt()
                             : QRandomGenerator::system()->generate();
    QRandomGenerator random(seed);

    soak::SoakPlan plan;
    plan.stationProgram = parser.value(QStringLiteral("station"));
    plan.cacheFolder = parser.value(QStringLiteral("cache"));
    plan.workFolder = work;
    plan.start = QDateTime(QDate(2031, 1, 6), QTime(12, 0));  // a Monday noon: seven midnights
    plan.seconds = static_cast<qint64>(parser.value(QStringLiteral("days")).toDouble() * 86400);
    plan.factor = parser.value(QStringLiteral("factor")).toDouble();
    // The kill somewhere in the run's middle four-fifths.
    plan.killAfter =
        parser.isSet(QStringLiteral("kill-after"))
            ? parser.value(QStringLiteral("kill-after")).toLongLong()
            : plan.seconds / 10 +
                  static_cast<qint64>(random.bounded(static_cast<quint32>(plan.seconds * 8 / 10)));
    std::printf("soak: %s, kill seed %u, work folder %s\n",
                qPrintable(plan.start.toString(Qt::ISODate)), seed, qPrintable(work));
    const soak::SoakResult result = soak::runSoak(plan, [](const QString& text) {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    });
    std::printf("%s", qPrintable(soak::describe(result)));
    return result.faults.isEmpty() ? 0 : 1;
}
