// The dropped-file import: a burst of drops is one batch after the countdown, the lock and
// the drop-import options stand in front of it, cancelled options discard the queue, a
// closed lock keeps it, the last queued item is counted first, files dropped during a batch
// are the next one, and the batch fills the library only.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/TR.h"
#include "drops/DropsTestMedia.h"
#include "import/DroppedFileImport.h"
#include "import/ImportRunHost.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "support/ReportedErrors.h"
#include "support/WaitUntil.h"

namespace {

struct DropsImportFakeHost : DropImportHost {
    bool lockOpen = true;
    bool progressFails = false;  // the progress window cannot be had: an error in the batch
    int countdowns = 0;
    QStringList summaries, failed;
    bool adminGate() override { return lockOpen; }
    void restartCountdown() override { ++countdowns; }
    void showSummary(const QString& text) override { summaries << text; }
    void reportFailed(const QStringList& names) override { failed << names; }
    autoimport::ImportProgress* importProgress() override {
        if (progressFails) throw std::runtime_error("no progress window");
        return &progress;
    }

    // The progress window: shown and hidden, and its Cancel pressed when asked.
    struct Progress final : autoimport::ImportProgress {
        int shown = 0;
        bool cancel = false;
        bool failCounted = false;  // an error inside the run once its files are counted
        void showme() override { ++shown; }
        void hideme() override {}
        void updateProgressTask(const QString&) override {}
        void updateProgressDetails(const QString&, const QString&) override {}
        void updateProgressMax(int maximum) override {
            if (maximum > 0 && failCounted) throw std::runtime_error("the progress window went");
        }
        void updateProgress(int) override {}
        bool cancelPressed() override { return cancel; }
    } progress;
};

struct DropsFakeOptions : DropImportOptionsDefaults {
    bool confirm = true;
    int asked = 0;
    bool showDragnDropOptions(QString& category) override {
        ++asked;
        category = QStringLiteral("Dropped");
        return confirm;
    }
};

class DroppedFileImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zuDbMod::setZuData(std::make_unique<TestDb>());
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            ASSERT_TRUE(writeDropsTone(dir.filePath(name), 1));
    }
    void TearDown() override {
        import.reset();
        zuDbMod::setZuData(nullptr);
    }
    QFileInfo file(const char* name) const { return QFileInfo(dir.filePath(name)); }

    QTemporaryDir dir;
    DropsImportFakeHost host;
    DropsFakeOptions options;
    ScopedSeam<DropImportOptions> installed{&options};
    QList<QFileInfo> queue;
    std::unique_ptr<DroppedFileImport> import = std::make_unique<DroppedFileImport>(host, queue);
};

TEST_F(DroppedFileImportTest, ABurstOfDropsIsOneBatchThatFillsTheLibrary) {
    import->queueFiles({file("a.wav")});
    import->queueFiles({file("b.wav"), file("c.wav")});
    EXPECT_EQ(host.countdowns, 2);  // each feeder restarts the countdown
    import->DropImportTimer_Action();
    EXPECT_TRUE(queue.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(options.asked, 1);
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 3);
    EXPECT_EQ(host.summaries, QStringList{"3 new files were added to the Library."});
    // The last queued file was counted first, so it holds the first new record.
    EXPECT_EQ(zuDbMod::zuData().filename(1, 0), "c.wav");
    EXPECT_EQ(zuDbMod::zuData().categories(1, 0), "Dropped");
    EXPECT_EQ(host.progress.shown, 1) << "the batch shows its progress";
}

TEST_F(DroppedFileImportTest, CancelWhileTheFilesAreCountedImportsNothingAndSaysNothing) {
    import->queueFiles({file("a.wav"), file("b.wav")});
    host.progress.cancel = true;
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 0);
    EXPECT_TRUE(host.summaries.isEmpty());
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(DroppedFileImportTest, AnEmptyQueueDoesNothingWhateverTheLock) {
    host.lockOpen = false;
    import->DropImportTimer_Action();
    host.lockOpen = true;
    import->DropImportTimer_Action();
    EXPECT_EQ(options.asked, 0);
    EXPECT_FALSE(import->processing());
    EXPECT_TRUE(host.summaries.isEmpty());
}

TEST_F(DroppedFileImportTest, AClosedLockKeepsTheQueueForTheNextBatch) {
    import->queueFiles({file("a.wav")});
    host.lockOpen = false;
    import->DropImportTimer_Action();
    EXPECT_EQ(queue.size(), 1);
    EXPECT_EQ(options.asked, 0);
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 0);
}

TEST_F(DroppedFileImportTest, CancelledOptionsDiscardTheQueue) {
    import->queueFiles({file("a.wav"), file("b.wav")});
    options.confirm = false;
    import->DropImportTimer_Action();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(import->processing());
    // A later drop starts from an empty queue.
    options.confirm = true;
    import->queueFiles({file("c.wav")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 1);
    EXPECT_EQ(host.summaries, QStringList{"A new file was added to the Library."});
}

// Files dropped while a batch runs wait for its end without a question (the countdown ends
// during the batch and asks nothing); its end starts the countdown again, and that batch asks
// for them and imports them.
TEST_F(DroppedFileImportTest, FilesDroppedDuringABatchAreTheNextBatch) {
    import->queueFiles({file("a.wav")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(import->processing());
    import->queueFiles({file("b.wav")});
    import->DropImportTimer_Action();
    EXPECT_EQ(options.asked, 1);
    EXPECT_EQ(queue.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(host.countdowns, 3) << "the end of the batch starts the countdown again";
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 1);

    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(options.asked, 2);
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 2);
    EXPECT_EQ(zuDbMod::zuData().filename(2, 0), "b.wav");
    EXPECT_EQ(host.summaries.size(), 2);
    EXPECT_EQ(host.countdowns, 3) << "a batch that leaves nothing queued starts no countdown";
}

// A drop while the options are asked (their window lets the countdown end) asks nothing more:
// its files go into the batch with the answer given.
TEST_F(DroppedFileImportTest, FilesDroppedWhileTheOptionsAreAskedJoinThatBatch) {
    struct DroppingOptions : DropsFakeOptions {
        std::function<void()> meanwhile;
        bool showDragnDropOptions(QString& category) override {
            if (meanwhile) std::exchange(meanwhile, nullptr)();
            return DropsFakeOptions::showDragnDropOptions(category);
        }
    } asking;
    ScopedSeam<DropImportOptions> installedAsking{&asking};
    asking.meanwhile = [&] {
        import->queueFiles({file("b.wav")});
        import->DropImportTimer_Action();
    };
    import->queueFiles({file("a.wav")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(asking.asked, 1);
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 2);
    EXPECT_EQ(host.summaries, QStringList{"2 new files were added to the Library."});
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(DroppedFileImportTest, FilesThatAreNoMediaAreReported) {
    QFile bad(dir.filePath("bad.mp3"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("text");
    bad.close();
    import->queueFiles({file("bad.mp3")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(host.summaries, QStringList{TR::TRThereWasNothingNewToImport_()});
    EXPECT_EQ(host.failed, QStringList{"bad.mp3"});
}

// A batch that cannot run (no library object; an error as it starts or inside its import)
// ends with its error reported and no summary, and the next drop imports again: the batch
// does not stay marked as running, which would turn every later drop away without a word.
TEST_F(DroppedFileImportTest, ABatchThatCannotRunEndsAndTheNextDropImports) {
    ReportedErrors errors;
    std::unique_ptr<zuDb> library = std::make_unique<TestDb>();
    zuDbMod::setZuData(nullptr);
    import->queueFiles({file("a.wav")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    zuDbMod::setZuData(std::move(library));

    host.progressFails = true;
    import->queueFiles({file("b.wav")});
    import->DropImportTimer_Action();
    EXPECT_FALSE(import->processing());
    EXPECT_TRUE(errors.shown().join(u'\n').contains(QStringLiteral("form1.DropImportTimer.Action")))
        << errors.lines.join(u'\n').toStdString();
    EXPECT_TRUE(host.summaries.isEmpty());

    host.progressFails = false;
    host.progress.failCounted = true;
    import->queueFiles({file("b.wav")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_TRUE(host.summaries.isEmpty());

    host.progress.failCounted = false;
    import->queueFiles({file("c.wav")});
    import->DropImportTimer_Action();
    ASSERT_TRUE(waitUntil([&] { return !import->processing(); }));
    EXPECT_EQ(host.summaries, QStringList{"A new file was added to the Library."});
    EXPECT_EQ(zuDbMod::zuData().filename(1, 0), "c.wav");
}

}  // namespace
