#include "library/tags/TagTextCleaning.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace ReadTagsMod {
namespace {

// The Unicode space characters beyond ASCII, as UTF-8: next line, no-break space, ogham space
// mark, the spaces from en quad to hair space, the line and paragraph separators, the narrow
// no-break, medium mathematical and ideographic spaces.
constexpr std::string_view kWideSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

// Tab, line feed, vertical tab, form feed, carriage return and the space.
bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length of the blank the text starts with (`atEnd`: ends with); 0 when it has none.
qsizetype blankAt(QByteArrayView text, bool atEnd) {
    if (text.isEmpty()) return 0;
    if (isAsciiBlank(atEnd ? text.back() : text.front())) return 1;
    const auto matches = [&](std::string_view space) {
        const QByteArrayView s(space.data(), qsizetype(space.size()));
        return atEnd ? text.endsWith(s) : text.startsWith(s);
    };
    for (std::string_view space : kWideSpaces)
        if (matches(space)) return qsizetype(space.size());
    return 0;
}

// Replaces every occurrence of `from` (ASCII letter case ignored) by `to`.
QByteArray replaceNoCase(const QByteArray& text, QByteArrayView from, QByteArrayView to) {
    QByteArray out;
    qsizetype start = 0;
    const QByteArray lower = text.toLower();
    const QByteArray fromLower = from.toByteArray().toLower();
    while (start <= text.size()) {
        const qsizetype hit = lower.indexOf(fromLower, start);
        if (hit < 0) break;
        out.append(QByteArrayView(text).sliced(start, hit - start));
        out.append(to);
        start = hit + fromLower.size();
    }
    out.append(QByteArrayView(text).sliced(std::min<qsizetype>(start, text.size())));
    return out;
}

}  // namespace

QByteArray trimBlanks(QByteArrayView text) {
    while (const qsizetype n = blankAt(text, false)) text = text.sliced(n);
    while (const qsizetype n = blankAt(text, true)) text.chop(n);
    return text.toByteArray();
}

QByteArray tagZuTrim(QByteArrayView input, bool trim) {
    QByteArray text = trim ? trimBlanks(input) : input.toByteArray();
    // A QuickTime text item's header is a two-byte length and the language code of an
    // undetermined language ("U\xC4"). Only there is it a header: the same two bytes inside
    // a UTF-8 text are "U" followed by a letter such as "č" (as in "Učitel").
    static const QByteArray marker("\x55\xC4", 2);
    if (text.size() >= 4 && text.mid(2, 2) == marker) {
        const qsizetype from = 4;
        const qsizetype next = text.indexOf(marker, from);
        text = text.mid(from, next < 0 ? -1 : next - from);
    }
    static const QByteArray nulPair("\0\0", 2);
    // A two-byte length and the language code 0: the first NUL pair starts at the third byte.
    if (text.indexOf(nulPair) == 2) {
        const qsizetype next = text.indexOf(nulPair, 4);
        text = text.mid(4, next < 0 ? -1 : next - 4);
    }
    QByteArray out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) out.append(c);
    return out;
}

QByteArray tagCleanString(QByteArrayView input) {
    static const std::array<std::pair<const char*, const char*>, 8> table{{
        {"&amp;amp;apos;", "'"},
        {"&amp;apos;", "'"},
        {"&apos;", "'"},
        {"&amp;amp;amp;", "&"},
        {"&amp;amp;", "&"},
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
    }};
    QByteArray text = input.toByteArray();
    for (const auto& [from, to] : table) text = replaceNoCase(text, from, to);
    return text;
}

}  // namespace ReadTagsMod
