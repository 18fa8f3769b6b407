// The shared opening of the program tests: what a test stores before the program is made is
// what the program reads, also with a settings store of the test's own installed beside it;
// the menu texts follow the system version the program declares.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <initializer_list>
#include <optional>

#include "app/menus/Menu.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/window/FullScreenMode.h"
#include "playback/AVEngine.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

TEST(ProgramOpening, TheProgramReadsTheDataFolderAndSettingsTheTestStored) {
    // The segue shortcut's switch, stored before the program is made, is read by its opening.
    programopening::storeSetting(SettingsIds::CommandSpaceSegueOff, QStringLiteral("1"));
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    EXPECT_EQ(QFileInfo(encodedecode::libpath()).canonicalFilePath(),
              QFileInfo(opened.data.path()).canonicalFilePath());
    EXPECT_TRUE(opened.window->disableCommandSpaceSegue);
    // The system version the program declares names the preferences item "Settings...".
    const QAction* preferences = Menu::instance().item(QStringLiteral("FilePreferences"));
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->text(), QStringLiteral("Settings..."));
}

// Without a MIDI service (no ALSA sequencer: KELVARA_MIDI unset on a machine without one),
// the opening says so and goes on to its main loop.
TEST(ProgramOpening, AMissingMidiServiceIsSaidAndTheOpeningGoesOn) {
    if (QFile::exists(QStringLiteral("/dev/snd/seq"))) GTEST_SKIP() << "this machine has MIDI";
    qunsetenv("KELVARA_MIDI");
    OpenedProgram opened;
    qputenv("KELVARA_MIDI", "null");
    ASSERT_NE(opened.window, nullptr);
    const auto notice = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    ASSERT_TRUE(waitUntil([&] { return notice() != nullptr; }, 30000));
    EXPECT_EQ(notice()->text(),
              QStringLiteral("An error occurred initializing CoreMIDI device.  Please check your "
                             "system\u2019s MIDI settings, or ignore this message if you are not "
                             "using a MIDI device."));
    EXPECT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    EXPECT_TRUE(notice()) << "it stays over the main window that came after it";
    EXPECT_EQ(opened.window->mainLoopTimer2()->mode(), Timer::Multiple);
    notice()->close();
}

// The main window comes in with a fade: it is shown transparent, and opaque once it is in.
TEST(ProgramOpening, TheMainWindowFadesIn) {
    struct FirstShow final : QObject {
        std::optional<double> opacity;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && !opacity)
                if (auto* w = qobject_cast<form1*>(watched)) opacity = w->windowOpacity();
            return false;
        }
    } first;
    qApp->installEventFilter(&first);
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    EXPECT_TRUE(waitUntil([&] { return opened.window->isVisible(); }, 30000));
    qApp->removeEventFilter(&first);
    ASSERT_TRUE(first.opacity.has_value());
    EXPECT_EQ(*first.opacity, 0.0);
    EXPECT_TRUE(waitUntil([&] { return opened.window->windowOpacity() == 1.0; }, 30000));
}

// A video window stored as always open, in full screen, says at the start how full screen is
// left.
TEST(ProgramOpening, AVideoWindowKeptOpenInFullScreenSaysHowToLeaveIt) {
    OpenedProgram opened({{SettingsIds::VideoWindowSize, QStringLiteral("3")},
                          {SettingsIds::VideoOutputMode, QStringLiteral("1")}});
    ASSERT_NE(opened.window, nullptr);
    AVEngine& host = avengine::host();
    EXPECT_EQ(host.vidshow, 1);
    EXPECT_TRUE(host.showing);
    EXPECT_NE(host.exitWarning(), nullptr);
}

TEST(ProgramOpening, TheControlsOfAPlayingTrackWaitHiddenForOne) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    form1& w = *opened.window;
    ASSERT_NE(w.DeckMini(), nullptr);
    cControllerMini& mini = *w.DeckMini();
    for (QWidget* control : std::initializer_list<QWidget*>{
             mini.introtext(), mini.playpausecur(), mini.playcurend(), mini.rewind(),
             mini.fastforward(), mini.CurrentPos(), w.pmovestop(), w.pmovefoward(), w.pmoveback(),
             w.pplayend()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(w.pcurrenttime()->text().isEmpty());
    EXPECT_TRUE(w.ptext()->text().isEmpty());
}

// The opening leaves full screen once the window is placed, which gives a first start (no
// frame stored) the default frame for the main screen, as large at least as the window may be.
TEST(ProgramOpening, AFirstStartTakesTheFrameLeavingFullScreenGives) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    form1& w = *opened.window;
    ASSERT_TRUE(waitUntil([&] { return w.startup.framePlaced; }, 30000));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const fullscreen::LeavingFrame frame =
        fullscreen::leavingFrame(QRect(), screen->geometry(), screen->availableGeometry());
    if (frame.kind == fullscreen::LeavingFrame::Kind::Maximize) {
        EXPECT_TRUE(waitUntil([&] { return w.isMaximized(); }, 30000));
        return;
    }
    ASSERT_NE(frame.kind, fullscreen::LeavingFrame::Kind::Stored);
    // At that place, and at that size unless the window's layout needs more.
    const auto placed = [&] {
        return w.pos() == frame.content.topLeft() && w.width() >= frame.content.width() &&
               w.height() >= frame.content.height() &&
               (w.size() == frame.content.size() || w.size() == w.minimumSizeHint() ||
                w.size() == w.minimumSize());
    };
    EXPECT_TRUE(waitUntil(placed, 30000))
        << "window at " << w.x() << "," << w.y() << " " << w.width() << "x" << w.height();
}

// A window that left full screen by the desktop's own means, not by the program's command,
// is brought back within the screens once its resize has ended, also when the window system
// resizes nothing for it (as the offscreen one): the round begins once the opening's own
// resize has ended, so no resize end of the opening's is still to come and place the window.
TEST(ProgramOpening, AWindowLeftFullScreenByTheDesktopComesBackOnScreen) {
    OpenedProgram opened;
    ASSERT_NE(opened.window, nullptr);
    form1& w = *opened.window;
    ASSERT_TRUE(waitUntil([&] { return w.startup.framePlaced && !w.isResizing; }, 30000));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto offScreen = [&] { return !screen.intersects(w.frameGeometry()); };

    w.move(screen.right() + 4000, screen.bottom() + 4000);
    ASSERT_TRUE(waitUntil(offScreen, 30000));
    w.showFullScreen();
    ASSERT_TRUE(waitUntil([&] { return w.isFullScreen(); }, 30000));
    w.showNormal();
    EXPECT_TRUE(waitUntil([&] { return !offScreen(); }, 30000))
        << "window at " << w.x() << "," << w.y();
}

}  // namespace
