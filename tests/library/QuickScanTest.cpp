/*
 * Runs the library's quick scan in its two modes and checks when it leads to a full scan. Passing
 * true is the start-up mode, which shows the wait window, compares file IDs and sets off a scan in
 * the background; passing false is the import mode, which shows the progress window, looks for
 * moved files and runs the full scan before it returns. The tests fill db with identical tracks,
 * so the outcome does not hang on which ones are sampled. They then read the recorded ui calls,
 * the questions and reports in scanUi, and the mainloops count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../core/UiServicesDouble.h"
#include "ScanFixture.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "support/WaitUntil.h"

using namespace encodedecode;

namespace {

class QuickScan : public ScanFixture {
  protected:
    // `count` tracks of one kind: every sample sees the same.
    void fill(int count, const std::function<zuDb::Index()>& make) {
        for (int i = 0; i < count; ++i) make();
    }
    // Searches everything recorded since ui.calls was last cleared, so an earlier full scan still
    // counts unless the list is emptied in between.
    bool fullScanRan() const {
        return ui.calls.contains("importProgress.updateProgressDetails((Full scan),)");
    }
};

// Both modes must return before they touch a window while scanUi reports a nested loop.
TEST_F(QuickScan, NothingWhileANestedEventLoopRuns) {
    scanUi.nestedLoop = true;
    db->refreshDatabaseQuickScan(true);
    db->refreshDatabaseQuickScan(false);
    EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(QuickScan, EmptyLibraryShowsAndChecksNothing) {
    db->refreshDatabaseQuickScan(true);
    EXPECT_EQ(ui.calls, QStringList({"wait1.showme(0)", "wait1.hideme"}));
    ui.calls.clear();
    db->refreshDatabaseQuickScan(false);
    EXPECT_EQ(ui.calls, QStringList({"importProgress.showme",
                                     "importProgress.updateProgressTask(Checking Files...)",
                                     "importProgress.updateProgressMax(100)"}));
    // The progress window is set up even for an empty library, but no scan thread is started.
    EXPECT_FALSE(db->RefreshDatabaseThread().isRunning());
}

TEST_F(QuickScan, StartUpComparesIdsAndScansInTheBackground) {
    const QString a = touch("a.mp3");
    const std::uint64_t id = ZuGetFileID(QFileInfo(a));
    fill(60, [&] { return add(a, id); });
    db->refreshDatabaseQuickScan(true);
    EXPECT_FALSE(db->refreshDatabaseRunning());  // all IDs as stored: nothing changed
    EXPECT_TRUE(ui.calls.filter("wait1.updateProgress(Checking Files: ").size() >= 17);
    EXPECT_EQ(ui.calls.last(), "wait1.hideme");
    EXPECT_EQ(mainloops, 0);

    // Record numbers start at 1. Moving each stored ID off by one makes any sample differ from the
    // file.
    for (zuDb::Index r = 1; r <= db->trackCount(); ++r) db->fileID(r, 0, id + 1);
    db->refreshDatabaseQuickScan(true);
    EXPECT_EQ(mainloops, 0);
    // A scan is set off: only a scan gives the tracks their files' IDs back. (Read at once,
    // a scan may have finished while its results are still on their way to this thread.)
    EXPECT_TRUE(waitUntil([&] { return !db->refreshDatabaseRunning(); }));
    EXPECT_TRUE(waitUntil([&] { return db->fileID(1, 0) == id; }));
}

TEST_F(QuickScan, StartUpIgnoresVolumesWithoutIds) {
    // The probe says that no volume has usable IDs, so the stored 99 must not be taken for a
    // change. It is put back before the check, since it would otherwise stay in force for later
    // tests.
    setFileIdVolumeProbeForTesting([](const QString&) { return false; });
    const QString a = touch("a.mp3");
    fill(30, [&] { return add(a, 99); });
    db->refreshDatabaseQuickScan(true);
    setFileIdVolumeProbeForTesting(nullptr);
    EXPECT_FALSE(db->refreshDatabaseRunning());
}

TEST_F(QuickScan, ImportModeNeverComparesIds) {
    const QString a = touch("a.mp3");
    // The same mismatch that sets off a scan at start-up must go unnoticed here.
    fill(300, [&] { return add(a, ZuGetFileID(QFileInfo(a)) + 1); });
    db->refreshDatabaseQuickScan(false);
    EXPECT_FALSE(fullScanRan());
    EXPECT_GE(mainloops, 1);  // at each new percentage
    // The prefix up to and including the bracket is 30 characters long, so the changing percentage
    // text is left out.
    EXPECT_EQ(ui.calls.last().left(30), "importProgress.updateProgress(");
}

// Neither a vanished file with no likely match in the folder nor a stream address may count as a
// move, in either mode.
TEST_F(QuickScan, AMissingFileThatCannotBeFoundIsNoChange) {
    fill(30, [&] { return add(dir.path() + "/gone.mp3"); });
    fill(30, [&] { return add("http://radio.example/live"); });
    db->refreshDatabaseQuickScan(false);
    db->refreshDatabaseQuickScan(true);
    EXPECT_FALSE(fullScanRan());
    EXPECT_FALSE(db->refreshDatabaseRunning());
}

TEST_F(QuickScan, ImportModeRunsTheFullScanSilentlyWhenAFileMoved) {
    const QString moved = touch("01 Song.mp3");
    // The stored name lacks the "01 " of the file on disk; the scan must still match the two and
    // correct the path.
    fill(30, [&] { return add(dir.path() + "/Song.mp3"); });
    // Added last, so its number bounds the loop below: records 1 to 30 must have the new path, and
    // this one is not checked.
    const zuDb::Index gone = add(dir.path() + "/gone.mp3");
    db->refreshDatabaseQuickScan(false);
    EXPECT_TRUE(fullScanRan());
    EXPECT_FALSE(ui.calls.contains("confirmFullScan"));
    for (zuDb::Index r = 1; r < gone; ++r)
        EXPECT_EQ(ZuGetFolderItem(db->filepath(r, 0)).absoluteFilePath(), moved);
    EXPECT_TRUE(scanUi.reports.empty());  // the import goes on; no report
    EXPECT_TRUE(db->refreshDatabaseShowReport());
    // A "file://" location is examined like a path.
    ui.calls.clear();
    // The raw pointer is taken before the move, because next no longer holds the library
    // afterwards.
    auto next = std::make_unique<zuDb>();
    db = next.get();
    zuDbMod::setZuData(std::move(next));
    fill(30, [&] { return add("file://" + dir.path() + "/Song.mp3"); });
    db->refreshDatabaseQuickScan(false);
    EXPECT_TRUE(fullScanRan());
}

// Every track names the same moved file, so the first sample finds the change; the full
// scan that follows is cancelled at its first poll.
class LargeLibrary : public QuickScan {
  protected:
    void build(int count) {
        touch("01 Song.mp3");
        const QString stored = dir.path() + "/Song.mp3";
        for (int i = 0; i < count; ++i) add(stored);
        // Answering true at every poll keeps these large libraries from being scanned in full; the
        // tests need just the start of the scan.
        scanUi.cancelAt = [](int) { return true; };
    }
};

TEST_F(LargeLibrary, MoreThan25000TracksAsksFirst) {
    build(25001);
    scanUi.confirmAnswer = false;
    db->refreshDatabaseQuickScan(false);
    ASSERT_EQ(scanUi.questions.size(), 1);
    EXPECT_EQ(scanUi.questions[0],
              "A quick scan has detected some files have changed locations.|A full scan of the "
              "library is required to update file locations, and avoid importing duplicates.|"
              "OK|Skip full scan");
    // Refusing leaves the stored paths as they were, so the second call below finds the same move
    // again.
    EXPECT_FALSE(fullScanRan());

    scanUi.confirmAnswer = true;
    db->refreshDatabaseQuickScan(false);
    EXPECT_TRUE(fullScanRan());
}

// The question starts above 25000, so this count is the largest that goes straight to the full
// scan.
TEST_F(LargeLibrary, Exactly25000TracksDoesNotAsk) {
    build(25000);
    db->refreshDatabaseQuickScan(false);
    EXPECT_TRUE(scanUi.questions.isEmpty());
    EXPECT_TRUE(fullScanRan());
}

}  // namespace
