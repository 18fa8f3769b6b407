// Automatic gain as the program builds it: an empty setting starts it on, the mixer's
// double-click on the right level fader switches the Playback page's check box, and the
// decks' output levels follow the master volume's divisor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/OutputLevel.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preferences/FormAutoGain.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "support/OpenedProgram.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

TEST(ProgramAutoGain, StartsOnAndTheMixerSwitchesTheCheckBox) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    program.open();
    programopening::useDataFolder(data);
    encodedecode::resWrite(QString(), SettingsIds::AutomaticGain, {}, true);
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->outputs(), nullptr);
    ASSERT_NE(w->mixerWin, nullptr);
    QCheckBox* box = w->outputs()->autoGain()->box();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(w->autoGainOn);
    EXPECT_EQ(w->masterLimit, 325);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::AutomaticGain), QStringLiteral("1"));

    w->mixerWin->rightOutLevel_DoubleClick();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(w->autoGainOn);
    EXPECT_FALSE(w->AutoGainMode);
    EXPECT_EQ(w->masterLimit, 300);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::AutomaticGain), QStringLiteral("0"));
    const std::int64_t p = w->ControllerLeft->Channel;
    EXPECT_EQ(w->outvol[std::size_t(p)],
              outputlevel::effective(w->outvolset[std::size_t(p)], 1.0, 300, w->mastervol));
    EXPECT_EQ(w->autoGainLev[0], 1.0);
    program.finish(0);
}

// Sound Check levelling and automatic gain exclude each other, each switching the other off
// through its check box; the decks take their records' levels while neither file has a value.
TEST(ProgramAutoGain, SoundCheckAndAutomaticGainSwitchEachOtherOff) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    program.open();
    programopening::useDataFolder(data);
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::AutomaticGain, {}, true);
    encodedecode::resWrite(QStringLiteral("1"), SettingsIds::SoundCheckOn, {}, true);
    program.showMainWindow();
    form1* w = program.mainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->outputs(), nullptr);
    QCheckBox* gain = w->outputs()->autoGain()->box();
    QCheckBox* soundCheck = w->outputs()->soundCheck()->box();
    // Both stored on: the check boxes' restore takes Sound Check first, then automatic gain,
    // which switches it off again.
    EXPECT_TRUE(gain->isChecked());
    EXPECT_FALSE(soundCheck->isChecked());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SoundCheckOn), QStringLiteral("0"));
    EXPECT_EQ(w->masterLimit, 325);
    soundCheck->setChecked(true);
    EXPECT_FALSE(gain->isChecked());
    EXPECT_FALSE(w->autoGainOn);
    EXPECT_EQ(w->masterLimit, 300);
    EXPECT_EQ(encodedecode::resRead(SettingsIds::AutomaticGain), QStringLiteral("0"));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SoundCheckOn), QStringLiteral("1"));
    soundCheck->setChecked(false);
    program.finish(0);
}

// Automatic gain lifts a deck whose fader stands at its top above the fader's level, and the
// lift stays whichever control works the level out again: the master volume or the fader.
TEST(ProgramAutoGain, TheLiftAboveTheFadersTopOutlivesTheMasterAndTheFader) {
    OpenedProgram opened;
    form1* w = opened.window;
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->mixerWin, nullptr);
    const std::size_t n = std::size_t(w->ControllerLeft->Channel);
    w->mixerWin->leftOutLevel()->setValue(512);
    ASSERT_EQ(w->outvolset[n], 768);
    w->autoGainLev[0] = 1.3;
    w->volControl()->setValue(w->volControl()->value() == 300 ? 299 : 300);
    const int lifted = outputlevel::effective(768, 1.3, w->masterLimit, w->mastervol);
    ASSERT_GT(lifted, 768);
    EXPECT_EQ(w->outvol[n], lifted) << "the master's move lost the lift";
    w->mixerWin->leftOutLevel()->setValue(511);
    w->mixerWin->leftOutLevel()->setValue(512);
    EXPECT_EQ(w->outvol[n], lifted) << "the fader's move lost the lift";
}

// Switching Sound Check re-levels the two loaded decks at once. On: a file's value sets the
// level, a file whose tags hold none plays at 255 whatever its record's level, and a file that
// cannot be read keeps the record's level. Off: both take their records' levels again.
TEST(ProgramAutoGain, SwitchingSoundCheckRelevelsBothDecks) {
    OpenedProgram p;
    form1* w = p.window;
    ASSERT_NE(w, nullptr);
    zuDb& db = zuDbMod::zuData();
    const std::int64_t tone = p.addTones(1, 60.0).front();  // a WAV file without a value
    const QString tagged = QDir(p.data.path()).filePath(QStringLiteral("levelled.mp3"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELVARA_FIXTURES_DIR "/tags/eyed3_v24.mp3"), tagged));
    const std::int64_t levelled = db.newRecord();  // Sound Check value 4000: level 180
    db.UniqueID(levelled, 0, QStringLiteral("LEVELLED"));
    db.filepath(levelled, 0, tagged);
    db.title(levelled, 0, QStringLiteral("Levelled"));
    db.sortDatabase(-1);
    for (const std::int64_t r : {tone, levelled}) db.volumeLevel(r, 0, 200);
    const int recordLevel = int(db.volumeLevel(tone, 0));
    ASSERT_NE(recordLevel, 255);

    w->cPlaylist()->list()->insertRows({tone, levelled}, 1, std::vector<QString>(2), false);
    w->cueNext(true);
    w->playstart_click();
    ASSERT_TRUE(waitUntil(
        [&] {
            return w->DeckCurrent && w->DeckCurrent->playing &&
                   w->DeckCurrent->dbRecord() == tone && w->DeckNext->dbRecord() == levelled;
        },
        30000));
    const auto onAir = std::size_t(w->DeckCurrent->Channel);
    const auto next = std::size_t(w->DeckNext->Channel);
    const auto outputFollows = [&](std::size_t c) {
        return w->outvol[c] ==
               outputlevel::effective(w->outvolset[c], 1.0, w->masterLimit, w->mastervol);
    };

    QCheckBox* soundCheck = w->outputs()->soundCheck()->box();
    ASSERT_FALSE(soundCheck->isChecked());
    soundCheck->click();
    EXPECT_EQ(w->outvolset[onAir], 255);
    EXPECT_EQ(w->outvolset[next], 180);
    EXPECT_TRUE(outputFollows(onAir));
    EXPECT_TRUE(outputFollows(next));

    soundCheck->click();
    EXPECT_EQ(w->outvolset[onAir], recordLevel);
    EXPECT_EQ(w->outvolset[next], recordLevel);
    EXPECT_TRUE(outputFollows(next));

    ASSERT_TRUE(QFile::remove(tagged));
    soundCheck->click();
    EXPECT_EQ(w->outvolset[onAir], 255);
    EXPECT_EQ(w->outvolset[next], recordLevel) << "a file that is gone keeps the record's level";
    soundCheck->click();
}

}  // namespace
