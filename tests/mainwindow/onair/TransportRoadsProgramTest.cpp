// The transport of the deck on air as the operator reaches it, in the program as main() builds
// it with imported MP3 tracks: the keyboard's media keys (with media keys on), the compact
// deck's buttons and position knob, and the window's key that segues now.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <functional>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "core/SettingsIds.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "platform/Seam.h"
#include "support/AnsweringAlert.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A key the keyboard sends to the program's window (a media key carries no text).
void key(StationProgram& s, Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : s.w;
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(target, &release);
}

// Two tracks queued, the first one on air.
void firstOnAir(StationProgram& s) {
    s.queue({s.tracks[0], s.tracks[1], s.tracks[2]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(s.cued(s.tracks[1]));
}

bool movedPast(StationProgram& s, double seconds) {
    return waitUntil([&] { return s.w->movieticks > seconds; }, 30000);
}

const Case kCases[] = {
    {"TheVolumeKeysStepTheMasterVolume",
     [](StationProgram& s) {
         ZuKnob& volume = *s.w->volControl();
         volume.setValue(200);
         // Each key glides the volume a step.
         key(s, Qt::Key_VolumeUp);
         EXPECT_TRUE(waitUntil([&] { return volume.value() > 200; }, 30000));
         ASSERT_TRUE(waitUntil(
             [&] {
                 const int before = volume.value();
                 return !waitUntil([&] { return volume.value() != before; }, 200);
             },
             30000));
         const int up = volume.value();
         key(s, Qt::Key_VolumeDown);
         EXPECT_TRUE(waitUntil([&] { return volume.value() < up; }, 30000));
     }},
    {"ThePlayKeyStartsTheStoppedPlaylistThenPausesTheDeckOnAir",
     [](StationProgram& s) {
         s.queue({s.tracks[0], s.tracks[1]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         key(s, Qt::Key_MediaPlay);
         ASSERT_TRUE(s.onAir(s.tracks[0]));
         key(s, Qt::Key_MediaPlay);
         EXPECT_TRUE(waitUntil([&] { return !s.w->DeckCurrent->playing; }, 30000))
             << "the deck on air pauses";
     }},
    {"TheForwardAndRewindKeysMoveTheTrackOnAirFiveSeconds",
     [](StationProgram& s) {
         firstOnAir(s);
         key(s, Qt::Key_AudioForward);
         EXPECT_TRUE(movedPast(s, 5));
         const double forward = s.w->movieticks;
         key(s, Qt::Key_AudioRewind);
         EXPECT_TRUE(waitUntil([&] { return s.w->movieticks < forward - 3; }, 30000))
             << s.w->movieticks << " after " << forward;
     }},
    {"ThePreviousKeyStepsTheCuePositionBack",
     [](StationProgram& s) {
         firstOnAir(s);
         s.w->pl_ff_click();
         ASSERT_TRUE(s.cued(s.tracks[2]));
         key(s, Qt::Key_MediaPrevious);
         EXPECT_TRUE(s.cued(s.tracks[1])) << "the row after the one on air is next again";
     }},
    {"TheEjectKeySeguesWhileTheProgramIsInFront",
     [](StationProgram& s) {
         firstOnAir(s);
         key(s, Qt::Key_Eject);
         EXPECT_TRUE(s.onAir(s.tracks[1]));
     }},
    {"TheCompactDecksButtonsPauseJumpAndStepTheTrackOnAir",
     [](StationProgram& s) {
         firstOnAir(s);
         cControllerMini& mini = *s.w->DeckMini();
         // Play to the end: 15 s before the segue point.
         emit mini.playcurend()->MouseDown(1, 1);
         EXPECT_TRUE(movedPast(s, 13)) << s.w->movieticks;
         emit mini.rewind()->MouseDown(1, 1);
         EXPECT_TRUE(waitUntil([&] { return s.w->movieticks < 12; }, 30000)) << s.w->movieticks;
         const double back = s.w->movieticks;
         emit mini.fastforward()->MouseDown(1, 1);
         EXPECT_TRUE(movedPast(s, back + 4));
         emit mini.playpausecur()->MouseDown(1, 1);
         EXPECT_TRUE(waitUntil([&] { return !s.w->DeckCurrent->playing; }, 30000));
     }},
    {"TheCompactDecksKnobMovesTheTrackOnAir",
     [](StationProgram& s) {
         firstOnAir(s);
         cControllerMini& mini = *s.w->DeckMini();
         ZuKnob& knob = *mini.CurrentPos();
         knob.setValue(knob.maximum() / 2);
         EXPECT_TRUE(movedPast(s, 10)) << s.w->movieticks;
     }},
    {"OptionCommandSpaceSeguesNowAndOffersTheSegueTime",
     [](StationProgram& s) {
         firstOnAir(s);
         ASSERT_TRUE(movedPast(s, 1));
         AnsweringAlert no(1);
         ScopedSeam<encodedecode::AlertService> alerts(&no);
         QWindow* window = s.w->windowHandle();
         QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
         QTest::keyPress(window, Qt::Key_Control, Qt::AltModifier | Qt::ControlModifier);
         QTest::keyClick(window, Qt::Key_Space, Qt::AltModifier | Qt::ControlModifier);
         QTest::keyRelease(window, Qt::Key_Control, Qt::AltModifier);
         QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
         EXPECT_TRUE(s.onAir(s.tracks[1]));
         EXPECT_EQ(no.shown.size(), 1) << "the segue time was offered";
     }},
};

class TransportRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(TransportRoadsProgram, Case) {
    StationProgram station(3, 30, {{SettingsIds::MediaKeysOn, QStringLiteral("10.15")}});
    ASSERT_TRUE(station.ready(3));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, TransportRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
