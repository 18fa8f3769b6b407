// Play pressed on the idle deck while its cueing is still due and it holds no track yet, then
// Pause, on the program as main() builds it, the cueing run by its own timer: the pause
// cancels the waiting start, and once cued the deck stands at its cue point, silent.
#include <gtest/gtest.h>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "playback/MyPlayer.h"
#include "support/OpenedProgram.h"
#include "support/PostedBefore.h"
#include "support/WaitUntil.h"

namespace {

TEST(IdleDeckPauseProgram, APauseCancelsTheStartWaitingForTheCueing) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    const std::vector<std::int64_t> tracks = opened.addTones(1, 20);
    Controler* idle = window->DeckNext;
    ASSERT_LT(idle->dbRecord(), 1);
    window->cPlaylist()->list()->insertRows(tracks, 1, {QString(), QString()}, false);

    OpenedProgram::press(idle->playbutt);
    ASSERT_TRUE(idle->playPending());
    ASSERT_LT(idle->dbRecord(), 1) << "the deck was cued before its Play";
    OpenedProgram::press(idle->PauseButt);
    EXPECT_FALSE(idle->playPending());

    ASSERT_TRUE(waitUntil(
        [&] {
            return idle->dbRecord() == tracks[0] && window->cueNextStep == 0 &&
                   idle->cuebutt->value();
        },
        20000));
    // The cueing's idle steps would run a waiting start: several of them run here.
    for (int pass = 0; pass < 5; ++pass) window->cueNextTasks();
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_FALSE(idle->playing || idle->player()->isPlaying());
    EXPECT_TRUE(window->cueNextPostAction.isEmpty());
}

}  // namespace
