/*
 * Folds keys and compares them by code point, unit by unit or through a packed prefix. Both ways
 * move the surrogates alike, so the two must change together.
 */
#include "library/SortText.h"

#include <algorithm>

namespace SortText {

const QString& sortsLast() {
    static const QString text = QString::fromUcs4(U"\U000E0000", 1);
    return text;
}

QString fold(const QString& key) { return key.toCaseFolded(); }

int compareFolded(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i], cb = pb[i];
        if (ca == cb) continue;
        // Surrogates stand for code points above U+FFFF: move them above U+E000..U+FFFF.
        if (ca >= 0xD800 && cb >= 0xD800) {
            // D800..DFFF become F800..FFFF and E000..FFFF become D800..F7FF. U+E0000 begins with
            // DB40, moved to FB40, so it comes after U+FFFD, moved to F7FD.
            ca = ca >= 0xE000 ? char16_t(ca - 0x800) : char16_t(ca + 0x2000);
            cb = cb >= 0xE000 ? char16_t(cb - 0x800) : char16_t(cb + 0x2000);
        }
        return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

Prefix foldedPrefix(QStringView folded) {
    Prefix prefix = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t c = i < folded.size() ? folded.utf16()[i] : char16_t{0};
        // The same move of the surrogates above U+E000..U+FFFF as compareFolded makes.
        if (c >= 0xD800) c = c >= 0xE000 ? char16_t(c - 0x800) : char16_t(c + 0x2000);
        // The first unit ends in the top 16 bits and weighs most; units past the end are zeros,
        // which puts "ab" before "abc". Equal prefixes settle nothing, as the keys may differ
        // after eight units.
        prefix = (prefix << 16) | c;
    }
    return prefix;
}

int compare(const QString& a, const QString& b) { return compareFolded(fold(a), fold(b)); }

}  // namespace SortText
