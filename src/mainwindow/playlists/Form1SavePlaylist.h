#pragma once
// The running program's Save Playlist window: the main window's playlist pane as its
// source, Qt's message boxes and save dialog for its questions, and the one window, made
// on first use and opened by the main window's Save button.
#include "playlists/files/SavePlaylistServices.h"

class form1;
class savelist1;

class Form1SavePlaylistSource : public SavePlaylistSource {
  public:
    bool adminAllows() override;
    bool ambientShown() override;
    ZuListModel* playlistRows() override;
    int ambientRowCount() override;
    bool saveAmbient(const QString& fileName) override;
    QString paneName() override;
    void setPaneName(const QString& name) override;
    bool noDialogs() override;
    QString playlistsFolder() override;
    void playlistsChanged(const QString& savedName) override;
};

class QtSavePlaylistMessages : public SavePlaylistMessages {
  public:
    void sheet(QWidget* window, const QString& text, bool stop) override;
    void box(const QString& text) override;
    bool askReplace(QWidget* window, const QString& displayName) override;
    QString csvFileName(QWidget* window, const QString& suggested) override;
};

savelist1& savePlaylistWindow();
// Opens the window from the main window's Save button.
void connectSavePlaylistButton(form1& window);
