// The Advanced page's "Hide interface buttons" in the program as main() builds it with
// imported MP3 tracks: ticked, it hides the buttons the button dialog left out (as the
// operator chose them there before), and they stay hidden as the playlist changes the buttons'
// states; unticked, they come back.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "platform/Seam.h"
#include "preferences/AdvancedPage.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"

namespace {

// The dialog's stored choice: every button shown but the Log button (position 12).
const QString kLogButtonLeftOut = QStringLiteral("00000010000100000000000000");

TEST(HideButtonsRoadProgram, TheTickHidesTheButtonsLeftOutAndTheyStayHiddenAsTheListChanges) {
    StationProgram s(3, 30, {{SettingsIds::HiddenButtonsMask, kLogButtonLeftOut}});
    ASSERT_NE(s.w, nullptr);
    ASSERT_EQ(s.tracks.size(), 3u);
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    ASSERT_NE(shell, nullptr);
    QCheckBox& hide = *shell->window().advanced().HideInterfaceButtons();
    ASSERT_FALSE(hide.isChecked());
    QWidget* log = s.w->Logbutt();
    ASSERT_TRUE(WindowCoords::visible(log));

    hide.setChecked(true);
    EXPECT_FALSE(WindowCoords::visible(log)) << "the Log button is left out";
    EXPECT_TRUE(WindowCoords::visible(s.w->play()));
    // The playlist's rows bring the buttons' states up to date: the left-out one stays away.
    s.queue({s.tracks[0], s.tracks[1]});
    ASSERT_TRUE(s.cued(s.tracks[0]));
    EXPECT_FALSE(WindowCoords::visible(log));

    hide.setChecked(false);
    EXPECT_TRUE(WindowCoords::visible(log)) << "back with the tick off";
}

}  // namespace
