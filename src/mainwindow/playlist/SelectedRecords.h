#pragma once
// The selected track rows of a track list, as record numbers above 0 in list order: what the
// main window's multi-selection list hands to the panes that take several tracks at once.
#include <cstdint>
#include <vector>

#include "controls/ZuList.h"

inline std::vector<std::int64_t> selectedRecords(ZuList* list) {
    std::vector<std::int64_t> records;
    if (!list) return records;
    for (int row = 1; row <= list->listCount; ++row) {
        const std::int64_t record = row < static_cast<int>(list->listRecords.size())
                                        ? list->listRecords[static_cast<std::size_t>(row)]
                                        : 0;
        if (record > 0 && list->Selected(row)) records.push_back(record);
    }
    return records;
}
