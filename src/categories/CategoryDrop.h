#pragma once
// What a drop of tracks on a category row of the browser does to each track: the
// uncategorized row strips every category, Option or Control makes the row's category the
// only one, Shift moves the tracks from the browser's selected category to the row's, and a
// plain drop adds the row's category. Each changed track has its categories queued for
// writing into its file.
#include <QString>
#include <cstdint>
#include <vector>

class zuDb;

namespace categories {

struct DropKeys {
    bool option = false;
    bool control = false;
    bool shift = false;
};

enum class DropRule { Strip, Only, Move, Add };

// The rule for a drop on the row showing `target` with `keys` held.
DropRule dropRule(const QString& target, DropKeys keys);

// Applies the rule to each record in order (a record may come more than once) and queues
// the categories field of each for the tag writer. `selected` is the category of the
// browser's selected row, the one Shift moves the tracks away from.
void applyDrop(zuDb& db, const std::vector<std::int64_t>& records, const QString& target,
               const QString& selected, DropKeys keys);

}  // namespace categories
