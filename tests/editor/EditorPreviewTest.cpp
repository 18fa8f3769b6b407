// The editor's preview on slot 5: opened once per loaded track, stopped cued at the start,
// moved by the seek buttons and the bar, routed and levelled as the main window says, ended
// with the program's pan given back on every road, and the window's width for video.
#include <QPushButton>

#include "EditorTestSupport.h"
#include "controls/Canvas.h"
#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuMonoLabel.h"
#include "core/TR.h"
#include "support/DarkPalette.h"

namespace {

class Preview : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        editor->RecordNumber = db->add({.title = "Song", .path = "/nowhere/song.mp3"});
        editor->editFile = QFileInfo("/nowhere/song.mp3");
        editor->volset->setText("100");
        editor->pitch->setText("10");
    }
};

TEST_F(Preview, OpensOnceStopsCuedAtTheStartAndPlaysFromWhereTheBarStands) {
    editor->previewToggle();
    EXPECT_EQ(player->opens, 1);
    EXPECT_EQ(host.eplay(), 180);
    EXPECT_EQ(editor->CurrentPos->maximum(), 18000);
    EXPECT_TRUE(player->playing);
    EXPECT_DOUBLE_EQ(player->pos, 0);
    EXPECT_DOUBLE_EQ(player->rate, 1.1);
    EXPECT_EQ(player->role, "outCue");
    EXPECT_EQ(player->volumes.back().balance, 0);
    EXPECT_EQ(player->volumes.back().level, 254);
    EXPECT_EQ(editor->movestart->pdf, "iStop");
    EXPECT_EQ(editor->cuecheck->text(), TR::TRStop());

    player->pos = 42;
    editor->previewToggle();  // stop
    EXPECT_EQ(host.eplay(), 0);
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(player->calls.last(), "pauseAt 0");
    EXPECT_EQ(editor->currenttime->text(), "00:00");
    EXPECT_EQ(editor->movestart->pdf, "iPlay");
    EXPECT_EQ(editor->introcheck->text(), TR::TRPlay());

    editor->CurrentPos->setValue(3000, true);  // moved while stopped: cued there, not played
    EXPECT_FALSE(player->playing);
    EXPECT_DOUBLE_EQ(player->pos, 30);
    editor->previewToggle();
    EXPECT_EQ(player->opens, 1);  // the same track is not opened again
    EXPECT_TRUE(player->playing);
    EXPECT_DOUBLE_EQ(player->pos, 30);

    // Cleared by anyone (the main window's own preview), it is opened again.
    editor->previewToggle();
    player->clear();
    editor->previewToggle();
    EXPECT_EQ(player->opens, 2);
}

TEST_F(Preview, SeeksStayWithinTheTrackAndStartAStoppedPreviewFirst) {
    editor->previewForward();  // nothing plays: it starts, then jumps
    EXPECT_EQ(player->opens, 1);
    EXPECT_DOUBLE_EQ(player->pos, 5);
    player->pos = 178;
    editor->previewForward();
    EXPECT_DOUBLE_EQ(player->pos, 179.9);
    player->pos = 3;
    editor->previewRewind();
    EXPECT_DOUBLE_EQ(player->pos, 0);
    editor->previewEnding();
    EXPECT_DOUBLE_EQ(player->pos, 165);
    EXPECT_DOUBLE_EQ(player->rate, 1.1);
}

TEST_F(Preview, AShortTrackPlaysItsEndingFromTheStart) {
    player->openResult = 10;
    editor->previewEnding();
    EXPECT_DOUBLE_EQ(player->pos, 0);
}

TEST_F(Preview, AFailedOpenSaysWhyAndTriesAgainAtTheNextStart) {
    player->openResult = -43;
    editor->previewToggle();
    EXPECT_EQ(host.eplay(), -43);
    EXPECT_EQ(alerts.messages.size(), 1);
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(editor->movestart->pdf, "iPlay");
    EXPECT_EQ(editor->endSmall->text(), TR::TRPlay());
    EXPECT_EQ(player->volumes.back().index, 4);  // the left deck's level again
    player->openResult = 180;
    editor->previewToggle();
    EXPECT_EQ(player->opens, 2);
    EXPECT_TRUE(player->playing);
}

TEST_F(Preview, OnASharedOutputThePreviewIsHardLeftUntilAnyStop) {
    host.route = {QStringLiteral("outCue"), true};
    editor->previewToggle();
    EXPECT_TRUE(host.splitMix);
    EXPECT_EQ(player->volumes.back().balance, -128);
    editor->previewToggle();
    EXPECT_FALSE(host.splitMix);

    // The cancel road gives the program its pan back too.
    editor->previewToggle();
    ASSERT_TRUE(host.splitMix);
    editor->cancel_click();
    EXPECT_FALSE(host.splitMix);
    EXPECT_TRUE(player->calls.contains("clear"));
}

TEST_F(Preview, TheClockAndBarFollowThePlayingPlayer) {
    editor->previewToggle();
    player->pos = 75.9;
    editor->edittimer();
    EXPECT_EQ(editor->currenttime->text(), "01:15");
    EXPECT_EQ(editor->CurrentPos->value(), 7590);
    player->pos = 6000;
    player->dur = 7000;
    editor->edittimer();
    EXPECT_EQ(editor->currenttime->text(), "100:00");
}

TEST_F(Preview, TheMainWindowsOwnStopPutsThePlayIconAndCaptionsBack) {
    editor->previewToggle();
    ASSERT_EQ(editor->introcheck->text(), TR::TRStop());
    editor->showPreviewStopped();
    EXPECT_EQ(editor->movestart->pdf, "iPlay");
    EXPECT_EQ(editor->introcheck->text(), TR::TRPlay());
}

TEST_F(Preview, TheWindowIsWideWithItsVideoAreaOnlyForAVideo) {
    const std::int64_t clip = db->add({.title = "Clip", .path = "/nowhere/clip.mp4"});
    editor->move(500, 100);
    editor->resizeForVideo(1);
    EXPECT_EQ(editor->width(), 470);
    EXPECT_EQ(editor->x(), 735);  // it narrows about its middle
    EXPECT_TRUE(editor->videoControls->isHidden());
    EXPECT_EQ(editor->transport->x(), 93);
    EXPECT_EQ(editor->cancel->x(), 278);
    EXPECT_EQ(editor->save->x(), 370);
    editor->resizeForVideo(clip);
    EXPECT_EQ(editor->width(), 940);
    EXPECT_EQ(editor->x(), 500);
    EXPECT_FALSE(editor->videoControls->isHidden());
    EXPECT_EQ(editor->transport->x(), 328);
}

// On the program's dark window the preview clock takes the secondary label colour, which reads
// there; the layout's dark grey is the light appearance's.
TEST_F(Preview, TheClockReadsOnTheDarkWindow) {
    const DarkPalette dark;
    edit1 onDark(nullptr, std::make_unique<RecordingPlayer>());
    const QColor clock = onDark.currenttime->textColor();
    EXPECT_EQ(clock, SkinColor::secondaryLabelColor());
    EXPECT_TRUE(DarkPalette::readsOn(clock, onDark.palette().color(QPalette::Window)))
        << clock.name().toStdString();
}

}  // namespace
