// The soak's guard against a station that hangs: a run whose clock gives no virtual minute for
// the plan's span of real time is killed and told as a fault, not waited for.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/soak/SoakRun.h"

namespace {

TEST(SoakHungStation, AStationWhoseClockStandsStillIsKilledAndTold) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // A station that opens and then never moves its clock.
    const QString station = work.filePath(QStringLiteral("station"));
    QFile script(station);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    soak::SoakPlan plan;
    plan.stationProgram = station;
    plan.cacheFolder = QStringLiteral(KELVARA_SOAK_CACHE);
    plan.workFolder = work.path();
    plan.tracks = 12;
    plan.start = QDateTime(QDate(2031, 1, 6), QTime(12, 0));
    plan.seconds = 3600;
    plan.stillSeconds = 1;
    const soak::SoakResult result = soak::runSoak(plan, {});
    ASSERT_EQ(result.faults.size(), 1) << result.faults.join(u'\n').toStdString();
    EXPECT_EQ(result.faults.front(),
              QStringLiteral("the first run stood still for 1 s of real time after its start"));
}

}  // namespace
