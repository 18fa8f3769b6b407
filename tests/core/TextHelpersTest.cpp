/*
 * Checks the text helpers: guessing an encoding, cleaning text for searches, comparing, decoding
 * escapes, and reading numbers, versions and colours. Most are plain functions from input to
 * result, tested with tables whose rows each pin down one rule. The exception is
 * FormatForceDecimal, which without a locale argument reads the process-wide default.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "core/encodedecode_text.h"
#include "platform/text/MacRoman.h"
#include "platform/text/UnicodeText.h"

using namespace encodedecode;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Bytes that form valid UTF-8 are read as such, and a high byte that starts no valid sequence
// points to Mac Roman. In "na\xEFve" the byte EF would need continuation bytes after it but is
// followed by "v", so the text is Mac Roman.
TEST(TextGuess, DecidesBetweenUtf8AndMacRoman) {
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("Caf\xC3\xA9"), u("Café")},
        {QByteArray("Caf\x8E"), u("Café")},  // Mac Roman é
        {QByteArray("plain ascii"), u("plain ascii")},
        {QByteArray(), QString()},
        {QByteArray("\xD2quote\xD3"), u("“quote”")},  // Mac Roman quotes
        {QByteArray("na\xEFve"), u("naÔve")},         // 0xEF is Ô in Mac Roman
        // one lead and continuation pair makes the whole text UTF-8; the stray byte that is
        // no UTF-8 is read as Mac Roman instead of being lost
        {QByteArray("\xE9"
                    "A then Caf\xC3\xA9"),
         u("ÈA then Café")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZuGuessUTF8orMacRoman(c.bytes), c.expected) << c.bytes.toHex().constData();
    }
}

TEST(TextGuess, LoneByte0x80IsNotMacRomanEvidence) {
    // 0x80 alone does not count as Mac Roman; the text is kept as UTF-8, and the byte that
    // cannot be UTF-8 is still readable.
    const QString s = ZuGuessUTF8orMacRoman(QByteArray("abc\x80"));
    EXPECT_TRUE(s.startsWith(u("abc")));
    // Four characters for four bytes: the odd byte is neither dropped nor turned into the
    // replacement character.
    EXPECT_EQ(s.size(), 4);
    EXPECT_NE(s.at(3), QChar(QChar::ReplacementCharacter));
}

// All 256 byte values map to one character each and back again, so converting from Mac Roman loses
// nothing. The other direction can: a character outside the table, such as the check mark, becomes
// "?".
TEST(MacRomanTable, RoundTripsEveryHighByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = platform::macRomanToUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x8E), QChar(0x00E9));
    EXPECT_EQ(text.at(0xDB), QChar(0x20AC));
    EXPECT_EQ(platform::unicodeToMacRoman(text), all);
    EXPECT_EQ(platform::unicodeToMacRoman(u("€ ✓")), QByteArray("\xDB ?"));
}

// FF and FE never occur in valid UTF-8, so taking them out at any position cannot damage a
// character.
TEST(TextUtf, RemovesByteOrderBytesEverywhere) {
    EXPECT_EQ(utf(QByteArray("\xFF\xFE"
                             "a\xFE"
                             "b\xFF")),
              u("ab"));
    EXPECT_EQ(utf(QByteArray("\xEF\xBB\xBFok")), u("\xEF\xBB\xBFok"));  // UTF-8 BOM stays
    EXPECT_EQ(utf(QByteArray("\xFF\xFF")), QString());
}

// Apostrophes and double quotes vanish while slashes, colons and similar marks become spaces, so
// "Don’t" stays one word and "AC/DC" becomes two. "&" is replaced by "and" with no spaces added,
// which gives "RandB". The ends are not trimmed. With accentsOnly set, only the accents go.
TEST(TextFilterPunctuation, NormalisesForSearch) {
    struct Case {
        const char* in;
        bool accentsOnly;
        const char* out;
    };
    const Case cases[] = {
        {"Simon & Garfunkel", false, "Simon and Garfunkel"},
        {"R&B", false, "RandB"},
        {"Guns N' Roses", false, "Guns N Roses"},
        {"AC/DC", false, "AC DC"},
        {"A - B", false, "A B"},
        {"AC/DC", true, "AC/DC"},
        {"Café", true, "Cafe"},
        {"Beyoncé", false, "Beyonce"},
        {"Don’t Stop", false, "Dont Stop"},
        {"a     b", false, "a  b"},  // five spaces: one pass of each rule leaves two
        {"\"Hello\", (World)!", false, "Hello World !"},
        {" Émile: Zola ", false, " Emile Zola "},
        {"x\u00A0y+z\\w;v.u`", false, "x y z w v u"},
        {"ÅNGSTRÖM", true, "ANGSTROM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterPunctuation(u(c.in), c.accentsOnly), u(c.out)) << c.in;
    }
}

TEST(TextAccents, DecomposedInputComesBackComposedWithoutMarks) {
    const QString decomposed = u("Cafe\u0301 na\u0308ive");
    EXPECT_EQ(platform::removeAccents(decomposed), u("Cafe naive"));
    // Text without accents has to come through untouched, whatever its script.
    EXPECT_EQ(platform::removeAccents(u("日本語")), u("日本語"));
}

// The last argument is 0 to ignore case and 1 to respect it. Composed and decomposed forms of a
// letter are equal even in the strict mode, so names typed on different systems still match.
TEST(TextCompare2, CaseOptionAndComposition) {
    EXPECT_EQ(Compare2(u("abc"), u("ABC"), 0), 0);
    EXPECT_NE(Compare2(u("abc"), u("ABC"), 1), 0);
    EXPECT_EQ(Compare2(u("Café"), u("Cafe\u0301"), 1), 0);  // composed vs decomposed
    EXPECT_LT(Compare2(u("a"), u("b"), 1), 0);
    EXPECT_GT(Compare2(u("b"), u("A"), 0), 0);
}

TEST(TextFlipBytes, SwapsPairs) {
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. An odd length is kept too: three bytes give three, the last of them zero.
    EXPECT_EQ(FlipBytes(QByteArray("\x00\x41\x00\x42", 4)), QByteArray("\x41\x00\x42\x00", 4));
    EXPECT_EQ(FlipBytes(QByteArray("xyz")), QByteArray("yx\x00", 3));
    EXPECT_EQ(FlipBytes(QByteArray()), QByteArray());
}

// An escape is \U and exactly four hex digits, each giving one UTF-16 unit, so D83D and DE00
// together form one emoji. Whatever does not fit stays as written: "\Users" has no hex digits
// after the U, "\U00e" has only three, and code 0000 is refused.
TEST(TextEscapes, DecodesFourDigitEscapesOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Caf\\U00e9", "Café"},
        {"\\U00e9t\\U00e9", "été"},
        {"C:\\Users\\Me", "C:\\Users\\Me"},  // no escape: kept as written
        {"x\\U0000y", "x\\U0000y"},
        {"\\U00E9\\U0301", "é\u0301"},
        {"\\Ud83d\\Ude00!", "😀!"},  // a surrogate pair, as the tool writes it
        {"trailing\\U", "trailing\\U"},
        {"\\U00e", "\\U00e"},
        {"no marker", "no marker"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeEscapedUnicode(u(c.in)), u(c.out)) << c.in;
    }
}

// The locale's group marks are removed and its first decimal mark becomes a point: German
// "1.234,5" turns into "1234.5". Where the locale already uses a point, the text is returned as it
// is, commas included.
TEST(TextForceDecimal, CommaLocale) {
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatForceDecimal(u("1,5"), de), u("1.5"));
    EXPECT_EQ(FormatForceDecimal(u("1.234,5"), de), u("1234.5"));
    EXPECT_EQ(FormatForceDecimal(u("120"), de), u("120"));
    EXPECT_EQ(FormatForceDecimal(u("1,5,6"), de), u("1.5,6"));  // only the first mark
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FormatForceDecimal(u("1,234.5"), us), u("1,234.5"));  // already "."
    // The default locale applies to the whole process, so it is set back below, before other tests
    // format numbers.
    QLocale::setDefault(de);
    EXPECT_EQ(FormatForceDecimal(u("98,6")), u("98.6"));
    QLocale::setDefault(QLocale::c());
}

// The first letter lands in the highest byte: "glob" is 67 6C 6F 62. Shorter text is filled with
// zero bytes at the low end, and anything after the fourth letter is ignored.
TEST(TextFourCharCode, BigEndianBytes) {
    EXPECT_EQ(textToInteger(u("glob")), 0x676C6F62u);
    EXPECT_EQ(textToInteger(u("dOut")), 0x644F7574u);
    EXPECT_EQ(textToInteger(u("ab")), 0x61620000u);
    EXPECT_EQ(textToInteger(QString()), 0u);
    EXPECT_EQ(textToInteger(u("abcdef")), 0x61626364u);
}

// Parts are compared as numbers, so 10 is above 9, and the first difference decides: 1.100 is
// below 2.1. A missing part counts as 0, which makes "2" and "2.0.0" equal and empty text lower
// than "1".
TEST(TextVersion, ComparesPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"6.3.1.2.7", "6.3.1.2.8", true},
        {"6.3.1.2.10", "6.3.1.2.9", false},
        {"6.3.1.2.8", "6.3.1.2.8", false},
        {"6.3.1.2.8", "6.3.1.3.1", true},
        {"2.0", "1.2.3", false},
        {"1.2.3", "2.0", true},
        {"2.0", "2.0.1", true},
        {"2", "2.0.0", false},
        {"1.100", "2.1", true},
        {"", "1", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(version1isLessV2(u(c.a), u(c.b)), c.less) << c.a << " < " << c.b;
    }
}

// The sum has to be strictly below the limit, so with a limit of 0 not even two identical colours
// count as similar.
TEST(TextColours, SumOfChannelDifferencesBelowLimit) {
    EXPECT_TRUE(colorsTooSimilar(0xFF0000, 0xF01010, 50));   // 15 + 16 + 16 = 47
    EXPECT_FALSE(colorsTooSimilar(0xFF0000, 0xE71A00, 50));  // 24 + 26 = 50: not below
    EXPECT_TRUE(colorsTooSimilar(0x123456, 0x123456, 1));
    EXPECT_FALSE(colorsTooSimilar(0x123456, 0x123456, 0));
}

}  // namespace
