// The Insert Break action: a break row into the on-air playlist, behind the priority rows
// that wait (after the last of them when every upcoming row is one), through the window's
// own break insertion, which asks before it displaces a track heard on the idle deck.
// "Insert Break Serial: " followed by a trigger code gives the row that code, so that the
// break waits for its device; without one the row is a plain break. An interrupting event
// re-cues and segues at once, within its row; otherwise the idle deck is re-cued after the
// pass. A break never starts a stopped playlist: it asks for no start.
//
// The pass runs inside the main loop, where a question would hold the loop (the deck on air,
// the segues, the fades, the events themselves) until somebody answered: a break that would
// ask goes in once nothing else is under way, and the pass goes on without it. Then the break
// takes the place the priority rows leave it at that moment, and is followed by its re-cue or
// its segue once it is in. When the operator keeps the heard track, nothing follows: a re-cue
// or a segue would cut the very track the operator kept.
#include "controls/ZuListModel.h"
#include "events/EventScheduler.h"
#include "library/events/EventFlags.h"

namespace events {

EventScheduler::RowEnd EventScheduler::insertBreak(Pass& pass, const QString& text,
                                                   const PassFlag& flag) {
    ZuListModel* list = playout_.playlist();
    if (!list) return RowEnd::Next;
    const bool serial = text.mid(13, 6).compare(QLatin1String("Serial"), Qt::CaseInsensitive) == 0;
    const QString kind = serial ? text.mid(21) : QString();
    const bool atCue = list->firstRowWithoutMetaKey(QStringLiteral("priority")) == 1;
    if (atCue && playout_.insertAtCueAsks()) {
        playout_.insertWhenFree([this, kind, flag] {
            if (!placeBreak(kind, flag)) return false;
            playout_.cueNext();
            if (flag.glyph == kInterruptGlyph) playout_.segue();
            return true;
        });
        return RowEnd::Next;
    }
    placeBreak(kind, flag);
    if (flag.glyph == kInterruptGlyph) {
        playout_.cueNext();
        playout_.segue();
        return RowEnd::Next;
    }
    pass.requests.cueNext = true;
    return RowEnd::Next;
}

bool EventScheduler::placeBreak(const QString& kind, const PassFlag& flag) {
    ZuListModel* list = playout_.playlist();
    if (!list) return false;
    const int position = list->firstRowWithoutMetaKey(QStringLiteral("priority"));
    // One past the last row leaves no current row, so that the window's insertion puts the
    // break after the last row, behind every priority row.
    list->listIndex(false, position <= list->cueCount() ? position : 0);
    playout_.scrollPlaylistToTop();
    if (!playout_.insertBreak(position == 1, kind)) return false;
    if (!flag.metaValue.isEmpty())
        list->setRowMeta(list->cueOffset + position, flag.metaKey, flag.metaValue);
    return true;
}

}  // namespace events
