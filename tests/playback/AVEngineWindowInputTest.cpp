// Keys typed in the video window, canvas clicks, the Close Window command and the MusicKit
// window events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "AVEngineWindowFake.h"
#include "support/WaitUntil.h"

namespace {

// Drives the video host fake through its key, mouse, menu and MusicKit entry points and reads the
// outcome from two recorders: closeRequests on the host counts requests to close, and calls on the
// services lists the actions in order. Both build up until a test resets them, so a later check in
// the same test also covers the earlier steps.
const QString kEsc = QString(QChar(27));

class VideoInputTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the host, declared last, goes before the services
    // and the presentation.
    FakeVideoServices services;
    FakePresentation presentation;
    FakeVideoHost host;
    void TearDown() override { host.hide(); }
};

TEST_F(VideoInputTest, KeyMap) {
    services.hotkeys[QStringLiteral("a")] = 42;
    struct Case {
        const char* name;
        bool grave, command, disableSegue;
        QString key;
        bool taken;
        int closes;
        QStringList calls;
    };
    // Being taken and having an effect are separate: with grave held, "b" is taken though it
    // triggers nothing, and Escape is taken without a close request, so the hot key branch wins
    // over closing.
    const Case cases[] = {
        {"hot key while grave held", true, false, false, "a", true, 0, {"sfx 42"}},
        {"unassigned hot key still taken", true, false, false, "b", true, 0, {}},
        {"escape while grave held is a hot key", true, false, false, kEsc, true, 0, {}},
        {"escape closes", false, false, false, kEsc, true, 1, {}},
        {"command-period closes", false, true, false, ".", true, 1, {}},
        {"period alone is not taken", false, false, false, ".", false, 0, {}},
        {"command-space segues", false, true, false, " ", true, 0, {"segue"}},
        {"command-space with segue disabled", false, true, true, " ", false, 0, {}},
        {"space alone", false, false, false, " ", false, 0, {}},
        {"other keys", false, true, false, "x", false, 0, {}},
    };
    // One host serves all rows, so both recorders and every input flag are set afresh; only the
    // hot key for "a" carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.closeRequests = 0;
        services.calls.clear();
        host.keys.grave = c.grave;
        host.keys.command = c.command;
        services.disableSegue = c.disableSegue;
        EXPECT_EQ(host.Event_KeyDown(c.key), c.taken);
        EXPECT_EQ(host.closeRequests, c.closes);
        EXPECT_EQ(services.calls, c.calls);
    }
}

TEST_F(VideoInputTest, KeyEventsReachTheKeyMap) {
    host.show();
    // This event carries no text, so Escape has to be recognised by its key code.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    host.keyPressEvent(&esc);
    EXPECT_EQ(host.closeRequests, 1);

    // The grave key down: every key is a hot key, until the grave key goes up.
    host.realKeys = true;
    services.hotkeys[QStringLiteral("1")] = 9;
    QKeyEvent graveDown(QEvent::KeyPress, Qt::Key_QuoteLeft, Qt::NoModifier, QStringLiteral("`"));
    QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent graveUp(QEvent::KeyRelease, Qt::Key_QuoteLeft, Qt::NoModifier, QStringLiteral("`"));
    host.keyPressEvent(&graveDown);
    host.keyPressEvent(&one);
    host.keyPressEvent(&escape);
    EXPECT_EQ(services.calls, QStringList({"sfx 9"}));
    // Still the 1 from the first Escape: the one pressed during grave added nothing.
    EXPECT_EQ(host.closeRequests, 1);
    host.keyReleaseEvent(&graveUp);
    host.keyPressEvent(&one);
    // The list has not grown, so "1" after the release no longer fires its hot key.
    EXPECT_EQ(services.calls, QStringList({"sfx 9"}));
    host.show();
    host.keyPressEvent(&escape);
    EXPECT_EQ(host.closeRequests, 2);
}

TEST_F(VideoInputTest, CanvasClickIsClaimedAndCloseWindowCommand) {
    host.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(QCoreApplication::sendEvent(host.Canvas1(), &press));
    EXPECT_TRUE(host.Canvas1_MouseDown(0, 0));
    // The window system grants activation later, through events, so the test polls for it.
    EXPECT_TRUE(waitUntil([&] { return host.isActiveWindow(); }));

    host.Event_EnableMenuItems();
    EXPECT_EQ(services.calls, QStringList({"enable FileCloseWindow"}));
    EXPECT_TRUE(host.runMenuHandler(QStringLiteral("FileCloseWindow")));
    EXPECT_EQ(host.closeRequests, 1);
    // A command the window does not handle returns false.
    EXPECT_FALSE(host.runMenuHandler(QStringLiteral("EditCopy")));
}

TEST_F(VideoInputTest, MusicKitEventsWithoutAWebPlayer) {
    // The window alone has no web player: no sign-in window; an error is not shown.
    EXPECT_EQ(host.playerMK_NewWindow(QStringLiteral("https://example.invalid/a")), nullptr);
    host.playerMK_Error(5, QStringLiteral("failed"));
    EXPECT_TRUE(services.calls.isEmpty());
}

}  // namespace
