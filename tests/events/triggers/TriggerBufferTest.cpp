// The receive buffer: the cap, the cut after a match, the line taken in console mode; and
// the texts of the errors of the inputs that feed it.
#include <gtest/gtest.h>

#include "events/triggers/TriggerBuffer.h"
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

// The error texts of the inputs that feed the buffer.
TEST(TriggerInputErrorsTest, CodesSelectTheReportedTexts) {
    using triggers::serialErrorMessage;
    using triggers::socketErrorMessage;
    EXPECT_EQ(serialErrorMessage(0, "x"), "");
    EXPECT_EQ(serialErrorMessage(100, "x"), "Access Denied");
    EXPECT_EQ(serialErrorMessage(101, "x"), "Port Not Found");
    EXPECT_EQ(serialErrorMessage(102, "x"), "Invalid Options");
    EXPECT_EQ(serialErrorMessage(209, "Resource error"), "209 (Resource error)");
    EXPECT_EQ(socketErrorMessage(0, "x"), "");
    EXPECT_EQ(socketErrorMessage(102, "x"), "");
    EXPECT_EQ(socketErrorMessage(103, "x"), "Unable to resolve the address");
    EXPECT_EQ(socketErrorMessage(105, "x"), "Port is already in use");
    EXPECT_EQ(socketErrorMessage(107, "x"), "Port is invalid or restricted");
    EXPECT_EQ(socketErrorMessage(201, "y"), "201 (y)");
}
