/*
 * Turns a text into single-line UTF-8 by one of two routes. appendOneLine asks for the worst-case
 * room, lets encodeOneLine write straight into it and commits the end pointer; on nullptr it puts
 * the result of the Qt-based oneLineUtf8 instead. encodeOneLine tries blocks of 16 units, then one
 * of 8 near the end, and goes unit by unit through refused blocks and a tail under 8 units.
 */
#include "library/OneLineText.h"

#include <QString>
#include <cstring>

#include "library/DatabaseFormat.h"
#include "library/LineWriter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Most texts of a library are plain ASCII. Runs of them are narrowed to bytes a block of
// units at a time; a block holding anything else (a line break, a unit of 0x80 or more)
// is left to the unit-by-unit encoder.
#if defined(__SSE2__)
bool copyPlainBlock16(const char16_t* p, char* d) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    // Lane k of the OR joins units k and k + 8, so one compare tests all 16; 0xFF80 keeps the bits
    // that must be zero in a unit below 0x80.
    const __m128i high =
        _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
    const __m128i bytes = _mm_packus_epi16(a, b);  // exact: every unit is below 0x80
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    if (_mm_movemask_epi8(breaks) != 0) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), bytes);
    return true;
}

bool copyPlainBlock8(const char16_t* p, char* d) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_and_si128(a, _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
    const __m128i bytes = _mm_packus_epi16(a, a);
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    // The pack doubled the eight units, so the low eight mask bits cover them all; the store below
    // writes just eight bytes.
    if ((_mm_movemask_epi8(breaks) & 0xFF) != 0) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), bytes);
    return true;
}
#else
// Without SSE2 every block is refused and the unit loop encodes the whole text, with the same
// result.
bool copyPlainBlock16(const char16_t*, char*) { return false; }
bool copyPlainBlock8(const char16_t*, char*) { return false; }
#endif

}  // namespace

namespace libraryfile {

char* encodeOneLine(char* d, QStringView value, QByteArrayView lineBreak) {
    const qsizetype n = value.size();
    const char16_t* p = value.utf16();
    qsizetype i = 0;
    while (i < n) {
        qsizetype blockEnd = n;
        if (n - i >= 16) {
            if (copyPlainBlock16(p + i, d)) {
                i += 16;
                d += 16;
                continue;
            }
            // Ends the slow walk with this block, so that one accented letter costs about 16 units
            // of it before blocks are tried again.
            blockEnd = i + 16;
        } else if (n - i >= 8) {
            if (copyPlainBlock8(p + i, d)) {
                i += 8;
                d += 8;
                continue;
            }
            blockEnd = i + 8;
        }
        // The block unit by unit (a CR LF pair may end one unit past it).
        for (; i < blockEnd; ++i) {
            const char16_t c = p[i];
            if (c < 0x80) {
                if (c == u'\r' || c == u'\n') {
                    // A CR may be the last unit, hence the bounds test before the look ahead.
                    // Skipping the LF gives the pair one break: with a space, "a\r\nb" becomes "a
                    // b".
                    if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
                    std::memcpy(d, lineBreak.data(), static_cast<size_t>(lineBreak.size()));
                    d += lineBreak.size();
                } else {
                    *d++ = static_cast<char>(c);
                }
            } else if (c < 0x800) {
                *d++ = static_cast<char>(0xC0 | (c >> 6));
                *d++ = static_cast<char>(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(c)) {
                // The bytes written so far are abandoned: the caller gets no end pointer and must
                // encode the text from its start again.
                return nullptr;
            } else {
                *d++ = static_cast<char>(0xE0 | (c >> 12));
                *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                *d++ = static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    return d;
}

QByteArray oneLineUtf8(QStringView value, QByteArrayView lineBreak) {
    return dbformat::oneLine(value.toString(), QString::fromUtf8(lineBreak)).toUtf8();
}

void appendOneLine(LineWriter& out, QStringView value, QByteArrayView lineBreak) {
    char* d = out.room(oneLineRoom(value.size()));
    if (char* end = encodeOneLine(d, value, lineBreak)) {
        out.commit(end);
    } else {
        out.put(oneLineUtf8(value, lineBreak));
    }
}

}  // namespace libraryfile
