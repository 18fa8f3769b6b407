// Moving the pending rows of the pane's list: the selected row, or the selected rows as one
// block, one place up or down or to the top or the bottom. Only pending rows move; moving the
// next row (position 1) down, or the row below it (position 2) up, asks first whether the
// cued track may be replaced (a move to the top from further down does not ask).
// A move to the top or the bottom may be handed to the main window's row-button flash,
// which runs it (without flash) when the flash ends; where there is no flash it runs now.
// Input that queued while a move ran is discarded after it.
#include <QGuiApplication>
#include <algorithm>

#include "controls/PlaylistPaneHost.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_logging.h"

void cPlaylistControl::moveup_click(bool toTop, bool flash) {
    catchAll("cPlaylistControl.moveup_click", [&] {
        PaneList& l = *list_;
        PlaylistPaneHost& host = Seam<PlaylistPaneHost>::get();
        if (l.listIndex() < 2) return;
        if (flash && host.flashMove(QStringLiteral("moveTop"))) return;
        if (l.listIndex() == 2 && host.warnReplacePlaying()) return;
        moveUp(l, toTop);
        // Keys that queued while the rows moved (a held arrow's repeats) are dropped.
        encodedecode::FlushEvents();
    });
}

void cPlaylistControl::moveUp(PaneList& l, bool toTop) {
    int p = l.listIndex();
    const int c = l.cueOffset;
    if (toTop) {
        if (l.selCount > 1) {
            l.moveSelectedRows(c + 1);
        } else {
            l.moveRow(c + p, c + 1);
            l.listIndex(true, 1);
        }
        return;
    }
    const int m = c + p;
    if (l.selCount > 1) {
        l.moveSelectedRows(m - 1);
        return;
    }
    l.moveRow(m, m - 1);
    --p;
    if (p < l.ScrollPosition) l.ScrollPosition = p;
    l.listIndex(true, p);
}

void cPlaylistControl::movedown_click(bool toBottom, bool flash) {
    catchAll("cPlaylistControl.movedown_click", [&] {
        PaneList& l = *list_;
        PlaylistPaneHost& host = Seam<PlaylistPaneHost>::get();
        const int start = l.listIndex();
        if (start == 0 || l.cueCount() <= start) return;
        if (flash) {
            if (start == 1 && host.warnReplacePlaying()) return;
            if (host.flashMove(QStringLiteral("moveBottom"))) return;
        }
        if (l.listIndex() == 1 && host.warnReplacePlaying()) return;
        moveDown(l, toBottom);
        encodedecode::FlushEvents();
    });
}

void cPlaylistControl::moveDown(PaneList& l, bool toBottom) {
    int p = l.listIndex();
    const int c = l.cueOffset;
    if (toBottom) {
        if (l.selCount > 1) {
            l.moveSelectedRows(c + l.cueCount());
        } else {
            l.moveRow(c + p, c + l.cueCount());
            l.listIndex(true, l.cueCount());
        }
        return;
    }
    if (l.selCount > 1) {
        l.moveSelectedRows(c + p + 1);
        lastSelectedRowBecomesCursor(l);
        return;
    }
    if (p >= l.cueCount()) return;
    if (p == 1) l.ScrollPosition = 0;
    l.moveRow(c + p, c + p + 1);
    ++p;
    if (l.rowCount + l.ScrollPosition < p) l.ScrollPosition = p - l.rowCount;
    l.listIndex(true, p);
}

void cPlaylistControl::lastSelectedRowBecomesCursor(PaneList& l) {
    // The block stays selected; its last row becomes the cursor row through the list's own
    // index, which scrolls it into view. With Command held that index toggles the row, so a
    // second call puts it back.
    int last = 0;
    for (int row = std::max(l.cueOffset, 1); row <= l.listCount; ++row) {
        if (l.Selected(row)) last = row - l.cueOffset;
    }
    if (last < 1) return;
    l.listIndex(false, last);
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        l.listIndex(false, last);
}
