// The soak's check of the segues a station run recorded: a segue within a tick of its point
// passes, one further from it either way is a fault, and one that waited for the idle deck's
// re-cue is counted apart and is a fault only past two seconds.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/soak/SoakRecord.h"
#include "support/soak/SoakRun.h"

namespace {

TEST(SoakSegueCheck, JudgesEachRecordedSegueAgainstItsPoint) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Errors in frames of the 48 kHz stream: a tick is 800 of them.
    struct Case {
        const char* error;
        const char* waited;
        bool fault;
        int cueWaits;
    } cases[] = {
        {"240", "", false, 0},       // 5 ms late
        {"-700", "", false, 0},      // within a tick early
        {"1600", "", true, 0},       // two ticks late
        {"-1600", "", true, 0},      // two ticks early
        {"48000", "cue", false, 1},  // a second's wait for the re-cued idle deck
        {"144000", "cue", true, 1},  // three seconds' wait
        {"240", "cue", false, 0},    // marked, but on time: an ordinary segue
        {"-48000", "cue", true, 0},  // a second early is early, re-cue or not
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath(QStringLiteral("run.tsv"));
        QFile::remove(path);
        soak::RecordWriter record(path);
        record.line({"play", "1925460000000", "A", "0", "-", ""});
        record.line({"play", "1925460020000", "B", "960000", c.error, c.waited});
        const soak::RunRecord run = soak::readRecord(path);
        ASSERT_EQ(run.plays.size(), 2u);
        soak::SoakResult result;
        soak::checkSegues(result, run.plays);
        EXPECT_EQ(!result.faults.isEmpty(), c.fault) << c.error << ' ' << c.waited;
        EXPECT_EQ(result.cueWaits.count, c.cueWaits) << c.error << ' ' << c.waited;
        EXPECT_EQ(result.segues.count + result.cueWaits.count, 1) << c.error;
    }
}

}  // namespace
