// The draw's file checks on a slow disk: skipped while they average over 5 ms, taken up
// again once the skipped ones bring the average down.
#include <gtest/gtest.h>

#include "PacingClock.h"
#include "library/FileCheckPacing.h"

namespace {

TEST(FileCheckPacing, SlowChecksAreSkippedUntilTheAverageFalls) {
    PacingClock clock;
    FileCheckPacing pacing;
    int checks = 0;
    auto slowMissing = [&] {
        ++checks;
        PacingClock::advance(10000);
        return false;
    };
    EXPECT_FALSE(pacing.check(slowMissing));
    EXPECT_TRUE(pacing.check(slowMissing));  // skipped: taken as there
    EXPECT_EQ(checks, 1);
    for (int tries = 0; checks == 1 && tries < 100; ++tries) pacing.check(slowMissing);
    EXPECT_EQ(checks, 2);
}

}  // namespace
