// The saved playlists folder as the pane sees it: what is listed, when the rows must be
// rebuilt, renames with their refusals, the playlists that load one, and the Trash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "playlists/pane/PlaylistTypeAhead.h"
#include "playlists/pane/SavedPlaylistFolder.h"

namespace {

// Runs the folder functions against real files in temporary directories, then lists the folder
// again to see what a call left behind. Names go in and come out as the pane shows them, with a
// slash where the file name holds a colon. The type-ahead test at the end needs no files: it
// matches typed text against a fixed list of rows.
void writeFile(const QString& path, const QByteArray& bytes = "x\n") {
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SavedPlaylistFolderTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // GoogleTest builds a new fixture for each test, so each starts with an empty directory, which
    // is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(SavedPlaylistFolderTest, ListsOnlyThePlaylistFilesSortedWithSlashesShown) {
    for (const char* name :
         {"rock", "Morning:Drive", ".Playlist Backup 12ab", "Icon\r", ".tempfile", "apple"})
        writeFile(path(QString::fromLatin1(name)));
    QDir(dir.path()).mkdir("Sub folder");
    // The order ignores letter case: by character code, "Morning/Drive" would come before "apple".
    EXPECT_EQ(SavedPlaylistFolder::listedNames(dir.path()),
              QStringList({"apple", "Morning/Drive", "rock"}));
    EXPECT_TRUE(SavedPlaylistFolder::listedNames(path("missing")).isEmpty());
    EXPECT_TRUE(SavedPlaylistFolder::listedNames({}).isEmpty());
}

TEST_F(SavedPlaylistFolderTest, RowsAreRebuiltOnAnyDifferenceIncludingLetterCase) {
    const QStringList names{"A", "b"};
    EXPECT_FALSE(SavedPlaylistFolder::rowsDiffer({"A", "b"}, names));
    EXPECT_TRUE(SavedPlaylistFolder::rowsDiffer({"A"}, names));
    EXPECT_TRUE(SavedPlaylistFolder::rowsDiffer({"A", "c"}, names));
    // Here "b" and "B" are two files: a list showing the old case would be stale.
    EXPECT_TRUE(SavedPlaylistFolder::rowsDiffer({"A", "B"}, names));
}

struct RenameCase {
    const char* name;
    const char* from;
    const char* to;
    SavedPlaylistFolder::RenameOutcome outcome;
    QStringList after;
};

TEST_F(SavedPlaylistFolderTest, RenameOutcomes) {
    using R = SavedPlaylistFolder::RenameOutcome;
    // Changing Show to SHOW is allowed because the only clash is with itself, while "other" is
    // refused beside "Other" even where the file system could hold both.
    const RenameCase cases[] = {
        {"plain", "Show", "Late Show", R::Renamed, {"Late Show", "Other"}},
        {"slash stored as colon", "Show", "Rock/Pop", R::Renamed, {"Other", "Rock/Pop"}},
        {"letter case of itself", "Show", "SHOW", R::Renamed, {"Other", "SHOW"}},
        {"onto another in other case", "Show", "other", R::NameTaken, {"Other", "Show"}},
        {"same name", "Show", "Show", R::Unchanged, {"Other", "Show"}},
        {"empty", "Show", "", R::Unchanged, {"Other", "Show"}},
        {"vanished", "Gone", "New", R::Missing, {"Other", "Show"}},
        {"hidden name", "Show", ".Show", R::Refused, {"Other", "Show"}},
        {"out of the folder", "Show", "../Show", R::Refused, {"Other", "Show"}},
    };
    for (const RenameCase& c : cases) {
        // A folder of its own for each case keeps one rename from changing the files the next one
        // expects.
        QTemporaryDir folder;
        writeFile(QDir(folder.path()).filePath("Show"));
        writeFile(QDir(folder.path()).filePath("Other"));
        EXPECT_EQ(SavedPlaylistFolder::rename(folder.path(), c.from, c.to), c.outcome) << c.name;
        // Checked after refusals too, so a rename that reports failure but touches a file is
        // caught.
        EXPECT_EQ(SavedPlaylistFolder::listedNames(folder.path()), c.after) << c.name;
    }
    // A colon in a file name is shown as a slash, so a typed colon is turned into a dash and does
    // not come back as a slash.
    EXPECT_EQ(SavedPlaylistFolder::renameTarget("News: Late"), "News- Late");
}

TEST_F(SavedPlaylistFolderTest, DeleteGoesToTheTrash) {
    writeFile(path("Show"), "r1\n");
    QString error;
    ASSERT_TRUE(SavedPlaylistFolder::moveToTrash(dir.path(), "Show", &error))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(path("Show")));
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    EXPECT_TRUE(QDir(trash).entryList(QDir::Files).contains("Show"));
    // The file is already gone, so the second call must fail and say why.
    EXPECT_FALSE(SavedPlaylistFolder::moveToTrash(dir.path(), "Show", &error));
    EXPECT_FALSE(error.isEmpty());
}

struct TypeAheadCase {
    const char* typed;
    bool tree;
    int row;
};

TEST(PlaylistTypeAheadTest, PrefixThenOrderOrContains) {
    const QStringList rows{"Afternoon", "Breakfast Show", "Drive", "Late Night"};
    // Without tree, a prefix wins; otherwise the first row sorting after the text is taken: "c"
    // gives 2 (Drive), while "show" sorts after the last row and gives -1. With tree, "show" is
    // found inside row 1, but the two letters "ni" find nothing although "Late Night" contains
    // them.
    const TypeAheadCase cases[] = {
        {"b", false, 1},     {"DR", false, 2},   {"c", false, 2},   {"z", false, -1},
        {"ni", true, -1},    {"night", true, 3}, {"show", true, 1}, {"zz", true, -1},
        {"show", false, -1}, {"", false, -1},
    };
    for (const TypeAheadCase& c : cases)
        EXPECT_EQ(PlaylistTypeAhead::match(rows, c.typed, c.tree), c.row) << c.typed << c.tree;
}

}  // namespace
