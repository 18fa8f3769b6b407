// The register of setting ids: one owner per id, ids only in the ranges in use.
#include <gtest/gtest.h>

#include "core/SettingsIds.h"

namespace ids = SettingsIds;

TEST(SettingsIdsTest, RegisterIsAscendingUniqueAndInsideTheRanges) {
    const auto all = ids::all();
    ASSERT_FALSE(all.empty());
    auto inUse = [](ids::Id id) {
        return (id >= 1 && id <= 32) || id == 45 || id == 46 || id == 47 ||
               (id >= 52 && id <= 54) || (id >= 3000 && id <= 3124) || (id >= 3200 && id <= 3228) ||
               (id >= 3329 && id <= 3392) ||
               // Break triggers: the network inputs' address and allowed senders.
               id == 3420 || id == 3421 ||
               // The product's web site and the problem reports' address; the web command
               // server's address and port; the library sync's switch, port and stations;
               // the servers of network volumes.
               id == 3430 || id == 3431 || id == 3440 || id == 3441 || (id >= 3455 && id <= 3457) ||
               id == 3465;
    };
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(inUse(all[i].id)) << all[i].id;
        EXPECT_GT(all[i].owner, 0) << all[i].id;
        EXPECT_NE(std::string(all[i].meaning), "") << all[i].id;
        if (i > 0) {
            EXPECT_LT(all[i - 1].id, all[i].id);
        }
        EXPECT_EQ(ids::find(all[i].id), &all[i]);
    }
    for (ids::Id unused : {0, 33, 44, 48, 51, 55, 1999, 2999, 3125, 3199, 3229, 3328, 3393})
        EXPECT_EQ(ids::find(unused), nullptr) << unused;
}

TEST(SettingsIdsTest, NamedIdsAreTheContract) {
    EXPECT_EQ(ids::LegacyTakeoverDone, 3366);
    EXPECT_EQ(ids::find(ids::LegacyTakeoverDone)->owner, 1);
    EXPECT_EQ(ids::UserDataFolder, 3048);
    EXPECT_EQ(ids::AdminPassword, 3367);
    EXPECT_EQ(ids::TrackUniqueID, 45);
    EXPECT_EQ(ids::find(ids::TrackCueMemories)->owner, 7);

    // The play-history window's four ids are not in ascending order.
    EXPECT_EQ(ids::PlayHistoryWindowPosition.left, 3082);
    EXPECT_EQ(ids::PlayHistoryWindowPosition.top, 3088);
    EXPECT_EQ(ids::PlayHistoryWindowPosition.width, 3080);
    EXPECT_EQ(ids::PlayHistoryWindowPosition.height, 3081);
    for (const auto& w : {ids::MainWindowPosition, ids::PlayerHostWindowPosition,
                          ids::SoundEffectsWindowPosition, ids::CategoryEditorWindowPosition,
                          ids::PlayHistoryWindowPosition, ids::LogWindowPosition})
        for (ids::Id id : {w.left, w.top, w.width, w.height}) {
            ASSERT_NE(ids::find(id), nullptr) << id;
            EXPECT_EQ(ids::find(id)->owner, 72) << id;
        }

    EXPECT_TRUE(ids::isApplicationSetting(2000));
    EXPECT_FALSE(ids::isApplicationSetting(1999));
    EXPECT_TRUE(ids::isTrackValue(54));
    EXPECT_FALSE(ids::isTrackValue(55));
    EXPECT_FALSE(ids::isTrackValue(0));
}
