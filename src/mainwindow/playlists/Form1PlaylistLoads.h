#pragma once
// The running program's side of playlist loads: the main window's playlist pane, requests,
// wait window and report, and the library object. playlistLoads() is the one runner, made
// on first use once the main window is there.
#include "playlists/files/PlaylistLoadHost.h"
#include "playlists/files/PlaylistsFolder.h"

class PlaylistLoadRunner;

class Form1PlaylistLoads : public PlaylistLoadWindow, public PlaylistLoadLibrary {
  public:
    using Index = std::int64_t;
    // PlaylistLoadWindow
    ZuListModel* playlist() override;
    void setPlaylistName(const QString& name) override;
    void setLoadnext(const QString& name) override;
    void shuffle() override;
    void cueNext() override;
    bool hasRequest(Index record) override;
    void addRequest(Index record) override;
    void clearRequests() override;
    void showRequests() override;
    bool startingUp() override;
    void showWait() override;
    void waitProgress(const QString& text) override;
    void hideWait() override;
    void previewProgress(const QString& label) override;
    bool importCancelPressed() override;
    void hideImportProgress() override;
    void showReport(const QString& text) override;
    void reportLine(const QString& text) override;
    void playLogLine(const QString& text) override;

    // PlaylistLoadLibrary
    Index recordCount() override;
    Index pickFromCategory(const QString& name) override;
    void fillCreatedRecord(Index record, const zuMetadataItem& item) override;
    void setRequestHilite(Index record, bool on) override;
    void libraryGrew() override;
    QString importCategories() override { return importCategories_; }
    void setImportCategories(const QString& categories) override { importCategories_ = categories; }

  private:
    QString importCategories_;  // the import window is not built yet: held here
};

// The program's playlist load runner.
PlaylistLoadRunner& playlistLoads();
// Loads the saved playlist that follows one that has played out, in place of it; true when
// the load started.
bool loadNextPlaylist(const QString& name);
