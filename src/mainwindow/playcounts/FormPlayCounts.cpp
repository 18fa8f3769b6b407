#include "mainwindow/playcounts/FormPlayCounts.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <memory>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/playcounts/PlayCountScan.h"
#include "mainwindow/playlist/PlaylistOperator.h"
#include "tools/wait1.h"

namespace {

// Lines of a file read between two turns of the event loop (and Cancel checks): playback and
// the Cancel button stay live on long logs.
constexpr int kLinesPerSlice = 20;

class LibraryPlayCounts final : public PlayCountLibrary {
  public:
    explicit LibraryPlayCounts(zuDb& library) : l_(library) {}
    Index recordCount() const override { return l_.recordCount(); }
    QString lastPlay(Index r) const override { return l_.lastPlay(r, 0); }
    // The unique ID; a record without one by its file.
    QString key(Index r) const override {
        const QString id = l_.UniqueID(r, 0);
        if (!id.isEmpty()) return id;
        const QString path = l_.filepath(r, 0);
        return path.isEmpty() ? QString() : QStringLiteral("file:") + path;
    }
    Index resolve(const QString& titleArtist, const QString& path,
                  const QString& uniqueID) override {
        return l_.resolvePlaylistRecord(titleArtist, path, uniqueID, false, false, false);
    }
    void setPlaycount(Index r, const QString& count) override { l_.playcount(r, 0, count); }
    void setLastPlay(Index r, const QString& text) override { l_.lastPlay(r, 0, text); }

  private:
    zuDb& l_;
};

// One run: the scan, its slices and the end.
class PlayCountRun final : public QObject {
  public:
    PlayCountRun(form1& window, QStringList files)
        : QObject(&window),
          w_(window),
          library_(zuDbMod::zuData()),
          scan_(std::move(files), library_) {
        wait1::instance().ShowMeWithCancel();
        connect(&slices_, &QTimer::timeout, this,
                [this] { catchAll("form1.updatePlayCounts", [this] { slice(); }); });
        slices_.start(0);
    }

  private:
    void slice() {
        wait1& wait = wait1::instance();
        if (wait.cancelled() || !zuDbMod::hasZuData()) {
            end(false);
            return;
        }
        const int files = std::max(scan_.fileCount(), 1);
        wait.updateProgress(
            QString::number(std::lround(100.0 * std::max(scan_.filesBegun(), 1) / files)) + u'%');
        if (scan_.step(kLinesPerSlice)) return;
        end(true);
    }

    void end(bool complete) {
        // A library reloaded under the scan has other records at the counted indexes: the
        // logs are read again for the records it holds now.
        if (complete && !scan_.countsStillFit()) {
            scan_.restart();
            return;
        }
        slices_.stop();
        if (complete) {
            scan_.write();
            zuDb& library = zuDbMod::zuData();
            library.sortDatabase(-1);
            library.libraryChanged(true);
            w_.displaysongs(false);
            w_.displayCurrent();
            if (w_.cPlaylist()) w_.cPlaylist()->list()->Draw();
        }
        wait1::instance().hideme();
        deleteLater();
    }

    form1& w_;
    LibraryPlayCounts library_;
    PlayCountScan scan_;
    QTimer slices_;
};

}  // namespace

namespace formplaycounts {

void updatePlayCounts(form1& window, bool confirm) {
    catchAll("form1.updatePlayCounts", [&] {
        if (!zuDbMod::hasZuData()) return;
        // One run at a time.
        if (window.findChild<QObject*>(QStringLiteral("PlayCountRun"))) return;
        if (confirm &&
            !window.playlistOperator->confirm(
                TR::TRAreYouSureYouWantToScanTheLogFilesToRecalculateThePlayCountsForAllSongsInTheLibrary_(),
                TR::TRScan()))
            return;
        if (zuDbMod::zuData().trackCount() < 1) return;
        // No log files is no play: the run then writes 0 to every record.
        QStringList files = PlayCountScan::logFiles(encodedecode::logsFolder());
        auto* run = new PlayCountRun(window, std::move(files));
        run->setObjectName(QStringLiteral("PlayCountRun"));
    });
}

void attach(form1& window) {
    form1* w = &window;
    // A command of the application: it answers whichever window is in front.
    Menu::instance().commands().addApplicationHandler(
        QStringLiteral("LibraryToolsRefreshPlayCounts"), w, [w] {
            // A closed administration mode shows the login and takes the command.
            if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin())
                return true;
            updatePlayCounts(*w, true);
            return false;
        });
}

}  // namespace formplaycounts
