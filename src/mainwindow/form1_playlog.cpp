// The main window's side of the play log: the day's file at start-up and after a change of
// the data folder, the main-loop ticks the writer runs during long passes, and what the
// outputs read of the window (the next rows, the artwork, the deck on air, the backup).
#include "controls/ZuList.h"
#include "controls/ZualbumArt.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"

namespace {

// Installed while the window lives.
class WindowPlayLogHost final : public PlayLogHost {
  public:
    explicit WindowPlayLogHost(form1& window) : w_(window), seam_(this) {}
    void mainLoopTick() override { w_.mainloop(); }
    std::vector<std::int64_t> upcomingRecords(int positions) override {
        std::vector<std::int64_t> records;
        cPlaylistControl* pane = w_.cPlaylist();
        if (!pane || !pane->list()) return records;
        const ZuList& list = *pane->list();
        const int n = std::min(list.cueCount(), positions);
        for (int i = 1; i <= n; ++i) records.push_back(list.CuedRecord(i));
        return records;
    }
    QImage nowPlayingArtwork() override {
        const ZualbumArt* view = w_.AlbumArt();
        if (!view || !view->picAvailable || view->picImage().isNull()) return {};
        return view->picImage();
    }
    // The player host is asked only once it exists: a query never makes it.
    bool playingDeckHoldsLiveStream() override {
        return w_.DeckCurrent && avengine::exists() &&
               avengine::host().liveStream(w_.DeckCurrent->Channel);
    }
    // The backup as the window keeps it: written when the queue changed since the last write.
    void playlistBackupSave() override { w_.playlistBackupSaveChanges(); }

  private:
    form1& w_;
    ScopedSeam<PlayLogHost> seam_;
};

}  // namespace

std::shared_ptr<PlayLogHost> form1::makePlayLogHost(form1& window) {
    return std::make_shared<WindowPlayLogHost>(window);
}

void form1::resetLogFiles() { PlayLog::instance().resetLogFiles(); }

void form1::createLogFile() { PlayLog::instance().createLogFile(); }
