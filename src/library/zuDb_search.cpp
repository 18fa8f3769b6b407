// The library search: typed text (BPM window, exact, phrase, words), media kind and
// category. One pass over a stored sort order on the caller's thread; the matches come out
// in that order. Records carry their normalised search text (column 12), so a search only
// normalises its own text. The containment tests run as byte searches over case-folded
// copies of the search texts and category fields (SearchCache), brought in step with the
// records before every search; a record the folded copy cannot stand for (a text with
// surrogates) is tested on its stored text, as is every record when the searched text has
// surrogates.
#include <QStringMatcher>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_text.h"
#include "library/SearchCache.h"
#include "library/ZuListRows.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"

namespace {

enum Column { kTitle = 1, kArtist = 2, kArtistLast = 3, kCategories = 6, kBpm = 11, kSearch = 12 };

// Whether `delimiter + field + delimiter` (or without the closing delimiter when !closed)
// occurs in `delimiter + text + delimiter`, tested without building either text. `matcher`
// looks for the field, case-insensitively.
bool delimitedIn(QStringView text, const QStringMatcher& matcher, QChar delimiter, bool closed) {
    const qsizetype len = matcher.pattern().size();
    if (len == 0) {
        if (!closed) return true;
        if (text.isEmpty() || text.front() == delimiter || text.back() == delimiter) return true;
        const QChar pair[2] = {delimiter, delimiter};
        return text.contains(QStringView(pair, 2));
    }
    for (qsizetype at = matcher.indexIn(text, 0); at >= 0; at = matcher.indexIn(text, at + 1)) {
        if (at > 0 && text[at - 1] != delimiter) continue;
        const qsizetype end = at + len;
        if (closed && end < text.size() && text[end] != delimiter) continue;
        return true;
    }
    return false;
}

}  // namespace

bool zuDb::keptKind(Index record, bool includeAudio, bool includeVideo) const {
    if (includeAudio && includeVideo) return true;
    if (includeAudio) return isAudio(record, 0);
    if (includeVideo) return isVideo(record, 0);
    return !isAudio(record, 0) && !isVideo(record, 0);
}

namespace {

// Grows a results array that cannot hold every track to the full record capacity; the
// library list's own array takes its meta and selection arrays along.
void prepareResults(std::vector<zuDbData::Index>& results, zuDbData::Index trackCount,
                    zuDbData::Index capacity, ZuListRows* libraryList) {
    if (static_cast<zuDbData::Index>(results.size()) - 1 >= trackCount) return;
    if (libraryList != nullptr && &libraryList->listRecords == &results) {
        libraryList->resizeRows(capacity);
    } else {
        results.resize(static_cast<size_t>(capacity) + 1, 0);
    }
}

// Marks, per covered record, whether the cache found it.
using Marks = std::vector<std::uint8_t>;

}  // namespace

zuDb::Index zuDb::foldedCacheLast() const { return std::min(totalRecordCount_, recordBound_); }

void zuDb::updateFoldedCache(SearchCache& cache, int column) {
    cache.update(foldedCacheLast(), [this, column](Index r) -> const QString& {
        return rec(r).song[static_cast<size_t>(column)];
    });
}

zuDb::Index zuDb::searchEngine(const QString& searchText, std::vector<Index>& results,
                               bool exactMatch) {
    return catchAll("zuDb.searchEngine", [&]() -> Index {
        ReadLock lock(*this);
        ZuListRows* library = Seam<LibraryWindowUi>::get().libraryList();
        prepareResults(results, totalTrackCount_, songMaxRecordSpace_, library);
        const QString sortLib = Seam<LibraryWindowUi>::get().sortLib();
        const int mode = static_cast<int>(sortLibMode(sortLib));
        const auto& order = dissort_[static_cast<size_t>(mode)];
        const Index n = totalTrackCount_;
        Index count = 0;
        // Walks the order; with a cache, its marks decide for the records it stands for.
        auto scan = [&](auto&& matches, const SearchCache* cache = nullptr,
                        const Marks* marked = nullptr) {
            const Index covered = cache != nullptr ? cache->last() : -1;
            for (Index p = 1; p <= n; ++p) {
                const Index r = order[static_cast<size_t>(p)];
                const bool match = r >= 0 && r <= covered && !cache->exceptional(r)
                                       ? (*marked)[static_cast<size_t>(r)] != 0
                                       : matches(rec(r));
                if (match) results[static_cast<size_t>(++count)] = r;
            }
        };

        const double value = leadingNumber(searchText);
        const bool bpmSearch = sortLib.compare(TR::TRbyBPM(), Qt::CaseInsensitive) == 0 &&
                               value > 0 && value < 300 && !searchText.isEmpty() &&
                               searchText.back() <= u'9' && searchText.size() != 4;
        if (bpmSearch) {
            const double target = std::trunc(value);
            scan([&](const Record& r) {
                const double bpm = leadingNumber(r.song[kBpm]);
                return bpm > target - 5 && bpm < target + 5;
            });
            if (library != nullptr && count > library->rowCount) {
                const double centre = count / 2.0 - library->rowCount / 2.0;
                if (library->ScrollPosition != centre) {
                    library->ScrollPosition = static_cast<int>(std::trunc(centre));
                }
            }
        } else if (exactMatch) {
            const QString text = searchText.trimmed();
            scan([&](const Record& r) {
                const QString key = (r.song[kTitle] + u' ' +
                                     (r.song[kArtist] + u' ' + r.song[kArtistLast]).trimmed())
                                        .trimmed();
                return key.compare(text, Qt::CaseInsensitive) == 0;
            });
        } else if (searchText.startsWith(u'"') || !searchText.contains(u' ')) {
            const QString text = encodedecode::filterPunctuation(searchText, false);
            if (text.isEmpty()) return 0;  // an empty text is found nowhere
            const QStringMatcher matcher(text, Qt::CaseInsensitive);
            auto slow = [&](const Record& r) { return matcher.indexIn(r.song[kSearch]) >= 0; };
            const std::optional<std::string> needle = SearchCache::fold(text);
            if (!needle) {
                scan(slow);
                return count;
            }
            // Inside the search text itself: the framing delimiters take no part.
            const size_t length = needle->size();
            std::lock_guard<std::mutex> hold(searchTextCache_.mutex());
            updateFoldedCache(searchTextCache_, kSearch);
            Marks marked(static_cast<size_t>(searchTextCache_.last() + 1), 0);
            searchTextCache_.scan(
                *needle,
                [length](std::string_view framed, size_t at) {
                    return at >= 1 && at + length + 1 <= framed.size();
                },
                [&](Index r) { marked[static_cast<size_t>(r)] = 1; });
            scan([&](const Record& r) { return slow(r); }, &searchTextCache_, &marked);
        } else {
            const QString normalised = encodedecode::filterPunctuation(searchText, false).trimmed();
            const QStringList fields = normalised.split(u' ');
            const bool lastOpen = fields.size() > 1 && !searchText.endsWith(u' ');
            std::vector<QStringMatcher> matchers;
            matchers.reserve(static_cast<size_t>(fields.size()));
            for (const QString& f : fields) matchers.emplace_back(f, Qt::CaseInsensitive);
            auto slow = [&](const Record& r) {
                const QString& text = r.song[kSearch];
                for (size_t i = 0; i < matchers.size(); ++i) {
                    const bool closed = !(lastOpen && i + 1 == matchers.size());
                    if (!delimitedIn(text, matchers[i], u' ', closed)) return false;
                }
                return true;
            };
            // Each field as " field " (the open last one as " field"), to be found in the
            // framed text " search text ".
            std::vector<std::string> patterns;
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const bool closed = !(lastOpen && i + 1 == fields.size());
                std::optional<std::string> p = searchTextCache_.framedNeedle(fields[i], closed);
                if (!p) break;
                patterns.push_back(std::move(*p));
            }
            if (patterns.size() != static_cast<size_t>(fields.size())) {
                scan(slow);
                return count;
            }
            // The longest pattern finds the fewest candidates; the others are tested on them.
            std::stable_sort(
                patterns.begin(), patterns.end(),
                [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
            std::lock_guard<std::mutex> hold(searchTextCache_.mutex());
            updateFoldedCache(searchTextCache_, kSearch);
            Marks marked(static_cast<size_t>(searchTextCache_.last() + 1), 0);
            searchTextCache_.scan(
                patterns.front(), [](std::string_view, size_t) { return true; },
                [&](Index r) {
                    const std::string_view framed = searchTextCache_.framed(r);
                    for (size_t i = 1; i < patterns.size(); ++i) {
                        if (framed.find(patterns[i]) == std::string_view::npos) return;
                    }
                    marked[static_cast<size_t>(r)] = 1;
                });
            scan(slow, &searchTextCache_, &marked);
        }
        return count;
    });
}

zuDb::Index zuDb::searchEngineAllTracks(const QString& sortName, std::vector<Index>& results,
                                        bool includeAudio, bool includeVideo) {
    return catchAll("zuDb.searchEngineAllTracks", [&]() -> Index {
        ReadLock lock(*this);
        ZuListRows* library = Seam<LibraryWindowUi>::get().libraryList();
        prepareResults(results, totalTrackCount_, songMaxRecordSpace_, library);
        const auto& order = dissort_[static_cast<size_t>(sortLibMode(sortName))];
        Index count = 0;
        for (Index p = 1; p <= totalTrackCount_; ++p) {
            const Index r = order[static_cast<size_t>(p)];
            if (keptKind(r, includeAudio, includeVideo)) results[static_cast<size_t>(++count)] = r;
        }
        return count;
    });
}

zuDb::Index zuDb::searchEngineCat(const QString& categoryText, const QString& sortName,
                                  bool matchAny, std::vector<Index>& results, bool includeAudio,
                                  bool includeVideo) {
    return catchAll("zuDb.searchEngineCat", [&]() -> Index {
        ReadLock lock(*this);
        ZuListRows* library = Seam<LibraryWindowUi>::get().libraryList();
        prepareResults(results, totalTrackCount_, songMaxRecordSpace_, library);
        const int mode = static_cast<int>(sortLibMode(sortName));
        const auto& order = dissort_[static_cast<size_t>(mode)];

        std::vector<QStringMatcher> names;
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
            const QString& cats = rec(r).song[kCategories];
            if (names.empty()) return cats.isEmpty();
            if (any) {
                return std::any_of(names.begin(), names.end(), [&](const QStringMatcher& m) {
                    return delimitedIn(cats, m, u'/', true);
                });
            }
            return std::all_of(names.begin(), names.end(), [&](const QStringMatcher& m) {
                return delimitedIn(cats, m, u'/', true);
            });
        };

        // Each name as "/name/", to be found in the framed field "/categories/".
        std::vector<std::string> patterns;
        for (const QStringMatcher& m : names) {
            std::optional<std::string> p = categoryCache_.framedNeedle(m.pattern(), true);
            if (!p) break;
            patterns.push_back(std::move(*p));
        }
        std::unique_lock<std::mutex> hold(categoryCache_.mutex(), std::defer_lock);
        Marks marked;
        Index covered = -1;
        if (patterns.size() == names.size()) {
            hold.lock();
            updateFoldedCache(categoryCache_, kCategories);
            covered = categoryCache_.last();
            marked.assign(static_cast<size_t>(covered + 1), 0);
            auto mark = [&](Index r) { marked[static_cast<size_t>(r)] = 1; };
            auto anywhere = [](std::string_view, size_t) { return true; };
            if (patterns.empty()) {
                for (Index r = 0; r <= covered; ++r) {
                    if (!categoryCache_.exceptional(r) && categoryCache_.framed(r).size() == 2)
                        mark(r);
                }
            } else if (any) {
                for (const std::string& p : patterns) categoryCache_.scan(p, anywhere, mark);
            } else {
                std::stable_sort(
                    patterns.begin(), patterns.end(),
                    [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
                categoryCache_.scan(patterns.front(), anywhere, [&](Index r) {
                    const std::string_view framed = categoryCache_.framed(r);
                    for (size_t i = 1; i < patterns.size(); ++i) {
                        if (framed.find(patterns[i]) == std::string_view::npos) return;
                    }
                    mark(r);
                });
            }
        }

        Index count = 0;
        for (Index p = 1; p <= totalTrackCount_; ++p) {
            const Index r = order[static_cast<size_t>(p)];
            const bool match = r >= 0 && r <= covered && !categoryCache_.exceptional(r)
                                   ? marked[static_cast<size_t>(r)] != 0
                                   : slow(r);
            if (!match || !keptKind(r, includeAudio, includeVideo)) continue;
            results[static_cast<size_t>(++count)] = r;
        }
        return count;
    });
}
