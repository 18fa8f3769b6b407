/*
 * Each override either returns a public member that the test sets beforehand or adds to a counter
 * or list that the test reads afterwards, so the pane's calls can be checked without a real
 * window. Loading is the exception: loads() hands out a real runner built on the window, library
 * and resolver doubles and a temporary folder. Playlist files must be written to that folder
 * before the pane lists or loads them.
 */
#pragma once
// The main window's side of the open playlists pane for tests: records what the pane asks
// of it, answers its questions as told, and runs real playlist loads on the load doubles.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "playlists/files/PlaylistLoadFakes.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/pane/OpenPlaylistHost.h"

struct OpenPlaylistHostDouble : OpenPlaylistHost {
    QTemporaryDir data;
    QString folder = QDir(data.path()).filePath("Playlists");
    QString libraryXml;
    std::shared_ptr<PlaylistLoadResolverDouble> resolver =
        std::make_shared<PlaylistLoadResolverDouble>();
    PlaylistLoadWindowDouble window;
    PlaylistLoadLibraryDouble library;
    // Members are initialised in declaration order, so the runner must stay below the doubles and
    // the folder passed to it, and the folder below data, whose path it uses.
    PlaylistLoadRunner runner{window, library, resolver, folder};

    // The clock stands still until a test moves it, which makes pauses between keys exact.
    std::int64_t now = 1000;
    bool admin = true, noDialogs = false, answer = true, option = false, playlistsShown = true;
    int queued = 0, previewToggles = 0, previewsStarted = 0, hides = 0, ids = 0;
    int targetsForgotten = 0;
    QString loadNext;
    QStringList questions, alerts, reportLines, references, actions;
    QString shownName;
    PlaylistPreviewRows shown;

    // QTemporaryDir creates only the parent; without this subfolder writePlaylist could not open
    // its files.
    OpenPlaylistHostDouble() { QDir(data.path()).mkdir("Playlists"); }

    PlaylistLoadRunner& loads() override { return runner; }
    QString playlistsFolder() override { return folder; }
    QString musicLibraryXml() override { return libraryXml; }
    std::int64_t ticks() override { return now; }
    bool adminGate() override { return admin; }
    bool nodialogs() override { return noDialogs; }
    bool confirm(const QString& message, const QString&) override {
        questions << message;
        return answer;
    }
    void alert(const QString& message) override { alerts << message; }
    void reportLine(const QString& text) override { reportLines << text; }
    bool optionHeld() override { return option; }
    QString loadnext() override { return loadNext; }
    void setLoadnext(const QString& name) override { loadNext = name; }
    int queuedTracks() override { return queued; }
    bool showingPlaylists() override { return playlistsShown; }
    void hideMe() override { ++hides; }
    void forgetKeyboardTarget() override { ++targetsForgotten; }
    void previewToggle() override { ++previewToggles; }
    QString newUniqueID(const QDateTime& added) override {
        // One counter serves all calls, so equal dates still give different IDs: an invalid date
        // first gives "0-1", then 2001-01-01 UTC gives "978307200-2".
        return QStringLiteral("%1-%2")
            .arg(added.isValid() ? added.toSecsSinceEpoch() : 0)
            .arg(++ids);
    }
    void fixReferences(const QString& oldName, const QString& newName) override {
        references << oldName + ">" + newName;
    }
    void previewStarted() override { ++previewsStarted; }
    void showPreview(const QString& name, const PlaylistPreviewRows& rows) override {
        shownName = name;
        shown = rows;
    }
    void replaceWithPreview(const QString& name) override { actions << "replace " + name; }
    void prefixPreview() override { actions << "prefix"; }
    void appendPreview() override { actions << "append"; }
    void removeDroppedRows(bool playlistRows, bool ambientRows) override {
        // The flags print as digits, so true and false give "drop 1 0".
        actions << QStringLiteral("drop %1 %2").arg(playlistRows).arg(ambientRows);
    }

    void writePlaylist(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(name));
        // Opening truncates an existing file of that name; a failed open writes nothing and goes
        // unreported.
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
};
