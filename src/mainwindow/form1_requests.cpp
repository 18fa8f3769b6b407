// The main window's listener requests and notes: the note command over the window's
// requests list, notes and request highlight, and the Note button that opens it.
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListServices.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/requests/NoteCommand.h"
#include "mainwindow/requests/NoteRequestDialog.h"
#include "platform/Seam.h"

namespace {

// Puts the window's live state behind NotePorts. It holds no copies of the requests, the notes or
// the selection, so what notecommand changes through it is changed in the window at once.
class FormNotePorts final : public NotePorts {
  public:
    explicit FormNotePorts(form1& window) : w_(window) {}

    Index currentSelectedRecord() override { return w_.currentSelectedRecord; }

    std::optional<QString> askNote(Index record, bool isRequest) override {
        // value() yields an empty string for a record without a note and adds no entry to
        // requestNotes.
        return NoteRequestDialog::dialog(record, isRequest, w_.requestNotes.value(record),
                                         w_.noteRequestTextSize, &w_);
    }

    // Read-only view of the window's list: changes go through appendRequest and removeRequest.
    const std::vector<Index>& requests() override { return w_.requests(); }
    void appendRequest(Index record) override { w_.addRequest(record); }
    void removeRequest(Index record) override {
        // The predicate matches by record, so a record requested twice matches at both entries.
        w_.removeRequests([record](Index r) { return r == record; });
    }
    QHash<Index, QString>& notes() override { return w_.requestNotes; }
    void setHighlight(Index record, bool on) override {
        if (zuDbMod::hasZuData()) zuDbMod::zuData().requestHilite(record, 0, on);
    }

    int ksel() override { return w_.ksel; }
    // Without the Requests2 button the view counts as off.
    bool requestsViewOn() override { return w_.Requests2() && w_.Requests2()->value(); }
    void appendRequestsViewRow(Index record) override {
        if (w_.cLibrary()) w_.cLibrary()->list()->addRow(record, false);
    }
    void refillRequestsView() override {
        if (w_.playlistCommands_) w_.playlistCommands_->requestsView.showRequests();
    }
    // A snapshot in list order, taken from the visible list; selection changes made afterwards do
    // not show in it.
    std::vector<Row> leftRows() override {
        std::vector<Row> rows;
        if (!w_.cLibrary()) return rows;
        ZuList& list = *w_.cLibrary()->listVisible();
        // A negative count cast to size_t would become a huge reserve, so it is raised to 0 first.
        rows.reserve(static_cast<size_t>(std::max(list.listCount, 0)));
        // Rows count from 1: a listCount of 3 reads rows 1, 2 and 3.
        for (int row = 1; row <= list.listCount; ++row)
            rows.push_back({list.recordAt(row), list.Selected(row)});
        return rows;
    }

    void flash(int mode, const QString& action) override {
        Seam<ZuListHost>::get().selectButtFlash(mode, action, true);
    }
    void mainloop() override { w_.mainloop(); }
    void redrawLists() override {
        for (cPlaylistControl* pane : {w_.cLibrary(), w_.cPlaylist()})
            if (pane) pane->list()->Draw();
    }

  private:
    form1& w_;
};

}  // namespace

// The Note button passes false for both flags; Insert passes removeSelected as true through
// takeOffRequests.
void form1::note_Click(bool removeSelected, bool clearNote) {
    catchAll("form1.note_Click", [&] {
        FormNotePorts ports(*this);
        notecommand::run(ports, removeSelected, clearNote);
    });
}

void form1::removeTrackFromRequests(std::int64_t record) {
    catchAll("form1.note_Click", [&] {
        FormNotePorts ports(*this);
        notecommand::removeTrack(ports, record);
    });
}

// Call once per window: a second connect would run note_Click twice for each MouseUp.
void form1::Note_Open() {
    if (!Note()) return;
    connect(Note(), &ZuButtonMod::ZuButton::MouseUp, this, [this] { note_Click(false, false); });
}
