// What a restart keeps of the track on air, on the program as main() builds it over the null
// device: the playlist backup writes the row on air to be cued again only while a deck holds
// it on air (never after the cued deck was only heard in the headphones).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/Seam.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

class OnAirRestartAndLogProgram : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(window, nullptr); }

    ZuList& playlist() { return *window->cPlaylist()->list(); }
    bool cuedWith(std::int64_t record) {
        return waitUntil([&] {
            return window->DeckNext && window->DeckNext->dbRecord() == record &&
                   window->cueNextStep == 0 && !window->cueNextIsDirty();
        });
    }
    bool onAir(std::int64_t record) {
        return waitUntil(
            [&] {
                return window->DeckCurrent && window->DeckCurrent->playing &&
                       window->DeckCurrent->dbRecord() == record;
            },
            15000);
    }
    // The cue offset this machine's backup holds once the queue has been written.
    int backedUpCueOffset() {
        window->playlistBackupSaveChanges();
        QFile file(QDir(PlaylistBackup::playlistsFolder()).filePath(PlaylistBackup::defaultName()));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(":cueoffset ")) return line.mid(11).trimmed().toInt();
        return -1;
    }
    void showMixer() {
        if (!window->mixerButt()->value()) window->mixer_click();
        ASSERT_TRUE(waitUntil([&] { return window->mixerWin->isVisible(); }));
    }

    OpenedProgram opened;
    form1* window = opened.window;
};

TEST_F(OnAirRestartAndLogProgram, TheCuedDeckHeardInTheHeadphonesLeavesTheBackupsCueAsItStands) {
    const std::vector<std::int64_t> tones = opened.addTones(3, 60);
    playlist().insertRows(tones, 1, std::vector<QString>(tones.size()), false);
    playlist().cueOffset = 1;  // the first row was played in an earlier run
    window->cueNext(true);
    ASSERT_TRUE(cuedWith(tones[1]));
    ASSERT_EQ(backedUpCueOffset(), 1);

    showMixer();
    ZuButtonMod::ZuButton* headphones = window->mixerWin->mixPreviewButtRight();
    OpenedProgram::press(headphones);
    ASSERT_TRUE(waitUntil([&] { return window->DeckNext->playing; })) << "heard in the cue";
    EXPECT_EQ(backedUpCueOffset(), 1);
    OpenedProgram::press(headphones);
    ASSERT_TRUE(waitUntil([&] { return !window->DeckNext->playing; }));
    EXPECT_EQ(backedUpCueOffset(), 1) << "a restart cues the row after the one played";

    // On air, the row at the cue position is written to be cued again by a restart. (The
    // deck heard in the headphones marked the playlist started: the Segue goes on air.)
    ASSERT_TRUE(cuedWith(tones[1]));
    OpenedProgram::press(window->Segway());
    ASSERT_TRUE(onAir(tones[1]));
    ASSERT_EQ(playlist().cueOffset, 2);
    EXPECT_EQ(backedUpCueOffset(), 1);
}

}  // namespace
