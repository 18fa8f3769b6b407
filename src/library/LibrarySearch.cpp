/*
 * Answers the library list's searches by walking one stored sort order and writing the matching
 * record numbers into the caller's array from index 1; the return value is their count. byText
 * picks a BPM, exact, one-field or many-field match from the shape of the text. The word and
 * category searches first mark hits in a SearchCache, and the walk then uses these marks where the
 * cache stands for a record and a slower test on the stored text elsewhere, so both tests must
 * agree. Each search takes the read lock, then sizes the array, then builds its OrderPass. A
 * cache's mutex stays held from its update to the end of the walk.
 */
#include "library/LibrarySearch.h"

#include <QStringMatcher>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "core/TR.h"
#include "core/encodedecode_text.h"
#include "library/ZuListRows.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"

namespace {

// Indexes into a record's song array. The word searches read kSearch and the category search
// kCategories; the exact match joins the title and artist columns instead.
enum Column { kTitle = 1, kArtist = 2, kArtistLast = 3, kCategories = 6, kBpm = 11, kSearch = 12 };

// Whether `delimiter + field + delimiter` (or without the closing delimiter when !closed)
// occurs in `delimiter + text + delimiter`, tested without building either text. `matcher`
// looks for the field, case-insensitively.
bool delimitedIn(QStringView text, const QStringMatcher& matcher, QChar delimiter, bool closed) {
    const qsizetype len = matcher.pattern().size();
    // With an empty field only the delimiters are left to find. Open, that is one delimiter, which
    // the frame supplies. Closed, it is two in a row: an empty text gives them, and so does
    // "/Rock", framed as "//Rock/".
    if (len == 0) {
        if (!closed) return true;
        if (text.isEmpty() || text.front() == delimiter || text.back() == delimiter) return true;
        const QChar pair[2] = {delimiter, delimiter};
        return text.contains(QStringView(pair, 2));
    }
    // The ends of the text count as delimiters. For "rock" in "hardrock rock" the hit at 4 is
    // refused because a "d" precedes it, and the hit at 9 passes. The search resumes one character
    // on, so overlapping hits are not skipped.
    for (qsizetype at = matcher.indexIn(text, 0); at >= 0; at = matcher.indexIn(text, at + 1)) {
        if (at > 0 && text[at - 1] != delimiter) continue;
        const qsizetype end = at + len;
        if (closed && end < text.size() && text[end] != delimiter) continue;
        return true;
    }
    return false;
}

// Marks, per covered record, whether the cache found it.
using Marks = std::vector<std::uint8_t>;

// The longest pattern finds the fewest candidates; the others are tested on them.
void longestFirst(std::vector<std::string>& patterns) {
    // Reordering loses nothing: whether a field is open or closed is already part of its pattern.
    std::stable_sort(
        patterns.begin(), patterns.end(),
        [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

// Whether the framed text holds every pattern after the first.
bool holdsTheRest(std::string_view framed, const std::vector<std::string>& patterns) {
    // Starts at 1 because the scan that found this record was looking for the first pattern.
    for (size_t i = 1; i < patterns.size(); ++i) {
        if (framed.find(patterns[i]) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

// One walk over a stored order, collecting the matches into results(1..count).
class LibrarySearch::OrderPass {
  public:
    // The results array must already have room for every track plus the unused slot 0, since add()
    // does not check.
    OrderPass(zuDb& db, int mode, std::vector<Index>& results)
        : db_(db), order_(db.dissort_[static_cast<size_t>(mode)]), results_(results) {}

    // Walks the order; with a cache, its marks decide for the records it stands for and
    // `matches` for the others.
    template <class Matches>
    void run(Matches&& matches, const SearchCache* cache = nullptr, const Marks* marked = nullptr) {
        // Without a cache, -1 makes the range test below fail for every record, so neither pointer
        // is followed.
        const Index covered = cache != nullptr ? cache->last() : -1;
        const Index n = db_.totalTrackCount_;
        for (Index p = 1; p <= n; ++p) {
            const Index r = order_[static_cast<size_t>(p)];
            const bool match = r >= 0 && r <= covered && !cache->exceptional(r)
                                   ? (*marked)[static_cast<size_t>(r)] != 0
                                   : matches(db_.rec(r));
            if (match) add(r);
        }
    }
    // Walks the order, keeping the records `keep` accepts.
    template <class Keep>
    void filter(Keep&& keep) {
        for (Index p = 1; p <= db_.totalTrackCount_; ++p) {
            const Index r = order_[static_cast<size_t>(p)];
            if (keep(r)) add(r);
        }
    }
    Index count() const { return count_; }

  private:
    // Counts before storing, so the first match lands at index 1.
    void add(Index r) { results_[static_cast<size_t>(++count_)] = r; }

    zuDb& db_;
    const std::vector<std::int32_t>& order_;
    std::vector<Index>& results_;
    Index count_ = 0;
};

void LibrarySearch::prepareResults(std::vector<Index>& results, ZuListRows* libraryList) const {
    // In the worst case every track matches: 1000 tracks need 1001 entries, slot 0 included. A
    // large enough array is left as it is, so entries past the returned count may be left from an
    // earlier search.
    if (static_cast<Index>(results.size()) - 1 >= db_.totalTrackCount_) return;
    // The library list's own array takes its meta and selection arrays along.
    if (libraryList != nullptr && &libraryList->listRecords == &results) {
        libraryList->resizeRows(db_.songMaxRecordSpace_);
    } else {
        results.resize(static_cast<size_t>(db_.songMaxRecordSpace_) + 1, 0);
    }
}

bool LibrarySearch::keptKind(Index record, bool includeAudio, bool includeVideo) const {
    // Both flags on also keeps records that are neither audio nor video; both off keeps only
    // those.
    if (includeAudio && includeVideo) return true;
    if (includeAudio) return db_.isAudio(record, 0);
    if (includeVideo) return db_.isVideo(record, 0);
    return !db_.isAudio(record, 0) && !db_.isVideo(record, 0);
}

LibrarySearch::Index LibrarySearch::coveredLast() const {
    // Takes the smaller bound so that the cache is not updated past either one. Records beyond
    // what the cache covers get the slow test in the walk.
    return std::min(db_.totalRecordCount_, db_.recordBound_);
}

void LibrarySearch::bringInStep(SearchCache& cache, int column) {
    // Call with the read lock and the cache's mutex held, and with the same column each time for a
    // given cache. The lambda spells out its reference return type, as it would otherwise copy
    // each QString.
    cache.update(coveredLast(), [this, column](Index r) -> const QString& {
        // The reading form: a column the record never filled is not made for the search.
        return std::as_const(db_).rec(r).song[static_cast<size_t>(column)];
    });
}

LibrarySearch::Index LibrarySearch::byText(const QString& searchText, std::vector<Index>& results,
                                           bool exactMatch) {
    zuDb::ReadLock lock(db_);
    ZuListRows* library = Seam<LibraryWindowUi>::get().libraryList();
    prepareResults(results, library);
    // The order comes from the window's current sort, not from the caller, and also decides
    // whether a number can mean a tempo.
    const QString sortLib = Seam<LibraryWindowUi>::get().sortLib();
    OrderPass pass(db_, static_cast<int>(zuDb::sortLibMode(sortLib)), results);

    const double value = zuDb::leadingNumber(searchText);
    // In BPM order "120" is a tempo, while "120bpm" is searched as text because it ends in a
    // letter. A text of exactly four characters, such as "99.5", is also searched as text. The
    // emptiness test must stay ahead of back(), which needs a character.
    const bool bpmSearch = sortLib.compare(TR::TRbyBPM(), Qt::CaseInsensitive) == 0 && value > 0 &&
                           value < 300 && !searchText.isEmpty() && searchText.back() <= u'9' &&
                           searchText.size() != 4;
    if (bpmSearch) {
        matchBpm(value, pass, library);
    } else if (exactMatch) {
        matchExact(searchText, pass);
    } else if (searchText.startsWith(u'"') || !searchText.contains(u' ')) {
        // A text that opens with a quote goes here whole, so its spaces do not split it into
        // fields.
        matchOneField(searchText, pass);
    } else {
        matchFields(searchText, pass);
    }
    return pass.count();
}

void LibrarySearch::matchBpm(double value, OrderPass& pass, ZuListRows* library) {
    // The fraction is dropped and both limits are exclusive: 120.7 becomes 120 and accepts tempos
    // above 115 and below 125.
    const double target = std::trunc(value);
    pass.run([&](const zuDb::Record& r) {
        const double bpm = zuDb::leadingNumber(r.song[kBpm]);
        return bpm > target - 5 && bpm < target + 5;
    });
    // A long list of matches opens centred.
    const Index count = pass.count();
    if (library != nullptr && count > library->rowCount) {
        // With 100 matches and 20 visible rows this gives 50 - 10 = 40, leaving 40 rows above the
        // view and 40 below.
        const double centre = count / 2.0 - library->rowCount / 2.0;
        if (library->ScrollPosition != centre) {
            library->ScrollPosition = static_cast<int>(std::trunc(centre));
        }
    }
}

void LibrarySearch::matchExact(const QString& searchText, OrderPass& pass) {
    const QString text = searchText.trimmed();
    pass.run([&](const zuDb::Record& r) {
        // The trims remove the spaces that empty columns leave: title "Song", no first artist
        // column and "Band" in the last give "Song Band". Punctuation is compared as stored,
        // unlike in the word searches.
        const QString key =
            (r.song[kTitle] + u' ' + (r.song[kArtist] + u' ' + r.song[kArtistLast]).trimmed())
                .trimmed();
        return key.compare(text, Qt::CaseInsensitive) == 0;
    });
}

void LibrarySearch::matchOneField(const QString& searchText, OrderPass& pass) {
    const QString text = encodedecode::filterPunctuation(searchText, false);
    if (text.isEmpty()) return;  // an empty text is found nowhere
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    auto slow = [&](const zuDb::Record& r) { return matcher.indexIn(r.song[kSearch]) >= 0; };
    const std::optional<std::string> needle = SearchCache::fold(text);
    // A text that cannot be folded cannot be looked up in the cache, so every record takes the
    // slow test.
    if (!needle) {
        pass.run(slow);
        return;
    }
    // Inside the search text itself: the framing delimiters take no part.
    const size_t length = needle->size();
    // Held until the walk ends, because the walk still asks the cache which records are
    // exceptional.
    std::lock_guard<std::mutex> hold(searchTexts_.mutex());
    bringInStep(searchTexts_, kSearch);
    // Sized only after the update, which may change last(). Records count from 0, hence the extra
    // entry.
    Marks marked(static_cast<size_t>(searchTexts_.last() + 1), 0);
    searchTexts_.scan(
        *needle,
        [length](std::string_view framed, size_t at) {
            // In " abc " of 5 bytes, "abc" at 1 passes as 1 + 3 + 1 = 5, but "c " at 3 gives 6 and
            // is refused because it uses the closing delimiter.
            return at >= 1 && at + length + 1 <= framed.size();
        },
        [&](Index r) { marked[static_cast<size_t>(r)] = 1; });
    pass.run(slow, &searchTexts_, &marked);
}

void LibrarySearch::matchFields(const QString& searchText, OrderPass& pass) {
    const QString normalised = encodedecode::filterPunctuation(searchText, false).trimmed();
    const QStringList fields = normalised.split(u' ');
    // Read from the raw text, since the trim has removed a trailing space. "blue mo" wants the
    // word "blue" and a word starting with "mo"; "blue mo " wants both as whole words. If only one
    // field is left, it must match a whole word.
    const bool lastOpen = fields.size() > 1 && !searchText.endsWith(u' ');
    std::vector<QStringMatcher> matchers;
    matchers.reserve(static_cast<size_t>(fields.size()));
    for (const QString& f : fields) matchers.emplace_back(f, Qt::CaseInsensitive);
    auto slow = [&](const zuDb::Record& r) {
        const QString& text = r.song[kSearch];
        // Every field must occur, in whatever order: "blue mo" also finds "moon blue".
        for (size_t i = 0; i < matchers.size(); ++i) {
            const bool closed = !(lastOpen && i + 1 == matchers.size());
            if (!delimitedIn(text, matchers[i], u' ', closed)) return false;
        }
        return true;
    };
    // Each field as " field " (the open last one as " field"), to be found in the framed
    // text " search text ".
    std::vector<std::string> patterns;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const bool closed = !(lastOpen && i + 1 == fields.size());
        std::optional<std::string> p = searchTexts_.framedNeedle(fields[i], closed);
        // One field without a pattern rules out the cache for the whole search; leaving it out
        // would let through records that lack it.
        if (!p) break;
        patterns.push_back(std::move(*p));
    }
    if (patterns.size() != static_cast<size_t>(fields.size())) {
        pass.run(slow);
        return;
    }
    longestFirst(patterns);
    std::lock_guard<std::mutex> hold(searchTexts_.mutex());
    bringInStep(searchTexts_, kSearch);
    Marks marked(static_cast<size_t>(searchTexts_.last() + 1), 0);
    // Any position counts here, because the delimiters are part of the pattern and those of the
    // frame may serve as them.
    searchTexts_.scan(
        patterns.front(), [](std::string_view, size_t) { return true; },
        [&](Index r) {
            if (holdsTheRest(searchTexts_.framed(r), patterns)) marked[static_cast<size_t>(r)] = 1;
        });
    pass.run(slow, &searchTexts_, &marked);
}

LibrarySearch::Index LibrarySearch::allTracks(const QString& sortName, std::vector<Index>& results,
                                              bool includeAudio, bool includeVideo) {
    zuDb::ReadLock lock(db_);
    prepareResults(results, Seam<LibraryWindowUi>::get().libraryList());
    OrderPass pass(db_, static_cast<int>(zuDb::sortLibMode(sortName)), results);
    pass.filter([&](Index r) { return keptKind(r, includeAudio, includeVideo); });
    return pass.count();
}

LibrarySearch::Index LibrarySearch::byCategory(const QString& categoryText, const QString& sortName,
                                               bool matchAny, std::vector<Index>& results,
                                               bool includeAudio, bool includeVideo) {
    zuDb::ReadLock lock(db_);
    prepareResults(results, Seam<LibraryWindowUi>::get().libraryList());
    OrderPass pass(db_, static_cast<int>(zuDb::sortLibMode(sortName)), results);

    std::vector<QStringMatcher> names;
    // The part before the first slash is dropped: "x/Rock/Jazz" looks for Rock and Jazz, "Rock"
    // for itself, and an empty text for records without categories.
    const qsizetype slash = categoryText.indexOf(u'/');
    if (slash >= 0) {
        for (const QString& name : categoryText.mid(slash + 1).split(u'/')) {
            names.emplace_back(name, Qt::CaseInsensitive);
        }
    } else if (!categoryText.isEmpty()) {
        names.emplace_back(categoryText, Qt::CaseInsensitive);
    }
    const bool any = slash < 0 || matchAny;
    auto slow = [&](Index r) {
        const QString& cats = db_.rec(r).song[kCategories];
        // Must come before the tests below: over no names, any_of is false for every record and
        // all_of is true.
        if (names.empty()) return cats.isEmpty();
        auto inCats = [&](const QStringMatcher& m) { return delimitedIn(cats, m, u'/', true); };
        return any ? std::any_of(names.begin(), names.end(), inCats)
                   : std::all_of(names.begin(), names.end(), inCats);
    };

    // Each name as "/name/", to be found in the framed field "/categories/".
    std::vector<std::string> patterns;
    for (const QStringMatcher& m : names) {
        std::optional<std::string> p = categoryFields_.framedNeedle(m.pattern(), true);
        if (!p) break;
        patterns.push_back(std::move(*p));
    }
    // Locked only if the cache is used, but declared out here so that it stays held through the
    // walk below.
    std::unique_lock<std::mutex> hold(categoryFields_.mutex(), std::defer_lock);
    Marks marked;
    Index covered = -1;
    // Also true when there are no names, since both lists are then empty; the search for records
    // without categories thus uses the cache too.
    if (patterns.size() == names.size()) {
        hold.lock();
        bringInStep(categoryFields_, kCategories);
        covered = categoryFields_.last();
        marked.assign(static_cast<size_t>(covered + 1), 0);
        auto mark = [&](Index r) { marked[static_cast<size_t>(r)] = 1; };
        auto anywhere = [](std::string_view, size_t) { return true; };
        if (patterns.empty()) {
            for (Index r = 0; r <= covered; ++r) {
                // A framed size of 2 is the two delimiters with nothing between them, so the
                // record has no categories.
                if (!categoryFields_.exceptional(r) && categoryFields_.framed(r).size() == 2)
                    mark(r);
            }
        } else if (any) {
            // A record that holds several of the names is marked more than once but listed once,
            // as the walk does the adding.
            for (const std::string& p : patterns) categoryFields_.scan(p, anywhere, mark);
        } else {
            longestFirst(patterns);
            categoryFields_.scan(patterns.front(), anywhere, [&](Index r) {
                if (holdsTheRest(categoryFields_.framed(r), patterns)) mark(r);
            });
        }
    }

    // Uses filter rather than run because keptKind needs the record number. If the cache was not
    // used, covered is still -1 and every record goes to the slow test.
    pass.filter([&](Index r) {
        const bool match = r >= 0 && r <= covered && !categoryFields_.exceptional(r)
                               ? marked[static_cast<size_t>(r)] != 0
                               : slow(r);
        return match && keptKind(r, includeAudio, includeVideo);
    });
    return pass.count();
}
