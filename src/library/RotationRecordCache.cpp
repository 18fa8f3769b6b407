/*
 * Keeps results worked out from the records, stamped with the count they were made for. Membership
 * bits start afresh when asked for under another name or count. A list of artist numbers passes
 * from one caller to the next under a mutex, and artists get small numbers that ignore case.
 */
#include "library/RotationRecordCache.h"

#include <algorithm>

#include "core/RuntimeException.h"

RotationRecordCache::Members& RotationRecordCache::members(int category, const QString& name,
                                                           std::uint64_t count) {
    if (category < 0 || category > kCategoryBound)
        throw OutOfBoundsException(QStringLiteral("rotation category %1 is outside 0..%2")
                                       .arg(category)
                                       .arg(kCategoryBound));
    Members& m = members_[static_cast<size_t>(category)];
    // The bits hold for one name and count only; filling keeps their size.
    if (m.count_ != count || m.name_ != name) {
        std::fill(m.bits_.begin(), m.bits_.end(), 0);
        m.name_ = name;
        m.count_ = count;
    }
    return m;
}

void RotationRecordCache::keepArtistsInOrder(int category, std::uint64_t count,
                                             std::span<const std::int64_t> entries,
                                             std::vector<int> numbers) {
    const std::lock_guard<std::mutex> kept(inOrderMutex_);
    inOrder_.category = category;
    inOrder_.count = count;
    inOrder_.entries.assign(entries.begin(), entries.end());
    inOrder_.numbers = std::move(numbers);
}

std::vector<int> RotationRecordCache::takeArtistsInOrder(int category, std::uint64_t count,
                                                         std::span<const std::int64_t> entries) {
    const std::lock_guard<std::mutex> kept(inOrderMutex_);
    ArtistsInOrder& k = inOrder_;
    // The first two entries may differ: 5, 9, 3, 4 matches a kept 1, 2, 3, 4. Sizes are compared
    // first because std::equal reads as many kept entries as given ones.
    const bool same = k.category == category && k.count == count &&
                      k.entries.size() == entries.size() && k.numbers.size() == entries.size() &&
                      entries.size() >= 2 &&
                      std::equal(entries.begin() + 2, entries.end(), k.entries.begin() + 2);
    std::vector<int> numbers;
    if (same) numbers = std::move(k.numbers);
    // Match or not, the kept list is spent: another take before the next keep returns nothing.
    k.category = -1;
    k.numbers.clear();
    return numbers;
}

void RotationRecordCache::dropArtists(std::uint64_t count) {
    std::fill(artistAt_.begin(), artistAt_.end(), 0);
    artistCount_ = count;
}

int RotationRecordCache::ArtistNumbers::of(Index record, const QString& artist) {
    if (artist.isEmpty()) return 0;
    const auto slot = static_cast<size_t>(record);
    if (slot >= byRecord_.size()) byRecord_.resize(slot + 1);
    Known& known = byRecord_[slot];
    // The same buffer and length mean the same text, so folding is skipped; an equal text
    // elsewhere gets the same number below.
    if (known.number != 0 && known.artist.constData() == artist.constData() &&
        known.artist.size() == artist.size())
        return known.number;
    const QString folded = artist.toCaseFolded();
    auto number = byFolded_.constFind(folded);
    // Numbers rise from 1 in order of first appearance; 0 is left for an empty artist.
    if (number == byFolded_.constEnd())
        number = byFolded_.insert(folded, static_cast<int>(byFolded_.size()) + 1);
    known = Known{artist, *number};
    return *number;
}
