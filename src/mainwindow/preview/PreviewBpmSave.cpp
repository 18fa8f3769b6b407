/*
 * Gathers tapped records, each once in first-tap order, until a save drains them through its
 * steps.
 */
#include "mainwindow/preview/PreviewBpmSave.h"

#include <algorithm>

void PreviewBpmSave::tapped(std::int64_t record) {
    if (record < 1) return;
    if (std::find(records_.begin(), records_.end(), record) == records_.end())
        records_.push_back(record);
}

void PreviewBpmSave::save(Steps& steps) {
    if (records_.empty()) return;
    // Emptied before the steps run, so a tap during them waits for the next save.
    const std::vector<std::int64_t> records = std::move(records_);
    records_.clear();
    steps.showWait();
    for (std::int64_t record : records) steps.writeTag(record);
    steps.sortByBpm();
    steps.markLibraryChanged();
    steps.refreshDisplays();
    steps.hideWait();
    steps.readoutToTheme();
}
