// The web command InsertBreak on the program's window: a break at the next position every
// time, a break already next included, selected as Insert Break > Next Position leaves it,
// and with no question on the station's screen (the request would wait on it).
#include "../TonesProgram.h"
#include "decks/Controler.h"
#include "network/WebCommandTarget.h"
#include "platform/Seam.h"
#include "support/ModalWatch.h"

namespace {

class WebInsertBreakProgram : public TonesProgram {
  protected:
    int trackCount() const override { return 2; }
};

TEST_F(WebInsertBreakProgram, EveryRequestPutsABreakAtTheNextPosition) {
    // The idle deck's track is heard (played to the headphones, the crossfader in the middle):
    // Insert Break from the station's own controls asks before replacing it.
    ASSERT_TRUE(waitUntil(
        [&] { return w->DeckNext->dbRecord() == tracks[0] && w->cueNextStep == 0; }, 10000));
    w->mixlevel = 128;
    w->DeckNext->play_click();
    ModalWatch watch;
    EXPECT_FALSE(w->insertBreak(true, QString())) << "Escape answers Cancel";
    ASSERT_EQ(watch.seen.size(), 1);
    EXPECT_EQ(playlist->listCount, 2);

    network::WebCommandTarget& station = Seam<network::WebCommandTarget>::get();
    ASSERT_TRUE(station.insertBreak());
    ASSERT_TRUE(station.insertBreak());  // a break is next already: another goes above it
    std::vector<std::int64_t> rows;
    for (int row = 1; row <= playlist->listCount; ++row) rows.push_back(playlist->recordAt(row));
    EXPECT_EQ(rows, (std::vector<std::int64_t>{-1, -1, tracks[0], tracks[1]}));
    EXPECT_EQ(playlist->listIndex(), 1);
    EXPECT_EQ(playlist->selCount, 1);
    EXPECT_EQ(watch.seen.size(), 1) << "no question for the requests";
}

}  // namespace
