// The damage test of stored texts.
#include <gtest/gtest.h>

#include "library/zuDb.h"

namespace {

TEST(TextCheckTest, Cases) {
    struct Case {
        QByteArray bytes;
        bool damaged;
    };
    // Line breaks at the end pass, but tab, NUL and DEL do not. U+0085 counts as damage in its
    // UTF-8 form C2 85, while a lone byte 85, which is not valid UTF-8, passes. The explicit
    // length 4 keeps the embedded NULs.
    const Case cases[] = {
        {"", false},
        {"Rock", false},
        {"Caf\xC3\xA9", false},
        {"a\tb", true},
        {QByteArray("A\0B\0", 4), true},
        {"line\n", false},
        {"line\r", false},
        {"\xCB\x87\xCB\x9BTitle", true},
        {"x\xC2\x85y", true},
        {"x\x7Fy", true},
        {"x\x85y", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zuDb::checkText(QByteArrayView(c.bytes)), c.damaged) << c.bytes.toHex().data();
    }
    EXPECT_TRUE(zuDb::checkText(QStringLiteral("a\u0085b")));
    EXPECT_FALSE(zuDb::checkText(QStringLiteral("Caf\u00E9")));
}

}  // namespace
