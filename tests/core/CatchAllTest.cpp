#include <gtest/gtest.h>

#include "core/CatchAll.h"

TEST(CatchAll, ReturnsNeutralValueAndPassesEndExceptions) {
    EXPECT_EQ(catchAll("t.value", [] { return 7; }), 7);
    EXPECT_EQ(catchAll("t.throws", []() -> int { throw NilObjectException(); }, -1), -1);
    EXPECT_EQ(catchAll("t.std", []() -> QString { throw std::out_of_range("x"); }), QString());
    EXPECT_THROW(catchAll("t.end", []() -> int { throw EndException(); }), EndException);
    EXPECT_THROW(catchAll("t.thread", [] { throw ThreadEndException(); }), ThreadEndException);
    bool ran = false;
    catchAll("t.void", [&] { ran = true; });
    EXPECT_TRUE(ran);
}
