/*
 * Keeps, in four separate slots, each record's key beside its folded form and prefix, so that a
 * rebuild folds just the keys that changed. A caller picks a slot with slotOf, may size it with
 * cover, then asks for folded and after it for prefix.
 */
#include "library/SortKeyCache.h"

#include "library/SortText.h"

int SortKeyCache::slotOf(std::int64_t mode) {
    switch (mode) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 7:
            return 2;
        case 9:
            return 3;
        default:
            return -1;
    }
}

void SortKeyCache::cover(int slot, Index last) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    const size_t size = static_cast<size_t>(last + 1);
    if (size <= s.source.size()) return;
    s.source.resize(size);
    s.folded.resize(size);
    s.prefix.resize(size, 0);
}

const QString& SortKeyCache::folded(int slot, Index record, const QString& key) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    const size_t r = static_cast<size_t>(record);
    if (r >= s.source.size()) {
        // Growing moves the strings, so references returned earlier dangle unless cover() made the
        // room first. With 8 records held, record 8 needs 9 and gets 16, while record 20 gets 21.
        const size_t size = r + 1 > s.source.size() * 2 ? r + 1 : s.source.size() * 2;
        s.source.resize(size);
        s.folded.resize(size);
        s.prefix.resize(size, 0);
    }
    QString& source = s.source[r];
    // A slot never filled holds the fold of the empty key, which an empty key matches.
    if (source.constData() != key.constData() || source.size() != key.size()) {
        source = key;
        s.folded[r] = SortText::fold(key);
        s.prefix[r] = SortText::foldedPrefix(s.folded[r]);
    }
    return s.folded[r];
}
