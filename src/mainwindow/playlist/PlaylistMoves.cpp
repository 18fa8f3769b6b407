/*
 * Splits the upcoming rows into selected and unselected, joins the two groups in the wanted order
 * and writes them back over the same rows. The preview and the real move use the same reordering,
 * so they agree on the first record. Rows up to the cue offset are never touched.
 */
#include "mainwindow/playlist/PlaylistMoves.h"

#include <QString>
#include <vector>

#include "controls/ZuListModel.h"

namespace playlistmoves {
namespace {

struct Row {
    ZuListModel::Index record = 0;
    QString meta;
    bool selected = false;
};

// The upcoming rows in their new order.
std::vector<Row> reordered(const ZuListModel& list, bool toBottom) {
    std::vector<Row> block, rest;
    for (int row = list.cueOffset + 1; row <= list.listCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const bool selected = r < list.selectedRows.size() && list.selectedRows[r] != 0;
        Row moved{list.listRecords[r], list.rowMetaRaw[r], selected};
        (selected ? block : rest).push_back(moved);
    }
    // With B and D selected in A B C D, the top gives B D A C and the bottom A C B D.
    std::vector<Row>& first = toBottom ? rest : block;
    std::vector<Row>& second = toBottom ? block : rest;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

long long firstUpcomingAfter(const ZuListModel& list, bool toBottom) {
    const std::vector<Row> rows = reordered(list, toBottom);
    return rows.empty() ? 0 : rows.front().record;
}

bool moveSelected(ZuListModel& list, bool toBottom) {
    const std::vector<Row> rows = reordered(list, toBottom);
    bool moved = false;
    int row = list.cueOffset + 1;
    for (const Row& r : rows) {
        const auto at = static_cast<std::size_t>(row++);
        // Compared before the overwrite; exchanging identical rows does not count as a move.
        moved = moved || list.listRecords[at] != r.record || list.rowMetaRaw[at] != r.meta ||
                (list.selectedRows[at] != 0) != r.selected;
        list.listRecords[at] = r.record;
        list.rowMetaRaw[at] = r.meta;
        list.selectedRows[at] = r.selected ? 1 : 0;
    }
    return moved;
}

}  // namespace playlistmoves
