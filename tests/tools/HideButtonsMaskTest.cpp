// The stored mask of the button visibility dialog, read leniently and written whole.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "tools/HideButtonsDialog.h"

namespace {

struct MaskCase {
    const char* name;
    const char* stored;
    std::vector<int> hidden;  // positions read as hidden
    const char* written;      // what the next store writes from those boxes
};

}  // namespace

TEST(HideButtonsMask, ReadsLenientlyAndWritesTwentySixCharacters) {
    const MaskCase cases[] = {
        {"nothing stored: all shown", "", {}, "00000010000000000000000000"},
        {"short: missing positions shown", "1", {1}, "10000010000000000000000000"},
        {"long: extra characters ignored",
         "000000000000000000000000111111",
         {25, 26},
         "00000010000000000000000011"},
        {"a 2 hides, a letter or blank shows", "2a 0", {1}, "10000010000000000000000000"},
        {"position 7 is ignored and written as 1",
         "000000000000",
         {},
         "00000010000000000000000000"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        hidebuttons::Shown shown = hidebuttons::parseMask(QString::fromLatin1(c.stored));
        for (int position : c.hidden) EXPECT_FALSE(shown[std::size_t(position - 1)]) << position;
        shown[hidebuttons::kReserved - 1] = true;  // a stored "0" there changes nothing
        EXPECT_EQ(hidebuttons::writeMask(shown), QString::fromLatin1(c.written));
    }
}

namespace {

// The next widget Tab reaches from `w`.
QWidget* nextTab(QWidget* w) {
    QWidget* at = w->nextInFocusChain();
    while (at != w && !(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
    return at;
}

}  // namespace

// Tab runs down each column (Category, Playlists ... then Auto, Events, Mixer ...), leaves
// Rules and Add All to the end after OK; Escape leaves the sheet up, there being no cancel.
TEST(HideButtonsDialog, TabRunsDownTheColumnsAndEscapeLeavesTheSheetUp) {
    HideButtonsDialog& d = HideButtonsDialog::instance();
    EXPECT_EQ(nextTab(d.check(1)), d.check(13));   // Category, then Playlists
    EXPECT_EQ(nextTab(d.check(17)), d.check(11));  // Events, then Mixer: Rules comes last
    EXPECT_EQ(nextTab(d.check(18)), d.check(19));  // Ambient, then Cue Position
    EXPECT_EQ(nextTab(d.check(23)), d.OKbutt());   // Volume, then OK: Add All comes last
    EXPECT_EQ(nextTab(d.OKbutt()), d.check(25));
    EXPECT_EQ(nextTab(d.check(25)), d.check(26));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.hide();
}
