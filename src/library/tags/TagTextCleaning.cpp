#include "library/tags/TagTextCleaning.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ReadTagsMod {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.sliced(b, e - b).toByteArray();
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
