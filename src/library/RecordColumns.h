#pragma once
// The text columns 0..32 of one library record. Most records fill only the same dozen or
// so columns (names, intro, segue and cue-in times, categories, album, year, search text,
// volume, plays, last play, ending; the file always carries cue-in and volume), so those
// live in the record itself; the others (pitch, BPM, notes, restrictions, credits, chart
// places...) live in groups of four columns, each group
// a block of its own made when one of its columns is first written. A library of a million
// records then carries no room for the columns it never uses.
//
// Reading a column never allocates: a column whose group was never made reads as an empty
// text. The writable form hands out a reference that stays valid while the record lives
// (groups never move), so it makes the column's group; `clear(column)` empties a column
// without making it, and `shrink` gives back the groups left with nothing in them.
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace recordcolumns {

inline constexpr std::size_t kCount = 33;
inline constexpr std::size_t kCommonCount = 14;
inline constexpr std::size_t kGroupSize = 4;
inline constexpr std::size_t kGroupCount = (kCount - kCommonCount + kGroupSize - 1) / kGroupSize;

constexpr bool isCommonColumn(std::size_t c) {
    return (c >= 1 && c <= 7) || c == 9 || c == 10 || (c >= 12 && c <= 15) || c == 17;
}

// Where a column lives: group -1 is the record itself.
struct Place {
    std::int8_t group;
    std::uint8_t index;
};

inline constexpr std::array<Place, kCount> kPlace = [] {
    std::array<Place, kCount> places{};
    std::size_t common = 0, other = 0;
    for (std::size_t c = 0; c < kCount; ++c) {
        if (isCommonColumn(c)) {
            places[c] = {-1, static_cast<std::uint8_t>(common++)};
        } else {
            places[c] = {static_cast<std::int8_t>(other / kGroupSize),
                         static_cast<std::uint8_t>(other % kGroupSize)};
            ++other;
        }
    }
    return places;
}();
static_assert(kPlace[17].group == -1 && kPlace[17].index == kCommonCount - 1);

}  // namespace recordcolumns

class RecordColumns {
  public:
    static constexpr std::size_t kCount = recordcolumns::kCount;

    RecordColumns() = default;
    RecordColumns(const RecordColumns& other) : common_(other.common_) { copyGroups(other); }
    RecordColumns& operator=(const RecordColumns& other) {
        if (this != &other) {
            common_ = other.common_;
            copyGroups(other);
        }
        return *this;
    }
    RecordColumns(RecordColumns&&) noexcept = default;
    RecordColumns& operator=(RecordColumns&&) noexcept = default;

    static constexpr std::size_t size() { return kCount; }

    const QString& operator[](std::size_t column) const {
        const Place p = kPlace[column];
        if (p.group < 0) return common_[p.index];
        const auto& g = groups_[static_cast<std::size_t>(p.group)];
        return g ? (*g)[p.index] : empty();
    }
    QString& operator[](std::size_t column) {
        const Place p = kPlace[column];
        if (p.group < 0) return common_[p.index];
        auto& g = groups_[static_cast<std::size_t>(p.group)];
        if (!g) g = std::make_unique<Group>();
        return (*g)[p.index];
    }

    // True when the column is held in the record itself (its writable form never allocates).
    static constexpr bool isCommon(std::size_t column) { return kPlace[column].group < 0; }

    // Empties one column without making its group.
    void clear(std::size_t column) {
        const Place p = kPlace[column];
        if (p.group < 0) {
            common_[p.index].clear();
        } else if (auto& g = groups_[static_cast<std::size_t>(p.group)]) {
            (*g)[p.index].clear();
        }
    }
    // Every column empty, every group given back.
    void clear() {
        for (QString& text : common_) text.clear();
        for (auto& g : groups_) g.reset();
    }
    // Gives back each group whose columns are all empty.
    void shrink() {
        for (auto& g : groups_) {
            if (!g) continue;
            bool used = false;
            for (const QString& text : *g) used = used || !text.isEmpty();
            if (!used) g.reset();
        }
    }

  private:
    static constexpr std::size_t kGroupSize = recordcolumns::kGroupSize;
    static constexpr std::size_t kGroupCount = recordcolumns::kGroupCount;
    static constexpr std::size_t kCommonCount = recordcolumns::kCommonCount;
    using Group = std::array<QString, kGroupSize>;
    using Place = recordcolumns::Place;
    static constexpr const std::array<Place, kCount>& kPlace = recordcolumns::kPlace;

    static const QString& empty() {
        static const QString none;
        return none;
    }
    void copyGroups(const RecordColumns& other) {
        for (std::size_t g = 0; g < kGroupCount; ++g) {
            groups_[g] = other.groups_[g] ? std::make_unique<Group>(*other.groups_[g]) : nullptr;
        }
    }

    std::array<QString, kCommonCount> common_;
    std::array<std::unique_ptr<Group>, kGroupCount> groups_;
};
