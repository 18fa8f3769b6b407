/*
 * Runs the scan that checks each track's file on disk, renews its file ID, restores missing
 * categories and collects the tracks whose files are gone. A foreground run changes the records
 * directly, and the tests read its course from the recorded window calls, alerts and reports. A
 * background run queues its changes for the main thread instead, so those tests first wait for the
 * thread without running events, and then let the queue run. The report switch is shared by both
 * kinds of run, and a scan that finds it off turns it on again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "../core/UiServicesDouble.h"
#include "ScanFixture.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "support/PostedBefore.h"
#include "support/WaitUntil.h"

using namespace encodedecode;

namespace {

// Compared with the alert as a whole, so it has to match the scan's wording to the letter.
const QString kNoMissing = QStringLiteral("There are no missing files in the Library.");

// Clears the start-up flag around each test, because it outlives the fixture and a scan runs no
// main loop while it is set.
class RefreshDatabase : public ScanFixture {
  protected:
    void SetUp() override {
        ScanFixture::SetUp();
        setStartingup(false);
    }
    void TearDown() override {
        ScanFixture::TearDown();
        setStartingup(false);
    }

    // Asks the disk for the ID at test time, as a file's ID cannot be known beforehand.
    std::uint64_t idOf(const QString& path) { return ZuGetFileID(QFileInfo(path)); }
    QStringList categoryNames() {
        QStringList names;
        // Category numbers start at 1 and include the count itself.
        for (std::int64_t n = 1; n <= db->catListCount(); ++n) names << db->catList(n);
        return names;
    }
};

TEST_F(RefreshDatabase, EmptyLibrarySaysNothingIsMissing) {
    db->refreshDatabase(nullptr);
    EXPECT_EQ(ui.calls, QStringList({"wait1.showme(1)", "wait1.height(100)", "wait1.hideme",
                                     "bigtext.dialog", "wait1.hideme"}));
    EXPECT_EQ(ui.alerts, QStringList{kNoMissing});
    EXPECT_TRUE(db->refreshDatabaseShowReport());
}

TEST_F(RefreshDatabase, ResolvesRefreshesRestoresAndCollectsTheMissing) {
    const QString present = touch("a.mp3");
    const QString moved = touch("01 Moved.mp3");
    QDir().mkpath(dir.path() + "/Clip.movpkg");
    QDir().mkpath(dir.path() + "/Plain");
    // The stored ID is off by 7, so the scan has to replace it even though the path is right.
    const zuDb::Index stale = add(present, idOf(present) + 7, "Rock/Jazz");
    // On disk the file is called "01 Moved.mp3"; the scan has to find it despite the track number
    // in front and store the new path.
    const zuDb::Index relinked = add(dir.path() + "/Moved.mp3", 0, "Blues");
    const zuDb::Index package = add(dir.path() + "/Clip.movpkg");
    // Both this and the package above are directories. The package counts as a present track and
    // gets an ID, while the plain folder is reported as missing.
    const zuDb::Index folder = add(dir.path() + "/Plain");
    const zuDb::Index gone = add(dir.path() + "/gone.mp3", 0, "Gone Cat");
    add("http://radio.example/live", 0, "Web Only");
    add("icy://radio.example/live");
    // A file URL is resolved to the file on disk and gets its ID, unlike the two stream addresses
    // above, which are left out of the report.
    const zuDb::Index fileUrl = add("file://" + present);

    db->refreshDatabase(nullptr);

    EXPECT_EQ(db->fileID(stale, 0), idOf(present));
    EXPECT_EQ(db->fileID(fileUrl, 0), idOf(present));
    EXPECT_EQ(db->fileID(package, 0), idOf(dir.path() + "/Clip.movpkg"));
    EXPECT_EQ(ZuGetFolderItem(db->filepath(relinked, 0)).absoluteFilePath(), moved);
    EXPECT_TRUE(db->libraryChanged());
    // A missing track's categories come back too; a stream's do not.
    EXPECT_EQ(categoryNames(), QStringList({"Rock", "Jazz", "Blues", "Gone Cat"}));
    ASSERT_EQ(scanUi.reports.size(), 1u);
    EXPECT_EQ(scanUi.reports[0], (std::vector<std::int64_t>{folder, gone}));
    EXPECT_TRUE(ui.alerts.isEmpty());
    EXPECT_EQ(ui.calls.last(), "wait1.hideme");
}

TEST_F(RefreshDatabase, AVolumeWithoutIdsRewritesTheIdToZero) {
    // Makes every volume look as if it had no file IDs, so the stored 1234 cannot be confirmed and
    // becomes 0.
    setFileIdVolumeProbeForTesting([](const QString&) { return false; });
    const QString present = touch("a.mp3");
    const zuDb::Index r = add(present, 1234);
    db->refreshDatabase(nullptr);
    // The probe lasts beyond this test, so it is taken out again before the checks.
    setFileIdVolumeProbeForTesting(nullptr);
    EXPECT_EQ(db->fileID(r, 0), 0u);
    EXPECT_TRUE(db->libraryChanged());
}

TEST_F(RefreshDatabase, TheReportSwitchIsOneShot) {
    add(dir.path() + "/gone.mp3");
    // Silences one scan, which shows neither report nor alert and then switches reporting back on.
    // The second scan, with nothing else changed, reports again.
    db->refreshDatabaseShowReport(false);
    db->refreshDatabase(nullptr);
    EXPECT_TRUE(scanUi.reports.empty());
    EXPECT_TRUE(ui.alerts.isEmpty());
    EXPECT_TRUE(db->refreshDatabaseShowReport());
    db->refreshDatabase(nullptr);
    EXPECT_EQ(scanUi.reports.size(), 1u);
}

TEST_F(RefreshDatabase, FromAnImportItUsesTheProgressWindowAndNeverReports) {
    for (int i = 0; i < 120; ++i) add(dir.path() + "/gone.mp3");
    scanUi.importVisible = true;
    db->refreshDatabase(nullptr);
    // Progress goes to the import window and none to the wait window. With 120 tracks there is one
    // update, at record 100, as the next would fall at 200.
    EXPECT_EQ(ui.calls, QStringList({"importProgress.updateProgressTask(Checking Files...)",
                                     "importProgress.updateProgressDetails((Full scan),)",
                                     "importProgress.updateProgressMax(120)",
                                     "importProgress.updateProgress(100)"}));
    EXPECT_TRUE(scanUi.reports.empty());
    // The switch was on throughout: it is the visible import window that holds back the report.
    EXPECT_TRUE(db->refreshDatabaseShowReport());
}

TEST_F(RefreshDatabase, CancelReportsWhatWasFoundSoFar) {
    for (int i = 0; i < 1000; ++i) add(dir.path() + "/gone.mp3");
    // The scan polls every 100 records, so the third poll falls at record 300, before that record
    // is checked. The report therefore lists 299.
    scanUi.cancelAt = [](int poll) { return poll == 3; };  // the poll at record 300
    db->refreshDatabase(nullptr);
    ASSERT_EQ(scanUi.reports.size(), 1u);
    EXPECT_EQ(scanUi.reports[0].size(), 299u);
    EXPECT_TRUE(ui.calls.contains("wait1.updateProgress(Checking Files: 10%)"));
    // The update for record 300 still goes out although the scan ends there; 40% would need record
    // 400.
    EXPECT_TRUE(ui.calls.contains("wait1.updateProgress(Checking Files: 30%)"));
    EXPECT_FALSE(ui.calls.contains("wait1.updateProgress(Checking Files: 40%)"));
    // One turn each 20 records gives 14 up to record 280. The scan leaves at 300 before taking the
    // fifteenth.
    EXPECT_EQ(mainloops, 14);  // records 20, 40, ... 280
}

TEST_F(RefreshDatabase, NoMainLoopWhileStartingUp) {
    for (int i = 0; i < 100; ++i) add(dir.path() + "/gone.mp3");
    setStartingup(true);
    db->refreshDatabase(nullptr);
    EXPECT_EQ(mainloops, 0);
    setStartingup(false);
    db->refreshDatabase(nullptr);
    // 100 records at one turn per 20 make 5, now that the flag is down.
    EXPECT_EQ(mainloops, 5);
}

TEST_F(RefreshDatabase, AScanStartedFromInsideAScanDoesNothing) {
    for (int i = 0; i < 40; ++i) add(dir.path() + "/gone.mp3");
    int inner = 0;
    // Called on each main loop turn, so at records 20 and 40. The inner call has to return at
    // once: a real second scan would tick in turn and start a third.
    window.tick = [&] {
        ++inner;
        EXPECT_TRUE(db->refreshDatabaseRunning());
        db->refreshDatabase(nullptr);
    };
    db->refreshDatabase(nullptr);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(scanUi.reports.size(), 1u);
    EXPECT_FALSE(db->refreshDatabaseRunning());
}

// The missing-file prompt's answer 3 ("Scan for all missing files") runs the scan.
class ScanAnswer final : public AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { messages << message; }
    std::int64_t dialog(const QString&, int, const QString&, const QString&, bool) override {
        return 3;
    }
    void setMissingfile(const QString&) override {}
    QFileInfo pickedFile() const override { return {}; }
    QStringList messages;
};

TEST_F(RefreshDatabase, TheMissingFilePromptCanStartTheScan) {
    ScanAnswer alert;
    // Takes the place of the usual alert double while the prompt runs. That one is put back before
    // the checks, because this object is local and must not stay installed after the test.
    Seam<encodedecode::AlertService>::install(&alert);
    const zuDb::Index r = add(dir.path() + "/gone.mp3");
    Seam<getsongfile::MissingFileActions>::install(nullptr);
    const QFileInfo result = db->getSongFile(r, 0, true);
    Seam<encodedecode::AlertService>::install(&ui);
    // After starting the scan the prompt gives no file back, only the marker for a cancelled
    // dialog.
    EXPECT_TRUE(getsongfile::isCancelEditDialog(result));
    ASSERT_EQ(scanUi.reports.size(), 1u);
    EXPECT_EQ(scanUi.reports[0], std::vector<std::int64_t>{r});
}

// ---- The background scan ----

class BackgroundScan : public RefreshDatabase {
  protected:
    // Tracks at their stored paths with stale IDs, so that the start-up quick scan finds a
    // change at its first sample and leaves the full scan to the background thread.
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            const QString path = touch(QStringLiteral("t%1.mp3").arg(i));
            // An ID one too high is certain to be stale. Only the last track has a category, so
            // finding it later shows that the scan got to the end.
            tracks.push_back({add(path, idOf(path) + 1, i == count - 1 ? "Late Cat" : ""), path});
        }
    }
    bool allIdsCurrent() {
        for (const auto& [r, path] : tracks)
            if (db->fileID(r, 0) != idOf(path)) return false;
        return true;
    }
    // Waits for the thread without running events, so that its write-backs stay queued.
    void joinWithoutEvents() {
        // Gives up after 60 seconds, so that a scan that hangs fails the test and does not block
        // the run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (db->RefreshDatabaseThread().isRunning() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(db->RefreshDatabaseThread().isRunning()) << "the scan still runs after 60 s";
    }
    std::vector<std::pair<zuDb::Index, QString>> tracks;
};

TEST_F(BackgroundScan, WritesBackOnTheMainThread) {
    fill(150);
    // Switched off to show that a background run also turns the switch on again.
    db->refreshDatabaseShowReport(false);
    db->refreshDatabaseQuickScan(true);  // on a busy machine it may be through at once
    joinWithoutEvents();
    // The scan counts as ended once its thread is through, even with its changes still waiting in
    // the queue.
    EXPECT_FALSE(db->refreshDatabaseRunning());
    EXPECT_FALSE(allIdsCurrent());  // nothing is written from the thread itself
    // Waiting this way runs events, which delivers the queued changes on the main thread.
    EXPECT_TRUE(waitUntil([&] { return allIdsCurrent(); }));
    EXPECT_TRUE(db->libraryChanged());
    EXPECT_TRUE(categoryNames().contains("Late Cat"));
    EXPECT_TRUE(db->refreshDatabaseShowReport());
    EXPECT_TRUE(scanUi.reports.empty());
    EXPECT_FALSE(ui.alerts.contains(kNoMissing));
}

TEST_F(BackgroundScan, AWriteBackIsDroppedWhenTheRecordChanged) {
    fill(3);
    db->refreshDatabaseQuickScan(true);
    joinWithoutEvents();
    const QString elsewhere = touch("elsewhere.mp3");
    // Changes path and ID while the write-back for this track is still queued. The write-back was
    // worked out for the old path, so it must leave the 42 alone, while the other two tracks get
    // their new IDs.
    db->filepath(tracks[0].first, 0, elsewhere);
    db->fileID(tracks[0].first, 0, 42);
    ASSERT_TRUE(postedBeforeRan());  // the ended scan's write-backs
    EXPECT_EQ(db->fileID(tracks[0].first, 0), 42u);
    EXPECT_EQ(db->fileID(tracks[1].first, 0), idOf(tracks[1].second));
    EXPECT_EQ(db->fileID(tracks[2].first, 0), idOf(tracks[2].second));
}

TEST_F(BackgroundScan, AForegroundScanStopsItAndDropsItsWriteBacks) {
    // Enough tracks to keep the thread busy until the foreground scan starts.
    fill(250);
    db->refreshDatabaseQuickScan(true);
    ASSERT_TRUE(db->RefreshDatabaseThread().isRunning());
    ui.calls.clear();
    db->refreshDatabase(nullptr);
    // The foreground scan ends the thread before it returns, so two scans do not work on the
    // records side by side.
    EXPECT_FALSE(db->RefreshDatabaseThread().isRunning());
    EXPECT_TRUE(allIdsCurrent());
    EXPECT_EQ(ui.alerts, QStringList{kNoMissing});  // only the foreground scan reports
    // What the stopped scan had queued leaves the result as the foreground scan made it.
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_TRUE(allIdsCurrent());
}

TEST_F(BackgroundScan, WriteBacksForAReplacedLibraryAreDropped) {
    fill(3);
    db->refreshDatabaseQuickScan(true);
    joinWithoutEvents();
    auto next = std::make_unique<zuDb>();
    zuDb* replacement = next.get();
    // A new store numbers from 1 again, so this record can share its number with a scanned track.
    // Its ID of 5 has to survive, which means a write-back must know its library as well as its
    // record number.
    const zuDb::Index r = replacement->newRecord();
    replacement->fileID(r, 0, 5);
    zuDbMod::setZuData(std::move(next));  // the scanned library is destroyed
    // The fixture's pointer has to move along, as the library it named is gone.
    db = replacement;
    ASSERT_TRUE(postedBeforeRan());  // the ended scan's write-backs
    EXPECT_EQ(replacement->fileID(r, 0), 5u);
    EXPECT_EQ(replacement->catListCount(), 0);
}

TEST_F(BackgroundScan, OnlyTheLibrarysOwnThreadRunsIt) {
    fill(3);
    LibraryWorkerThread other;
    other.start([&](LibraryWorkerThread& t) { db->refreshDatabase(&t); });
    // Joined before the queue is run, so that nothing this thread posts can arrive after the
    // checks.
    other.cancelAndJoin();
    ASSERT_TRUE(postedBeforeRan());  // anything the refused run posted
    EXPECT_FALSE(allIdsCurrent());
    EXPECT_TRUE(categoryNames().isEmpty());
}

TEST_F(BackgroundScan, AnotherStartReplacesTheRunningScan) {
    fill(250);
    db->refreshDatabaseQuickScan(true);
    ASSERT_TRUE(db->RefreshDatabaseThread().isRunning());
    // Starts over while the first scan is still at work; afterwards a scan must be running and has
    // to bring all the IDs up to date.
    db->refreshDatabaseQuickScan(true);
    EXPECT_TRUE(db->RefreshDatabaseThread().isRunning());
    EXPECT_TRUE(waitUntil([&] { return !db->refreshDatabaseRunning() && allIdsCurrent(); }, 30000));
}

}  // namespace
