// The DAC-3: input reports played into a recording double of the program's commands (with a
// hand-moved tick clock), and the output reports of the display drawing, byte for byte.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/RuntimeException.h"
#include "devices/Dac3Controller.h"
#include "devices/Dac3Display.h"
#include "platform/TickClock.h"

namespace {

using Deck = Dac3Commands::Deck;

// Commands and lamp messages go into one list, so a test sees their order relative to each other,
// such as a light set before its command and cleared after it. The questions answer from the
// fields and are not recorded.
class RecordingDac3Commands final : public Dac3Commands {
  public:
    QStringList done;
    bool mixer = false, nextIsLeft = true, cueIsOn = false, isPlaying = false;
    // What ksel answers: with 2 the playlist key moves the selection to the top, with 1 it inserts
    // after the cue.
    int focus = 2;

    static QString side(Deck d) {
        return d == Deck::Left ? QStringLiteral("L") : QStringLiteral("R");
    }
    void note(const QString& s) { done << s; }

    void lamp(const char* hex) override { note(QString::fromLatin1(hex)); }
    bool mixerShown() override { return mixer; }
    void mixerAdvance() override { note(QStringLiteral("advance")); }
    void segue() override { note(QStringLiteral("segue")); }
    // Four fixed decimals keep the text stable: fader byte 200 gives 1 + 72 * 0.12 / 127, written
    // "1.0680".
    void setRate(Deck d, double rate) override {
        note(QStringLiteral("rate %1 %2").arg(side(d)).arg(rate, 0, 'f', 4));
    }
    bool playing(Deck) override { return isPlaying; }
    void scrub(Deck d, double ms) override {
        note(QStringLiteral("scrub %1 %2").arg(side(d)).arg(ms));
    }
    // True for exactly one of the two sides: with nextIsLeft false, Right is the next deck and
    // Left is not.
    bool isNextDeck(Deck d) override { return (d == Deck::Left) == nextIsLeft; }
    int ksel() override { return focus; }
    void moveSelectedToTop() override { note(QStringLiteral("to top")); }
    void insertSelectedAfterCue() override { note(QStringLiteral("insert")); }
    void showBpmOrPitch(Deck d) override { note(QStringLiteral("bpm/pitch ") + side(d)); }
    void swapTimeDisplay(Deck d) override { note(QStringLiteral("swap time ") + side(d)); }
    void requestNote() override { note(QStringLiteral("note")); }
    void pitchReset(Deck d) override { note(QStringLiteral("reset ") + side(d)); }
    void pitchLock(Deck d) override { note(QStringLiteral("lock ") + side(d)); }
    void bpmMatch(Deck d) override { note(QStringLiteral("match ") + side(d)); }
    void bend(Deck d, bool up) override {
        note((up ? QStringLiteral("bump ") : QStringLiteral("dip ")) + side(d));
    }
    void bendReturn(Deck d) override { note(QStringLiteral("return ") + side(d)); }
    void cueMemory(Deck d, int i) override {
        note(QStringLiteral("mem %1 %2").arg(side(d)).arg(i));
    }
    void loopIn(Deck d) override { note(QStringLiteral("loop in ") + side(d)); }
    void loopOut(Deck d) override { note(QStringLiteral("loop out ") + side(d)); }
    void loopExit(Deck d) override { note(QStringLiteral("loop exit ") + side(d)); }
    void autoSegue() override { note(QStringLiteral("auto")); }
    void skip(Deck d, double s) override { note(QStringLiteral("skip %1 %2").arg(side(d)).arg(s)); }
    void mixPreview(int s) override { note(QStringLiteral("preview %1").arg(s)); }
    void cue(Deck d) override { note(QStringLiteral("cue ") + side(d)); }
    bool cueOn(Deck) override { return cueIsOn; }
    void play(Deck d) override { note(QStringLiteral("play ") + side(d)); }
    void pause(Deck d) override { note(QStringLiteral("pause ") + side(d)); }
};

// A report: section, button word (bits held down), segue byte, jog, multiplier, fader.
QByteArray report(int section, std::uint32_t down, int segue, int jog, int multiplier, int fader) {
    // The device sends a held button as a 0 bit, so the word is inverted and goes out lowest byte
    // first. Section 0 with bit 30 held and segue 253 becomes 00 FF FF FF BF FD 00 00 00.
    const std::uint32_t word = ~down;
    QByteArray r;
    for (int b : {section, int(word & 255), int(word >> 8 & 255), int(word >> 16 & 255),
                  int(word >> 24), segue, jog, multiplier, fader})
        r.append(static_cast<char>(b));
    return r;
}

// GoogleTest builds a new fixture for each test, so the fader, jog, bend and display key states
// start afresh every time, with fader and jog at 0. That is why reports with fader 0 cause no rate
// change.
class Dac3Test : public ::testing::Test {
  protected:
    // Declared before the controller, which reads its time through platform::ticks, so the
    // hand-moved clock is in place first.
    platform::ManualTickClock clock{1000};
    RecordingDac3Commands commands;
    Dac3Controller dac{commands, &platform::ticks};
    // The report is handled before this returns, so the list is complete at once and an exception
    // reaches the test.
    void play(const QByteArray& r) { dac.ReceivedData(r); }
};

// 126 to 128 is a flat middle at normal speed. Below it the rate falls over 126 steps, above it
// rises over 127, by 0.12 at each end: 64 lies 62 steps under 126, giving about 0.941.
TEST_F(Dac3Test, FaderPositionsGiveTheirRates) {
    for (const auto& [p, rate] : std::vector<std::pair<int, double>>{{0, 0.88},
                                                                     {126, 1.0},
                                                                     {127, 1.0},
                                                                     {128, 1.0},
                                                                     {255, 1.12},
                                                                     {64, 1 - 62 * 0.12 / 126}}) {
        EXPECT_NEAR(Dac3Controller::faderRate(p), rate, 1e-9) << p;
    }
}

TEST_F(Dac3Test, OneReportActsOnOneThing) {
    commands.mixer = false;
    play(report(0, 1u << 30, 253, 0, 0, 0));  // segue beats the cue button
    // With the mixer shown the same segue byte advances the mixer instead; the light is set and
    // cleared around either command.
    commands.mixer = true;
    play(report(0, 0, 253, 0, 0, 0));
    // The new position is stored as it is acted on, which is why the identical report after it
    // finds the fader unchanged and gets as far as the button.
    play(report(255, 1u << 30, 0, 0, 0, 200));  // the fader beats the button
    play(report(255, 1u << 30, 0, 0, 0, 200));  // same fader byte: the button acts
    EXPECT_EQ(commands.done, (QStringList{"70 1A 03", "segue", "70 0A 03", "70 1A 03", "advance",
                                          "70 0A 03", "rate R 1.0680", "cue R"}));
}

// Jog positions run round a ring of 74, and the shorter way is taken: 72 to 2 is 2 + 74 - 72 = +4,
// and 7 to 72 is 65 - 74 = -9. At multiplier 10 a step is worth 5 ms while playing, so -2 gives
// -10 and +9 gives 45.
TEST_F(Dac3Test, JogMovementWrapsAndScrubsAtMostEveryThirdTick) {
    commands.isPlaying = true;
    play(report(0, 0, 0, 72, 10, 0));  // from 0 to 72: -2 (passed 0 going down)
    // One tick after the scrub at 1000 is too early for another; the movement must be added to the
    // next scrub, not lost.
    clock.advance(1);
    play(report(0, 0, 0, 2, 10, 0));  // 72 to 2: +4, too soon: kept
    // Now 1003, three ticks after the last scrub, the earliest moment the next one may go out.
    clock.advance(2);
    play(report(0, 0, 0, 7, 10, 0));  // +5 and the kept +4
    commands.isPlaying = false;
    clock.advance(3);
    play(report(0, 0, 0, 72, 10, 0));  // 7 to 72 passes 0 going down: -9, stopped: 10 ms each
    EXPECT_EQ(commands.done, (QStringList{"scrub L -10", "scrub L 45", "scrub L -90"}));
}

TEST_F(Dac3Test, ButtonsActOnlyAlone) {
    commands.nextIsLeft = false;
    play(report(0, 1u << 0, 0, 0, 0, 0));  // the playlist key from the deck that is not next
    commands.nextIsLeft = true;
    // Bit 0 stays held over three reports with no release between, and the second and third each
    // act: this button works per report, not per press.
    play(report(0, 1u << 0, 0, 0, 0, 0));
    commands.focus = 1;
    play(report(0, 1u << 0, 0, 0, 0, 0));
    play(report(0, (1u << 24) | (1u << 25), 0, 0, 0, 0));  // two buttons: nothing
    play(report(255, 1u << 25, 0, 0, 0, 0));
    // The preview gets a number for the section, 0 for the left.
    play(report(0, 1u << 29, 0, 0, 0, 0));
    play(report(255, 1u << 10, 0, 0, 0, 0));
    // The same button plays while the cue is on and pauses otherwise, although isPlaying is false
    // both times.
    commands.cueIsOn = true;
    play(report(0, 1u << 31, 0, 0, 0, 0));
    commands.cueIsOn = false;
    play(report(0, 1u << 31, 0, 0, 0, 0));
    play(report(0, 1u << 23, 0, 0, 0, 0));
    play(QByteArray(8, char(0)));  // too short: ignored
    EXPECT_EQ(commands.done, (QStringList{"to top", "insert", "skip R 5", "preview 0", "mem R 2",
                                          "play L", "pause L", "auto"}));
}

// The controller remembers the running bend: the first report of that section without the button
// sends the return and forgets it, so a second one sends nothing.
TEST_F(Dac3Test, ABendLastsWhileItsButtonIsHeld) {
    play(report(255, 1u << 7, 0, 0, 0, 0));
    play(report(255, 0, 0, 0, 0, 0));
    play(report(255, 0, 0, 0, 0, 0));  // released already: nothing more
    play(report(0, 1u << 6, 0, 0, 0, 0));
    play(report(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(commands.done, (QStringList{"bump R", "return R", "dip L", "return L"}));
}

// A report of no deck section: the buttons that need no deck act (the preview and the
// display's BPM/pitch toggle as the right section); a step that needs the deck throws, which
// ends the report in the handler's catch-all.
TEST_F(Dac3Test, ASectionOfNoDeckEndsWhereTheDeckIsNeeded) {
    for (int bit : {30, 31, 8, 24, 6}) {
        // Names the bit in a failure message, as all five share one expectation.
        SCOPED_TRACE(bit);
        EXPECT_THROW(play(report(7, 1u << bit, 0, 0, 0, 0)), NilObjectException);
    }
    play(report(7, 1u << 0, 0, 0, 0, 0));  // the playlist key: no deck is the next deck
    // The display key takes turns. This first press shows BPM or pitch, which counts a section
    // that is no deck as the right one; the next press is the time swap, which has no such
    // fallback.
    play(report(7, 1u << 1, 0, 0, 0, 0));
    EXPECT_THROW(play(report(7, 1u << 1, 0, 0, 0, 0)), NilObjectException);   // the time swap
    EXPECT_THROW(play(report(7, 1u << 2, 0, 0, 0, 90)), NilObjectException);  // the fader
    // Had the first attempt stored 90, this report would see an unchanged fader, go on to bit 2,
    // the request key, and record "note" without throwing.
    EXPECT_THROW(play(report(7, 1u << 2, 0, 0, 0, 90)), NilObjectException);  // not stored
    // Puts the clock past the three-tick scrub spacing. The next report also returns the fader to
    // 0, the position still stored, so it is the jog that asks for the deck.
    clock.advance(5);
    EXPECT_THROW(play(report(7, 1u << 2, 0, 5, 4, 0)), NilObjectException);  // a jog scrub
    // The steps that threw left no text behind.
    EXPECT_EQ(commands.done, (QStringList{"bpm/pitch R"}));
}

TEST_F(Dac3Test, TheDisplayKeyAlternates) {
    // The middle press comes from the right section and still takes the second turn: both sections
    // share one alternation.
    for (int i = 0; i < 3; ++i) play(report(i == 1 ? 255 : 0, 1u << 1, 0, 0, 0, 0));
    EXPECT_EQ(commands.done, (QStringList{"bpm/pitch L", "swap time R", "bpm/pitch L"}));
    EXPECT_FALSE(dac.showBPM);
}

// ---- Output ----

class Dac3DisplayTest : public ::testing::Test {
  protected:
    QStringList sent;
    // Appends to sent through this, so sent is declared first. Each message is kept as upper-case
    // hex pairs, such as "99 00 00".
    Dac3Display display{
        [this](const QByteArray& r) { sent << QString::fromLatin1(r.toHex(' ')).toUpper(); }};
};

TEST_F(Dac3DisplayTest, HexTextBecomesBytes) {
    // The trailing space leaves an empty last part, which becomes a zero byte, so three pairs give
    // four bytes. The time display's "90 0B 0E 00" has the same shape. A single digit, as in the
    // next case, is a whole byte: "4" is 04.
    EXPECT_EQ(Dac3Display::hexBytes(QStringLiteral("90 1C 0E ")),
              QByteArray("\x90\x1C\x0E\x00", 4));
    EXPECT_EQ(Dac3Display::hexBytes(QStringLiteral("80 4 12")), QByteArray("\x80\x04\x12"));
}

TEST_F(Dac3DisplayTest, ResetBpmAndPitch) {
    display.ResetDisplay();
    EXPECT_EQ(sent, (QStringList{"99 00 00", "99 01 00", "99 02 00", "70 0A 0C", "70 0B 0C"}));
    sent.clear();
    display.UpdateBPM(false, 128.46);
    EXPECT_TRUE(sent.isEmpty()) << "pitch is shown";
    display.showBPM = true;
    display.UpdateBPM(false, 128.46);
    // mid(5) skips the five messages ahead of the digits. Each hex digit is one decimal place and
    // the tenths are cut, not rounded: 128.46 is sent as 12 84.
    EXPECT_EQ(sent.mid(5), (QStringList{"80 04 12", "80 05 84"}));
    sent.clear();
    display.UpdateBPM(true, 95.2);
    // B is a blank place: 95.2 needs three digits, so the first of the four stays dark. The flag
    // also moves the digits from places 04 and 05 to 0A and 0B.
    EXPECT_EQ(sent.mid(5), (QStringList{"80 0A B9", "80 0B 52"}));
    sent.clear();
    display.UpdateBPM(true, 12345);  // more than the digits hold: the largest shown
    EXPECT_EQ(sent.mid(5), (QStringList{"80 0A 99", "80 0B 99"}));
    display.showBPM = false;
    sent.clear();
    // The digits carry only the size, 2.5 as BB 25; the sign has to show in the 90 messages sent
    // before them.
    display.UpdatePitch(false, -2.5);
    EXPECT_EQ(sent, (QStringList{"90 0B 08", "90 1B 07", "90 1B 09", "90 0B 05", "90 1B 06",
                                 "80 04 BB", "80 05 25"}));
    sent.clear();
    // Zero blanks both digit pairs, and does so before the 90 messages, the reverse of the order
    // for a pitch other than zero.
    display.UpdatePitch(true, 0);
    EXPECT_EQ(sent, (QStringList{"80 0A BB", "80 0B BB", "90 0C 09", "90 0C 08", "90 0C 07",
                                 "90 0C 06", "90 0C 05"}));
}

// A tenth of the track goes out as ten messages, 00 to 09. One second more of 300 falls in the
// same step, so the second call must add nothing.
TEST_F(Dac3DisplayTest, PositionBarSendsOnChangeOnly) {
    display.UpdatePosition(true, 30, 300);
    QStringList expected{"60 0B 00"};
    for (int n = 1; n <= 9; ++n) expected << QStringLiteral("60 1B 0%1").arg(n);
    EXPECT_EQ(sent, expected);
    sent.clear();
    display.UpdatePosition(true, 31, 300);
    display.UpdatePosition(false, 5, 0);  // no length: shown as begun, the step of the start
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(Dac3DisplayTest, TimeDigits) {
    // Minutes lose their leading zero (3 becomes B3) while seconds keep it (7 becomes 07); the
    // first and last pairs are blank.
    display.UpdateTime(false, 0, 3, 7, 0, false, true);
    EXPECT_EQ(sent, (QStringList{"80 00 BB", "80 01 B3", "90 1B 0D", "80 02 07", "90 0B 0E 00",
                                 "80 03 BB", "90 1B 0A"}));
    sent.clear();
    display.UpdateTime(true, 0, 12, 45, 0, false, true);
    EXPECT_EQ(sent.at(0), QStringLiteral("80 06 BB"));
    EXPECT_EQ(sent.at(1), QStringLiteral("80 07 12"));
    // The odd steps between the indexes pass over the 90 messages that stand between the digit
    // pairs.
    EXPECT_EQ(sent.at(3), QStringLiteral("80 08 45"));
    EXPECT_EQ(sent.at(5), QStringLiteral("80 09 BB"));
    sent.clear();
    display.UpdateTime(true, 0, 250, 7, 0, false, true);  // minutes beyond two digits: held
    EXPECT_EQ(sent.at(1), QStringLiteral("80 07 99"));
}

// The step that throws midway adds nothing to the list, and the controller still acts on the
// report after it.
TEST_F(Dac3Test, AReportForNoDeckStillReachesTheButtonsThatNeedNone) {
    play(report(7, 1u << 2, 0, 0, 0, 0));   // the request key
    play(report(7, 1u << 23, 0, 0, 0, 0));  // automatic mode
    play(report(7, 1u << 29, 0, 0, 0, 0));  // preview: counts as the right section
    EXPECT_THROW(play(report(7, 1u << 4, 0, 0, 0, 0)), NilObjectException);  // needs a deck
    play(report(7, 0, 253, 0, 0, 0));                                        // the segue control
    EXPECT_EQ(commands.done,
              (QStringList{"note", "auto", "preview 1", "70 1A 03", "segue", "70 0A 03"}));
}

}  // namespace
