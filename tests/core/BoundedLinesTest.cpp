// Texts for windows: every line beyond the bound is cut and says how much was left out,
// line ends stay, a character outside the Basic Multilingual Plane is never split, and an
// excerpt of damaged input is one line without control characters.
#include <gtest/gtest.h>

#include "core/BoundedLines.h"

namespace {

TEST(BoundedLinesTest, LongLinesAreCutAndTheRestStays) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB5");  // two code units
    const struct {
        const char* name;
        QString text;
        qsizetype max;
        QString expected;
    } cases[] = {
        {"short lines unchanged", "abc\ndef\r\rghi", 3, "abc\ndef\r\rghi"},
        {"one long line", "abcdefgh", 3, QString::fromUtf8("abc \xE2\x80\xA6 (5 more characters)")},
        {"only the long line of several, line ends kept", "ab\rabcdef\nxy\n", 4,
         QString::fromUtf8("ab\rabcd \xE2\x80\xA6 (2 more characters)\nxy\n")},
        {"a surrogate pair at the cut stays whole", "ab" + emoji + "cd", 3,
         QString::fromUtf8("ab \xE2\x80\xA6 (4 more characters)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boundedlines::bounded(c.text, c.max), c.expected);
    }
    const QString huge(10'000'000, u'x');
    EXPECT_EQ(
        boundedlines::bounded(huge).size(),
        boundedlines::kMaxLineChars + QStringLiteral(" \u2026 (9995904 more characters)").size());
}

TEST(BoundedLinesTest, ExcerptIsOneCleanLine) {
    EXPECT_EQ(boundedlines::excerpt(QString::fromUtf8("a\tb\nc\0d", 7), 10),
              QString::fromUtf8("a b c\xEF\xBF\xBD"
                                "d"));
    EXPECT_EQ(boundedlines::excerpt("abcdef", 4), QString::fromUtf8("abcd\xE2\x80\xA6"));
}

}  // namespace
