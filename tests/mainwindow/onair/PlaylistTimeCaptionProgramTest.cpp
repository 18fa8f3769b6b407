// The playlist's time caption on the program as main() builds it: the main loop works it out
// afresh every five seconds, but not while a mouse button is held down over the window.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "platform/TickClock.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

TEST(PlaylistTimeCaptionProgram, IsNotWorkedOutWhileAMouseButtonIsHeld) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    ZuList& list = *window->cPlaylist()->list();
    list.insertRows(opened.addTones(1, 5), 1, {QString()}, false);
    int captions = 0;
    QObject::connect(&list, &ZuList::TimeChange, [&] { ++captions; });

    // The loop's marks start behind a clock that stands still: the first job runs, then none
    // until the clock is moved on.
    platform::ManualTickClock clock(1000000);
    ASSERT_TRUE(waitUntil([&] { return captions > 0; }, 30000));

    // The button goes down over the playlist, as the window system delivers it.
    QWidget* top = window->window();
    ASSERT_TRUE(waitUntil([&] { return top->isVisible() && top->windowHandle(); }, 30000));
    QWindow* handle = top->windowHandle();
    const QPoint at = list.mapTo(top, QPoint(list.width() / 2, list.height() - 4));
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    QCoreApplication::processEvents();
    captions = 0;  // what the press itself showed
    // A tick five seconds on, run here rather than waited for: its job has had its chance.
    clock.advance(301);
    window->mainloop();
    EXPECT_EQ(captions, 0);

    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    QCoreApplication::processEvents();
    captions = 0;
    clock.advance(301);
    EXPECT_TRUE(waitUntil([&] { return captions > 0; }, 30000));
}

}  // namespace
