#include "mainwindow/playlist/CueStep.h"

#include "controls/ZuListModel.h"

namespace cuestep {
namespace {

bool allowed(const ZuListModel& list, int delta) {
    return (delta == -1 && list.cueOffset > 0) || (delta == 1 && list.cueCount() > 0);
}

// A track row that crossed the cue point: its length leaves (forward) or joins (back) the
// upcoming total, and unless played it is no longer (forward) or again (back) upcoming.
void bookCrossing(ZuListModel& list, int delta) {
    const ZuListModel::Index record = list.CuedRecord(delta > 0 ? 0 : 1);
    if (record < 1) return;  // break and marker rows count as rows, nothing more
    ZuListLibrary& library = *list.library;
    list.lengthInSeconds -= library.lengthSeconds(record) * delta;
    if (library.inPlaylistMark(record) != 2) library.setInPlaylistMark(record, delta > 0 ? 0 : 1);
}

}  // namespace

bool step(ZuListModel& list, int delta, int& lastDelta) {
    if (delta != 0) {
        lastDelta = delta;
        list.listIndex(true, 1);
    }
    if (!allowed(list, lastDelta)) return false;
    list.cueOffset += lastDelta;
    bookCrossing(list, lastDelta);
    list.listIndex(true, 1);
    list.Draw();
    return true;
}

bool audible(const DeckSound& deck, double mixlevel) {
    if (!deck.playing || !(deck.position < deck.duration) || deck.cueLit) return false;
    return deck.left ? mixlevel < kLeftAudibleBelow : mixlevel > kRightAudibleAbove;
}

}  // namespace cuestep
