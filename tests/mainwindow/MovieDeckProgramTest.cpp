// A video track on a deck of the program as main() builds it, played by the movie engine
// over the null device: its length is the library's measure when the sound is a little
// shorter than the picture, its key lock keeps the deck's speed and plays on where it was
// with the file left open, and in discrete mode the idle deck's key lock keeps the video's
// sound on the cue output.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "decks/DeckWindow.h"
#include "editor/edit1.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/Seam.h"
#include "platform/audio/AudioFilePlayer.h"
#include "playback/AVEngine.h"
#include "playback/QTAudioPlayer.h"
#include "preferences/outputs/OutputDevicesPage.h"
#include "support/AnsweringAlert.h"
#include "support/OpenedProgram.h"
#include "support/VideoClip.h"
#include "support/WaitUntil.h"
#include "tools/Splash1.h"

namespace {

// 10.5 s of picture over 10 s of sound: the container is as long as the picture, the sound
// the movie engine plays is half a second shorter. Empty when the ffmpeg tool is missing.
QString makeClip(const QString& path) { return videoclip::make(path, 10.5, 10); }

class MovieDeckProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        w = opened.window;
        ASSERT_NE(w, nullptr);
        clip = makeClip(QDir(opened.data.path()).filePath(QStringLiteral("clip.mp4")));
        if (clip.isEmpty()) GTEST_SKIP() << "no ffmpeg tool to make a movie";
        zuDb& db = zuDbMod::zuData();
        movie = db.newRecord();
        db.UniqueID(movie, 0, QStringLiteral("CLIP-1"));
        db.filepath(movie, 0, clip);
        db.title(movie, 0, QStringLiteral("Clip"));
        db.sortDatabase(-1);
    }
    // The rows cued from the top of the playlist.
    void queue(const std::vector<std::int64_t>& records) {
        w->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()), false);
        w->cueNext(true);
    }
    static QTAudioPlayer* moviePlayer(Controler& deck) {
        return dynamic_cast<QTAudioPlayer*>(deck.player());
    }
    bool holds(Controler* deck, std::int64_t record) {
        return waitUntil([&] { return deck && deck->dbRecord() == record && deck->Length() > 0; },
                         15000);
    }

    OpenedProgram opened;
    form1* w = nullptr;
    QString clip;
    std::int64_t movie = 0;
};

TEST_F(MovieDeckProgram, AVideoTracksLengthIsTheLibrarysMeasure) {
    queue({movie});
    ASSERT_TRUE(holds(w->DeckNext, movie));
    QTAudioPlayer* player = moviePlayer(*w->DeckNext);
    ASSERT_NE(player, nullptr) << "the movie engine plays the video";
    EXPECT_NEAR(player->GetDuration(), 10.5, 0.05);
    EXPECT_NEAR(w->DeckNext->Length(), 10.5, 0.05);
}

// The video window is titled with the track it shows; a title edited while the video plays
// reaches it with the next refresh of the now-playing display.
TEST_F(MovieDeckProgram, TheVideoWindowsTitleFollowsAnEditedTitle) {
    queue({movie});
    ASSERT_TRUE(holds(w->DeckNext, movie));
    OpenedProgram::press(w->play());
    AVEngine& host = avengine::host();
    const QString shown = TR::TRVideo() + QStringLiteral(": ");
    ASSERT_TRUE(waitUntil([&] { return host.windowTitle() == shown + "Clip"; }, 30000))
        << host.windowTitle().toStdString();
    zuDbMod::zuData().title(movie, 0, QStringLiteral("Clip Renamed"));
    w->displayCurrent();
    EXPECT_EQ(host.windowTitle(), shown + "Clip Renamed");
}

TEST_F(MovieDeckProgram, KeyLockOnAPlayingVideoDeckKeepsItsSpeedAndPlaysOn) {
    queue({movie});
    ASSERT_TRUE(holds(w->DeckNext, movie));
    OpenedProgram::press(w->play());
    Controler* deck = w->DeckCurrent;
    ASSERT_TRUE(waitUntil([&] { return deck->dbRecord() == movie && deck->playing; }, 30000));
    QTAudioPlayer* player = moviePlayer(*deck);
    ASSERT_NE(player, nullptr);
    OpenedProgram::press(deck->pitchup);
    const double speed = Seam<DeckWindow>::get().outpitch(deck->Channel);
    ASSERT_GT(speed, 1.0);
    ASSERT_TRUE(waitUntil([&] { return player->GetPosition() > 0.3; }, 30000))
        << player->GetPosition();

    const AudioFilePlayer* movieOpen = player->platformPlayer();
    const double before = player->GetPosition();
    OpenedProgram::press(deck->pitchLock);
    EXPECT_TRUE(player->isPitchLocked());
    EXPECT_NEAR(player->GetRate(), speed, 1e-4);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(deck->playing);
    EXPECT_EQ(player->platformPlayer(), movieOpen) << "the file was opened again";
    EXPECT_GE(player->GetPosition(), before);
}

TEST_F(MovieDeckProgram, InDiscreteModeTheIdleDecksKeyLockKeepsTheVideoOnTheCueOutput) {
    if (Splash1* splash = Splash1::existing()) splash->hide();
    {
        AnsweringAlert alerts;
        const ScopedSeam<encodedecode::AlertService> seam(&alerts);
        w->outputs()->devicesPage()->discreteBox()->setChecked(true);
    }
    ASSERT_TRUE(w->discreteoutput);
    // Two tones, then the video: after one segue the left deck is on air and the right deck,
    // idle, holds the video.
    const std::vector<std::int64_t> tones = opened.addTones(2, 30);
    queue({tones[0], tones[1], movie});
    ASSERT_TRUE(holds(w->DeckNext, tones[0]));
    OpenedProgram::press(w->play());
    ASSERT_TRUE(waitUntil([&] { return w->DeckCurrent->playing; }, 30000));
    ASSERT_TRUE(holds(w->DeckNext, tones[1]));
    OpenedProgram::press(w->Segway());
    ASSERT_TRUE(waitUntil(
        [&] {
            return w->DeckCurrent == w->ControllerLeft && w->DeckCurrent->playing &&
                   w->DeckCurrent->dbRecord() == tones[1];
        },
        30000))
        << "the left deck is on air";
    // The cueing has opened the video on the right deck's movie player, for the cue output.
    QTAudioPlayer* player = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            player = moviePlayer(*w->ControllerRight);
            return player && player->dbRecord() == movie && !w->cueNextIsDirty();
        },
        30000));
    ASSERT_EQ(player->outputDeviceName, QStringLiteral("outCue"));

    OpenedProgram::press(w->ControllerRight->pitchLock);
    EXPECT_TRUE(player->isPitchLocked());
    EXPECT_EQ(player->outputDeviceName, QStringLiteral("outCue"));
}

}  // namespace

// A video previewed before the track editor was ever opened plays on the editor's own movie
// player (the editor is made, hidden, to hold it), never on the preview slot's.
TEST_F(MovieDeckProgram, AVideoPreviewBeforeAnyEditorPlaysOnTheEditorsPlayer) {
    FormEditor* side = FormEditor::of(*w);
    ASSERT_TRUE(side == nullptr || !side->editorMade());
    // Selected, and the buttons follow the selection as a click on its row has them do.
    w->currentSelectedRecord = movie;
    buttonstates::refreshButtons(*w);
    OpenedProgram::press(w->previewbutt());
    ASSERT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == movie; }, 30000))
        << "eplay " << w->eplay;
    AVEngine& host = avengine::host();
    EXPECT_EQ(host.playerType[5], AVEngine::QT);
    side = FormEditor::of(*w);
    ASSERT_TRUE(side != nullptr && side->editorMade());
    EXPECT_EQ(host.player(5), side->editor().moviePlayer());
    EXPECT_NE(host.player(5), host.playerQT(4));
    EXPECT_FALSE(side->editor().isVisible());
    EXPECT_TRUE(waitUntil([&] { return host.player(5)->isPlaying(); }, 30000));
    OpenedProgram::press(w->previewbutt());  // stops it
    EXPECT_TRUE(waitUntil([&] { return w->eplay == 0; }, 30000));
}
