// The stored mask of the button visibility dialog, read leniently and written whole.
#include <gtest/gtest.h>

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
