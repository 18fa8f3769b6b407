// The application object: the dark appearance from construction, Init once with the version
// in the splash window, and the nested event processing that hands a refused quit back once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include "app/App.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "platform/system/HeldKeys.h"
#include "tools/Splash1.h"

TEST(App, StartsDarkAndRunsInitOnceWithTheVersionInTheSplashWindow) {
    QCoreApplication::setApplicationVersion(QStringLiteral("6.3.1"));
    App app;
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 180);
    EXPECT_NE(encodedecode::macOSVersion(), 0.0);

    app.Event_Open();
    EXPECT_TRUE(app.appInit);
    ASSERT_NE(encodedecode::ZuPrefs(), nullptr);
    ZuPreferences* prefs = encodedecode::ZuPrefs();
    Splash1& splash = Splash1::instance();
    splash.launchTimer().stop();
    EXPECT_EQ(splash.vers()->text(), QStringLiteral("Version 6.3.1"));
    EXPECT_TRUE(splash.isVisible());

    app.Init();  // a second trigger (activation, a document) does nothing
    EXPECT_EQ(encodedecode::ZuPrefs(), prefs);
}

TEST(App, AQuitRefusedDuringDoEventsQuitIsAnsweredOnceAndForgottenByDoEvents) {
    App app;
    // The main window records a refused close while the nested loop runs.
    auto refuseClose = [&app] {
        QTimer::singleShot(0, [&app] {
            EXPECT_TRUE(app.doEventsLoopRunning);
            app.doEventsLoopQuitRequest = true;
        });
    };
    refuseClose();
    EXPECT_TRUE(app.DoEventsQuit(50));
    EXPECT_FALSE(app.doEventsLoopRunning);
    EXPECT_FALSE(app.DoEventsQuit(-1));

    refuseClose();
    app.DoEvents(50);
    EXPECT_FALSE(app.doEventsLoopQuitRequest);
    EXPECT_FALSE(app.DoEventsQuit(-1));
}

TEST(HeldKeys, FollowsPressesAndReleasesAndForgetsThemWhenTheProgramIsLeft) {
    platform::HeldKeys& keys = platform::HeldKeys::instance();
    QWidget target;
    QKeyEvent pressP(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &pressP);
    EXPECT_TRUE(keys.isDown(Qt::Key_P));
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&target, &repeatRelease);
    EXPECT_TRUE(keys.isDown(Qt::Key_P));  // an auto-repeat release is no release
    QKeyEvent releaseP(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &releaseP);
    EXPECT_FALSE(keys.isDown(Qt::Key_P));

    QKeyEvent pressA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &pressA);
    QEvent leave(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &leave);
    EXPECT_FALSE(keys.isDown(Qt::Key_A));
}
