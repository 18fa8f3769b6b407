#include "mainwindow/requests/NoteCommand.h"

#include <algorithm>

namespace notecommand {
namespace {

using Index = NotePorts::Index;

bool isRequest(NotePorts& w, Index record) {
    const std::vector<Index>& requests = w.requests();
    return std::find(requests.begin(), requests.end(), record) != requests.end();
}

int focusedListMode(NotePorts& w) { return w.ksel() == 1 ? 0 : 1; }

// The dialog's cancel, and a note confirmed as "*cancel" (any letter case), which is the
// dialog's cancel text.
bool cancelled(const std::optional<QString>& note) {
    return !note || note->compare(QLatin1String("*cancel"), Qt::CaseInsensitive) == 0;
}

// A request's note is replaced, or dropped by an empty one; it stays a request.
void editNote(NotePorts& w, Index record) {
    const std::optional<QString> note = w.askNote(record, true);
    if (cancelled(note)) return;
    if (note->isEmpty()) {
        w.notes().remove(record);
    } else {
        w.notes().insert(record, *note);
    }
}

void noteNewRequest(NotePorts& w, Index record) {
    const std::optional<QString> note = w.askNote(record, false);
    if (cancelled(note)) return;
    if (!note->isEmpty()) w.notes().insert(record, *note);
    w.flash(focusedListMode(w), QString());
    w.appendRequest(record);
    w.setHighlight(record, true);
    if (w.requestsViewOn()) w.appendRequestsViewRow(record);
    w.redrawLists();
}

// The rows are read before the first tick: a track transition in a tick may rebuild the
// requests view under the loop.
void removeSelectedRequests(NotePorts& w, bool clearNote) {
    const std::vector<NotePorts::Row> rows = w.leftRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const NotePorts::Row& row = rows[i];
        if (row.selected) {
            if (clearNote) {
                w.setHighlight(row.record, false);
                w.notes().remove(row.record);
            }
            w.removeRequest(row.record);
        }
        if ((i + 1) % kRowsPerTick == 0) w.mainloop();
    }
    if (w.requestsViewOn()) w.flash(focusedListMode(w), QStringLiteral("removeFromRequests"));
    w.redrawLists();
}

}  // namespace

void run(NotePorts& window, bool removeSelected, bool clearNote) {
    const Index record = window.currentSelectedRecord();
    if (record == 0) return;
    if (removeSelected) {
        removeSelectedRequests(window, clearNote);
        return;
    }
    if (record < 1) return;
    if (isRequest(window, record)) {
        editNote(window, record);
    } else {
        noteNewRequest(window, record);
    }
}

void removeTrack(NotePorts& window, Index record) {
    if (record < 1) return;
    window.setHighlight(record, false);
    window.notes().remove(record);
    window.removeRequest(record);
    if (window.requestsViewOn()) window.refillRequestsView();
    window.redrawLists();
}

}  // namespace notecommand
