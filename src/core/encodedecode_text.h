#pragma once
// Small text helpers used all over the program: the encoding guess for text of undeclared
// encoding, normalising titles and artists for search, comparison, byte-pair swap, "\U"
// escapes, the decimal mark of number texts, four-character codes, version texts and
// colour closeness, a name renamed in a slash-separated list. Stateless; any thread.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace encodedecode {

// Text of undeclared encoding: UTF-8 as soon as one lead byte (0xC0-0xFD) is directly
// followed by a continuation byte (0x80-0xBF), or when no byte is above 0x80; else Mac
// Roman. Bytes of a UTF-8 text that form no UTF-8 sequence are read as Mac Roman, one by
// one. Failure: reported, empty text.
QString ZuGuessUTF8orMacRoman(const QByteArray& bytes);

// Removes every byte 0xFE and 0xFF (byte-order marks of UTF-16 text, wherever they stand)
// and reads the rest as UTF-8.
QString utf(const QByteArray& bytes);

// Normalises a title or artist for searching and matching: with `accentsOnly` only the
// accents are removed ("Café" gives "Cafe"); otherwise apostrophes and quotes vanish,
// "&" becomes "and", most punctuation becomes a space, runs of spaces are shortened, and
// then the accents are removed. Letter case and outer spaces stay.
QString filterPunctuation(const QString& text, bool accentsOnly);

// Compares two texts in their composed Unicode form: option 0 ignores letter case, 1 does
// not. Below 0, 0 or above 0.
int Compare2(const QString& a, const QString& b, int option);

// Swaps each byte pair; an odd last byte becomes 0. Failure: reported, empty.
QByteArray FlipBytes(const QByteArray& bytes);

// Decodes "\U" followed by four hexadecimal digits ("Caf\U00e9" gives "Café"); a marker
// not followed by four hexadecimal digits is kept as it stands ("C:\Users" stays).
// Failure: reported, empty text.
QString decodeEscapedUnicode(const QString& text);

// A number text written in the system's locale with "." as its decimal mark ("1,5" gives
// "1.5", "1.234,5" gives "1234.5" where "," is the mark). Texts that are no number in that
// locale only have their first decimal mark replaced. Failure: reported, empty text.
QString FormatForceDecimal(const QString& text);
QString FormatForceDecimal(const QString& text, const QLocale& locale);

// A four-character code ("glob", "dOut") as a big-endian 32-bit integer of its first four
// bytes; missing bytes count 0.
std::uint32_t textToInteger(const QString& code);

// True when dotted version text v1 is lower than v2, part by part; missing parts count 0
// ("2.0" is lower than "2.0.1", "6.3.1.2.10" is higher than "6.3.1.2.9").
bool version1isLessV2(const QString& v1, const QString& v2);

// True when |R1-R2| + |G1-G2| + |B1-B2| of two 0xRRGGBB colours is below `limit`.
bool colorsTooSimilar(std::uint32_t color1, std::uint32_t color2, int limit);

// In `slashed`, names between slashes ("/Pop/Rock/"), the first `oldName` (in any letter
// case) becomes `newName`; false when it holds no such name.
bool renameInSlashList(QString& slashed, const QString& oldName, const QString& newName);

}  // namespace encodedecode
