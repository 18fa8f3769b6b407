#pragma once
// The running program's side of playlist loads: the main window's playlist pane, requests,
// wait window and report, and the library object. playlistLoads() is the one runner, made
// on first use once the main window is there.
#include "import/ImportState.h"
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
    void showPlaylistScrollBar() override;
    void cueNext() override;
    void flashLoadedPlaylist() override;
    void hideImportWindows() override;
    bool hasRequest(Index record) override;
    void addRequest(Index record) override;
    void clearRequests() override;
    void showRequests() override;
    bool startingUp() override;
    void showWait() override;
    void waitProgress(const QString& text) override;
    void hideWait() override;
    void redrawLibraryList() override;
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
    void fileStreamRecord(Index record) override;
    void setRequestHilite(Index record, bool on) override;
    void libraryGrew() override;
    // The Import window's category choice, kept from the tracks a load imports.
    QString importCategories() override { return autoimport::Import().ImportCategories; }
    void setImportCategories(const QString& categories) override {
        autoimport::Import().ImportCategories = categories;
    }
};

// The program's playlist load runner.
PlaylistLoadRunner& playlistLoads();
// Loads the saved playlist that follows one that has played out, in place of it (or after
// the rows left, without clearList); true when the load started.
bool loadNextPlaylist(const QString& name, bool clearList = true);
