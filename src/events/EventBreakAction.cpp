// The Insert Break action: a break row into the on-air playlist, behind the priority rows
// that wait (after the last of them when every upcoming row is one), through the window's
// own break insertion, which asks before it displaces a track heard on the idle deck.
// "Insert Break Serial: " followed by a trigger code gives the row that code, so that the
// break waits for its device; without one the row is a plain break. An interrupting event
// re-cues and segues at once, within its row; otherwise the idle deck is re-cued after the
// pass. A break never starts a stopped playlist: it asks for no start.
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
    const int position = list->firstRowWithoutMetaKey(QStringLiteral("priority"));
    // One past the last row leaves no current row, so that the window's insertion puts the
    // break after the last row, behind every priority row.
    list->listIndex(false, position <= list->cueCount() ? position : 0);
    playout_.scrollPlaylistToTop();
    const bool inserted = playout_.insertBreak(position == 1, kind);
    if (inserted && !flag.metaValue.isEmpty())
        list->setRowMeta(list->cueOffset + position, flag.metaKey, flag.metaValue);
    if (flag.glyph == kInterruptGlyph) {
        playout_.cueNext();
        playout_.segue();
        return RowEnd::Next;
    }
    pass.requests.cueNext = true;
    return RowEnd::Next;
}

}  // namespace events
