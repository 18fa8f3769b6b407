// The main window's Insert: the left pane's selected rows into the play queue (or the
// ambient video playlist), over the window's panes, views and library.
#include <QFileInfo>
#include <algorithm>

#include "controls/ZuList.h"
#include "controls/ZuListServices.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlist/InsertTracks.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"

namespace {

class FormInsertPorts final : public InsertPorts {
  public:
    explicit FormInsertPorts(form1& window) : w_(window) {}

    bool keepCuedTrack() override { return w_.WarnReplaceBeforeInsert(); }

    QString location(Index record) override { return library().filepath(record, 0); }
    bool fileFound(Index record) override {
        const QFileInfo file = library().getSongFile(record, 0, true);
        return !file.filePath().isEmpty() && file.exists();
    }
    void flashBothLists() override { Seam<ZuListHost>::get().selectButtFlash(2, QString(), true); }
    QString categoryName(int number) override { return library().catList(number); }
    Index nextOfCategory(const QString& name) override {
        return library().shoeboxGetNextRecord(name);
    }
    // The ambient video playlist: before its selected row, or at the top with Option held
    // (or without a selected row).
    int ambientInsertRow() override {
        FormAmbient* ambient = FormAmbient::of(w_);
        if (!ambient || w_.playlistOperator->optionKey()) return 0;
        return std::max(0, ambient->pane().avList()->ListIndex());
    }
    // Each inserted row is selected as it goes in, so the first of them ends selected.
    void ambientInsert(Index record, int row) override {
        if (FormAmbient* ambient = FormAmbient::of(w_))
            ambient->pane().InsertRow(record, row, true);
    }
    void takeOffRequests() override { w_.note_Click(true, false); }

  private:
    static zuDb& library() { return zuDbMod::zuData(); }
    form1& w_;
};

}  // namespace

void form1::insert_click(bool /*fromEvent*/) {
    catchAll("form1.insert_click", [this] {
        if (!cLibrary() || !cPlaylist() || !zuDbMod::hasZuData()) return;
        FormInsertPorts ports(*this);
        const inserttracks::Views views{catnum, currentView, currentViewRight};
        inserttracks::run(*cLibrary()->listVisible(), *cPlaylist()->list(), views, noAddNow, ports);
    });
}
