// What a restart and the play log keep of the track on air, on the program as main() builds
// it over the null device: the playlist backup writes the row on air to be cued again only
// while a deck holds it on air (never after the cued deck was only heard in the headphones,
// which leaves the playlist to be started by Play), a queue that has run out leaves the backup
// empty, a backup loaded over a queue keeps its priority rows, and the Advance command logs the
// next track at the moment its slam fade brought it in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/mixer/Mixer.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"
#include "platform/files/BackgroundWrites.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

class OnAirRestartAndLogProgram : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(window, nullptr); }

    ZuList& playlist() { return *window->cPlaylist()->list(); }
    bool cuedWith(std::int64_t record) { return opened.cuedWith(record, 10000); }
    bool onAir(std::int64_t record) { return opened.onAir(record); }
    // The cue offset this machine's backup holds once the queue has been written.
    int backedUpCueOffset() {
        window->playlistBackupSaveChanges();
        platform::waitForBackgroundWrites();  // the backup is written on the writing thread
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

    // On air, the row at the cue position is written to be cued again by a restart.
    ASSERT_TRUE(cuedWith(tones[1]));
    OpenedProgram::press(window->Segway());
    ASSERT_TRUE(onAir(tones[1]));
    ASSERT_EQ(playlist().cueOffset, 2);
    EXPECT_EQ(backedUpCueOffset(), 1);
}

// A queue that has run out leaves this machine's backup empty, so that a restart brings back
// neither its played rows nor its last row to play again; a backup loaded over a queue (at
// the start, or written by another machine of a shared data folder) keeps that queue's
// priority rows still to play at the top.
TEST_F(OnAirRestartAndLogProgram, ARunOutQueueLeavesAnEmptyBackupAndALoadKeepsThePriorityRows) {
    const std::vector<std::int64_t> tones = opened.addTones(3, 60);
    playlist().insertRows(tones, 1, std::vector<QString>(tones.size()), false);
    playlist().cueOffset = 3;
    const QString own =
        QDir(PlaylistBackup::playlistsFolder()).filePath(PlaylistBackup::defaultName());
    window->playlistBackupSaveChanges();
    platform::waitForBackgroundWrites();
    ASSERT_TRUE(QFileInfo::exists(own));
    EXPECT_EQ(QFileInfo(own).size(), 0);
    window->playlistBackupLoad(QString());
    EXPECT_EQ(playlist().listCount, 3) << "an empty backup changes nothing";
    EXPECT_EQ(playlist().cueOffset, 3);

    playlist().cueOffset = 1;
    playlist().setRowMeta(3, QStringLiteral("priority"), QStringLiteral("\U0001F6A9"));
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("UniqueID\t\nTONE-0\t\nTONE-1\t\n:cueoffset 0\n");
    }
    window->playlistBackupLoad(QString());
    ASSERT_EQ(playlist().listCount, 3);
    EXPECT_EQ(playlist().cueOffset, 0);
    EXPECT_EQ(playlist().recordAt(1), tones[2]);
    EXPECT_EQ(playlist().rowMeta(1, QStringLiteral("priority")), QStringLiteral("\U0001F6A9"));
    EXPECT_EQ(playlist().recordAt(2), tones[0]);
    EXPECT_EQ(playlist().recordAt(3), tones[1]);
}

// The cued deck heard in the headphones while nothing is on air leaves the playlist as it
// was: switched off, the first press of Play puts the deck on air.
TEST_F(OnAirRestartAndLogProgram, PlayGoesOnAirAtOnceAfterTheCuedDeckWasHeardInTheHeadphones) {
    const std::vector<std::int64_t> tones = opened.addTones(2, 60);
    playlist().insertRows(tones, 1, std::vector<QString>(tones.size()), false);
    window->cueNext(true);
    ASSERT_TRUE(cuedWith(tones[0]));
    showMixer();
    ZuButtonMod::ZuButton* headphones = window->DeckNext == window->ControllerRight
                                            ? window->mixerWin->mixPreviewButtRight()
                                            : window->mixerWin->mixPreviewButtLeft();
    OpenedProgram::press(headphones);
    ASSERT_TRUE(waitUntil([&] { return window->DeckNext->playing; })) << "heard in the cue";
    OpenedProgram::press(headphones);
    ASSERT_TRUE(waitUntil([&] { return !window->DeckNext->playing; }));
    EXPECT_FALSE(window->playlistStarted);

    OpenedProgram::press(window->play());
    EXPECT_TRUE(onAir(tones[0])) << "playlist started " << window->playlistStarted;
}

// The wall clock runs a second for each tick of the tick clock, so that the slam fade's
// length in ticks reads as seconds in the log, however busy the machine is.
struct TickSeconds final : platform::TimeSource {
    QDateTime base = QDateTime(QDate(2024, 5, 6), QTime(9, 0));
    platform::TimeSourceDefaults system;
    Steady steadyNow() override { return system.steadyNow(); }
    void sleepUntil(Steady until) override { system.sleepUntil(until); }
    QDateTime now() override { return base.addSecs(platform::ticks()); }
};

TEST_F(OnAirRestartAndLogProgram, AdvanceLogsTheNextTrackWhenItsSlamFadeBroughtItIn) {
    const std::vector<std::int64_t> tones = opened.addTones(2, 60);
    playlist().insertRows(tones, 1, std::vector<QString>(tones.size()), false);
    window->cueNext(true);
    ASSERT_TRUE(cuedWith(tones[0]));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(onAir(tones[0]));
    ASSERT_TRUE(cuedWith(tones[1]));
    showMixer();
    ASSERT_GT(window->segspeed, 30) << "a slam fade that takes its time";

    TickSeconds clock;
    ScopedSeam<platform::TimeSource> time(&clock);
    ZuButtonMod::ZuButton* advance = window->mixerWin->advance();
    QTest::mousePress(advance, Qt::LeftButton, {}, advance->rect().center());
    const QDateTime afterTheFade = clock.now();
    QTest::mouseRelease(advance, Qt::LeftButton, {}, advance->rect().center());
    ASSERT_TRUE(onAir(tones[1]));

    const PlayLog::Entry* entry = nullptr;
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == tones[1]) entry = &e;
    ASSERT_NE(entry, nullptr) << "the play is waiting to be written";
    // The fade from the centre to the right deck's end lasts segspeed ticks: the play is
    // logged when it began, not when the transition came after it.
    EXPECT_GE(entry->queuedAt.secsTo(afterTheFade), window->segspeed - 1)
        << entry->queuedAt.toString().toStdString() << " " << afterTheFade.toString().toStdString();
}

}  // namespace
