// A MIDI controller's deck pads on the main window's decks: loop functions in loop mode (the
// start), the cue memories once a side is switched to them, the mode switch moving the
// deck's memory mode on, and the loop pads that leave a loop when pressed again.
#include <gtest/gtest.h>

#include "DeckTestSupport.h"
#include "devices/MIDIcc.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/devices/MidiDeckPads.h"
#include "mainwindow/form1.h"
#include "support/ThemedButtons.h"

namespace {

// Codes given to some pads for a test, the rest unassigned; all put back afterwards.
class PadCodes {
  public:
    PadCodes(std::initializer_list<std::pair<std::int64_t*, std::int64_t>> codes) {
        for (const auto& [code, value] : codes) {
            saved_.push_back({code, *code});
            *code = value;
        }
    }
    ~PadCodes() {
        for (const auto& [code, value] : saved_) *code = value;
    }

  private:
    std::vector<std::pair<std::int64_t*, std::int64_t>> saved_;
};

class DeckMidiPads : public ::testing::Test {
  protected:
    DeckMidiPads() {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
        window.decks().makeDecks();
        for (Controler* deck : {window.ControllerLeft, window.ControllerRight}) {
            deck->setHost(&host);
            deck->setDbRecord(library.add({}));
            deck->showRecordMemories();
        }
        library.db().mixMemory(1, 0, 0, 1234);
        window.ControllerRight->showRecordMemories();
        window.ControllerLeft->showRecordMemories();
    }
    Controler& left() { return *window.ControllerLeft; }
    Controler& right() { return *window.ControllerRight; }
    UiServicesDouble ui;
    FakeHostServices services;
    platform::ManualTickClock clock;
    TestLibrary library;
    TickHost host;
    form1 window;
    MidiDeckPads pads;
    // One pad (note 36 on channel 1) mapped to both the left loop start and the left first
    // memory; the mode switches and a right-deck pad on notes of their own.
    PadCodes codes{{&MIDIcc::LeftLoopIn, 0x9024},     {&MIDIcc::LeftCueMem1, 0x9024},
                   {&MIDIcc::LeftLoopReloop, 0x9025}, {&MIDIcc::LeftCueMemMode, 0x9026},
                   {&MIDIcc::LeftLoopMode, 0x9027},   {&MIDIcc::RightLoopIn, 0x9124},
                   {&MIDIcc::RightCueMem1, 0x9125}};
};

TEST_F(DeckMidiPads, TheDecksLoopAndMemoryButtonsAreDrawnPushButtons) {
    for (ZuPushButton* button : {left().loopButt, left().memSet}) {
        button->open();
        EXPECT_TRUE(button->showsDrawn());
        EXPECT_FALSE(button->b()->DarkMode());
    }
    // A click on the memory mode button moves the mode on and shows it pressed.
    ThemedButtons::click(left().memSet);
    EXPECT_EQ(left().memSet->Caption(), QStringLiteral("Set"));
    EXPECT_TRUE(left().memSet->Value());
}

TEST_F(DeckMidiPads, LoopPadsPlayUntilASideIsSwitchedToItsMemories) {
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftCueMem1")));  // the shared pad: a loop
    EXPECT_EQ(left().loopButt->Caption(), QStringLiteral("Out"));
    EXPECT_TRUE(pads.press(window, QStringLiteral("RightCueMem1")));  // memories are off
    EXPECT_EQ(right().CueMark, 0);

    // The first press of the memory mode switch already moves the memory mode on.
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftCueMemMode")));
    EXPECT_EQ(left().memSet->Caption(), QStringLiteral("Set"));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftCueMemMode")));
    EXPECT_EQ(left().memSet->Caption(), QStringLiteral("Del"));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftCueMemMode")));
    EXPECT_EQ(left().memSet->Caption(), QStringLiteral("Mem"));
    // Now the shared pad recalls memory 1; the left reloop pad does nothing; the right deck's
    // loop pad still works.
    left().loopButt->setCaption(QStringLiteral("Loop"));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopIn")));
    EXPECT_DOUBLE_EQ(left().CueMark, 12.34);
    EXPECT_EQ(left().loopButt->Caption(), QStringLiteral("Loop"));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopReloop")));
    EXPECT_FALSE(host.left.looping);
    EXPECT_TRUE(pads.press(window, QStringLiteral("RightLoopIn")));
    EXPECT_EQ(right().loopButt->Caption(), QStringLiteral("Out"));

    // Back to loops: the first press of the memory switch from there only turns the pads over.
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopMode")));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftCueMemMode")));
    EXPECT_EQ(left().memSet->Caption(), QStringLiteral("Mem"));
    EXPECT_FALSE(pads.press(window, QStringLiteral("LeftPlay")));  // no pad
}

// One control mapped to a pad and to a mode switch plays the pad; the switch stays unused.
TEST_F(DeckMidiPads, APadWinsOverAModeSwitchOfTheSameCode) {
    PadCodes shared{{&MIDIcc::LeftLoopMode, 0x9124}, {&MIDIcc::LeftCueMemMode, 0x9125}};
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopMode")));  // also RightLoopIn
    EXPECT_EQ(right().loopButt->Caption(), QStringLiteral("Out"));
    EXPECT_TRUE(pads.leftPadsMode.isEmpty());
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftCueMemMode")));  // also RightCueMem1
    EXPECT_TRUE(pads.leftPadsMode.isEmpty());
    EXPECT_EQ(left().memSet->Caption(), QStringLiteral("Mem"));
}

TEST_F(DeckMidiPads, LoopInAndReloopLeaveALoopThatPlays) {
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopReloop")));
    EXPECT_TRUE(host.left.looping);
    EXPECT_EQ(left().loopButt->Caption(), QStringLiteral("Exit"));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopReloop")));
    EXPECT_FALSE(host.left.looping);
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopReloop")));
    EXPECT_TRUE(pads.press(window, QStringLiteral("LeftLoopIn")));  // "Exit" shown: leaves
    EXPECT_FALSE(host.left.looping);
    EXPECT_EQ(left().loopButt->Caption(), QStringLiteral("Loop"));
}

}  // namespace
