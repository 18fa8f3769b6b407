// The cleaning of tag texts on their bytes: the QuickTime text header stripped only where it
// stands, control bytes dropped, blanks trimmed on request.
#include <gtest/gtest.h>

#include "library/tags/TagTextCleaning.h"

namespace {

TEST(ImportTagText, ZuTrimCases) {
    struct Case {
        const char* name;
        QByteArray in;
        bool trim;
        QByteArray out;
    };
    const Case cases[] = {
        {"QuickTime header", QByteArray("\x00\x0B\x55\xC4", 4) + "Hello World", true,
         "Hello World"},
        {"U before c-caron is text", "Učitel", true, "Učitel"},
        {"U before c-caron later in the text", "Pan Učitel a Ďábel", true, "Pan Učitel a Ďábel"},
        {"length and language 0", QByteArray("\x00\x41\x00\x00", 4) + "word", true, "word"},
        {"NUL pair elsewhere", QByteArray("\x41\x00\x00\x00", 4) + "word", true, "Aword"},
        {"blanks trimmed", "  word  ", true, "word"},
        {"blanks kept", "  word  ", false, "  word  "},
        {"no-break and ideographic spaces trimmed", "\u00A0\u3000two\u00A0words\u2009 ", true,
         "two\u00A0words"},
        {"no-break spaces kept", "\u00A0word\u00A0", false, "\u00A0word\u00A0"},
        {"line break and tab", "one\ntwo\tthree", true, "onetwothree"},
        {"empty", "", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTagsMod::tagZuTrim(c.in, c.trim), c.out) << c.name;
}

}  // namespace
