/*
 * Folds record texts into one contiguous buffer of framed UTF-8 and searches it for byte strings.
 * Stored texts and needles go through the same appendFolded, which is what makes a plain byte
 * comparison enough. A rebuild joins copied runs of the old buffer with freshly folded records,
 * then swaps in the result together with the record offsets. Searching yields raw buffer offsets,
 * which recordAt turns back into record numbers.
 */
#include "library/SearchCache.h"

#include <QChar>
#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Appends the fold of text as UTF-8; false (with out unspecified) on a surrogate.
bool appendFolded(QStringView text, std::string& out) {
    for (const QChar qc : text) {
        char16_t c = qc.unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (isSurrogate(c)) return false;
        // Simple case folding keeps a character in the Basic Multilingual Plane.
        c = qc.toCaseFolded().unicode();
        // Folding can lead back into ASCII: the Kelvin sign U+212A becomes k, a single byte.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> SearchCache::fold(QStringView text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    if (!appendFolded(text, out)) return std::nullopt;
    return out;
}

// An open needle also matches longer items: with '/' as delimiter, Rock gives /rock, which is
// found in /rockabilly/, while the closed /rock/ is not.
std::optional<std::string> SearchCache::framedNeedle(QStringView text, bool closed) const {
    std::string out(1, delimiter_);
    if (!appendFolded(text, out)) return std::nullopt;
    if (closed) out.push_back(delimiter_);
    return out;
}

void SearchCache::appendRecord(std::string& buffer, size_t r, const QString& text) {
    sources_[r] = text;
    const size_t mark = buffer.size();
    buffer.push_back(delimiter_);
    const bool ordinary = appendFolded(text, buffer);
    // Folding may have stopped midway, so the partial text is cut off and just the two delimiters
    // remain. Each record thus takes at least two bytes, and the offsets in starts_ rise strictly.
    if (!ordinary) buffer.resize(mark + 1);
    buffer.push_back(delimiter_);
    exceptional_[r] = ordinary ? 0 : 1;
}

void SearchCache::rebuild(const std::vector<size_t>& changed, size_t count,
                          const std::function<const QString&(Index)>& textOf) {
    const size_t oldCount = sources_.size();
    const size_t known = std::min(count, oldCount);
    // The previous rebuild's memory is used again: a fresh buffer of this size would be
    // faulted in page by page on every rebuild.
    std::string buffer = std::move(spareBuffer_);
    buffer.clear();
    const size_t needed =
        buffer_.size() + changed.size() * 16 + (count > oldCount ? (count - oldCount) * 48 : 0);
    if (buffer.capacity() < needed) buffer.reserve(needed + needed / 8);
    std::vector<size_t> starts = std::move(spareStarts_);
    starts.resize(count + 1);
    sources_.resize(count);
    exceptional_.resize(count, 0);
    // Unchanged runs are copied whole, their offsets moved by what came before them.
    size_t next = 0;
    // With records 2 and 5 changed out of 8 known, 0-1 are copied, 2 refolded, 3-4 copied, 5
    // refolded and 6-7 copied, which is why changed must be ascending. The early return also keeps
    // a cache that is still empty from reading starts_.
    auto copyRun = [&](size_t end) {
        if (next >= end) return;
        const size_t from = starts_[next];
        const size_t shift = buffer.size() - from;  // wraps like the offsets: exact modulo 2^n
        buffer.append(buffer_, from, starts_[end] - from);
        for (size_t r = next; r < end; ++r) starts[r] = starts_[r] + shift;
    };
    for (const size_t c : changed) {
        copyRun(c);
        starts[c] = buffer.size();
        appendRecord(buffer, c, textOf(static_cast<Index>(c)));
        next = c + 1;
    }
    copyRun(known);
    for (size_t r = known; r < count; ++r) {
        starts[r] = buffer.size();
        appendRecord(buffer, r, textOf(static_cast<Index>(r)));
    }
    // The extra offset closes the last record, whose end is read from starts_[r + 1] like any
    // other.
    starts[count] = buffer.size();
    std::swap(buffer_, buffer);
    std::swap(starts_, starts);
    spareBuffer_ = std::move(buffer);
    spareStarts_ = std::move(starts);
}

SearchCache::Index SearchCache::recordAt(size_t offset, Index hint) const {
    const size_t h = static_cast<size_t>(hint);
    if (h + 1 < starts_.size() && starts_[h] <= offset && offset < starts_[h + 1]) return hint;
    // The first start beyond the offset is sought and the record before it taken: starts 0, 6, 8,
    // 15 and offset 7 find the 8, hence record 1.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<Index>(it - starts_.begin()) - 1;
}

size_t SearchCache::find(std::string_view needle, size_t from) const {
    const char* base = buffer_.data();
    const size_t size = buffer_.size();
    const size_t k = needle.size();
    // Also keeps size - k and size - from below from wrapping.
    if (from + k > size) return std::string_view::npos;
#ifdef __SSE2__
    if (k >= 2) {
        // Candidates are the offsets where two bytes of the needle both sit (the first and
        // last that are not the delimiter, which is common), tested 16 offsets at a time;
        // each candidate is then compared whole.
        size_t a = 0, b = k - 1;
        while (a < k - 1 && needle[a] == delimiter_) ++a;
        while (b > a && needle[b] == delimiter_) --b;
        // In "/a/" only the a is left, so the closing delimiter becomes the second byte tested; a
        // needle made of delimiters alone tests its last and first byte.
        if (a == b) b = a == k - 1 ? 0 : k - 1;
        const __m128i first = _mm_set1_epi8(needle[a]);
        const __m128i second = _mm_set1_epi8(needle[b]);
        const size_t lastStart = size - k;
        size_t i = from;
        // The highest byte read is i + 15 + b, at most lastStart + k - 1, which is the last one of
        // the buffer.
        for (; i + 16 <= lastStart + 1; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + a));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + b));
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(x, first), _mm_cmpeq_epi8(y, second))));
            while (mask != 0) {
                const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
                if (std::memcmp(base + at, needle.data(), k) == 0) return at;
                mask &= mask - 1;
            }
        }
        for (; i <= lastStart; ++i) {
            if (std::memcmp(base + i, needle.data(), k) == 0) return i;
        }
        return std::string_view::npos;
    }
#endif
    // Takes one-byte needles, and every needle where SSE2 is absent. The result is counted from
    // the start of the buffer, not from the starting offset.
    const void* hit = memmem(base + from, size - from, needle.data(), k);
    return hit == nullptr ? std::string_view::npos
                          : static_cast<size_t>(static_cast<const char*>(hit) - base);
}
