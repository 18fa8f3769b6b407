#pragma once
// What the rotations read of records again and again, kept from one draw to the next:
// whether a record is in a category, and its artist as a number (one per artist, ignoring
// case). What is kept holds while the store's count of category and artist writes
// (zuDbData::rotationFieldsChangeCount) stays where it was when it was taken; once the count
// has moved it is read again from the records as it is next asked for. Nothing is read
// ahead, so a draw after a write costs what it cost without the cache.
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

class RotationRecordCache {
  public:
    using Index = std::int64_t;
    static constexpr int kCategoryBound = 500;

    // One category's membership of records as far as it is known, used under mutex().
    class Members {
      public:
        // Whether `record` (0 or more) is a member; `test` reads that from the record the
        // first time it is asked.
        template <class Test>
        bool of(Index record, Test&& test) {
            // Each record's two bits side by side, so that one look reads both.
            const auto word = static_cast<size_t>(record >> 5);
            const unsigned shift = static_cast<unsigned>(record & 31) * 2;
            if (word >= bits_.size()) bits_.resize(word + 1, 0);
            const std::uint64_t both = bits_[word] >> shift;
            if (both & kKnown) return (both & kMember) != 0;
            const bool in = test();
            bits_[word] |= (kKnown | (in ? kMember : 0)) << shift;
            return in;
        }

      private:
        friend class RotationRecordCache;
        // The category name and store count the bits were taken for; nothing is known before
        // the first, so the starting values need no mark of their own.
        QString name_;
        std::uint64_t count_ = 0;
        static constexpr std::uint64_t kKnown = 1, kMember = 2;
        std::vector<std::uint64_t> bits_;  // per record: known, member
    };

    std::mutex& mutex() { return mutex_; }
    // Category `category`'s membership for `name`, emptied first when the store's count or
    // the name is not what it was taken at. Under mutex().
    Members& members(int category, const QString& name, std::uint64_t count);

    std::mutex& artistMutex() { return artistMutex_; }
    // The number of the artist `record` carries (0 for none). `artist` hands out the
    // record's artist text when the number is not known at `count`. Under artistMutex().
    template <class Read>
    int artistOf(Index record, std::uint64_t count, Read&& artist) {
        if (count != artistCount_) dropArtists(count);
        const auto slot = static_cast<size_t>(record);
        if (slot >= artistAt_.size()) artistAt_.resize(slot + 1, 0);
        if (const std::int32_t known = artistAt_[slot]; known != 0) return known < 0 ? 0 : known;
        const int number = numbers_.of(record, artist());
        artistAt_[slot] = number == 0 ? -1 : number;
        return number;
    }
    // artistOf for each of `records` in turn (a record below 0 gets 0 and is not read), into
    // `numbers`. The numbers of a large library lie far apart, so each is fetched a few
    // records ahead of its use.
    template <class Read>
    void artistsOf(std::span<const std::int64_t> records, std::span<int> numbers,
                   std::uint64_t count, Read&& artist) {
        constexpr size_t kAhead = 16;
        for (size_t i = 0; i < records.size(); ++i) {
            if (i + kAhead < records.size()) {
                const auto ahead = static_cast<size_t>(records[i + kAhead]);
                if (ahead < artistAt_.size()) __builtin_prefetch(&artistAt_[ahead]);
            }
            const std::int64_t r = records[i];
            numbers[i] =
                r < 0 ? 0 : artistOf(r, count, [&]() -> const QString& { return artist(r); });
        }
    }

    // The artist numbers of one rotation in entry order (positions 0..last, 0 and 1 unused),
    // as the last shuffle or spread of it left them at store count `count`. A reshuffle that
    // finds the rotation as it was moves the numbers with its swaps, so that the spread after
    // it need not fetch a number for every entry again. One rotation is kept: the one a draw
    // reshuffles at both ends of its walk.
    void keepArtistsInOrder(int category, std::uint64_t count,
                            std::span<const std::int64_t> entries, std::vector<int> numbers);
    // The kept numbers, handed out, when `entries` (read from 2 on) are the very entries
    // they were kept for in `category` at `count`; empty otherwise.
    std::vector<int> takeArtistsInOrder(int category, std::uint64_t count,
                                        std::span<const std::int64_t> entries);

  private:
    // Artist numbers of records, kept across counts: a record's number holds while it
    // carries the very text it was numbered from. The entry keeps a shared copy of that
    // text, so a change to the record's artist always makes a new text.
    class ArtistNumbers {
      public:
        int of(Index record, const QString& artist);

      private:
        struct Known {
            QString artist;
            int number = 0;
        };
        std::vector<Known> byRecord_;
        QHash<QString, int> byFolded_;
    };

    void dropArtists(std::uint64_t count);

    std::mutex mutex_;
    std::array<Members, kCategoryBound + 1> members_;

    std::mutex artistMutex_;
    // Each record's artist number as known at artistCount_: 0 not known, -1 none.
    std::vector<std::int32_t> artistAt_;
    // Nothing is known before the first count is taken, so the first count needs no mark.
    std::uint64_t artistCount_ = 0;
    ArtistNumbers numbers_;

    struct ArtistsInOrder {
        int category = -1;
        std::uint64_t count = 0;
        std::vector<std::int64_t> entries;
        std::vector<int> numbers;
    };
    std::mutex inOrderMutex_;
    ArtistsInOrder inOrder_;
};
