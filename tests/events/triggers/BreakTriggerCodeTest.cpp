// The trigger code: writing, reading back whole or refusing, the old forms, the escapes.
#include <gtest/gtest.h>

#include "events/triggers/BreakTriggerCode.h"

using namespace triggers;

namespace {

// The six digits after the port code are not set here, so the 430000 in the expected codes comes
// from the defaults of BreakTriggerSetting.
BreakTriggerSetting exampleSetting() {
    BreakTriggerSetting s;
    s.portCode = QStringLiteral("K");
    s.timeout = QStringLiteral("300");
    s.segueDelay = QStringLiteral("2.5");
    s.micOn = true;
    s.send = QStringLiteral("GO");
    s.receive = QStringLiteral("NEXT");
    s.reply = QStringLiteral("OK");
    return s;
}

}  // namespace

TEST(BreakTriggerCodeTest, WritesTheCodeOfASetting) {
    BreakTriggerSetting s = exampleSetting();
    EXPECT_EQ(encodeTriggerCode(s), "[K430000S300D2.5Mic] (GO) {NEXT} (OK)");
    // A zero delay, a mic that is off and an empty reply are left out of the code altogether,
    // while the timeout stays as S0.
    s.segueDelay = QStringLiteral("0.0");
    s.micOn = false;
    s.reply.clear();
    s.timeout = QStringLiteral("x");  // no number: no timeout
    EXPECT_EQ(encodeTriggerCode(s), "[K430000S0] (GO) {NEXT}");
    // The delay is written as typed, without added decimals.
    s.segueDelay = QStringLiteral("3");
    EXPECT_EQ(encodeTriggerCode(s), "[K430000S0D3] (GO) {NEXT}");
}

TEST(BreakTriggerCodeTest, ReadsCodesBackAsTheEditorShowsThem) {
    struct Case {
        const char* code;
        // Read from the digits after the port code: the first is baud, the second bits and the
        // sixth usb, so A920009 gives 9, 2 and 9.
        int baud, bits, usb;
        // Seconds as text. T005 is 5 minutes and reads as "300"; S0 reads as empty, while an old
        // code without a timeout reads as "0".
        const char* timeout;
        const char* delay;
        // True for both "Mic" and "MIC".
        bool mic;
        const char *send, *receive, *reply;
    };
    const Case cases[] = {
        {"[K430000S300D2.5Mic] (GO) {NEXT} (OK)", 4, 3, 0, "300", "2.5", true, "GO", "NEXT", "OK"},
        {"[K430000S0] (GO) {NEXT}", 4, 3, 0, "", ".0", false, "GO", "NEXT", ""},
        // The old form: the port's row, the timeout in minutes.
        {"[0430000T005] (GO) {NEXT}", 4, 3, 0, "300", ".0", false, "GO", "NEXT", ""},
        {"[3430000] (GO) {NEXT}", 4, 3, 0, "0", ".0", false, "GO", "NEXT", ""},
        {"[K430000S0D0MIC] (*0021) {S0P,A,0,1,0,0,0,0,0} (*0011)", 4, 3, 0, "", ".0", true, "*0021",
         "S0P,A,0,1,0,0,0,0,0", "*0011"},
        {"[A920009S12D9.9] (a) {b}", 9, 2, 9, "12", "9.9", false, "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto decoded = decodeTriggerCode(QString::fromUtf8(c.code));
        // A result alone is not enough: whole() also requires that all six rows were read.
        ASSERT_TRUE(decoded && decoded->whole());
        const BreakTriggerSetting* s = &decoded->setting;
        EXPECT_EQ(s->baud, c.baud);
        EXPECT_EQ(s->bits, c.bits);
        EXPECT_EQ(s->usbTrigger, c.usb);
        EXPECT_EQ(s->timeout, c.timeout);
        EXPECT_EQ(s->segueDelay, c.delay);
        EXPECT_EQ(s->micOn, c.mic);
        EXPECT_EQ(s->send, c.send);
        EXPECT_EQ(s->receive, c.receive);
        EXPECT_EQ(s->reply, c.reply);
    }
}

TEST(BreakTriggerCodeTest, RefusesACodeWithoutItsSeparators) {
    // The first lacks the parentheses around the sent text, the second the braces around the
    // received text, and the third has nothing at all.
    for (const char* code : {"[K430000S0] GO {NEXT}", "[K430000S0] (GO) NEXT", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(decodeTriggerCode(QString::fromUtf8(code)));
    }
}

// A row digit past its list ends the reading: the rows before it are read, nothing after.
TEST(BreakTriggerCodeTest, ARowPastItsListEndsTheReadingThere) {
    const struct {
        const char* code;
        // Counts the rows before the bad digit. In 430400 the fourth digit is too high, so 3 were
        // read. The result is still returned, only not as whole.
        int rowsRead;
    } cases[] = {{"[K470000S9] (GO) {NEXT}", 1},  // 7 data-bit rows: there are 4
                 {"[K430400S9] (GO) {NEXT}", 3},  // stop bits row 4
                 {"[K430050S9] (GO) {NEXT}", 4},  // line end row 5
                 {"[K430000S9] (GO) {NEXT}", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto decoded = decodeTriggerCode(QString::fromUtf8(c.code));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->rowsRead, c.rowsRead);
        EXPECT_EQ(decoded->whole(), c.rowsRead == 6);
        // Baud is the first row and comes before every bad digit here, so it is read in each case.
        EXPECT_EQ(decoded->setting.baud, 4);
    }
}

TEST(BreakTriggerCodeTest, TheEditorRefusesTextsTheCodeWouldCut) {
    // The result is the separator found, or an empty text when the three can be written. The order
    // of the arguments is send, receive, reply.
    EXPECT_EQ(unsafeSeparatorIn("GO", "NEXT", "OK"), "");
    // Inside the sent text ") {" would look like its end, and reading the code back would stop at
    // "a".
    EXPECT_EQ(unsafeSeparatorIn("a) {b", "NEXT", ""), ") {");
    EXPECT_EQ(unsafeSeparatorIn("GO", "NE}XT", ""), "}");
    EXPECT_EQ(unsafeSeparatorIn("GO", "NEXT", "O)K"), ")");
    EXPECT_EQ(unsafeSeparatorIn("x} (y", "NEXT", ""), "} (");
    // The escapes carry the same characters safely.
    EXPECT_EQ(unsafeSeparatorIn("a%29 {b", "NE%7DXT", "O%29K"), "");
    EXPECT_EQ(convertEscapedHexOrDec("a%29 {b"), QByteArray("a) {b"));
}

TEST(BreakTriggerCodeTest, EscapesBecomeTheBytesTheyStandFor) {
    struct Case {
        const char* text;
        QByteArray bytes;
    };
    // Percent takes hex digits and a backslash decimal ones, so \66 is "B". At most three decimal
    // digits count: \2555 is byte 255 and then the character "5". A percent without a hex digit
    // after it stays as it is. The first case gives its length because the bytes contain a zero.
    const Case cases[] = {
        {"%41\\66%0A", QByteArray("AB\0A", 4)},
        {"\\2555", QByteArray("\xFF"
                              "5")},
        {"%1F", QByteArray("\x1F")},
        {"%ff%Ff", QByteArray("\xFF\xFF")},
        {"%A", QByteArray("\n")},
        {"plain text", QByteArray("plain text")},
        {"%G1", QByteArray("%G1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(convertEscapedHexOrDec(QString::fromLatin1(c.text)), c.bytes);
    }
    // The other direction writes decimal escapes: space is 32, carriage return 13 and 0xC8 is 200.
    // Letters and a lone backslash pass through.
    EXPECT_EQ(convertExtASCIIToEscaped(QByteArray("A \r\xC8\\")), "A\\32\\13\\200\\");
}

TEST(BreakTriggerCodeTest, TheTransportReadsTheTimeoutMicAndReply) {
    struct Case {
        const char* code;
        // 300 seconds and 5 minutes both give 300000. A code that names no timeout gets 305000,
        // while S0 gives 0, so a stated zero differs from none.
        qint64 ms;
        bool mic;
        const char* reply;
        // False for the code that has only its bracket part, with no text to send or receive; its
        // period is then 305000 too.
        bool arms;
    };
    const Case cases[] = {
        {"[K430000S300D2.5Mic] (GO) {NEXT} (OK)", 300000, true, "OK", true},
        {"[K430000S0] (GO) {NEXT}", 0, false, "", true},
        {"[0430000T005] (GO) {NEXT}", 300000, false, "", true},
        {"[0430000] (GO) {NEXT}", 305000, false, "", true},
        {"[T015]", 305000, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(failSafePeriodMs(c.code), c.ms);
        EXPECT_EQ(codeWantsMic(c.code), c.mic);
        EXPECT_EQ(codeReply(c.code), c.reply);
        EXPECT_EQ(codeArms(c.code), c.arms);
    }
}
