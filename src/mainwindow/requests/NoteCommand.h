#pragma once
// The note command of the main window, in its three modes: note the selected track (which
// makes it a listener request) or change the note of a track that already is one, through
// the note and request dialog; take the tracks selected in the left pane off the requests
// list and forget their notes and highlight (Remove from Requests); or take them off the
// list and keep note and highlight, so that the note still shows when the track is cued
// (after the tracks went into the playlist). A list other than the left pane's names the one
// track it means to take off.
//
// The requests list holds each record at most once, oldest first. Only library tracks
// (record 1 and up) can be requests: a break or marker row selected last is refused.
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class NotePorts {
  public:
    using Index = std::int64_t;
    virtual ~NotePorts() = default;

    // The record of the track selected last anywhere; 0 for none.
    virtual Index currentSelectedRecord() = 0;
    // The dialog: the confirmed note (possibly empty), or nothing when cancelled.
    virtual std::optional<QString> askNote(Index record, bool isRequest) = 0;

    // The requests list and the notes.
    virtual const std::vector<Index>& requests() = 0;
    virtual void appendRequest(Index record) = 0;
    virtual void removeRequest(Index record) = 0;  // every entry of it
    virtual QHash<Index, QString>& notes() = 0;
    // The request colour of a record in every list.
    virtual void setHighlight(Index record, bool on) = 0;

    // The list that had the keyboard focus last: 1 the left pane, 2 the playlist.
    virtual int ksel() = 0;
    // The left pane shows the requests view.
    virtual bool requestsViewOn() = 0;
    // One more row for `record` at the end of the requests view.
    virtual void appendRequestsViewRow(Index record) = 0;
    // The requests view shows the requests list again.
    virtual void refillRequestsView() = 0;
    // Rows of the list the left pane shows: record and selection, in row order.
    struct Row {
        Index record = 0;
        bool selected = false;
    };
    virtual std::vector<Row> leftRows() = 0;

    // Flashes the selection of the left pane's list (mode 0) or the playlist (mode 1), then
    // runs `action` (none when empty); queued behind a running flash.
    virtual void flash(int mode, const QString& action) = 0;
    // One tick of the main loop, to keep playback served during long lists.
    virtual void mainloop() = 0;
    // Repaints the left pane's list and the playlist.
    virtual void redrawLists() = 0;
};

namespace notecommand {

// Rows of a removal between two ticks of the main loop.
constexpr int kRowsPerTick = 50;

void run(NotePorts& window, bool removeSelected, bool clearNote);
// One track off the requests list with its note and highlight, the left pane's selection
// left alone; the requests view, when it shows, loses the track's row.
void removeTrack(NotePorts& window, NotePorts::Index record);

}  // namespace notecommand
