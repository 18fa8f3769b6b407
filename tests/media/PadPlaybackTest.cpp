// Playing pads on the sound-effects player: the toggle, Shift's restart, the level from the
// knob and the record, a failed open told to the operator, the button's
// caption, the main loop's end-of-pad check and closing while a pad sounds.
#include <QFile>

#include "SoundEffectsFixture.h"
#include "controls/ZuKnob.h"
#include "controls/ZuPushButton.h"
#include "core/SettingsIds.h"

namespace {

using PadPlayback = SoundEffectsTest;

TEST_F(PadPlayback, APadStartsOnTheHotKeyOutputAndTheSameCallStopsIt) {
    db.cueinTime(horn, 0, QStringLiteral("00:01.50"));
    pads->play(horn);
    EXPECT_EQ(player.opened, horn);
    EXPECT_EQ(player.output, QStringLiteral("outHot"));
    EXPECT_DOUBLE_EQ(player.startedAt, 1.5);
    EXPECT_EQ(pads->duration, 5);
    EXPECT_EQ(pads->PlayButt()->Caption(), QStringLiteral("Stop"));
    pads->play(horn);
    EXPECT_EQ(player.clears, 1);
    EXPECT_EQ(pads->curPlayRec, 0);
    EXPECT_EQ(pads->PlayButt()->Caption(), QStringLiteral("Play"));
    // Ended by itself: the same pad plays again rather than stopping.
    pads->play(horn);
    player.playing = false;
    pads->play(horn);
    EXPECT_EQ(player.opens, 3);
    // Another pad replaces the sounding one; Shift restarts the sounding one.
    pads->play(bell);
    EXPECT_EQ(player.opened, bell);
    host.shift = true;
    pads->play(bell);
    EXPECT_EQ(player.opens, 5);
    EXPECT_EQ(player.clears, 1);
}

TEST_F(PadPlayback, TheLevelIsTheKnobOver256TimesTheRecordsLevel) {
    db.volumeLevel(horn, 0, 200);
    const std::int64_t own = db.volumeLevel(horn, 0);
    pads->play(horn);
    struct Case {
        int knob;
        std::int64_t level;
    };
    for (const Case c : {Case{256, own}, Case{512, own * 2}, Case{1, own / 256}, Case{0, 0}}) {
        SCOPED_TRACE(c.knob);
        pads->vol()->setValue(c.knob);
        EXPECT_EQ(player.level, c.level);
    }
}

// A failed open is told in the shared alert; a pad whose file is gone is told too, opens
// nothing and leaves the last open's result.
TEST_F(PadPlayback, AFailedOpenAndAMissingFileAreToldOnceEach) {
    player.openResult = -403;
    pads->play(horn);
    EXPECT_EQ(pads->duration, -403);
    EXPECT_EQ(pads->PlayButt()->Caption(), QStringLiteral("Play"));
    ASSERT_EQ(alerts.messages.size(), 1);
    ASSERT_TRUE(QFile::remove(db.filepath(bell, 0)) || !QFile::exists(db.filepath(bell, 0)));
    player.opens = 0;
    pads->play(bell);
    EXPECT_EQ(player.opens, 0);
    ASSERT_EQ(alerts.messages.size(), 2);
    EXPECT_TRUE(alerts.messages.last().startsWith(QStringLiteral("Missing File")))
        << alerts.messages.last().toStdString();
    EXPECT_EQ(pads->curPlayRec, bell);
    EXPECT_EQ(pads->duration, -403);
}

TEST_F(PadPlayback, ButtonsKeysAndTheEndOfPadCheck) {
    choose(0);
    EXPECT_FALSE(pads->PlayButt()->isEnabled());
    select(horn);
    EXPECT_TRUE(pads->PlayButt()->isEnabled());
    EXPECT_TRUE(pads->setkeybutt()->isEnabled());
    EXPECT_EQ(host.selectedRecord, horn);
    EXPECT_TRUE(pads->ListBox1_KeyDown(QStringLiteral("\r")));  // Return plays the selection
    EXPECT_EQ(player.opened, horn);
    pads->ListBox1_DoubleClick();  // the sounding pad: stops
    EXPECT_FALSE(player.playing);
    pads->PlayButt_MouseUp();
    EXPECT_TRUE(player.playing);
    // The pad ends by itself: the main loop's check puts the button back.
    player.playing = false;
    pads->checkPadEnded();
    EXPECT_EQ(pads->PlayButt()->Caption(), QStringLiteral("Play"));
    EXPECT_EQ(pads->curPlayRec, 0);
}

TEST_F(PadPlayback, AHotKeyPlaysWithTheModifierHeldInAnyCase) {
    host.keys = {{"A", drum}};
    host.modifier = true;
    EXPECT_TRUE(pads->ListBox1_KeyDown(QStringLiteral("a")));
    EXPECT_EQ(player.opened, drum);  // not a pad of the shown category: it plays all the same
    host.modifier = false;
    pads->hotKeysEnabled()->setChecked(true);
    EXPECT_FALSE(pads->ListBox1_KeyDown(QStringLiteral("b")));  // no hot key: passed on
}

// Closing stops a pad of a second or more; one shorter than a second ends by itself.
TEST_F(PadPlayback, ClosingStopsAPadOfASecondOrMore) {
    for (const double length : {5.0, 0.4}) {
        SCOPED_TRACE(length);
        pads->ViewToggle();
        EXPECT_TRUE(pads->toggledOn());
        player.openResult = length;
        pads->play(horn);
        pads->close();
        EXPECT_EQ(player.playing, length < 1);
        EXPECT_FALSE(pads->toggledOn());
        EXPECT_FALSE(pads->isVisible());
        pads->play(0);
    }
}

TEST_F(PadPlayback, TheVolumeIsStoredAtQuitAndReadAtTheNextOpening) {
    pads->vol()->setValue(300);
    pads->closeForQuit();
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SoundEffectVolume), QStringLiteral("300"));
    struct Case {
        const char* stored;
        int knob;
    };
    for (const Case c : {Case{"300.7", 300}, Case{"", 256}, Case{"loud", 0}}) {
        SCOPED_TRACE(c.stored);
        encodedecode::resWrite(QString::fromLatin1(c.stored), SettingsIds::SoundEffectVolume, {},
                               true);
        SoundEffects next(host, player, db);
        EXPECT_EQ(next.vol()->value(), c.knob);
    }
}

}  // namespace
