// The sync timer of the real main window follows a data folder inside a synchronised folder:
// the category log another computer wrote is replayed into the library on its tick, once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "support/ProgramOpening.h"

namespace {

QStringList categories(const zuDb& db) {
    QStringList names;
    for (zuDb::Index n = 1; n <= db.catListCount(); ++n) names << db.catList(n);
    return names;
}

TEST(SharedFolderSyncWindow, TheTickReplaysAnotherComputersCategoryLog) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(encodedecode::startingup());

    // The data folder moves into a synchronised folder, where another computer logged a
    // category change.
    const QString previous = encodedecode::libpath();
    const QString shared = data.filePath(QStringLiteral("Dropbox/Station"));
    encodedecode::setLibpath(shared);
    const QString changelogs = shared + QStringLiteral("/Library/Changelogs");
    ASSERT_TRUE(QDir().mkpath(changelogs));
    {
        QFile log(changelogs + QStringLiteral("/Category.log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("Synced Oldies\tid-elsewhere\t/nowhere/track.mp3\n");
    }
    zuDb& db = zuDbMod::zuData();
    ASSERT_FALSE(categories(db).contains(QStringLiteral("Synced Oldies")));
    w->AutoSyncTimer_Action();
    EXPECT_TRUE(categories(db).contains(QStringLiteral("Synced Oldies")));
    EXPECT_TRUE(db.libraryChanged());
    encodedecode::setLibpath(previous);
    program.finish(0);
}

}  // namespace
