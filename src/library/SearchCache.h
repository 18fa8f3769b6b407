#pragma once
// Case-folded copies of one text column of every record, for the library search. Each
// record's text is folded character by character (the fold of the platform's
// case-insensitive comparison), framed by the column's delimiter on both sides and kept as
// UTF-8 in one buffer, so that a search is a byte search over contiguous memory instead of a
// case-insensitive search per record.
//
// A record is refolded when its column no longer holds the very string the cache copied
// (the copy keeps that string's data alive, so a new value can never look like the old
// one); update() runs before every search, so an edited record is never served stale. Texts
// with UTF-16 surrogates are not folded here: the caller tests those records itself.
//
// Not thread-safe on its own: hold mutex() across update() and the reads that follow.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SearchCache {
  public:
    using Index = std::int64_t;

    explicit SearchCache(char delimiter) : delimiter_(delimiter) {}

    // Brings records 0..last in step; textOf(r) gives (a reference to) the record's current
    // text. The check reads one string per record; only changed records are refolded.
    template <class TextOf>
    void update(Index last, TextOf&& textOf);
    // Records 0..last() are covered (-1: none).
    Index last() const { return static_cast<Index>(sources_.size()) - 1; }
    // True when a covered record must be tested by the caller (its text has surrogates).
    bool exceptional(Index r) const { return exceptional_[static_cast<size_t>(r)] != 0; }
    // The framed folded text of a covered record: delimiter, text, delimiter.
    std::string_view framed(Index r) const {
        const size_t s = starts_[static_cast<size_t>(r)];
        return {buffer_.data() + s, starts_[static_cast<size_t>(r) + 1] - s};
    }
    // Calls found(r) once, in record order, for every covered ordinary record whose framed
    // text holds `needle` at an offset `at` (into the framed text) where accept(framed, at).
    template <class Accept, class Found>
    void scan(std::string_view needle, Accept&& accept, Found&& found) const;

    // The folded UTF-8 form of a text; none when it holds a surrogate.
    static std::optional<std::string> fold(QStringView text);
    // The delimiter, the folded text and the delimiter; none as for fold.
    std::optional<std::string> framedNeedle(QStringView text, bool closed) const;

    std::mutex& mutex() { return mutex_; }

  private:
    Index recordAt(size_t offset, Index hint) const;
    // Rebuilds the buffer for records 0..count-1, refolding the changed ones (ascending) and
    // the records new to the cache.
    void rebuild(const std::vector<size_t>& changed, size_t count,
                 const std::function<const QString&(Index)>& textOf);
    // Appends the framed fold of the record's text and notes its source.
    void appendRecord(std::string& buffer, size_t r, const QString& text);
    // The first offset >= from where needle starts; npos when none.
    size_t find(std::string_view needle, size_t from) const;
    // The same string, not merely an equal one: the cache holds a copy of the column string,
    // so its data cannot be freed and reused while the column still points to it.
    static bool sameString(const QString& a, const QString& b) {
        return a.constData() == b.constData() && a.size() == b.size();
    }

    char delimiter_;
    std::string buffer_;            // framed texts of records 0..last, in record order
    std::vector<size_t> starts_;    // record r spans starts_[r] .. starts_[r + 1]
    std::vector<QString> sources_;  // the column strings the texts were folded from
    std::vector<std::uint8_t> exceptional_;
    std::string spareBuffer_;  // the memory of the buffer before the last rebuild
    std::vector<size_t> spareStarts_;
    std::mutex mutex_;
};

template <class TextOf>
void SearchCache::update(Index last, TextOf&& textOf) {
    const size_t count = static_cast<size_t>(last < 0 ? 0 : last + 1);
    const size_t known = count < sources_.size() ? count : sources_.size();
    // The records lie far apart in memory: fetch a few ahead while comparing.
    constexpr size_t kAhead = 8;
    std::vector<size_t> changed;
    for (size_t r = 0; r < known; ++r) {
        if (r + kAhead < known) __builtin_prefetch(&textOf(static_cast<Index>(r + kAhead)));
        if (!sameString(sources_[r], textOf(static_cast<Index>(r)))) changed.push_back(r);
    }
    if (changed.empty() && count == sources_.size()) return;
    rebuild(changed, count, [&textOf](Index r) -> const QString& { return textOf(r); });
}

template <class Accept, class Found>
void SearchCache::scan(std::string_view needle, Accept&& accept, Found&& found) const {
    const size_t size = buffer_.size();
    const Index covered = last();
    if (needle.empty()) {
        for (Index r = 0; r <= covered; ++r) {
            if (!exceptional(r) && accept(framed(r), size_t{0})) found(r);
        }
        return;
    }
    Index r = 0;
    size_t from = 0;
    while (from + needle.size() <= size) {
        const size_t at = find(needle, from);
        if (at == std::string_view::npos) return;
        r = recordAt(at, r);
        const size_t start = starts_[static_cast<size_t>(r)];
        const size_t end = starts_[static_cast<size_t>(r) + 1];
        if (at + needle.size() <= end && !exceptional(r) && accept(framed(r), at - start)) {
            found(r);
            from = end;  // once per record
        } else {
            from = at + 1;
        }
    }
}
