// The preview on the program as main() builds it: where the preview button sends it (the cue
// output, the program output while Alt is held at the click), and the Preview item of a track
// row's menu and of the compact deck's menu while another track previews.
#include "TonesProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuCheckBox.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/AVEngine.h"
#include "playback/QTAudioPlayer.h"
#include "support/CompactDeckSpot.h"
#include "support/ContextMenuChoice.h"

namespace {

class PreviewProgram : public TonesProgram {
  protected:
    // The preview button clicked as Qt delivers the click, with `mods` held.
    void clickPreviewButton(Qt::KeyboardModifiers mods) {
        QWidget* button = w->previewbutt();
        QTest::mousePress(button, Qt::LeftButton, mods, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, mods, button->rect().center());
        settle();
        releaseModifiers();
    }
    // The role the preview player was last routed to, by the engine that plays it.
    static QString previewRole() {
        const MyPlayer* player = avengine::host().player(5);
        if (const auto* audio = dynamic_cast<const AUPlayer*>(player))
            return audio->lastOutputRole();
        if (const auto* movie = dynamic_cast<const QTAudioPlayer*>(player))
            return movie->outputDeviceName;
        if (const auto* av = dynamic_cast<const AVAudioPlayer*>(player))
            return av->outputDeviceName;
        return QStringLiteral("(an engine that keeps no role)");
    }
};

TEST_F(PreviewProgram, AltHeldAtTheClickSendsThePreviewToTheProgramOutput) {
    focus(library);
    clickRow(library, 1);
    ASSERT_GT(w->currentSelectedRecord, 0);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
        const char* role;
    };
    for (const Case& c :
         {Case{"a plain click", {}, "outCue"}, Case{"Alt held", Qt::AltModifier, "outPlay"},
          Case{"a plain click after Alt", {}, "outCue"}}) {
        SCOPED_TRACE(c.name);
        clickPreviewButton(c.mods);
        ASSERT_TRUE(waitUntil([&] { return w->eplay > 0; }, 10000)) << "eplay " << w->eplay;
        EXPECT_EQ(previewRole(), QLatin1String(c.role));
        clickPreviewButton({});  // stops it
        ASSERT_TRUE(waitUntil([&] { return w->eplay == 0; }, 5000)) << "eplay " << w->eplay;
    }
}

// Preview in a row's track menu previews that row while another track previews, in either
// list and with the preview locked to its track; on the row already previewing it stops.
TEST_F(PreviewProgram, ATrackMenusPreviewPreviewsItsRow) {
    struct Case {
        const char* name;
        bool playlistRows;
        bool locked;
        int menuSlot;  // the row the menu is asked for; slot 1 previews first
        bool previews;
    };
    for (const Case& c : {Case{"another library row", false, false, 2, true},
                          Case{"another library row, locked", false, true, 3, true},
                          Case{"another playlist row", true, false, 2, true},
                          Case{"the previewing row", false, false, 1, false}}) {
        SCOPED_TRACE(c.name);
        ZuList* list = c.playlistRows ? playlist : library;
        // A closed menu may leave no window active on this platform.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        focus(list);
        clickRow(list, 1);
        const std::int64_t first = w->currentSelectedRecord;
        ASSERT_GT(first, 0);
        clickPreviewButton({});
        ASSERT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == first; }, 10000));
        w->previewLock()->setValue(c.locked);
        const int y = rowMiddle(list, c.menuSlot);
        ASSERT_GE(y, 0);
        QWidget* shell = w->window();
        ASSERT_NO_FATAL_FAILURE(
            chooseFromMenuAt(shell, list->mapTo(shell, QPoint(40, y)), "TrackPreview"));
        const std::int64_t row = w->currentSelectedRecord;
        if (c.previews) {
            ASSERT_NE(row, first);
            EXPECT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == row; }, 10000))
                << "eplay " << w->eplay << ", previewing " << w->previewRecord << ", the row "
                << row;
        } else {
            EXPECT_TRUE(waitUntil([&] { return w->eplay == 0; }, 5000)) << "eplay " << w->eplay;
        }
        settle();
        EXPECT_EQ(w->previewbutt()->value(), c.previews) << "the strip shows the preview";
        w->previewLock()->setValue(false);
        if (w->eplay != 0) clickPreviewButton({});
        ASSERT_TRUE(waitUntil([&] { return w->eplay == 0; }, 5000));
    }
}

// The same from the compact deck's menu, which previews the playing track.
TEST_F(PreviewProgram, TheCompactDecksPreviewPreviewsThePlayingTrack) {
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));
    const std::int64_t playing = w->currentPlayingRecord;
    QPoint spot;  // found first: hiding the mixer moves the focus
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));
    focus(library);
    clickRow(library, 1);
    if (w->currentSelectedRecord == playing) clickRow(library, 2);
    ASSERT_GT(w->currentSelectedRecord, 0);
    ASSERT_NE(w->currentSelectedRecord, playing);
    clickPreviewButton({});
    ASSERT_TRUE(waitUntil([&] { return w->eplay > 0; }, 10000)) << "eplay " << w->eplay;
    ASSERT_NE(w->previewRecord, playing);
    w->doubleClickTicks = 0;
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));  // where the strip left it
    ASSERT_NO_FATAL_FAILURE(chooseFromMenuAt(w->window(), spot, "TrackPreview"));
    EXPECT_TRUE(waitUntil([&] { return w->eplay > 0 && w->previewRecord == playing; }, 10000))
        << "eplay " << w->eplay << ", previewing " << w->previewRecord << ", playing " << playing;
}

}  // namespace
