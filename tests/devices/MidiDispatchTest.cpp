// The dispatcher on a double of the program's functions: which function a queued message
// runs, with note-off, channels, the shift layer, 14-bit tempo faders and the order of tests.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "devices/MIDIcc.h"
#include "devices/MidiDispatcher.h"
#include "devices/MidiInputQueue.h"
#include "devices/MidiMapping.h"

namespace {

class RecordingMidiFunctions final : public MidiFunctionTarget {
  public:
    std::vector<MidiFunctionCall> calls;
    std::vector<bool> shiftLampsSent;
    void run(const MidiFunctionCall& call) override { calls.push_back(call); }
    void shiftLamps(bool held) override { shiftLampsSent.push_back(held); }
    QStringList names() const {
        QStringList all;
        for (const MidiFunctionCall& c : calls) all << c.function;
        return all;
    }
};

// The mapping window's learn mode and console, the debug log and the shared alert.
class RecordingHooks final : public MidiDispatchHooks {
  public:
    bool learn = false, console = false, alertOpen = false;
    QStringList learned, logged;
    bool learning() override { return learn; }
    bool consoleOn() override { return console; }
    void learnData(std::int64_t status, std::int64_t number, std::int64_t value, bool shift,
                   const QString& leftPads, const QString& rightPads) override {
        learned << QStringLiteral("%1/%2/%3%4 %5|%6")
                       .arg(status)
                       .arg(number)
                       .arg(value)
                       .arg(shift ? QStringLiteral("s") : QString())
                       .arg(leftPads, rightPads);
    }
    void logline(const QString& text) override { logged << text; }
    bool answerOkAlert() override { return std::exchange(alertOpen, false); }
};

class MidiDispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mapping.SetCode(QStringLiteral("LeftPlay"), QStringLiteral("144"), QStringLiteral("36"));
        mapping.SetCode(QStringLiteral("RightPlay"), QStringLiteral("144"), QStringLiteral("36s"));
        mapping.SetCode(QStringLiteral("AdvanceSegue"), QStringLiteral("176"), QStringLiteral("7"));
        mapping.SetCode(QStringLiteral("LeftShift"), QStringLiteral("144"), QStringLiteral("60"));
        mapping.SetCode(QStringLiteral("LeftPitchTempo"), QStringLiteral("224"),
                        QStringLiteral("0"));
        mapping.SetCode(QStringLiteral("InsertBreakTrack"), QStringLiteral("144"),
                        QStringLiteral("50"));
        mapping.updateValues();
    }
    void TearDown() override { MIDIcc::reset(); }

    void feed(std::initializer_list<int> bytes) {
        QByteArray packet;
        for (int b : bytes) packet.append(static_cast<char>(b));
        queue.appendPacket(packet);
        queue.drain([this](const auto& d, std::size_t first, std::size_t last) {
            dispatcher.midiStuff(d, first, last);
        });
    }

    MidiMapping mapping;
    RecordingMidiFunctions functions;
    RecordingHooks hooks;
    MidiDispatcher dispatcher{functions, &hooks};
    MidiInputQueue queue;
};

TEST_F(MidiDispatchTest, MessagesRunTheirFunctionsInQueueOrder) {
    feed({0x90, 36, 127, 0xB0, 7, 100});
    EXPECT_EQ(functions.names(),
              (QStringList{QStringLiteral("LeftPlay"), QStringLiteral("AdvanceSegue")}));
    EXPECT_EQ(functions.calls[1].value, 100);
}

TEST_F(MidiDispatchTest, ChannelsNoteOffAndUnknownCodes) {
    feed({0xB4, 7, 1});     // channel 5: the channel is dropped
    feed({0x80, 36, 64});   // note-off: the note-on with value 0
    feed({0x90, 99, 127});  // mapped to nothing
    feed({0x00, 0, 0});     // an all-zero message matches no unassigned code
    ASSERT_EQ(functions.names(),
              (QStringList{QStringLiteral("AdvanceSegue"), QStringLiteral("LeftPlay")}));
    EXPECT_EQ(functions.calls[1].value, 0);

    functions.calls.clear();
    mapping.useSpecificChannels = true;
    mapping.updateValues();
    feed({0xB4, 7, 1});
    feed({0xB0, 7, 1});
    EXPECT_EQ(functions.names(), QStringList{QStringLiteral("AdvanceSegue")});
}

TEST_F(MidiDispatchTest, HeldShiftSelectsTheShiftedLayer) {
    feed({0x90, 60, 127});  // shift down
    EXPECT_TRUE(dispatcher.shiftPressed());
    feed({0x90, 36, 127});  // the shifted code
    feed({0x90, 50, 127});  // insert-break never carries the mark
    feed({0x90, 60, 0});    // shift up: its code is never marked
    EXPECT_FALSE(dispatcher.shiftPressed());
    feed({0x90, 36, 127});
    EXPECT_EQ(functions.names(),
              (QStringList{QStringLiteral("LeftShift"), QStringLiteral("RightPlay"),
                           QStringLiteral("InsertBreakTrack"), QStringLiteral("LeftShift"),
                           QStringLiteral("LeftPlay")}));
    EXPECT_EQ(functions.shiftLampsSent, (std::vector<bool>{true, false}));
}

TEST_F(MidiDispatchTest, ATempoFadersPitchBendIsFourteenBits) {
    feed({0xE0, 0x05, 0x40});
    ASSERT_EQ(functions.calls.size(), 1u);
    EXPECT_EQ(functions.calls[0].function, QStringLiteral("LeftPitchTempo"));
    EXPECT_TRUE(functions.calls[0].highResolution);
    EXPECT_EQ(functions.calls[0].value, 0x40 * 128 + 5);
    EXPECT_EQ(functions.calls[0].number, 0);
}

TEST_F(MidiDispatchTest, TwoFunctionsOnOneCodeRunTheEarlierOnly) {
    mapping.SetCode(QStringLiteral("Crossfader"), QStringLiteral("176"), QStringLiteral("7"));
    mapping.updateValues();
    feed({0xB0, 7, 1});
    EXPECT_EQ(functions.names(), QStringList{QStringLiteral("Crossfader")});
}

TEST_F(MidiDispatchTest, LearnTakesEachPressOnceAndStillRunsIt) {
    hooks.learn = true;
    feed({0x90, 36, 127});  // learned, and runs its function all the same
    feed({0x90, 36, 0});    // a release is not learned
    feed({0x90, 36, 127});  // the same press again: not learned twice
    feed({0x90, 60, 127});  // a held shift button is not learned itself
    feed({0x90, 36, 127});  // but the shift state changed: learned with shift
    EXPECT_EQ(hooks.learned,
              (QStringList{QStringLiteral("144/36/127 |"), QStringLiteral("144/36/127s |")}));
    EXPECT_EQ(functions.names(),
              (QStringList{QStringLiteral("LeftPlay"), QStringLiteral("LeftPlay"),
                           QStringLiteral("LeftPlay"), QStringLiteral("LeftShift"),
                           QStringLiteral("RightPlay")}));
    // The pad modes go along with the message.
    dispatcher.state().leftPadsMode = QStringLiteral("loop");
    feed({0x90, 40, 100});
    EXPECT_EQ(hooks.learned.last(), QStringLiteral("144/40/100s loop|"));
    EXPECT_TRUE(hooks.logged.isEmpty());
}

TEST_F(MidiDispatchTest, TheConsoleLogsPressesAsReceived) {
    hooks.console = true;
    feed({0x80, 36, 64});  // a note-off with its own status
    feed({0x90, 36, 0});
    EXPECT_EQ(hooks.logged, QStringList{QStringLiteral("s:128 c:36 v:64")});
}

TEST_F(MidiDispatchTest, AStrongPressAnswersAnOkAlertAndEndsItsBatchButForAShiftRelease) {
    hooks.alertOpen = true;
    feed({0x90, 36, 65});  // not strong enough: the alert stays
    EXPECT_TRUE(hooks.alertOpen);
    hooks.alertOpen = false;
    functions.calls.clear();
    // Shift held, then the alert answered in the same batch as the shift release and a
    // press: the press acts on nothing, the release still lets Shift go, or every later
    // code would carry the shift mark.
    feed({0x90, 60, 127});
    ASSERT_TRUE(dispatcher.shiftPressed());
    functions.calls.clear();
    hooks.alertOpen = true;
    feed({0xB0, 7, 100, 0x90, 60, 0, 0x90, 36, 127});
    EXPECT_FALSE(hooks.alertOpen);
    EXPECT_FALSE(dispatcher.shiftPressed());
    EXPECT_EQ(functions.names(), QStringList{QStringLiteral("LeftShift")});
    // The next batch runs as ever.
    functions.calls.clear();
    feed({0x90, 36, 127});
    EXPECT_EQ(functions.names(), QStringList{QStringLiteral("LeftPlay")});
}

TEST_F(MidiDispatchTest, ABareAutoSegueNumberMatchesTheFirstDataByteOfAnyMessage) {
    MIDIcc::AutoSegToggle = 61;
    feed({0xB3, 61, 5, 0x90, 61, 0, 0x90, 36, 127});
    EXPECT_EQ(functions.names(),
              (QStringList{QStringLiteral("AutoSegToggle"), QStringLiteral("AutoSegToggle"),
                           QStringLiteral("LeftPlay")}));
    EXPECT_EQ(functions.calls[1].value, 0);  // a release: the function does nothing with it
}

}  // namespace
