// The backup file's text: the lines written for each kind of row and state, and the reader's
// view of them (the directives, the header's columns, the meta kept across a round trip, the
// damage of a file cut short or overwritten in places).
#include <gtest/gtest.h>

#include "playlists/backup/PlaylistBackupFormat.h"

namespace {

using playlistbackup::Entry;
using playlistbackup::Playlist;
using playlistbackup::Row;

playlistbackup::TrackLines compactLines() {
    return {QByteArrayLiteral("UniqueID\t"),
            [](playlistbackup::Index record) { return "ID" + QByteArray::number(record) + '\t'; }};
}

// Three tracks with a break after the first and a marker after the second.
Playlist threeTracks(int cueOffset) {
    Playlist playlist;
    playlist.rows = {{1, {}}, {-1, {}}, {2, {}}, {-3, QStringLiteral("Top of hour")}, {3, {}}};
    playlist.cueOffset = cueOffset;
    return playlist;
}

struct WriteCase {
    const char* name;
    Playlist playlist;
    bool started;
    QByteArray expected;
};

TEST(PlaylistBackupFormat, WritesEachRowKindAndTheDirectives) {
    Playlist named = threeTracks(0);
    named.playlistName = QStringLiteral("Morning\r\nShow");
    named.loadNext = QStringLiteral("Afternoon");
    Playlist withMeta;
    withMeta.rows = {{5, QStringLiteral("category\tRock\r")},
                     {-1, QStringLiteral("serialtrigger\t12345678\r")}};
    Playlist gaps;  // rows that write no line do not move the cue
    gaps.rows = {{0, {}}, {-4, QStringLiteral("Rock")}, {7, {}}, {8, {}}};
    gaps.cueOffset = 3;
    Playlist played = threeTracks(5);  // the cue has passed the last row: an empty file
    const QByteArray rows = "UniqueID\t\nID1\t\n:break\nID2\t\n:marker Top of hour\nID3\t\n";
    const WriteCase cases[] = {
        {"started at cue 1", threeTracks(1), true, rows + ":cueoffset 0\n"},
        {"not started at cue 1", threeTracks(1), false, rows + ":cueoffset 1\n"},
        {"started at cue 0", threeTracks(0), true, rows + ":cueoffset 0\n"},
        {"name and next playlist", named, false,
         rows + ":cueoffset 0\n:filename Morning  Show\n:load Afternoon\n"},
        {"meta kept", withMeta, false,
         "UniqueID\t\nID5\t\n:meta category%09Rock%0D\n:break\n"
         ":meta serialtrigger%0912345678%0D\n:cueoffset 0\n"},
        {"rows without a line", gaps, false, "UniqueID\t\nID7\t\nID8\t\n:cueoffset 1\n"},
        {"cue past the last row", played, false, ""},
        {"played out while started", played, true, ""},
        {"nothing queued", Playlist{}, false, ""},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(playlistbackup::write(c.playlist, c.started, compactLines()), c.expected)
            << c.name;
}

// The priority rows still to play of the queue being replaced go back at the top of the rows
// still to play of the one the file brings; the file's own copy of one of them goes.
TEST(PlaylistBackupFormat, PriorityRowsArePlacedAgainAtTheTopOfTheRowsToPlay) {
    const QString flag = QStringLiteral("priority\t\U0001F6A9\r");
    Playlist queue;
    queue.rows = {{1, flag}, {2, {}}, {3, flag}, {4, QStringLiteral("priority\tx\r")}, {5, flag}};
    queue.cueOffset = 1;  // the played row 1 is not kept
    const std::vector<Row> kept = playlistbackup::priorityRows(queue);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].record, 3);
    EXPECT_EQ(kept[1].record, 5);

    Playlist restored;
    restored.rows = {{7, {}}, {8, {}}, {5, flag}, {9, {}}};
    restored.cueOffset = 1;
    playlistbackup::placePriorityRows(restored, kept);
    std::vector<playlistbackup::Index> records;
    for (const Row& row : restored.rows) records.push_back(row.record);
    EXPECT_EQ(records, (std::vector<playlistbackup::Index>{7, 3, 5, 8, 9}));
    EXPECT_EQ(restored.rows[1].meta, flag);
    EXPECT_EQ(restored.cueOffset, 1);
}

TEST(PlaylistBackupFormat, AMarkerLabelWithLineBreaksStaysOneLine) {
    Playlist playlist;
    playlist.rows = {{-3, QStringLiteral("News\n:load Evil")}};
    const QByteArray text = playlistbackup::write(playlist, false, compactLines());
    EXPECT_EQ(text, "UniqueID\t\n:marker News :load Evil\n:cueoffset 0\n");
    const playlistbackup::Read read = playlistbackup::read(text);
    EXPECT_TRUE(read.loadNext.isEmpty());
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].meta, QStringLiteral("News :load Evil"));
}

TEST(PlaylistBackupFormat, ReadsBackWhatItWrote) {
    Playlist playlist = threeTracks(2);
    playlist.rows[0].meta = QStringLiteral("category\tRock\rpriority\t1\r");
    playlist.rows[1].meta = QStringLiteral("serialtrigger\tABCDEFG1\r");
    playlist.playlistName = QStringLiteral("Morning");
    playlist.loadNext = QStringLiteral("Afternoon");
    const playlistbackup::Read read =
        playlistbackup::read(playlistbackup::write(playlist, false, compactLines()));
    ASSERT_EQ(read.entries.size(), 5u);
    EXPECT_EQ(read.entries[0].kind, Entry::Kind::Track);
    EXPECT_EQ(read.entries[0].uniqueID, QStringLiteral("ID1"));
    EXPECT_EQ(read.entries[0].meta, playlist.rows[0].meta);
    EXPECT_EQ(read.entries[1].kind, Entry::Kind::Break);
    EXPECT_EQ(read.entries[1].meta, playlist.rows[1].meta);
    EXPECT_EQ(read.entries[3].kind, Entry::Kind::Marker);
    EXPECT_EQ(read.entries[3].meta, QStringLiteral("Top of hour"));
    EXPECT_EQ(read.cueOffset, 2);
    EXPECT_EQ(read.playlistName, QStringLiteral("Morning"));
    EXPECT_EQ(read.loadNext, QStringLiteral("Afternoon"));
}

TEST(PlaylistBackupFormat, TheReaderFindsColumnsByTheHeaderAndPassesOverWhatIsNoRow) {
    QByteArray full = "Name\tArtist";
    for (int column = 3; column <= 23; ++column) full += "\tC" + QByteArray::number(column);
    full += "\tLocation\tUniqueID\n";
    QByteArray line = "Song\tSinger";
    for (int column = 3; column <= 23; ++column) line += "\tx";
    full += line + "\t/music/song.mp3\tU1\n";
    full += "# a comment\n:\n:break\textra\n:loop\n\t\n:cueoffset 1\n";
    const playlistbackup::Read read = playlistbackup::read(full);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].location, QStringLiteral("/music/song.mp3"));
    EXPECT_EQ(read.entries[0].uniqueID, QStringLiteral("U1"));
    EXPECT_EQ(read.entries[1].kind, Entry::Kind::Break);
    EXPECT_EQ(read.cueOffset, 1);

    // A header naming UniqueID first: the compact form.
    const playlistbackup::Read compact = playlistbackup::read("UniqueID\t\nA1\t\nB2  \t\n");
    ASSERT_EQ(compact.entries.size(), 2u);
    EXPECT_EQ(compact.entries[1].uniqueID, QStringLiteral("B2"));
}

// A damaged file gives the rows it still holds, each in its place, and says it is damaged:
// lines of no row's form are no rows (they moved the cue onto a row that had played), a
// damaged header leaves the rows read by their form, and a file cut short has lost its cue.
TEST(PlaylistBackupFormat, ADamagedFileGivesTheRowsItHoldsAndSaysSo) {
    Playlist six;
    for (playlistbackup::Index r = 1; r <= 6; ++r) six.rows.push_back({r, {}});
    six.cueOffset = 3;
    const QByteArray whole = playlistbackup::write(six, false, compactLines());
    QByteArray garbage = whole;
    garbage.insert(garbage.indexOf("ID2"), QByteArray("\x01\xfe\x7f no row\t\x02\t\n\xff\n"));
    QByteArray header = whole;
    header.replace(0, 8, "\x13\x37\xa0\x0b\x11\x00\x7e\x01");
    const struct {
        const char* name;
        QByteArray text;
        std::vector<QString> ids;
        int cueOffset;
        bool cueOffsetRead;
        int damagedLines;
    } cases[] = {
        {"whole", whole, {"ID1", "ID2", "ID3", "ID4", "ID5", "ID6"}, 3, true, 0},
        {"garbage before the cue", garbage, {"ID1", "ID2", "ID3", "ID4", "ID5", "ID6"}, 3, true, 2},
        {"a damaged header", header, {"ID1", "ID2", "ID3", "ID4", "ID5", "ID6"}, 3, true, 1},
        {"cut at half", whole.left(whole.size() / 2), {"ID1", "ID2", "ID3"}, 0, false, 1},
        {"empty", QByteArray(), {}, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const playlistbackup::Read read = playlistbackup::read(c.text);
        std::vector<QString> ids;
        for (const Entry& e : read.entries) ids.push_back(e.uniqueID);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(read.cueOffset, c.cueOffset);
        EXPECT_EQ(read.cueOffsetRead, c.cueOffsetRead);
        EXPECT_EQ(read.damagedLines, c.damagedLines);
        EXPECT_EQ(read.damaged(), c.damagedLines > 0 || (!c.cueOffsetRead && !c.ids.empty()));
    }
}

}  // namespace
