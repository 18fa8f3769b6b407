// The server addresses kept in the user defaults, remembered from several threads at once as
// the track lookups of worker threads do.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <latch>
#include <thread>
#include <vector>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_volumes.h"

// Each thread remembers names of its own, so a line missing at the end can only mean that one
// thread's update overwrote another's.
TEST(StoredServerAddresses, AddressesRememberedByThreadsAtOnceAreAllKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ZuPreferences* saved = encodedecode::ZuPrefs();
    ZuPreferences prefs(QDir(dir.path()).filePath(QStringLiteral("p.ini")));
    prefs.Init();
    // From here to the end the process uses a local object, so the saved pointer must be put back
    // before prefs goes out of scope.
    encodedecode::setZuPrefs(&prefs);
    encodedecode::forgetSeenServerURLs();

    constexpr int kThreads = 8;
    constexpr int kVolumesEach = 5;  // 40 in all, within the 50 the setting keeps
    const auto name = [](int t, int v) { return QStringLiteral("share-%1-%2").arg(t).arg(v); };
    // Holds each thread until all eight have arrived; otherwise the first could be finished before
    // the last one starts, and nothing would overlap.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop changes it; the rest may be captured by
        // reference since all threads are joined below.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int v = 0; v < kVolumesEach; ++v)
                encodedecode::rememberServerURL(name(t, v),
                                                QStringLiteral("smb://nas/") + name(t, v));
        });
    }
    for (std::thread& thread : threads) thread.join();

    const QStringList lines =
        encodedecode::resRead(SettingsIds::ServerVolumeAddresses).split(u'\n');
    for (int t = 0; t < kThreads; ++t)
        for (int v = 0; v < kVolumesEach; ++v)
            EXPECT_TRUE(lines.contains(name(t, v) + QStringLiteral("\tsmb://nas/") + name(t, v)))
                << name(t, v).toStdString() << " is missing from " << lines.size() << " lines";
    // 8 times 5 gives 40 lines. The count also catches doubled or stray lines, which the search
    // above would not notice.
    EXPECT_EQ(lines.size(), kThreads * kVolumesEach);

    encodedecode::forgetSeenServerURLs();
    encodedecode::setZuPrefs(saved);
}
