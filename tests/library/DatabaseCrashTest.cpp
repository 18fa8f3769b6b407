// Crash safety of the save: a child process saving a large library is killed with SIGKILL
// at many points of the save; every time, the next load finds one whole library, the old
// one or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <chrono>
#include <thread>

#include "DatabaseTestSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "support/SignalChild.h"

namespace {

void fillLibrary(FileTestDb& db, int count, const QString& mark) {
    for (int k = 1; k <= count; ++k) {
        const auto i = db.newRecord();
        fillRecord(db, i, k);
        db.rec(i).song[1] = mark + QString::number(k);
    }
}

// Saves `db` in a child process and kills it after `delayUs` (never, when negative); returns
// false when the child finished before the signal.
bool saveAndKill(FileTestDb& db, long delayUs) {
    const pid_t child = ::fork();
    if (child == 0) {
        db.saveDatabase();
        ::_exit(0);
    }
    if (delayUs >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        signalChild(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

TEST(DatabaseCrashTest, KilledSaveLeavesOneWholeLibrary) {
    DataFolder folder;
    UiServicesDouble ui;
    markLibraryVersionCurrent();
    constexpr int kOld = 6000;
    constexpr int kNew = 6500;
    FileTestDb oldLibrary;
    fillLibrary(oldLibrary, kOld, QStringLiteral("old "));
    FileTestDb newLibrary;
    fillLibrary(newLibrary, kNew, QStringLiteral("new "));

    // How long one whole save takes here, to spread the kills over it.
    QElapsedTimer timer;
    timer.start();
    newLibrary.saveDatabase();
    const long saveUs = std::max<long>(2000, static_cast<long>(timer.nsecsElapsed() / 1000));

    int killed = 0;
    int sawOld = 0;
    int sawNew = 0;
    constexpr int kRuns = 24;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        oldLibrary.saveDatabase();  // start from the old library on disk
        ASSERT_TRUE(oldLibrary.lastSaveSucceeded());
        // The last run lets the save finish, however slow the machine is.
        const long delayUs = run == kRuns - 1 ? -1 : saveUs * run / (kRuns - 4);
        killed += saveAndKill(newLibrary, delayUs) ? 1 : 0;

        FileTestDb loaded;
        loaded.dbLoad();
        ASSERT_TRUE(loaded.libraryLoadedWhole());
        const auto n = loaded.recordCount();
        ASSERT_TRUE(n == kOld || n == kNew) << n;
        const QString mark = n == kOld ? QStringLiteral("old ") : QStringLiteral("new ");
        (n == kOld ? sawOld : sawNew)++;
        for (zuDb::Index i : {zuDb::Index{1}, n / 2, n}) {
            EXPECT_EQ(loaded.rec(i).song[1], mark + QString::number(i));
            EXPECT_EQ(loaded.rec(i).song[32], QStringLiteral("v32-%1 \u00E9").arg(i));
        }
    }
    EXPECT_GT(killed, 0);
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

}  // namespace
