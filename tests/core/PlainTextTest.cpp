// A track's text as one line of plain text for the writers: line breaks and tabs, control
// characters and whole escape sequences, and direction runs kept inside the text.
#include <gtest/gtest.h>

#include "core/PlainText.h"

namespace {

using plaintext::Tabs;

// Joins two texts around a NUL. It cannot stand in the literal itself, because fromUtf8 reads a C
// string only up to its first NUL.
QString withNul(const char* before, const char* after) {
    return QString::fromUtf8(before) + QChar(0) + QString::fromUtf8(after);
}

// Literals are broken after a \x escape because such an escape swallows all hex digits that
// follow: "\x1b" directly followed by "cb" would be read as one number. When adding a case, keep
// these breaks. In the direction cases, U+202C closes an embedding or override and U+2069 closes
// an isolate. For example U+2067 a U+202A b leaves two runs open, so U+202C and then U+2069 are
// appended, the inner run first.
TEST(PlainText, OneLineForEachKindOfCharacter) {
    const struct {
        const char* name;
        QString text;
        // Decides only what becomes of a tab. Line breaks turn into spaces under either value, as
        // the "tab kept" case shows.
        Tabs tabs;
        QString line;
    } cases[] = {
        {"plain text stays", QStringLiteral("Ana Silva - Café"), Tabs::ToSpace,
         QStringLiteral("Ana Silva - Café")},
        {"CR LF is one space, CR and LF one each", QStringLiteral("a\r\nb\rc\nd\n\ne"),
         Tabs::ToSpace, QStringLiteral("a b c d  e")},
        {"the other line ends",
         QStringLiteral("a\vb\fc\u0085"
                        "d\u2028"
                        "e\u2029"
                        "f"),
         Tabs::ToSpace, QStringLiteral("a b c d e f")},
        {"tab to a space", QStringLiteral("a\tb"), Tabs::ToSpace, QStringLiteral("a b")},
        {"tab kept", QStringLiteral("a\tb\nc"), Tabs::Kept, QStringLiteral("a\tb c")},
        {"NUL, DEL, BEL and C1 go",
         withNul("a",
                 "b\x7f"
                 "c\x07"
                 "d\u0080"
                 "e\u009f"
                 "f"),
         Tabs::ToSpace, QStringLiteral("abcdef")},
        {"a colour sequence goes whole", QStringLiteral("\x1b[1;31mRed\x1b[0m!"), Tabs::ToSpace,
         QStringLiteral("Red!")},
        {"the one-character CSI too", QStringLiteral("a\u009b2Jb"), Tabs::ToSpace,
         QStringLiteral("ab")},
        {"a two-character escape",
         QStringLiteral("a\x1b"
                        "cb\x1b(Bc"),
         Tabs::ToSpace, QStringLiteral("abc")},
        {"an unfinished sequence loses its ESC only", QStringLiteral("a\x1b[12"), Tabs::ToSpace,
         QStringLiteral("a[12")},
        {"an ESC at the end", QStringLiteral("a\x1b"), Tabs::ToSpace, QStringLiteral("a")},
        {"marks and closed runs stay", QStringLiteral("\u200f\u202bשלום\u202c \u2067x\u2069"),
         Tabs::ToSpace, QStringLiteral("\u200f\u202bשלום\u202c \u2067x\u2069")},
        {"an open override is closed",
         QStringLiteral("a\u202e"
                        "b"),
         Tabs::ToSpace,
         QStringLiteral("a\u202e"
                        "b\u202c")},
        {"open runs close innermost first",
         QStringLiteral("\u2067"
                        "a\u202a"
                        "b"),
         Tabs::ToSpace,
         QStringLiteral("\u2067"
                        "a\u202a"
                        "b\u202c\u2069")},
        {"a PDI closes the embeddings inside its isolate",
         QStringLiteral("\u2068"
                        "a\u202b"
                        "b\u2069"
                        "c"),
         Tabs::ToSpace,
         QStringLiteral("\u2068"
                        "a\u202b"
                        "b\u2069"
                        "c")},
        {"closers of runs outside the text go",
         QStringLiteral("a\u202c"
                        "b\u2069"
                        "c"),
         Tabs::ToSpace, QStringLiteral("abc")},
        {"a PDF inside an isolate closes nothing",
         QStringLiteral("\u2066"
                        "a\u202c"
                        "b"),
         Tabs::ToSpace,
         QStringLiteral("\u2066"
                        "ab\u2069")},
        {"empty", QString(), Tabs::ToSpace, QString()},
    };
    // The case's name is printed on failure, since the texts differ mostly in characters that
    // cannot be seen.
    for (const auto& c : cases) EXPECT_EQ(plaintext::oneLine(c.text, c.tabs), c.line) << c.name;
}

// A location keeps what the file system spells, but breaks the line nowhere.
TEST(PlainText, APathKeepsAllButItsLineBreaksAndTabs) {
    // Each break or tab is replaced one for one, so CR LF gives two spaces here where oneLine
    // gives one, and the length of the path stays the same. The ESC and the unclosed override
    // remain, because a path without them would name a different file.
    EXPECT_EQ(plaintext::pathOnOneLine(QStringLiteral("HD:a\r\nb\tc\x1b"
                                                      "d\u202e.mp3")),
              QStringLiteral("HD:a  b c\x1b"
                             "d\u202e.mp3"));
}

}  // namespace
