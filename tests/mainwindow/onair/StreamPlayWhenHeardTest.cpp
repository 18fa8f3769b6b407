// The play of a stream that went on air before it had played: logged once, at the moment its
// sound began, when it has played a second on the deck it went on air on while its sound is
// taken; dropped when another deck or row goes on air first.
#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/onair/StreamPlayWhenHeard.h"

namespace onair {
namespace {

class SimAir final : public StreamOnAir {
  public:
    std::pair<std::int64_t, std::int64_t> air{2, 7};
    bool unheard = false;
    double played = 0;
    std::vector<std::pair<std::int64_t, QDateTime>> logged;

    std::pair<std::int64_t, std::int64_t> onAir() override { return air; }
    bool cannotBeHeard() override { return unheard; }
    double playedSeconds() override { return played; }
    void logHeard(std::int64_t record, const QDateTime& heardAt) override {
        logged.emplace_back(record, heardAt);
    }
};

const QDateTime kNow(QDate(2026, 3, 2), QTime(10, 0, 0));

TEST(StreamPlayWhenHeard, LoggedOnceHeardAtTheMomentItsSoundBegan) {
    SimAir air;
    StreamPlayWhenHeard play;
    play.await(2, 7);
    play.look(air, kNow);  // not played yet
    air.played = 5;
    air.unheard = true;
    play.look(air, kNow);  // played, but nothing takes its sound
    EXPECT_TRUE(air.logged.empty());
    air.unheard = false;
    play.look(air, kNow);
    ASSERT_EQ(air.logged.size(), 1u);
    EXPECT_EQ(air.logged[0].first, 7);
    EXPECT_EQ(air.logged[0].second, kNow.addSecs(-5));
    play.look(air, kNow.addSecs(1));
    EXPECT_EQ(air.logged.size(), 1u) << "logged once";
    EXPECT_FALSE(play.waiting());
}

TEST(StreamPlayWhenHeard, DroppedWhenSomethingElseGoesOnAirFirst) {
    const std::pair<std::int64_t, std::int64_t> others[] = {{3, 8}, {2, 8}, {3, 7}};
    for (const auto& other : others) {
        SimAir air;
        StreamPlayWhenHeard play;
        play.await(2, 7);
        air.air = other;
        play.look(air, kNow);
        air.air = {2, 7};
        air.played = 5;
        play.look(air, kNow);
        EXPECT_TRUE(air.logged.empty()) << other.first << " " << other.second;
        EXPECT_FALSE(play.waiting());
    }
}

}  // namespace
}  // namespace onair
