// The tag-write queue and its worker.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "../core/UiServicesDouble.h"
#include "../support/PrivateMounts.h"
#include "../support/WaitUntil.h"
#include "LibrarySeamDoubles.h"
#include "LibrarySearchTestDb.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "library/MaintenanceServices.h"
#include "library/UpdateTagsThread.h"
#include "platform/files/ResourceFork.h"

namespace {

// Stands in for the maintenance services during its own lifetime and keeps the progress messages.
// The destructor uninstalls it, or the seam would go on pointing at a dead object.
class ProgressDouble final : public MaintenanceServicesDefaults {
  public:
    ProgressDouble() { Seam<MaintenanceServices>::install(this); }
    ~ProgressDouble() override { Seam<MaintenanceServices>::install(nullptr); }
    void waitUpdateProgress(const QString& message) override { messages << message; }
    QStringList messages;
};

// Ten small files with one record pointing at each. Tests queue requests through the library and
// then read the resource forks of the files to see which fields were written.
class UpdateTags : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("t%1.mp3").arg(i));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ID3");
            f.close();
            paths << path;
            records.push_back(db.add({QStringLiteral("Song %1").arg(i),
                                      "Band",
                                      {},
                                      {},
                                      {},
                                      {},
                                      "Rock",
                                      encodedecode::ClassicPath(QFileInfo(path))}));
        }
    }
    // The worker is stopped before the settings store is reset and before the members it works on
    // are destroyed. A test that queued nothing may have no thread, hence the check.
    void TearDown() override {
        if (db.updateTagsThread()) db.updateTagsThread()->stop();
        encodedecode::resetSettingsStoreForTesting();
    }
    // Gives the IDs of the resources in a file's fork, one for each field written. A fork that is
    // absent or cannot be parsed gives an empty set, which the tests take as "no tag written".
    std::set<int> ids(int i) const {
        std::set<int> out;
        const auto bytes = platform::readResourceForkBytes(paths[i]);
        if (bytes.status != platform::ForkStatus::Ok) return out;
        const auto parsed = platform::ResourceFork::parse(bytes.bytes);
        if (!parsed) return out;
        for (const auto& r : parsed->resources()) out.insert(r.id);
        return out;
    }
    // Both conditions are needed: the queue can be empty while the thread is still ending, and a
    // run that failed stops with requests left over.
    bool finished() {
        return waitUntil(
            [&] { return db.updateTagsPending() == 0 && !db.updateTagsThread()->isRunning(); });
    }

    // Declared before db and so destroyed after it: a library that goes away still writes its
    // leftover requests, and needs the files to be there.
    QTemporaryDir dir;
    QStringList paths;
    TestDb db;
    std::vector<zuDb::Index> records;
    HotkeysDouble hotkeyTable;
    QList<QPair<QString, zuDb::Index>>& hotkeys = hotkeyTable.keys;
};

// A second request for a record still queued stays one request, and writes what both asked
// for: a multi-track save's every field, then a drop on a category, leaves no field unwritten.
TEST_F(UpdateTags, ALaterRequestForARecordWidensTheOneStillQueued) {
    // Field 0 stands for every field, 37 in all. Asking for 6 twice writes one, but two different
    // fields, such as 6 and then 1, widen the request to all 37 and not to those two.
    const struct {
        int first, then;
        std::size_t written;
    } cases[] = {{6, 6, 1}, {0, 6, 37}, {6, 0, 37}, {6, 1, 37}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        db.updateTags(records[i], true, cases[i].first);
        // The second call passes false for the modification date, yet the request keeps the true
        // of the first.
        db.updateTags(records[i], false, cases[i].then);
        EXPECT_EQ(db.updateTagsThread()->request(records[i])->changeModDate, true) << i;
    }
    // Eight calls leave four requests, one for each record.
    EXPECT_EQ(db.updateTagsPending(), std::ssize(cases));
    db.updateTagsStart();
    ASSERT_TRUE(finished());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ids(int(i)).size(), cases[i].written)
            << cases[i].first << " then " << cases[i].then;
}

// A file that takes no tag is told once, by the track's title and the file's name; the files
// around it are written.
TEST_F(UpdateTags, ALockedFileIsToldOnceAndTheOthersAreWritten) {
    const privatemounts::Unchangeable lock(paths[1]);
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
    UiServicesDouble ui;
    // The locked file is the middle one of three, so the tag in the third shows that the run goes
    // on after a refusal.
    for (int i = 0; i < 3; ++i) db.updateTags(records[i], false, 0);
    db.updateTagsStart();
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitUntil([&] { return !ui.logLines.isEmpty(); }));
    // Handles events still waiting after the first line came, so that a second message would show
    // up in the exact comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.logLines, QStringList{"The track \u201CSong 1\u201D was saved in the library, but "
                                       "its file \u201Ct1.mp3\u201D is read-only: its tag was "
                                       "not written."});
    EXPECT_EQ(ids(0).size(), 37u);
    EXPECT_TRUE(ids(1).empty());
    EXPECT_EQ(ids(2).size(), 37u);
}

TEST_F(UpdateTags, FieldZeroWritesEveryValueWithTheHotKeyTakenWhenQueued) {
    hotkeys = {{"F3", records[1]}};
    db.updateTags(records[1], false, 0);
    // The key is gone before the run starts, so the F3 found in the file can only have been taken
    // when updateTags was called.
    hotkeys.clear();
    db.updateTagsStart();
    ASSERT_TRUE(finished());
    EXPECT_EQ(ids(1).size(), 37u);
    EXPECT_EQ(encodedecode::resRead(54, QFileInfo(paths[1])), "F3");
}

TEST_F(UpdateTags, OneRunTakesRequestsThatComeWhileItWorks) {
    for (int i = 0; i < 8; ++i) db.updateTags(records[i], false, 6);
    db.updateTagsStart();
    // Queued after the start, this ninth record must be picked up by the run already going; the
    // run count of 1 shows that the second start did not begin another.
    db.updateTags(records[8], false, 6);
    db.updateTagsStart();  // the run is still under way (it pauses 50 ms twice)
    ASSERT_TRUE(finished());
    EXPECT_EQ(db.updateTagsThread()->runs(), 1);
    EXPECT_EQ(db.updateTagsThread()->pauses(), 2);
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(ids(i), std::set<int>{6}) << i;
    // The tenth file was never queued and must stay untouched.
    EXPECT_TRUE(ids(9).empty());
}

TEST_F(UpdateTags, EmptyQueueRunEndsAtOnce) {
    db.updateTagsStart();
    ASSERT_TRUE(finished());
    // A start with nothing to do still counts as a run.
    EXPECT_EQ(db.updateTagsThread()->runs(), 1);
}

TEST_F(UpdateTags, QuitStopsTheRunAndWritesTheRestHere) {
    for (int i = 0; i < 10; ++i) db.updateTags(records[i], false, 1);
    db.updateTagsStart();
    db.updateTagsDrain();  // stops the run after its current record, writes the rest here
    // No waiting here: once the drain returns, the queue is empty and the thread has ended, so the
    // files can be read at once. It does not matter how many records the worker had done before it
    // was stopped.
    EXPECT_EQ(db.updateTagsPending(), 0);
    EXPECT_FALSE(db.updateTagsThread()->isRunning());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ids(i), std::set<int>{1}) << i;
}

TEST_F(UpdateTags, QuitShowsProgressWhileItWrites) {
    UiServicesDouble ui;
    ProgressDouble progress;
    // No run is started, so the drain has all ten requests to write. Record 3 asks for every field
    // and the others for one, which shows that each request keeps its own field.
    for (int i = 0; i < 10; ++i) db.updateTags(records[i], false, i == 3 ? 0 : 6);
    db.updateTagsDrain();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ids(i).size(), i == 3 ? 37u : 1u) << i;
    EXPECT_EQ(progress.messages, QStringList{"Updating Tags: 0%"});
    // The wait window must be the first thing shown and hiding it the last, or it would stay open
    // after the work.
    EXPECT_EQ(ui.calls.first(), "wait1.showme(0)");
    EXPECT_EQ(ui.calls.last(), "wait1.hideme");
}

TEST_F(UpdateTags, RequestsLeftWhenTheLibraryGoesAreWritten) {
    {
        // A library of its own, because it has to be destroyed inside the test. Its request is
        // never started, so the tag on the last file comes from the library's destruction.
        zuDb other;
        const auto r = other.newRecord();
        other.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(paths[9])));
        other.updateTags(r, false, 1);
    }
    EXPECT_EQ(ids(9), std::set<int>{1});
}

TEST_F(UpdateTags, QuitWithNothingQueuedShowsNothing) {
    UiServicesDouble ui;
    // A finished run comes first, so the drain meets a worker that exists but has an empty queue,
    // and must not open the wait window.
    db.updateTags(records[0], false, 1);
    db.updateTagsStart();
    ASSERT_TRUE(finished());
    db.updateTagsDrain();
    EXPECT_FALSE(ui.calls.contains("wait1.showme(0)"));
}

TEST_F(UpdateTags, RunErrorIsReportedWithItsText) {
    UiServicesDouble ui;
    // Two updates go in, but only the one with the key "error" makes a report; its value M ends up
    // in the brackets.
    UpdateTagsThread::UserInterfaceUpdate({{{"other", "x"}}, {{"error", "M"}}});
    // Reports are not delivered during the call itself, so the reporter needs its turn before they
    // are counted.
    letReporterRun();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0].line, "UpdateTagsThread.Run (M)");
}

TEST_F(UpdateTags, FailingRunPostsItsErrorAndKeepsTheRest) {
    UiServicesDouble ui;
    int calls = 0;
    // The worker takes its writing step as a function, so this test needs no library or files. The
    // second call throws, which ends the run.
    UpdateTagsThread worker([&](UpdateTagsThread::Index, const UpdateTagsThread::Request&) {
        if (++calls == 2) throw RuntimeException(QStringLiteral("bad request"));
        return TagWriteResult{};
    });
    for (int r = 1; r <= 4; ++r) worker.put(r, false, 6, std::nullopt);
    worker.start();
    // Waits for the thread alone, as the queue will not become empty. Of four requests the first
    // is done and removed, which leaves 4 - 1 = 3.
    ASSERT_TRUE(waitUntil([&] { return !worker.isRunning(); }));
    EXPECT_EQ(worker.pending(), 3);  // the failed request and those after it stay
    letReporterRun();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_TRUE(ui.reports[0].line.startsWith("UpdateTagsThread.Run ("))
        << ui.reports[0].line.toStdString();
    EXPECT_TRUE(ui.reports[0].line.contains("bad request"));
}

}  // namespace
