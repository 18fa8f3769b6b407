// The About box: the splash window above the other windows with its footer and the site's
// address as its link, centred on the screen each time it opens; asked for again while it
// shows, it goes away.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "support/WaitUntil.h"
#include "tools/AboutBox.h"
#include "tools/Splash1.h"

namespace {

TEST(AboutBoxTest, OpensCentredWithItsFooterAndClosesWhenAskedAgain) {
    Splash1& box = Splash1::instance();
    box.launchTimer().stop();
    box.launching = false;
    box.hide();
    box.move(0, 0);

    aboutbox::aboutTheApp();
    ASSERT_TRUE(waitUntil([&] { return box.isVisible(); }, 30000));
    EXPECT_TRUE(box.Footer()->isVisible());
    EXPECT_EQ(box.boottext()->text(), Splash1::productDomain());
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Within the few pixels a window frame moves it.
    EXPECT_LE((box.geometry().center() - screen.center()).manhattanLength(), 6);

    aboutbox::aboutTheApp();
    EXPECT_TRUE(waitUntil([&] { return !box.isVisible(); }, 30000));

    // Moved meanwhile, it is centred again at the next opening.
    box.move(10, 10);
    aboutbox::aboutTheApp();
    ASSERT_TRUE(waitUntil([&] { return box.isVisible(); }, 30000));
    EXPECT_LE((box.geometry().center() - screen.center()).manhattanLength(), 6);
    box.hide();
}

}  // namespace
