/*
 * Checks how a played-out queue goes back to its first row, and how the switch for this is kept in
 * the settings. The first test hands the switch to the loop as an argument, so it needs no stored
 * settings; the second toggles the stored value and reads it back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/transitions/LoopPlaylist.h"

namespace {

TEST(LoopPlaylist, AtTheEndTheQueueStartsAgainOnlyWithTheSwitchOn) {
    InMemoryPlaylistQueue queue;
    for (int r : {5, 6, 7}) queue.append(r);
    // Row 3 of 3 is on air, so CuedRecord(1) would be row 4, past the end.
    queue.setCueOffset(3);
    EXPECT_FALSE(LoopPlaylist::loopNowIfSet(false, queue));
    EXPECT_EQ(queue.cueOffset(), 3);
    EXPECT_EQ(queue.drawCount(), 0);

    EXPECT_TRUE(LoopPlaylist::loopNowIfSet(true, queue));
    EXPECT_EQ(queue.cueOffset(), 0);
    EXPECT_EQ(queue.CuedRecord(1), 5);  // the first row is cued next; the rows stay
    EXPECT_EQ(queue.rowCount(), 3);
    EXPECT_EQ(queue.drawCount(), 1);
    EXPECT_EQ(queue.totalTimeCount(), 1);

    // With no rows the call still returns true and draws once: the result follows the switch, not
    // whether a row can play.
    InMemoryPlaylistQueue empty;
    EXPECT_TRUE(LoopPlaylist::loopNowIfSet(true, empty));
    EXPECT_EQ(empty.cueOffset(), 0);
    EXPECT_EQ(empty.drawCount(), 1);
}

TEST(LoopPlaylist, TheSwitchIsStoredAtOnceAndComesBackOnlyFromOne) {
    QTemporaryDir dir;
    encodedecode::resetSettingsStoreForTesting();
    auto prefs = std::make_unique<ZuPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    prefs->Init();
    encodedecode::setZuPrefs(prefs.get());
    // The argument is the state before the click and the result the state after it, already
    // stored.
    EXPECT_TRUE(LoopPlaylist::toggle(false));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LoopPlaylist), "1");
    EXPECT_TRUE(LoopPlaylist::storedOn());
    EXPECT_FALSE(LoopPlaylist::toggle(true));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LoopPlaylist), "0");
    EXPECT_FALSE(LoopPlaylist::storedOn());
    encodedecode::resWrite("yes", SettingsIds::LoopPlaylist, QFileInfo(), true);
    EXPECT_FALSE(LoopPlaylist::storedOn());
    // The store was given a raw pointer, so it is unset before prefs is destroyed at the end of
    // the scope.
    encodedecode::setZuPrefs(nullptr);
    encodedecode::resetSettingsStoreForTesting();
}

}  // namespace
