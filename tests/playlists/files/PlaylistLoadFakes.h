/*
 * Lets load tests run the real job and runner while scripting what each entry resolves to and
 * recording what reaches the window and the library. Input comes from playlistLoadItems(), the
 * resolver turns titles into record numbers, and playlistLoadRows() reads back the rows that were
 * placed. To stop a run midway, a test calls hold() before the load, polls isHeld(), acts, and
 * then calls release(). The resolver is entered from the job's threads and guards its hold state
 * and call counts with a mutex. The window and library doubles have no lock, so they must stay on
 * one thread.
 */
#pragma once
// Doubles for playlist load tests: a resolver over a title table (that can hold a run at an
// entry, or fail), and the window and library sides with a plain track list.
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "controls/FakeRecords.h"
#include "controls/ZuListModel.h"
#include "playlists/files/PlaylistLoadHost.h"
#include "playlists/files/PlaylistLoadJob.h"

// Entries titled "r<N>" resolve to record N; any other title to nothing. With `looksUp`,
// the look-ups find the entries of even records and leave the rest to resolve().
struct PlaylistLoadResolverDouble : PlaylistEntryResolver {
    bool looksUp = false;
    // Look-ups run on several threads at once and do not take m, so the counter has to be atomic.
    std::atomic<int> lookUps{0};
    void lookUp(std::span<const zuMetadataItem> entries, std::span<std::int64_t> found) override {
        // found stays untouched here, which leaves every entry to resolve().
        if (!looksUp) return;
        for (size_t i = 0; i < entries.size(); ++i) {
            ++lookUps;
            const QString& title = entries[i].title;
            if (title == failAt) throw std::runtime_error("look-up failed");
            // "r10" gives 10 and is found; "r11" is odd and left over. A title such as "rock"
            // converts to 0, which the n > 0 test rejects.
            const std::int64_t n = title.startsWith(u'r') ? title.mid(1).toLongLong() : 0;
            if (n > 0 && n % 2 == 0) found[i] = n;
        }
    }

    std::mutex m;
    std::condition_variable cv;
    QString holdAt;  // the entry title at which a run waits until release()
    // True by default, so a run blocks only after hold() has been called.
    bool released = true;
    bool held = false;
    QString failAt;  // the entry title at which resolve throws
    int calls = 0;

    std::int64_t resolve(const QString& entry, const QString&, const QString&) override {
        std::unique_lock lock(m);
        // Counted before the failure and the hold, so an entry that throws or waits is included.
        ++calls;
        // The entry arrives as tab-separated text with the title first: "r5\tBand" gives "r5".
        const QString title = entry.section(u'\t', 0, 0);
        if (title == failAt) throw std::runtime_error("resolver failed");
        if (title == holdAt) {
            held = true;
            cv.notify_all();
            // The wait gives up m while it blocks; otherwise isHeld() and release() could never
            // get the lock. The predicate covers spurious wake-ups and a release that came first.
            cv.wait(lock, [&] { return released; });
        }
        return title.startsWith(u'r') ? title.mid(1).toLongLong() : -1;
    }
    int callsWithoutImport = 0;
    // Ignores holdAt and failAt. Its separate counter lets a test add both counts and find each
    // entry resolved once, with or without import.
    std::int64_t resolveWithoutImport(const QString& entry, const QString&,
                                      const QString&) override {
        std::lock_guard lock(m);
        ++callsWithoutImport;
        const QString title = entry.section(u'\t', 0, 0);
        return title.startsWith(u'r') ? title.mid(1).toLongLong() : -1;
    }
    void hold(const QString& title) {
        std::lock_guard lock(m);
        holdAt = title;
        released = false;
        // Reset so that isHeld() cannot report an earlier hold. A run already waiting stays
        // blocked, since released is false again, and one release() frees every waiting run.
        held = false;
    }
    bool isHeld() {
        std::lock_guard lock(m);
        return held;
    }
    void release() {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
};

struct PlaylistLoadWindowDouble : PlaylistLoadWindow {
    // The list keeps a pointer to records, so records is declared first and is destroyed after the
    // list.
    FakeRecords records{100000};
    ZuListModel list;
    QString paneName, loadnext;
    std::vector<Index> requests;
    QStringList reports, reportLines, playLog, progress, previewLabels;
    int cueNexts = 0, shuffles = 0, waitShown = 0, waitHidden = 0, requestShows = 0;
    int importProgressHidden = 0, flashes = 0, importWindowsHidden = 0, libraryRedraws = 0;
    int scrollBarShows = 0;
    bool starting = false;
    bool importCancel = false;  // Cancel pressed in the import progress window

    PlaylistLoadWindowDouble() {
        list.library = &records;
        list.isPlaylist = true;
    }
    ZuListModel* playlist() override { return &list; }
    void setPlaylistName(const QString& name) override { paneName = name; }
    void setLoadnext(const QString& name) override { loadnext = name; }
    void shuffle() override { ++shuffles; }
    void cueNext() override { ++cueNexts; }
    void showPlaylistScrollBar() override { ++scrollBarShows; }
    void flashLoadedPlaylist() override { ++flashes; }
    void hideImportWindows() override { ++importWindowsHidden; }
    bool hasRequest(Index r) override {
        // addRequest() does not look for duplicates itself, so the caller has to ask here first.
        // With 7 requested, loading 7, 8, 60, 8 leaves 7, 8, 60.
        return std::find(requests.begin(), requests.end(), r) != requests.end();
    }
    void addRequest(Index r) override { requests.push_back(r); }
    void clearRequests() override { requests.clear(); }
    void showRequests() override { ++requestShows; }
    bool startingUp() override { return starting; }
    void showWait() override { ++waitShown; }
    void waitProgress(const QString& text) override { progress << text; }
    void hideWait() override { ++waitHidden; }
    void redrawLibraryList() override { ++libraryRedraws; }
    void previewProgress(const QString& label) override { previewLabels << label; }
    // The answer stays true until the test resets it, so the count of hideImportProgress() calls
    // shows whether the load reacts to the cancel once or at every poll.
    bool importCancelPressed() override { return importCancel; }
    void hideImportProgress() override { ++importProgressHidden; }
    void showReport(const QString& text) override { reports << text; }
    void reportLine(const QString& text) override { reportLines << text; }
    void playLogLine(const QString& text) override { playLog << text; }
};

struct PlaylistLoadLibraryDouble : PlaylistLoadLibrary {
    // Divides the records the library had from those the load made: with 50, record 7 is an old
    // one and 60 a new one. It does not grow by itself.
    Index count = 50;
    std::map<QString, Index> picks;
    std::vector<Index> filled, filed;
    std::set<Index> hilited;
    int grew = 0;
    QString categories = QStringLiteral("New Music");

    Index recordCount() override { return count; }
    Index pickFromCategory(const QString& name) override {
        // The count() check comes first because operator[] would insert an unknown name with
        // record 0. Such a name gives -1, and its entry adds no row.
        return picks.count(name) ? picks[name] : -1;
    }
    void fillCreatedRecord(Index r, const zuMetadataItem&) override { filled.push_back(r); }
    void fileStreamRecord(Index r) override { filed.push_back(r); }
    void setRequestHilite(Index r, bool on) override {
        // Switching off is not recorded, so the set holds each record that was ever switched on.
        if (on) hilited.insert(r);
    }
    void libraryGrew() override { ++grew; }
    QString importCategories() override { return categories; }
    void setImportCategories(const QString& c) override { categories = c; }
};

inline std::vector<zuMetadataItem> playlistLoadItems(const QStringList& titles) {
    std::vector<zuMetadataItem> items;
    for (const QString& t : titles) {
        zuMetadataItem item;
        item.title = t;
        // A title that starts with a colon is a directive and gets no path; "r10" gets
        // /music/r10.mp3.
        if (!t.startsWith(u':')) item.path = QStringLiteral("/music/%1.mp3").arg(t);
        items.push_back(item);
    }
    return items;
}

inline std::vector<std::int64_t> playlistLoadRows(const ZuListModel& list) {
    std::vector<std::int64_t> rows;
    // List rows count from 1 up to and including listCount. Breaks and markers come back as
    // negative numbers, such as -1 and -3.
    for (int r = 1; r <= list.listCount; ++r) rows.push_back(list.recordAt(r));
    return rows;
}
