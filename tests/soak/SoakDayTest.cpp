// The soak's short form: a station's day on air in accelerated time through the station
// program, killed with SIGKILL at a random moment of the day and started again, then checked
// (tests/support/soak/SoakRun.h says what). The kill's moment comes from a seed printed with
// the figures, so a failing day can be played again (KELVARA_SOAK_SEED).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <iostream>

#include "support/soak/SoakRun.h"

namespace {

TEST(SoakDay, ADayOnAirIsKilledAtARandomMomentAndGoesOnWithNothingLost) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const quint32 seed = qEnvironmentVariableIsSet("KELVARA_SOAK_SEED")
                             ? qEnvironmentVariable("KELVARA_SOAK_SEED").toUInt()
                             : QRandomGenerator::system()->generate();
    QRandomGenerator random(seed);
    soak::SoakPlan plan;
    plan.stationProgram = QStringLiteral(KELVARA_SOAK_STATION);
    plan.cacheFolder = QStringLiteral(KELVARA_SOAK_CACHE);
    plan.workFolder = work.path();
    plan.start = QDateTime(QDate(2031, 1, 6), QTime(12, 0));  // the day crosses a midnight
    plan.seconds = 86400;
    plan.killAfter = 3600 + random.bounded(22 * 3600);
    // Each step with the real seconds since the start, so that a day ctest ends for its time
    // still tells how far it came.
    QElapsedTimer real;
    real.start();
    const soak::SoakResult result = soak::runSoak(plan, [&](const QString& step) {
        std::cout << real.elapsed() / 1000 << " s: " << step.toStdString() << std::endl;
    });
    const std::string figures = soak::describe(result).toStdString();
    std::cout << "seed " << seed << "\n" << figures;
    // A failing day's records, logs and backups stay for a look.
    if (!result.faults.isEmpty()) {
        work.setAutoRemove(false);
        std::cout << "the day's folder is kept: " << work.path().toStdString() << std::endl;
    }
    EXPECT_TRUE(result.faults.isEmpty()) << "seed " << seed << "\n" << figures;
    EXPECT_TRUE(result.killed);
    // A day of 12 to 36 s tracks is well over two thousand plays, each in the logs.
    EXPECT_GT(result.plays, 2000);
    // Every play but the first of each run came by a segue.
    EXPECT_EQ(result.segues.count + result.cueWaits.count, result.plays - 2);
}

}  // namespace
