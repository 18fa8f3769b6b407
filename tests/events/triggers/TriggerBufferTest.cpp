// The receive buffers: the cap, the cut after a match, the line taken in console mode, one
// buffer a sender; and the texts of the errors of the inputs that feed them.
#include <gtest/gtest.h>

#include "events/triggers/TriggerBuffer.h"
#include "events/triggers/TriggerBuffers.h"
#include "events/triggers/addEventInsertBreakSerial.h"

using triggers::TriggerBuffer;

TEST(TriggerBufferTest, MatchesCutTheBufferSoOneArrivalCountsOnce) {
    struct Case {
        const char* what;
        QByteArray chunk, awaited, lineEnd;
        bool found;
        QByteArray left;
    };
    const Case cases[] = {
        {"after the match stays", "xxNEXT\ryy", "NEXT\r", "\r", true, "yy"},
        {"a repeat goes with the cut", "NEXT\rNEXT\r", "NEXT\r", "\r", true, ""},
        {"letter case counts", "next\r", "NEXT\r", "\r", false, "next\r"},
        {"an extra line end goes too", "aNEXT\r\rb", "NEXT\r", "\r", true, "b"},
        {"a literal text without line end", "xxREADYyy", "READY", "", true, "yy"},
        {"an empty text is never found", "anything", "", "", false, "anything"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriggerBuffer buffer;
        buffer.append(c.chunk);
        EXPECT_EQ(buffer.takeMatch(c.awaited, c.lineEnd), c.found);
        EXPECT_EQ(buffer.bytes(), c.left);
    }
}

TEST(TriggerBufferTest, AMatchSplitOverTwoArrivalsIsFoundOnTheSecond) {
    TriggerBuffer buffer;
    buffer.append("xxNEXT");
    EXPECT_FALSE(buffer.takeMatch("NEXT\r", "\r"));
    buffer.append("\r");
    EXPECT_TRUE(buffer.takeMatch("NEXT\r", "\r"));
}

TEST(TriggerBufferTest, KeepsTheLast1024Bytes) {
    TriggerBuffer buffer;
    QByteArray bytes;
    for (int i = 0; i < 1500; ++i) bytes += static_cast<char>('a' + i % 26);
    buffer.append(bytes);
    buffer.cap();
    EXPECT_EQ(buffer.bytes(), bytes.right(1024));
}

TEST(TriggerBufferTest, TakesTheFirstCompleteLine) {
    TriggerBuffer buffer;
    buffer.append("one\rtwo");
    EXPECT_EQ(buffer.takeFirstLine("\r"), QByteArray("one"));
    EXPECT_EQ(buffer.bytes(), "two");
    EXPECT_FALSE(buffer.takeFirstLine("\r"));
    EXPECT_FALSE(buffer.takeFirstLine(""));  // line end "None": no lines
}

// Each sender keeps its own bytes, and the one heard from least recently goes first once the
// buffers are full, so a flood of senders cannot grow them.
TEST(TriggerBufferTest, SendersKeepTheirOwnBytesUpToTheirNumber) {
    triggers::TriggerBuffers buffers;
    buffers.append(QStringLiteral("a"), "NE");
    buffers.append(QStringLiteral("b"), "XT\r");
    EXPECT_FALSE(buffers.takeMatch("NEXT\r", "\r"));
    buffers.append(QStringLiteral("a"), "XT\r");
    ASSERT_NE(buffers.lastHeard(), nullptr);
    EXPECT_EQ(buffers.lastHeard()->bytes(), "NEXT\r");
    EXPECT_TRUE(buffers.takeMatch("NEXT\r", "\r"));
    EXPECT_EQ(buffers.held(), "XT\r");

    for (int i = 0; i < triggers::TriggerBuffers::kMaxSenders; ++i)
        buffers.append(QString::number(i), "x");
    buffers.append(QStringLiteral("b"), "NEXT\r");  // "b" was forgotten: nothing joins it
    EXPECT_EQ(buffers.lastHeard()->bytes(), "NEXT\r");
    EXPECT_EQ(buffers.held().size(), triggers::TriggerBuffers::kMaxSenders - 1 + 5);
}

// The error texts of the inputs that feed the buffer: a code without a text of its own is
// written as its number alone.
TEST(TriggerInputErrorsTest, CodesSelectTheReportedTexts) {
    using triggers::serialErrorMessage;
    using triggers::socketErrorMessage;
    const std::pair<int, const char*> serial[] = {
        {0, ""},
        {100, "Access Denied"},
        {101, "Port Not Found"},
        {102, "Invalid Options"},
        {103, "Break Condition (Possible baud rate mismatch.)"},
        {104, "Framing Error (start/stop bits not valid.)"},
        {105, "105"},
        {209, "209"},
    };
    for (const auto& [code, text] : serial)
        EXPECT_EQ(serialErrorMessage(code), QString::fromUtf8(text)) << code;
    const std::pair<int, const char*> socket[] = {
        {0, ""},
        {100, "Problem opening and initializing driver"},
        {101, "101"},
        {102, ""},
        {103, "Unable to resolve the address"},
        {104, "104"},
        {105, "Port is already in use"},
        {106, "Invalid state"},
        {107, "Port is invalid or restricted"},
        {108, "Out of memory"},
        {201, "201"},
    };
    for (const auto& [number, text] : socket)
        EXPECT_EQ(socketErrorMessage(number), QString::fromUtf8(text)) << number;
}
