// The main window's playlist backup: the play queue kept in this machine's backup file
// (backup/PlaylistBackup), written within a second of any change and at quit, read back at
// the opening and when another machine sharing the data folder made the file newer.
#include <QTimer>

#include "controls/Timer.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "decks/Controler.h"
#include "library/PlayedMarks.h"
#include "library/SharedFolderSync.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "platform/Seam.h"
#include "playlists/backup/MachineIdentity.h"
#include "playlists/backup/PlaylistBackup.h"
#include "tools/ImportProgress.h"

// The play queue of the window as the backup reads and restores it.
class form1::PlaylistBackupKeeper final : public PlaylistBackupHost {
  public:
    // How soon a change of the queue reaches the file.
    static constexpr int kCheckMs = 1000;

    explicit PlaylistBackupKeeper(form1& window)
        : window_(window), backup_(*this, PlaylistBackupLibrary::standard()) {
        check_.setInterval(kCheckMs);
        QObject::connect(&check_, &QTimer::timeout, &window, [this] {
            catchAll("form1.PlaylistBackupSave", [this] { saveChanges(); });
        });
    }

    PlaylistBackup& backup() { return backup_; }
    void start() { check_.start(); }
    void stop() { check_.stop(); }
    bool running() const { return check_.isActive(); }

    void saveChanges() {
        if (encodedecode::quitnow() || encodedecode::startingup()) return;
        backup_.saveChanges();
        window_.playlistBackupMod = backup_.backupMod();
    }

    playlistbackup::Playlist playlist() const override {
        PlaylistQueue& queue = window_.playQueue();
        playlistbackup::Playlist playlist;
        playlist.rows.reserve(static_cast<std::size_t>(queue.rowCount()));
        for (int row = 1; row <= queue.rowCount(); ++row)
            playlist.rows.push_back({queue.storedRecord(row), queue.rowMetaText(row)});
        playlist.cueOffset = queue.cueOffset();
        if (window_.cPlaylist()) playlist.playlistName = window_.cPlaylist()->playlistName();
        playlist.loadNext = window_.loadnext;
        return playlist;
    }

    // The row at the cue position is written to be cued again only while it is on air: the
    // deck on air holds it, playing or paused. The playlist also counts as started when an
    // idle deck was played only to be heard in the headphones; with nothing on air a restart
    // must neither replay a row already played nor skip one.
    bool playlistStarted() const override { return window_.playlistStarted && rowOnAir(); }

    void restore(const playlistbackup::Playlist& playlist) override {
        std::vector<std::int64_t> records;
        std::vector<QString> metas;
        for (const playlistbackup::Row& row : playlist.rows) {
            records.push_back(row.record);
            metas.push_back(row.meta);
        }
        window_.playQueue().replaceRows(records, metas, playlist.cueOffset);
        if (window_.cPlaylist()) window_.cPlaylist()->setPlaylistName(playlist.playlistName);
        window_.loadnext = playlist.loadNext;
    }

  private:
    bool rowOnAir() const {
        Controler* deck = window_.DeckCurrent;
        if (!deck || deck->dbRecord() < 1) return false;
        if (deck->dbRecord() != window_.playQueue().CuedRecord(0)) return false;
        return deck->playing || (deck->PauseButt && deck->PauseButt->value());
    }

    form1& window_;
    PlaylistBackup backup_;
    QTimer check_;
};

form1::PlaylistBackupKeeper& form1::playlistBackupKeeper() {
    if (!playlistBackup_) playlistBackup_ = std::make_shared<PlaylistBackupKeeper>(*this);
    return *playlistBackup_;
}

QString form1::playlistBackupFilename(const QString& base) {
    return catchAll("form1.playlistBackupFilename",
                    [&] { return machineidentity::fileName(base); });
}

bool form1::PlaylistBackupSave(const QString& name, bool uniqueIDsOnly) {
    PlaylistBackup& backup = playlistBackupKeeper().backup();
    const bool saved = backup.save(name, uniqueIDsOnly);
    playlistBackupMod = backup.backupMod();
    return saved;
}

void form1::playlistBackupLoad(const QString& name) {
    PlaylistBackup& backup = playlistBackupKeeper().backup();
    backup.load(name);
    playlistBackupMod = backup.backupMod();
}

void form1::keepPlaylistAcrossReload(const std::function<void()>& reload) {
    // The reload makes every record afresh; the rows it brings back are marked as inserted.
    const PlayedMarks played =
        zuDbMod::hasZuData() ? PlayedMarks::of(zuDbMod::zuData()) : PlayedMarks();
    playlistBackupKeeper().backup().keepAcrossReload(reload);
    if (!played.empty() && zuDbMod::hasZuData()) {
        played.putBack(zuDbMod::zuData());
        playQueue().draw();
    }
    if (FormAmbient* ambient = FormAmbient::of(*this)) ambient->takeUpHeldRows();
}

void form1::takeUpHeldPlaylistRows() {
    playlistBackupKeeper().backup().takeUpHeldRows();
    if (FormAmbient* ambient = FormAmbient::of(*this)) ambient->takeUpHeldRows();
}

void form1::startPlaylistBackup() {
    playlistBackupKeeper().start();
    connect(AutoSyncTimer_, &Timer::Action, this, [this] { AutoSyncTimer_Action(); });
}

bool form1::playlistBackupChecks(bool on) {
    if (!playlistBackup_) return false;
    const bool was = playlistBackup_->running();
    if (on)
        playlistBackup_->start();
    else
        playlistBackup_->stop();
    return was;
}

bool form1::playlistBackupSaveChanges() {
    PlaylistBackup& backup = playlistBackupKeeper().backup();
    const bool saved = backup.saveChanges();
    playlistBackupMod = backup.backupMod();
    return saved;
}

namespace {

// A replay of the shared category log changed records under the views: the library view
// (or the category view) is refilled, any other left view and the playlist are redrawn.
class SyncedViews final : public SharedFolderSyncWindow {
  public:
    explicit SyncedViews(form1& window) : w_(window) {}
    void hideImportProgress() override { Seam<ImportProgress>::get().hideme(); }
    void refreshTrackLists() override {
        const QString view = w_.currentView;
        if (view.compare(QLatin1String("Library"), Qt::CaseInsensitive) == 0 ||
            view.compare(QLatin1String("Category"), Qt::CaseInsensitive) == 0)
            w_.displaysongs(false);
        else if (w_.cLibrary() && w_.cLibrary()->list())
            w_.cLibrary()->list()->Draw();
        if (w_.cPlaylist() && w_.cPlaylist()->list()) w_.cPlaylist()->list()->Draw();
    }

  private:
    form1& w_;
};

}  // namespace

void form1::AutoSyncTimer_Action() {
    catchAll("form1.AutoSyncTimer.Action", [this] {
        if (encodedecode::quitnow() || encodedecode::startingup()) return;
        if (zuDbMod::zuData().loadingDatabase()) return;
        if (playlistBackupKeeper().backup().sharedFileNewer()) playlistBackupLoad(QString());
        // Kept for the life of the program, as the one main window is.
        static SharedFolderSync sharedFolderSync;
        SyncedViews views(*this);
        sharedFolderSync.tick(zuDbMod::zuData(), views, encodedecode::libpath(),
                              encodedecode::logsFolder());
    });
}
