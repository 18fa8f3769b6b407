#pragma once
// What the Save Playlist window reaches outside itself: the playlist it saves and where
// saved playlists live (SavePlaylistSource), and the questions and messages it puts to the
// operator (SavePlaylistMessages). The main window and Qt's dialogs serve the running
// program; tests give their own.
#include <QString>

class QWidget;
class ZuListModel;

class SavePlaylistSource {
  public:
    virtual ~SavePlaylistSource() = default;
    // The administration gate; false after it has asked for the password itself.
    virtual bool adminAllows() = 0;
    // True while the ambient video playlist is the one shown for saving.
    virtual bool ambientShown() = 0;
    // The on-air playlist's rows; null when there is none.
    virtual ZuListModel* playlistRows() = 0;
    // The rows of the ambient video playlist (its full list, not a filtered view).
    virtual int ambientRowCount() = 0;
    // Writes the ambient video playlist into the Playlists folder under `fileName`; false
    // when it could not be written.
    virtual bool saveAmbient(const QString& fileName) = 0;
    virtual QString paneName() = 0;
    virtual void setPaneName(const QString& name) = 0;
    // Confirmation questions are turned off.
    virtual bool noDialogs() = 0;
    // The "Playlists" folder; empty when there is no data folder.
    virtual QString playlistsFolder() = 0;
    // The saved playlists changed: lists that show them list them again.
    virtual void playlistsChanged(const QString& savedName) = 0;
};

class SavePlaylistMessages {
  public:
    virtual ~SavePlaylistMessages() = default;
    // A sheet with one OK button on the window; `stop` is the stop icon, else the note icon.
    virtual void sheet(QWidget* window, const QString& text, bool stop) = 0;
    // An application-modal message box.
    virtual void box(const QString& text) = 0;
    // The replace question for an existing file; true for Replace.
    virtual bool askReplace(QWidget* window, const QString& displayName) = 0;
    // The save dialog of the CSV export, in the Desktop folder; empty on cancel.
    virtual QString csvFileName(QWidget* window, const QString& suggested) = 0;
};
