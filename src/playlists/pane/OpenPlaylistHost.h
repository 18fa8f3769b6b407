#pragma once
// What the open playlists pane reaches in the main window: the folders it lists, the
// operator's questions and messages, the library pane that shows the preview, the
// playlist the buttons fill and the one playlist load runner. form1 implements it
// (Form1OpenPlaylists); tests give their own.
#include <QDateTime>
#include <QString>
#include <cstdint>

struct PlaylistPreviewRows;
class PlaylistLoadRunner;

class OpenPlaylistHost {
  public:
    virtual ~OpenPlaylistHost() = default;

    virtual PlaylistLoadRunner& loads() = 0;
    // The data folder's "Playlists" folder; empty when no data folder is known.
    virtual QString playlistsFolder() = 0;
    // An exported music library XML; empty when the operator gave none.
    virtual QString musicLibraryXml() = 0;
    virtual std::int64_t ticks() = 0;

    virtual bool adminGate() = 0;
    virtual bool nodialogs() = 0;
    // A question with one action button and Cancel; true for the action.
    virtual bool confirm(const QString& message, const QString& action) = 0;
    virtual void alert(const QString& message) = 0;
    virtual void reportLine(const QString& text) = 0;
    virtual bool optionHeld() = 0;

    virtual QString loadnext() = 0;
    virtual void setLoadnext(const QString& name) = 0;
    // Tracks still queued in the on-air playlist.
    virtual int queuedTracks() = 0;
    // True while the left pane shows the playlists view.
    virtual bool showingPlaylists() = 0;
    virtual void hideMe() = 0;
    // One of the pane's lists took the focus: the main window's track commands and keys no
    // longer aim at a list of its own (no focus code, no multiple selection).
    virtual void forgetKeyboardTarget() = 0;
    virtual void previewToggle() = 0;
    // The main window's pass over the floating scroll bars: while the playlists view shows,
    // the pane is laid out again and its lists' bars placed beside them.
    virtual void resizeFloatingScrollbars() {}
    // The library's unique ID for a track added then (invalid date: now).
    virtual QString newUniqueID(const QDateTime& added) = 0;
    // Rewrites the ":load" lines and event entries that name the old playlist.
    virtual void fixReferences(const QString& oldName, const QString& newName) = 0;

    // The library pane: a preview is being read (report cleared, progress shown), and the
    // resolved preview shown under the playlist's name.
    virtual void previewStarted() = 0;
    virtual void showPreview(const QString& name, const PlaylistPreviewRows& rows) = 0;
    // The buttons: the shown preview replaces the right-hand list, goes ahead of its queued
    // tracks, or after them.
    virtual void replaceWithPreview(const QString& playlistName) = 0;
    virtual void prefixPreview() = 0;
    virtual void appendPreview() = 0;
    // Rows of the playlist or of the ambient playlist dropped on the pane: their selected
    // rows (the dragged ones) leave the list.
    virtual void removeDroppedRows(bool playlistRows, bool ambientRows) = 0;
    // A playlist file read for the ambient video playlist: its rows (records above 0 are
    // tracks) go into that list. Without one nothing takes them.
    virtual void ambientRowsLoaded(const PlaylistPreviewRows& rows) { (void)rows; }
};
