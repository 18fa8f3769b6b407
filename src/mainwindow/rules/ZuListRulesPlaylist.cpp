/*
 * Translates between the positions the rules count from the cue point and the list's own row
 * numbers, which are cueOffset plus the position. Row reads, swaps and replacements need that sum,
 * while the selection and the warnings table take the position as it is. The list is held by
 * reference and must outlive this object.
 */
#include "mainwindow/rules/ZuListRulesPlaylist.h"

#include <algorithm>

#include "controls/ZuListModel.h"

using rules::Index;

// A negative count from the list is handed on as 0.
int ZuListRulesPlaylist::cueCount() const { return std::max(l_.cueCount(), 0); }

Index ZuListRulesPlaylist::CuedRecord(int position) const { return l_.CuedRecord(position); }

QString ZuListRulesPlaylist::rowMeta(int position, const QString& key) const {
    const int row = l_.cueOffset + position;
    // Rows count from 1 to listCount inclusive; outside that range the answer is an empty text.
    return row >= 1 && row <= l_.listCount ? l_.rowMeta(row, key) : QString();
}

double ZuListRulesPlaylist::calcSelTime(int position) { return l_.calcSelTime(position); }

void ZuListRulesPlaylist::clearRuleWarnings() { l_.RuleWarnings = {}; }

void ZuListRulesPlaylist::setRuleWarning(int position, const QString& text, Index record) {
    // The table's own size is the limit, and a position outside it is dropped without a word.
    if (position < 0 || position >= static_cast<int>(l_.RuleWarnings.size())) return;
    l_.RuleWarnings[static_cast<size_t>(position)] = {text, QString::number(record)};
}

void ZuListRulesPlaylist::select(int position) {
    l_.listIndex(true, position);
    l_.ScrollPosition = 0;
}

int ZuListRulesPlaylist::selectedPosition() { return l_.listIndex(); }

Index ZuListRulesPlaylist::selectedRecord() const { return l_.selectedRecord; }

void ZuListRulesPlaylist::removeSelected() { l_.removeSelectedRows(false, true); }

void ZuListRulesPlaylist::moveSelectedDown() {
    // Read before the swap, because the selection then has to follow the moved track one place
    // down: position 3 becomes 4.
    const int position = l_.listIndex();
    l_.swapRow(l_.cueOffset + position, l_.cueOffset + position + 1);
    l_.listIndex(true, position + 1);
}

void ZuListRulesPlaylist::replaceTrack(int position, Index record) {
    l_.replaceTrack(l_.cueOffset + position, record, true);
}

void ZuListRulesPlaylist::draw() { l_.Draw(); }
