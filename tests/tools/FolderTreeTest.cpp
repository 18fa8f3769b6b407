// The folder view's tree of library paths: the top rows, a folder's children, the search
// modes, and the footer count, on a small set of paths; and the pane itself reopening the
// folders that were open.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "library/zuDb.h"
#include "platform/TickClock.h"
#include "tools/folderview/FolderTree.h"
#include "tools/folderview/folderViewControl.h"

namespace {

using folderview::Mode;
using folderview::Node;

const QStringList kPaths = {
    "HD:Music:Rock:a.mp3",           // 1
    "HD:Music:Jazz:b.mp3",           // 2
    "HD:top.mp3",                    // 3
    "",                              // 4: no path
    "http://one.example/live",       // 5
    "http://two.example/x/y/z.mp3",  // 6
    "HD:Music:Rock:a.mp3",           // 7: the same path again
    "Backup:Old:rock.mp3",           // 8
    "HD:Music:",                     // 9: ends with its separator
};

QStringList captions(const std::vector<Node>& nodes) {
    QStringList out;
    for (const Node& n : nodes) out << n.caption + (n.isFile() ? "" : "/") + (n.open ? "*" : "");
    return out;
}

TEST(FolderTree, TopRowsAndChildrenOfTheTree) {
    folderview::PathSnapshot snapshot;
    snapshot.set(kPaths);
    folderview::Expanded expanded{{"HD:", true}};
    EXPECT_EQ(captions(snapshot.topLevel({}, Mode::Path, expanded)),
              QStringList({"Backup/", "HD/*", "http/"}));
    EXPECT_EQ(captions(snapshot.children("HD:", expanded)), QStringList({"Music/", "top.mp3"}));
    EXPECT_EQ(captions(snapshot.children("HD:Music:", expanded)), QStringList({"Jazz/", "Rock/"}));
    const auto rock = snapshot.children("HD:Music:Rock:", expanded);
    ASSERT_EQ(rock.size(), 1u);  // one row for the path two records share
    EXPECT_EQ(rock[0].path, "HD:Music:Rock:a.mp3");
    EXPECT_EQ(captions(snapshot.children("http://", expanded)),
              QStringList({"one.example/live", "two.example/x/y/z.mp3"}));
    EXPECT_TRUE(snapshot.children("Gone:", expanded).empty());
}

TEST(FolderTree, ALargeSnapshotFindsTheFirstAndLastFolders) {
    QStringList paths;
    for (int i = 0; i < 40; ++i) paths << QStringLiteral("V%1:f%2.mp3").arg(i / 10).arg(i);
    folderview::PathSnapshot snapshot;
    snapshot.set(paths);
    EXPECT_EQ(snapshot.children("V0:", {}).size(), 10u);
    EXPECT_EQ(snapshot.children("V3:", {}).size(), 10u);
}

TEST(FolderTree, SearchModesKeepTheRowsLeadingToMatches) {
    folderview::PathSnapshot snapshot;
    snapshot.set(kPaths);
    struct Case {
        const char* search;
        Mode mode;
        const char* prefix;  // empty: the top rows
        QStringList rows;
    };
    const Case cases[] = {
        {"Rock", Mode::Path, "", {"HD/*"}},
        {"Rock", Mode::Path, "HD:", {"Music/*"}},
        {"Rock", Mode::Path, "HD:Music:", {"Rock/"}},
        {"rock", Mode::Filenames, "", {"Backup/*"}},
        {"Old", Mode::Filenames, "", {}},
        {"Old", Mode::Folders, "", {"Backup/*"}},
        {"Old", Mode::Folders, "Backup:", {"Old/"}},
        // A matching folder stays closed unless one below it matches; files never show.
        {"Music", Mode::Folders, "HD:", {"Music/"}},
        {"Music", Mode::Folders, "HD:Music:", {"Jazz/", "Rock/"}},
    };
    for (const Case& c : cases) {
        const auto rows = *c.prefix ? snapshot.filteredChildren(c.prefix, c.search, c.mode)
                                    : snapshot.topLevel(c.search, c.mode, {});
        EXPECT_EQ(captions(rows), c.rows) << c.search << " in " << c.prefix;
    }
}

TEST(FolderTree, FooterCaption) {
    EXPECT_EQ(folderview::footerCaption(0, 0), "0 items (0 folders, 0 files)");
    EXPECT_EQ(folderview::footerCaption(0, 1), "1 item (0 folders, 1 file)");
    EXPECT_EQ(folderview::footerCaption(1, 2), "3 items (1 folder, 2 files)");
}

}  // namespace

// Two path writes in one tick, the snapshot taken between them: the second still reaches the
// next snapshot (the folders pane showed a removed track's file after the missing-files window
// removed it within the tick of the pane's last refill).
TEST(FolderTree, AWriteInTheTickOfTheLastSnapshotIsTakenByTheNext) {
    platform::ManualTickClock clock(5000);
    zuDb db;
    db.newRecord();
    db.newRecord();
    db.filepath(1, 0, QStringLiteral("Disk:Music:a.mp3"));
    db.filepath(2, 0, QStringLiteral("Disk:Music:b.mp3"));
    folderview::PathSnapshot snapshot;
    ASSERT_TRUE(snapshot.refresh(db));
    db.filepath(1, 0, QString());  // the same tick
    ASSERT_TRUE(snapshot.refresh(db));
    EXPECT_FALSE(snapshot.paths().contains(QStringLiteral("Disk:Music:a.mp3")));
    EXPECT_TRUE(snapshot.paths().contains(QStringLiteral("Disk:Music:b.mp3")));
    EXPECT_FALSE(snapshot.refresh(db)) << "nothing written since";
}
