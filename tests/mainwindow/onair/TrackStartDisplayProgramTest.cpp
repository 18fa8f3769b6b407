// The screen at a track start on the program as main() builds it: the default-segue display
// shows whether the started deck trims its own end as it stands before the segue overrides,
// so a track whose segue point a back-timed segue moves still shows it.
#include <gtest/gtest.h>

#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "platform/TickClock.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

TEST(TrackStartDisplayProgram, TheDefaultSegueDisplayIsSetBeforeTheSegueOverrides) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);

    // A 100 s track that segues at its very end: the deck trims its end itself.
    const std::vector<std::int64_t> records =
        opened.addTones(2, 100, QStringLiteral("Long"), QStringLiteral("01:40.00"));
    // The first one back-times to the next one's intro: a segue override at its start.
    zuDbMod::zuData().fadeOverride(records[0], 0, 3);
    if (!window->AutoSegIsOn) OpenedProgram::press(window->autoseg());
    ASSERT_TRUE(window->AutoSegIsOn);
    window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                            false);
    window->cueNext(true);

    // The tick clock stands still: the main loop's one-second indicator, which follows the
    // deck as it stands now, has its run on this tick and does not come round again.
    platform::ManualTickClock clock(1000000);
    window->mainloop();
    window->defseg()->setVisible(false);
    OpenedProgram::press(window->play());
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent && window->DeckCurrent->playing &&
                   window->DeckCurrent->dbRecord() == records[0];
        },
        20000));
    // The override moved the segue point, yet the display shows the deck's own trim.
    EXPECT_NE(window->DeckCurrent->LengthSegueTimeOverride, 0);
    EXPECT_FALSE(window->defseg()->isHidden());
}

}  // namespace
