#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "core/StorageAhead.h"

namespace {

std::atomic<int> itemsMade{0};
struct Item {
    Item() { itemsMade.fetch_add(1); }
    std::string text = "made";
    int number = 7;
};

TEST(StorageAheadTest, HandsOutEachArrayDefaultMadeThenNothing) {
    StorageAhead<Item> ahead(5, 300, 2);
    for (int a = 0; a < 5; ++a) {
        SCOPED_TRACE(a);
        const auto array = ahead.take();
        ASSERT_NE(array, nullptr);
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(array[i].text, "made");
            ASSERT_EQ(array[i].number, 7);
        }
    }
    EXPECT_EQ(ahead.take(), nullptr);
    EXPECT_EQ(ahead.take(), nullptr);
}

// Dropped at once, part-taken, or with nothing to make: the maker stops and what was not
// taken is freed (the sanitizer build sees a leak), and nothing waits for ever.
TEST(StorageAheadTest, EndsWhateverWasTaken) {
    for (const int taken : {0, 1, 3}) {
        SCOPED_TRACE(taken);
        StorageAhead<Item> ahead(1000, 1000, 4);
        for (int a = 0; a < taken; ++a) EXPECT_NE(ahead.take(), nullptr);
    }
    StorageAhead<Item> none(0, 10, 4);
    EXPECT_EQ(none.take(), nullptr);
}

// However long the taker takes, the maker holds no more than its lead ready (and one in the
// making).
TEST(StorageAheadTest, MakesNoFurtherAheadThanItsLead) {
    itemsMade = 0;
    StorageAhead<Item> ahead(100, 10, 3);
    for (int taken = 0; taken < 4; ++taken) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_LE(itemsMade.load(), (taken + 3 + 1) * 10) << taken;
        EXPECT_NE(ahead.take(), nullptr);
    }
    EXPECT_GE(itemsMade.load(), 40);
}

// Items whose construction fails from the 25th on, as a maker that runs out of memory.
std::atomic<int> constructions{0};
struct Failing {
    Failing() {
        if (constructions.fetch_add(1) >= 24) throw std::bad_alloc();
    }
};

TEST(StorageAheadTest, AFailedMakingHandsOutWhatWasMadeThenNothing) {
    constructions = 0;
    StorageAhead<Failing> ahead(10, 8, 10);
    EXPECT_NE(ahead.take(), nullptr);
    EXPECT_NE(ahead.take(), nullptr);
    EXPECT_NE(ahead.take(), nullptr);
    EXPECT_EQ(ahead.take(), nullptr);  // the taker makes its own, and meets the failure itself
}

}  // namespace
