// The main window's side of a deck's Search by BPM: the library pane sorted by BPM with the
// order it had kept to return to, and the deck's tempo typed into its search field.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "../core/UiServicesDouble.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/DeckTempoWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"

namespace {

TEST(DeckTempoWindow, SearchByBpmSortsTheLibraryByBpmAndTypesTheTempo) {
    UiServicesDouble ui;
    zuDbMod::setZuData(std::make_unique<zuDb>());
    {
        form1 window;
        ASSERT_EQ(&Seam<DeckTempoWindow>::get(), window.deckTempo_.get());
        ASSERT_TRUE(window.cLibrary() && window.cLibrary()->header());
        ZuSearchField* field = window.cLibrary()->header()->search();
        field->mode = QStringLiteral("Artist");
        window.sortLib = TR::TRbyTitle();
        Seam<DeckTempoWindow>::get().searchLibraryByBpm(QStringLiteral("131"));
        EXPECT_EQ(window.sortReturnAfterMatchBPM, TR::TRbyTitle());
        EXPECT_EQ(window.sortLib, TR::TRbyBPM());
        EXPECT_EQ(window.cLibrary()->SortOrder(), TR::TRbyBPM());
        EXPECT_EQ(field->input()->text(), QStringLiteral("131"));
        EXPECT_TRUE(field->mode.isEmpty());  // a plain search
        // A second search in a row keeps "by bpm" as the order to return to.
        Seam<DeckTempoWindow>::get().searchLibraryByBpm(QStringLiteral("120"));
        EXPECT_EQ(window.sortReturnAfterMatchBPM, TR::TRbyBPM());
    }
    EXPECT_NE(dynamic_cast<DeckTempoWindowDefaults*>(&Seam<DeckTempoWindow>::get()), nullptr);
    zuDbMod::setZuData(nullptr);
}

}  // namespace
