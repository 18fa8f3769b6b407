/*
 * Checks the process list first against the one process sure to be in it, the test itself, and
 * then with a fixed list put in its place. The replacement source is shared by the whole process,
 * so it has to be taken out again before the real list is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/system/MachineIdentity.h"
#include "platform/system/ProcessList.h"

TEST(ProcessList, ListsThisProcessByItsExecutableName) {
    const auto list = platform::runningProcesses();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    bool found = false;
    // Starts below any process ID so that the first entry passes; the strict comparison also
    // rejects duplicates.
    long long previous = -1;
    for (const auto& p : list) {
        EXPECT_GT(p.pid, previous) << "ascending process IDs";
        previous = p.pid;
        if (p.pid == ::getpid()) {
            found = true;
            EXPECT_EQ(p.bundleID, self);
            EXPECT_TRUE(p.creator.isEmpty());
            EXPECT_TRUE(p.bundlePath.isEmpty());
            EXPECT_FALSE(p.bundleInfo.has_value());
        }
    }
    EXPECT_TRUE(found);
}

TEST(ProcessList, ASourceReplacesProcAndMachineIdentityIsSet) {
    platform::ProcessInfo fake;
    fake.pid = 42;
    fake.bundleID = "darkice";
    platform::setProcessListSourceForTesting(
        [fake] { return std::vector<platform::ProcessInfo>{fake}; });
    const auto list = platform::runningProcesses();
    // Reset before the first ASSERT, which would leave the test on failure with the fake source
    // still set for later tests.
    platform::setProcessListSourceForTesting(nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bundleID, "darkice");
    // The fake list had one entry, so more than one shows that the real source is back.
    EXPECT_GT(platform::runningProcesses().size(), 1u);

    EXPECT_FALSE(platform::computerName().isEmpty());
}
