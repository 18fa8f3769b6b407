// An exported music library: the playlists tree without the built-in playlists, a folder's
// children, and one playlist's tracks with the location rule, the skipped podcasts and the
// fields taken over; the reader thread's one progress notice for a read past a second.
#include <gtest/gtest.h>

#include <QObject>
#include <atomic>

#include "library/musiclibrary/MusicLibraryXml.h"
#include "platform/TickClock.h"
#include "playlists/pane/MusicPlaylistReader.h"
#include "support/WaitUntil.h"

namespace {

// Parses small library exports held in memory and passes the root value to MusicLibraryXml, which
// picks out playlist rows and tracks without changing it. Most cases sit in this one text, where
// each track and playlist differs in the fields that decide whether and how it is taken. The last
// test sends the same data through MusicPlaylistReader, which hands back its result through
// callbacks while the test waits.
const char* kLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Tracks</key><dict>
 <key>1</key><dict><key>Track ID</key><integer>1</integer><key>Name</key><string>Alpha</string>
  <key>Artist</key><string>Band</string><key>Album</key><string>LP</string>
  <key>Genre</key><string>Rock</string><key>Comments</key><string>note</string>
  <key>Composer</key><string>Writer</string><key>Play Count</key><integer>7</integer>
  <key>Rating</key><integer>40</integer><key>BPM</key><integer>0</integer>
  <key>Year</key><integer>1999</integer><key>Date Added</key><date>2019-03-04T05:06:07Z</date>
  <key>Track Type</key><string>File</string>
  <key>Location</key><string>file:///Users/x/Music/Alpha%20One.mp3</string></dict>
 <key>2</key><dict><key>Name</key><string>Cloudy</string><key>Track Type</key><string>Remote</string>
  <key>Rating</key><integer>100</integer></dict>
 <key>3</key><dict><key>Name</key><string>Episode</string><key>Podcast</key><true/>
  <key>Track Type</key><string>URL</string><key>Location</key><string>https://pod/e.mp3</string></dict>
 <key>4</key><dict><key>Name</key><string>Movie</string><key>Track Type</key><string>File</string>
  <key>Location</key><string>file:///m/Film.movpkg/</string><key>Rating</key><integer>0</integer></dict>
 <key>5</key><dict><key>Track Type</key><string>File</string></dict>
 <key>6</key><dict><key>Name</key><string>No type</string></dict>
 <key>7</key><dict><key>Name</key><string>Stream</string><key>Track Type</key><string>URL</string>
  <key>Location</key><string>http://radio/live</string></dict>
</dict>
<key>Playlists</key><array>
 <dict><key>Name</key><string>Library</string><key>Master</key><true/>
  <key>Playlist Persistent ID</key><string>M0</string></dict>
 <dict><key>Name</key><string>Movies</string><key>Playlist Persistent ID</key><string>MV</string></dict>
 <dict><key>Name</key><string>Genius Mix</string><key>Distinguished Kind</key><integer>66</integer>
  <key>Playlist Persistent ID</key><string>G1</string></dict>
 <dict><key>Name</key><string>Shows</string><key>Folder</key><true/>
  <key>Playlist Persistent ID</key><string>F1</string></dict>
 <dict><key>Name</key><string>Morning</string><key>Playlist Persistent ID</key><string>P1</string>
  <key>Parent Persistent ID</key><string>F1</string>
  <key>Playlist Items</key><array>
   <dict><key>Track ID</key><integer>1</integer></dict><dict><key>Track ID</key><integer>2</integer></dict>
   <dict><key>Track ID</key><integer>3</integer></dict><dict><key>Track ID</key><integer>4</integer></dict>
   <dict><key>Track ID</key><integer>5</integer></dict><dict><key>Track ID</key><integer>6</integer></dict>
   <dict><key>Track ID</key><integer>99</integer></dict><dict><key>Other</key><integer>1</integer></dict>
  </array></dict>
 <dict><key>Name</key><string>Evening</string><key>Playlist Persistent ID</key><string>P2</string></dict>
 <dict><key>Name</key><string>Morning again</string><key>Playlist Persistent ID</key><string>P1</string>
  <key>Playlist Items</key><array><dict><key>Track ID</key><integer>7</integer></dict></array></dict>
</array></dict></plist>
)";

// Parses afresh for each caller and returns a copy. If the text does not parse, the failure is
// noted and an empty value returned, so the missing root is never dereferenced.
PlistValue library() {
    PlistDocument doc = PropertyList::parse(kLibrary);
    EXPECT_TRUE(doc.root) << doc.error.toStdString();
    return doc.root ? *doc.root : PlistValue{};
}

TEST(MusicLibraryXmlTest, TheTreeHidesBuiltInPlaylistsAndFillsFoldersWhenOpened) {
    const PlistValue lib = library();
    QStringList top;
    for (const MusicPlaylistRow& row : MusicLibraryXml::topLevel(lib))
        top << row.name + (row.folder ? "/" : "") + "=" + row.id;
    // The second "P1" has no parent, so it stands at the top level too.
    EXPECT_EQ(top, QStringList({"Shows/=F1", "Evening=P2", "Morning again=P1"}));
    const std::vector<MusicPlaylistRow> children = MusicLibraryXml::children(lib, "F1");
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].name, "Morning");
    EXPECT_EQ(children[0].parentId, "F1");
    // P2 is an ordinary playlist that no entry names as its parent; asking for its children gives
    // an empty list, not an error.
    EXPECT_TRUE(MusicLibraryXml::children(lib, "P2").empty());
}

TEST(MusicLibraryXmlTest, TheSaveWindowHidesEveryBuiltInPlaylist) {
    PlistDocument doc = PropertyList::parse(R"(<plist version="1.0"><dict>
<key>Playlists</key><array>
 <dict><key>Name</key><string>Music</string><key>Playlist Persistent ID</key><string>A</string></dict>
 <dict><key>Name</key><string>Purchased</string><key>Playlist Persistent ID</key><string>B</string></dict>
 <dict><key>Name</key><string>Mine</string><key>Distinguished Kind</key><integer>65</integer>
  <key>Playlist Persistent ID</key><string>C</string></dict>
 <dict><key>Name</key><string>iTunes U</string><key>Playlist Persistent ID</key><string>D</string></dict>
 <dict><key>Name</key><string>Evening</string><key>Playlist Persistent ID</key><string>E</string></dict>
</array></dict></plist>)");
    ASSERT_TRUE(doc.root);
    // Reads one document with both settings, so the flag alone accounts for the difference.
    const auto ids = [&](bool hideAllBuiltIn) {
        QStringList found;
        for (const MusicPlaylistRow& row : MusicLibraryXml::topLevel(*doc.root, hideAllBuiltIn))
            found << row.id;
        return found;
    };
    // Without the flag "iTunes U" is the one name hidden here; Music, Purchased and the playlist
    // of kind 65 stay.
    EXPECT_EQ(ids(false), QStringList({"A", "B", "C", "E"}));
    // "Mine" has an ordinary name and still goes, so its Distinguished Kind is what marks it as
    // built in.
    EXPECT_EQ(ids(true), QStringList({"E"}));
}

TEST(MusicLibraryXmlTest, APlaylistsTracksWithTheLocationRuleAndTheirFields) {
    // The library is a temporary that ends with this statement, so the result must hold its own
    // copies of the texts.
    const MusicPlaylistTracks tracks = MusicLibraryXml::tracks(library(), "P1");
    QStringList rows;
    for (const zuMetadataItem& item : tracks.items)
        rows << item.title + "|" + item.path + "|" + item.popularity;
    // Every playlist with the ID gives its tracks; the streamed podcast, the track without a
    // name, the one without a type and the unknown track ID are passed over.
    EXPECT_EQ(rows, QStringList({"Alpha|file:///Users/x/Music/Alpha%20One.mp3|2", "Cloudy|cloud|5",
                                 "Movie|file:///m/Film.movpkg|0", "Stream|http://radio/live|"}));
    // The dates are a list of their own, matched to the items by index, so a track without a date
    // still needs an entry.
    ASSERT_EQ(tracks.added.size(), tracks.items.size());
    const zuMetadataItem& alpha = tracks.items[0];
    EXPECT_EQ(alpha.artist, "Band");
    EXPECT_EQ(alpha.album, "LP");
    EXPECT_EQ(alpha.category, "Rock");
    EXPECT_EQ(alpha.notes, "note");
    EXPECT_EQ(alpha.composer, "Writer");
    EXPECT_EQ(alpha.playCount, 7);
    EXPECT_EQ(alpha.bpm, "0");  // present as 0: kept
    EXPECT_EQ(alpha.year, "1999");
    EXPECT_TRUE(alpha.uniqueID.isEmpty());  // made on the main thread
    EXPECT_EQ(tracks.added[0].toUTC(), QDateTime(QDate(2019, 3, 4), QTime(5, 6, 7), Qt::UTC));
    EXPECT_TRUE(tracks.items[1].bpm.isEmpty());  // absent: empty
    EXPECT_FALSE(tracks.added[1].isValid());
    EXPECT_TRUE(MusicLibraryXml::tracks(library(), "none").items.empty());
}

TEST(MusicLibraryXmlTest, AWrongValueTypeFailsTheRead) {
    // A copy, so the text the other tests share is not changed.
    QByteArray bytes(kLibrary);
    // The text to replace occurs once, in track 1. Should the fixture be reworded, nothing would
    // be replaced and the missing exception would fail the test.
    bytes.replace("<key>Rating</key><integer>40</integer>", "<key>Rating</key><string>40</string>");
    const PlistDocument doc = PropertyList::parse(bytes);
    // The property list itself is still well formed; the wrong type shows when the track's rating
    // is read.
    ASSERT_TRUE(doc.root);
    EXPECT_THROW(MusicLibraryXml::tracks(*doc.root, "P1"), std::runtime_error);
}

// A read that goes on past 60 ticks (here each look at the clock takes 30) tells the pane
// once, before its tracks arrive; the tracks come all the same.
TEST(MusicPlaylistReaderTest, AReadPastASecondTellsItsProgressOnce) {
    // Atomic because the reader's thread looks at the clock too.
    std::atomic<std::int64_t> now{1000};
    // fetch_add gives the value before adding, so the looks return 1000, 1030, 1060, 1090.
    // Measured from the first, the third is at exactly 60 and the fourth, at 90, is the first one
    // past it.
    platform::setTickSourceForTesting([&] { return now.fetch_add(30); });
    QObject owner;
    // These are plain variables, so the callbacks have to run on the test's own thread, during the
    // wait.
    int progress = 0;
    std::size_t tracksRead = 0;
    bool done = false;
    {
        // Lives in an inner block so that it is gone before the tick source is reset and while the
        // captured variables still exist. The error callback sets done as well: a failed read ends
        // the wait at once, and the track count then fails the test.
        MusicPlaylistReader reader(
            &owner,
            [&](MusicPlaylistTracks tracks) {
                tracksRead = tracks.items.size();
                done = true;
            },
            [&](const QString&) { done = true; }, [&] { ++progress; });
        // The shared pointer lets the reader hold on to the library while its thread works.
        reader.read(std::make_shared<const PlistValue>(library()), QStringLiteral("P1"));
        EXPECT_TRUE(waitUntil([&] { return done; }, 30000));
    }
    platform::setTickSourceForTesting(nullptr);
    EXPECT_EQ(progress, 1);
    // The same four tracks that the direct call finds for P1.
    EXPECT_EQ(tracksRead, 4u);
}

}  // namespace
