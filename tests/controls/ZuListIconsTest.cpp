// The row icons' caches: the same picture while the colours stay, a rebuild when they
// change, separate entries per badge kind, and no picture for an unknown kind.
#include <gtest/gtest.h>

#include "controls/ZuListIcons.h"

namespace {

TEST(ZuListIconsTest, BadgesAreCachedPerKindAndColours) {
    const QColor white(255, 255, 255), grey(80, 80, 80), red(255, 0, 0);
    const QImage& kind1 = ZuListIcons::drmWarning(white, grey, 1);
    const qint64 key1 = kind1.cacheKey();
    EXPECT_EQ(ZuListIcons::drmWarning(white, grey, 1).cacheKey(), key1);
    EXPECT_EQ(kind1.size(), QSize(37, 22));
    EXPECT_EQ(ZuListIcons::drmWarning(white, grey, 2).size(), QSize(40, 22));
    const qint64 key0 = ZuListIcons::drmWarning(white, grey, 0).cacheKey();
    const qint64 redKey = ZuListIcons::drmWarning(red, grey, 1).cacheKey();
    EXPECT_NE(redKey, key1);                                               // the fill changed
    EXPECT_NE(ZuListIcons::drmWarning(red, white, 1).cacheKey(), redKey);  // the letters did
    EXPECT_EQ(ZuListIcons::drmWarning(white, grey, 0).cacheKey(), key0);
    EXPECT_TRUE(ZuListIcons::drmWarning(white, grey, 3).isNull());
}

// The badge is filled with the first colour (the row's text colour) and lettered in the
// second (the row's back colour).
TEST(ZuListIconsTest, TheBadgeIsFilledWithItsFirstColourAndLetteredInItsSecond) {
    const QColor red(255, 0, 0), grey(80, 80, 80);
    const QImage& badge = ZuListIcons::drmWarning(red, grey, 2);
    EXPECT_EQ(badge.pixelColor(1, 11), red);
    EXPECT_EQ(badge.pixelColor(20, 20), red);  // below the letters, which have no descender
    int lettered = 0;
    for (int y = 0; y < badge.height(); ++y)
        for (int x = 0; x < badge.width(); ++x) lettered += badge.pixelColor(x, y) == grey;
    EXPECT_GT(lettered, 10);
}

TEST(ZuListIconsTest, TheVideoSignFollowsItsColourAndTheWarningIsBuiltOnce) {
    const qint64 black = ZuListIcons::video(QColor(0, 0, 0)).cacheKey();
    EXPECT_FALSE(ZuListIcons::video(QColor(0, 0, 0)).isNull());
    EXPECT_EQ(ZuListIcons::video(QColor(0, 0, 0)).cacheKey(), black);
    EXPECT_NE(ZuListIcons::video(QColor(9, 9, 9)).cacheKey(), black);
    EXPECT_EQ(ZuListIcons::video(QColor(9, 9, 9)).size(), QSize(26, 22));
    const qint64 warning = ZuListIcons::warning().cacheKey();
    EXPECT_EQ(ZuListIcons::warning().cacheKey(), warning);
    EXPECT_EQ(ZuListIcons::warning().pixelColor(13, 13), QColor(0xEE, 0, 0));  // the icon's mark
    EXPECT_EQ(ZuListIcons::warning().pixelColor(1, 2), QColor(255, 255, 255));
}

}  // namespace
