#pragma once
// The main window's side of the open playlists pane: its library pane shows the preview,
// its playlist takes the preview's rows, its settings and windows answer the pane's
// questions. openPlaylists() is the one pane, made by the main window's opening.
#include "playlists/pane/OpenPlaylistHost.h"

class QWidget;
class QRect;
class OpenPlaylistControl;

class Form1OpenPlaylists : public OpenPlaylistHost {
  public:
    PlaylistLoadRunner& loads() override;
    QString playlistsFolder() override;
    QString musicLibraryXml() override;
    std::int64_t ticks() override;
    bool adminGate() override;
    bool nodialogs() override;
    bool confirm(const QString& message, const QString& action) override;
    void alert(const QString& message) override;
    void reportLine(const QString& text) override;
    bool optionHeld() override;
    QString loadnext() override;
    void setLoadnext(const QString& name) override;
    int queuedTracks() override;
    bool showingPlaylists() override;
    void hideMe() override;
    void forgetKeyboardTarget() override;
    void previewToggle() override;
    void resizeFloatingScrollbars() override;
    QString newUniqueID(const QDateTime& added) override;
    void fixReferences(const QString& oldName, const QString& newName) override;
    void previewStarted() override;
    void showPreview(const QString& name, const PlaylistPreviewRows& rows) override;
    void replaceWithPreview(const QString& playlistName) override;
    void prefixPreview() override;
    void appendPreview() override;
    void removeDroppedRows(bool playlistRows, bool ambientRows) override;
    void ambientRowsLoaded(const PlaylistPreviewRows& rows) override;
};

// Makes the pane in the main window's frame, hidden, at the library pane's place.
QWidget* makeOpenPlaylists(QWidget& frame, const QRect& place);
// The pane; null before the main window has made it.
OpenPlaylistControl* openPlaylists();
