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
    EXPECT_NE(ZuListIcons::drmWarning(red, grey, 1).cacheKey(), key1);  // text colour changed
    EXPECT_EQ(ZuListIcons::drmWarning(white, grey, 0).cacheKey(), key0);
    EXPECT_TRUE(ZuListIcons::drmWarning(white, grey, 3).isNull());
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
