#pragma once
// The playlist backup file: the main playlist written to this machine's backup file in the
// data folder's "Playlists" folder, and put back from it at start-up, after a reload of the
// shared library and when the file turns newer under a shared data folder.
//
// The file is replaced whole and atomically (written to a private temporary file beside it,
// synced, then renamed over it), with permissions 0644, so that a crash or a full disk at any
// moment leaves either the old backup or the new one, never a part. A playlist whose cue has
// passed its last row leaves the file empty, and an empty file loads nothing. A load of the
// file (at the start, or when the shared data folder made it newer) keeps the priority rows
// still to play of the queue it replaces. Main thread.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "playlists/backup/HeldRows.h"
#include "playlists/backup/PlaylistBackupFormat.h"

// The main playlist as the backup reads and restores it.
class PlaylistBackupHost {
  public:
    virtual ~PlaylistBackupHost() = default;
    // The rows, the cue offset, the playlist's name and the playlist to load next.
    virtual playlistbackup::Playlist playlist() const = 0;
    // The playlist runs: its row on air is written to be cued again.
    virtual bool playlistStarted() const = 0;
    // Replaces the rows, cue offset, name and next playlist by the restored ones.
    virtual void restore(const playlistbackup::Playlist& playlist) = 0;
};

// What the backup reads of the library.
class PlaylistBackupLibrary {
  public:
    virtual ~PlaylistBackupLibrary() = default;
    // The library object's records (nothing while there is none).
    static PlaylistBackupLibrary& standard();

    // The library is loaded whole: rows resolve against it, so a queue written before that
    // could lose rows the backup still holds.
    virtual bool ready() const;
    // The library was read in part from a damaged file and waits for the operator's choice:
    // a row restored meanwhile whose track it lacks is held, not dropped.
    virtual bool readInPart() const;

    virtual QString uniqueID(playlistbackup::Index record) const;
    // The 25-column track line of playlist files; record 0 gives the header.
    virtual QByteArray fullLine(playlistbackup::Index record) const;
    // The record a track line names, by its location, else by its unique ID; 0 when none.
    virtual playlistbackup::Index resolve(const QString& location, const QString& uniqueID);
};

class PlaylistBackup {
  public:
    // The name of this machine's backup and its base (the other machines' share the base).
    static QString defaultName();
    static constexpr const char* kBase = ".Playlist Backup";
    // A damaged backup is kept as "<this> damaged <time>": a playlist of the Playlists pane,
    // never taken for a backup.
    static constexpr const char* kDamagedCopyBase = "Playlist Backup";

    PlaylistBackup(PlaylistBackupHost& host, PlaylistBackupLibrary& library);

    // Writes the main playlist to `name` in the "Playlists" folder (empty: this machine's
    // backup), in the compact form (unique IDs) or the full form (25 columns). False, after
    // reporting why, when the file could not be replaced; the old file then stays as it was.
    // This machine's backup is not written before the library is loaded whole.
    bool save(const QString& name, bool uniqueIDsOnly);
    // Replaces the main playlist by the backup `name` (empty: this machine's backup, or when
    // it has none the newest backup of any machine), keeping the priority rows still to play
    // of the queue it replaces at the top of the rows still to play. False when there was
    // nothing to load (an empty file among them).
    bool load(const QString& name);
    // Writes this machine's backup in the compact form when the queue no longer reads as the
    // file last written or loaded; true when the file is up to date or its write is under
    // way. The write is made on the writing thread (platform/files/BackgroundWrites.h): it
    // comes at every transition, while the main thread steps the fades.
    bool saveChanges();

    // The modification time (seconds) of this machine's backup as this program last wrote or
    // loaded it; 0 until then.
    double backupMod() const { return backupMod_; }
    // This machine's backup exists and is newer than what this program last wrote or loaded:
    // something else (another machine sharing the data folder) wrote it. Never while a write
    // of this program's own is under way.
    bool sharedFileNewer() const;

    // Around a reload of the shared library: the playlist is kept in the full form as it
    // stands (every row, the cue where it is), `reload` runs, and the playlist is read back
    // from it (its rows found again in the reloaded library), with the rows held (below) when
    // the library is whole now. Nothing is written to the disk.
    void keepAcrossReload(const std::function<void()>& reload);

    // The rows of the file that a restore could not find in a library read in part, put back
    // in the queue at their places once the library is whole (the operator chose, or it was
    // loaded again): each that the library holds now comes back with its track, the others
    // are dropped. Nothing while the library is still short or no row is held.
    void takeUpHeldRows();
    // The rows waiting for a whole library.
    int heldRows() const { return held_ ? held_->count() : 0; }

    // Where the backups live; empty while the data folder is unknown.
    static QString playlistsFolder();

  private:
    QByteArray compactText() const;
    bool writeFile(const QString& path, const QByteArray& text);
    void writeOwnInBackground(const QString& path, const QByteArray& text);
    // A save or load of the file, made here, waits for the writes under way to land first.
    void waitForOwnWrites();
    // `kept`: priority rows of the queue being replaced, placed again at the top of the rows
    // still to play.
    bool loadFile(const QString& path, const std::vector<playlistbackup::Row>& kept);
    // The queue a backup's text, as read, holds put in place of the playlist's; `folder` is
    // where the playlist it names to load next is looked for. `fromFile`: the file's queue replaces
    // the rows held before; with the library read in part, the rows it lacks are held.
    void restore(const playlistbackup::Read& read, const QString& folder,
                 const std::vector<playlistbackup::Row>& kept, bool fromFile);
    // A backup that did not read whole is kept as it was, and the operator told.
    void keepDamaged(const QString& path, const playlistbackup::Read& read);
    // A row named by what it is (its track's unique ID, else its kind) and its meta, the
    // same across a reload and a change of the library in place.
    QString rowName(const playlistbackup::Row& row) const;
    std::vector<QString> rowNames(const std::vector<playlistbackup::Row>& rows) const;
    // The newest file whose name holds the backup base, when this machine has none.
    static QString newestBackupOfAnyMachine(const QString& folder);
    void noteModificationTime(const QString& path);

    PlaylistBackupHost& host_;
    PlaylistBackupLibrary& library_;
    double backupMod_ = 0.0;
    // This machine's backup as last written (or handed over for writing) or loaded; none
    // before the first (an empty text is the backup of a queue with nothing to play).
    std::optional<QByteArray> lastWritten_;
    int ownWritesUnderWay_ = 0;
    std::optional<playlistbackup::HeldRows> held_;
    // Held while this backup lives: a write landing after it is gone tells nobody.
    std::shared_ptr<PlaylistBackup*> alive_ = std::make_shared<PlaylistBackup*>(this);
};
