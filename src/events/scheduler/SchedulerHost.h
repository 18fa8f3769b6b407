#pragma once
// What the Scheduler page needs of the rest of the program: the library and the "Playlists"
// folder, the dialogs it opens (the schedule chooser, the save name, the save-changes
// question, the track and address choosers, the administration gate), and the main window's
// side (a playback tick during long work, the playlist to load next, the panes' selections,
// the wait and report windows, the import of dropped files). The main window installs the
// real one; tests give their own.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;
class zuDb;

class SchedulerHost {
  public:
    using Index = std::int64_t;
    enum class SaveAnswer { Save, DontSave, Cancel };
    struct Imported {
        std::vector<Index> records;  // in the order of the dropped items
        QStringList failed;          // names of files that could not be imported
    };

    virtual ~SchedulerHost() = default;

    // The library; null while there is none.
    virtual zuDb* library() = 0;
    // The data folder's "Playlists" folder; empty while the data folder is not known.
    virtual QString playlistsFolder() = 0;

    // The chooser of a file of the "Playlists" folder under "Select a Playlist Schedule:",
    // with `okCaption` on its button: the file's path, or empty when cancelled.
    virtual QString chooseSchedule(QWidget* over, const QString& okCaption) = 0;
    // The save sheet for a playlist name: the target path in "Playlists", or empty.
    virtual QString chooseSaveTarget(QWidget* over, const QString& proposedName) = 0;
    virtual SaveAnswer askSaveChanges(QWidget* over) = 0;
    // A message with one OK button.
    virtual void showMessage(QWidget* over, const QString& text) = 0;
    // The "Insert Track" chooser: a record, or -1.
    virtual Index chooseTrack() = 0;
    // The "Insert URL" dialog: the address, or empty.
    virtual QString chooseUrl() = 0;
    virtual bool adminGate() = 0;
    // The category rotation settings window, modal.
    virtual void categorySettings() = 0;

    // One tick of the playback loop (returns at once when a tick runs already).
    virtual void tick() = 0;
    // Names the playlist to load when the playing one runs out, and loads it now with the
    // list cleared; the file has been read when this returns.
    virtual void loadPlaylistNow(const QString& name) = 0;
    // The selected records of the main window's playlist pane (true) or library pane (false).
    virtual std::vector<Index> paneSelection(bool playlistPane) = 0;
    // A playlist file was written: the open playlists pane lists it and reads its preview again.
    virtual void playlistWritten(const QString& fileName) = 0;

    virtual void showWait() = 0;
    virtual void hideWait() = 0;
    // Appends to the report window and shows it; `clear` empties it first.
    virtual void report(const QString& text, bool clear) = 0;
    // The operator's skipped extensions.
    virtual QStringList filteredExtensions() = 0;
    // Imports dropped files and folders; `done` gets the records of the files once read.
    virtual void importFiles(const QStringList& items, std::function<void(Imported)> done) = 0;
};
