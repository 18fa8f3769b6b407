// A library file found damaged at a start of the program as main() builds it. The first run:
// twelve MP3 tracks imported through the Import window (eleven, then one more, so that
// "Kelvara Backup" holds the eleven), 49 rows queued, File > Quit. The library file is then
// cut at half, and the next start offers the choice in a window of its own, told once. Until
// the operator answers, nothing is written from the short library: the queue's backup, the
// library file and its backup, the category and rotation files stay byte for byte as they
// were, whether the queue changes, the library is saved from the menu or the program quits.
// Each answer, clicked in that window, makes the library what it names, and the queue comes
// back with every row whose track the library now holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/startup/FormLibraryChoice.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/files/BackgroundWrites.h"
#include "playlists/backup/PlaylistBackup.h"
#include "playlists/backup/PlaylistBackupFormat.h"
#include "support/DataFolderFiles.h"
#include "support/ImportedTracks.h"
#include "support/ProgramOpening.h"
#include "support/ProgramRuns.h"
#include "support/QueueRows.h"
#include "support/ThemedButtons.h"
#include "support/WaitUntil.h"

namespace {

using datafolderfiles::Files;
using libraryfile::ShortLibraryChoice;

constexpr int kTracks = 12;
constexpr int kRows = 49;

std::string changed(const Files& now, const Files& before) {
    QStringList names;
    for (const auto& [path, bytes] : now)
        if (!before.count(path) || before.at(path) != bytes) names << path;
    for (const auto& [path, bytes] : before)
        if (!now.count(path)) names << path + QStringLiteral(" (gone)");
    return names.join(QStringLiteral(", ")).toStdString();
}

int blocksIn(const QByteArray& database) { return static_cast<int>(database.count("\n99* ----")); }

std::set<QString> libraryIDs() {
    std::set<QString> ids;
    zuDb& db = zuDbMod::zuData();
    for (zuDb::Index p = 1; p <= db.trackCount(); ++p) ids.insert(db.UniqueID(db.dissort(p, 1), 0));
    return ids;
}

std::vector<QString> only(const std::vector<QString>& rows, const std::set<QString>& ids) {
    std::vector<QString> kept;
    for (const QString& id : rows)
        if (ids.count(id)) kept.push_back(id);
    return kept;
}

// The choice window while it is shown; the windows that tell of the damage, counted.
LibraryChoiceWindow* choiceWindow(form1& w) {
    FormLibraryChoice* form = FormLibraryChoice::of(w);
    LibraryChoiceWindow* window = form ? form->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}
int damageNotices() {
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<LibraryChoiceWindow*>(top) && top->isVisible()) ++shown;
        if (auto* alert = qobject_cast<bigtextForm*>(top);
            alert && alert->isVisible() &&
            alert->Label1->text().contains(QStringLiteral("damaged")))
            ++shown;
    }
    return shown;
}

// The first run: the station as it was before the damage.
struct Station {
    Files files;
    std::vector<QString> queue;    // the 49 rows by unique ID
    std::set<QString> backupIDs;   // the eleven tracks of the first import
    std::vector<QString> ambient;  // the ambient list's rows by unique ID
};

Station runTheStation(const QString& media) {
    Station station;
    ProgramRuns run;
    form1* w = run.open();
    EXPECT_NE(w, nullptr);
    if (!w) return station;
    std::map<QString, std::int64_t> imported;
    for (const char* folder : {"first", "last"}) QDir(media).mkpath(QString::fromLatin1(folder));
    for (int k = 1; k <= kTracks; ++k) {
        const QString name = QStringLiteral("Track %1").arg(k, 2, 10, QLatin1Char('0'));
        importedtracks::Track t{name + QStringLiteral(".mp3"), 20, 300 + 40 * k};
        t.title = name;
        EXPECT_TRUE(importedtracks::write(
            QDir(media).filePath(k < kTracks ? QStringLiteral("first") : QStringLiteral("last")),
            t));
    }
    // The library as the import of the first eleven saved it: the backup the next save
    // leaves, whatever the saves after it.
    imported = importedtracks::importFolder(*w, QDir(media).filePath(QStringLiteral("first")));
    platform::waitForBackgroundWrites();
    const QByteArray eleven =
        datafolderfiles::read(run.data.path())[QStringLiteral("Library/Kelvara Database")];
    imported.merge(importedtracks::importFolder(*w, QDir(media).filePath(QStringLiteral("last"))));
    EXPECT_EQ(imported.size(), std::size_t(kTracks));
    if (imported.size() != std::size_t(kTracks)) return station;
    std::vector<std::int64_t> records;
    for (const auto& [file, record] : imported) records.push_back(record);
    zuDb& db = zuDbMod::zuData();
    for (std::size_t k = 0; k + 1 < records.size(); ++k)
        station.backupIDs.insert(db.UniqueID(records[k], 0));
    std::vector<std::int64_t> rows;
    std::vector<QString> metas;
    for (int row = 0; row < kRows; ++row) {
        rows.push_back(records[static_cast<std::size_t>((row * 5) % kTracks)]);
        metas.push_back(row % 7 == 3 ? QStringLiteral("category\tRock\r") : QString());
        station.queue.push_back(db.UniqueID(rows.back(), 0));
    }
    w->cPlaylist()->list()->insertRows(rows, 1, metas, false);
    // The first eleven in the ambient list too, whose backup the quit writes beside the
    // queue's.
    AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
    for (std::size_t k = 0; k + 1 < records.size(); ++k) {
        ambient.AddRow(records[k], false);
        station.ambient.push_back(db.UniqueID(records[k], 0));
    }
    EXPECT_EQ(programopening::quitByTheMenu(w), 0);
    run.end();
    station.files = datafolderfiles::read(run.data.path());
    station.files[QStringLiteral("Library/Kelvara Backup")] = eleven;
    return station;
}

TEST(DamagedLibraryProgram, NothingIsWrittenFromTheShortLibraryUntilTheOperatorChooses) {
    QTemporaryDir media;
    const Station station = runTheStation(media.path());
    const QString database = QStringLiteral("Library/Kelvara Database");
    const QString backup = QStringLiteral("Library/Kelvara Backup");
    const QString queueFile = QStringLiteral("Playlists/") + PlaylistBackup::defaultName();
    ASSERT_TRUE(station.files.count(database) && station.files.count(backup) &&
                station.files.count(queueFile));
    ASSERT_EQ(blocksIn(station.files.at(database)), kTracks);
    ASSERT_EQ(blocksIn(station.files.at(backup)), kTracks - 1);
    ASSERT_EQ(playlistbackup::read(station.files.at(queueFile)).entries.size(), std::size_t(kRows));
    Files damaged = station.files;
    damaged[database] = station.files.at(database).left(station.files.at(database).size() / 2);

    const struct {
        const char* name;
        std::optional<ShortLibraryChoice> answer;  // none: the operator quits instead
    } cases[] = {{"merged with the backup", ShortLibraryChoice::MergeWithBackup},
                 {"the backup", ShortLibraryChoice::TakeBackup},
                 {"the tracks read", ShortLibraryChoice::KeepAsRead},
                 {"no answer, quit", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRuns run;
        datafolderfiles::write(run.data.path(), damaged);
        form1* w = run.open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitUntil([&] { return choiceWindow(*w) != nullptr; }, 20000));
        LibraryChoiceWindow& choice = *choiceWindow(*w);
        const QString told = choice.message()->text();
        EXPECT_TRUE(told.contains(QStringLiteral("looks damaged"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("whole track blocks were found")));
        EXPECT_TRUE(told.contains(QStringLiteral("holds 11 tracks")));
        EXPECT_EQ(damageNotices(), 1);

        // The short library and the rows it could restore. The ambient list's entries are
        // found by their files, those the file did not give imported from them again.
        zuDb& db = zuDbMod::zuData();
        std::set<QString> read;
        for (zuDb::Index r = 1; r <= db.readInPart().tracksRead; ++r)
            read.insert(db.UniqueID(r, 0));
        ASSERT_GT(read.size(), 0u);
        ASSERT_LT(read.size(), std::size_t(kTracks));
        ZuList& queue = *w->cPlaylist()->list();
        ASSERT_TRUE(waitUntil([&] { return queue.listCount > 0; }, 30000));
        EXPECT_EQ(queuerows::uniqueIDs(*w), only(station.queue, read));
        AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
        ASSERT_TRUE(waitUntil([&] { return ambient.records().size() == kTracks - 1u; }, 30000))
            << ambient.records().size() << " ambient rows";

        // Nothing is written: not by the queue's checks, a change of the queue, the menu's
        // save of the library, nor the quit.
        Files expected = damaged;
        const Files now = datafolderfiles::read(run.data.path());
        for (const auto& [path, bytes] : now)
            if (path.startsWith(QStringLiteral("Library/Kelvara Database damaged ")))
                expected[path] = bytes;
        ASSERT_EQ(expected.size(), damaged.size() + 1) << "the damaged file kept as it was";
        queue.cueOffset = 2;
        w->playlistBackupSaveChanges();
        ASSERT_TRUE(programopening::chooseInTheMainWindow(w, "FileSaveLibrary"));
        platform::waitForBackgroundWrites();
        EXPECT_TRUE(datafolderfiles::read(run.data.path()) == expected)
            << changed(datafolderfiles::read(run.data.path()), expected);
        EXPECT_EQ(damageNotices(), 1);
        if (!c.answer) {
            // A row added to the ambient list is not saved over its backup either.
            ambient.AddRow(db.recordFromUniqueID(*read.begin()), false);
            EXPECT_FALSE(ambient.Save());
            EXPECT_EQ(programopening::quitByTheMenu(w), 0);
            run.end();
            EXPECT_TRUE(datafolderfiles::read(run.data.path()) == expected)
                << changed(datafolderfiles::read(run.data.path()), expected);
            continue;
        }

        ZuPushButton* button = choice.button(*c.answer);
        ASSERT_NE(button, nullptr);
        ThemedButtons::click(button);
        ASSERT_TRUE(waitUntil([&] { return !db.awaitingLibraryChoice(); }, 20000));
        EXPECT_TRUE(waitUntil([&] { return choiceWindow(*w) == nullptr; }, 30000));
        std::set<QString> want = read;
        if (*c.answer == ShortLibraryChoice::TakeBackup) want = station.backupIDs;
        if (*c.answer == ShortLibraryChoice::MergeWithBackup)
            want.insert(station.backupIDs.begin(), station.backupIDs.end());
        // Kept as read, the tracks imported for the ambient list since (their files' own tags
        // give them their IDs again) stay beside them.
        const std::set<QString> chosen = libraryIDs();
        if (*c.answer == ShortLibraryChoice::KeepAsRead) {
            EXPECT_TRUE(std::includes(chosen.begin(), chosen.end(), want.begin(), want.end()));
            EXPECT_EQ(chosen.size(), kTracks - 1u);
        } else {
            EXPECT_EQ(chosen, want);
        }
        // Every row whose track the library holds now, in its place.
        EXPECT_EQ(queuerows::uniqueIDs(*w), only(station.queue, chosen));
        EXPECT_TRUE(waitUntil([&] { return ambient.records().size() == kTracks - 1u; }, 30000))
            << ambient.records().size() << " ambient rows";

        // Written now: the chosen library, and the queue with it; the backup stays.
        platform::waitForBackgroundWrites();
        const Files written = datafolderfiles::read(run.data.path());
        EXPECT_EQ(blocksIn(written.at(database)), static_cast<int>(chosen.size()));
        EXPECT_EQ(written.at(backup), station.files.at(backup));
        EXPECT_EQ(playlistbackup::read(written.at(queueFile)).entries.size(),
                  only(station.queue, chosen).size());
        EXPECT_EQ(programopening::quitByTheMenu(w), 0);
        run.end();
    }
}

// The ambient list's rows by unique ID, and those its backup file holds.
std::vector<QString> ambientIDs(AmbientPlaylistControl& ambient) {
    std::vector<QString> ids;
    for (const zuDb::Index record : ambient.records())
        ids.push_back(zuDbMod::zuData().UniqueID(record, 0));
    return ids;
}
std::vector<QString> ambientBackupIDs(const Files& files, const std::vector<QString>& known) {
    QByteArray bytes;
    for (const auto& [path, content] : files)
        if (path.startsWith(QStringLiteral("Playlists/.Ambient Backup "))) bytes = content;
    std::vector<std::pair<qsizetype, QString>> at;
    for (const QString& id : known)
        for (qsizetype from = bytes.indexOf(id.toUtf8()); from >= 0;
             from = bytes.indexOf(id.toUtf8(), from + 1))
            at.push_back({from, id});
    std::sort(at.begin(), at.end());
    std::vector<QString> ids;
    for (const auto& [position, id] : at) ids.push_back(id);
    return ids;
}

// The ambient list restored at a damaged start whose files are gone meanwhile (a drive not
// there yet): the rows whose tracks the file did not give find nothing, and wait. Once the
// operator takes the backup, they come back in their places and the list's backup file,
// left as it was until then, holds every row again.
TEST(DamagedLibraryProgram, AmbientRowsWithoutTheirTracksComeBackWithTheLibraryChosen) {
    QTemporaryDir media;
    const Station station = runTheStation(media.path());
    ASSERT_EQ(station.ambient.size(), kTracks - 1u);
    const std::vector<QString> known(station.ambient.begin(), station.ambient.end());
    ASSERT_EQ(ambientBackupIDs(station.files, known), station.ambient);
    ASSERT_TRUE(QDir(media.path()).rename(QStringLiteral("first"), QStringLiteral("away")));
    Files damaged = station.files;
    const QString database = QStringLiteral("Library/Kelvara Database");
    damaged[database] = station.files.at(database).left(station.files.at(database).size() / 2);

    ProgramRuns run;
    datafolderfiles::write(run.data.path(), damaged);
    form1* w = run.open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitUntil([&] { return choiceWindow(*w) != nullptr; }, 20000));
    zuDb& db = zuDbMod::zuData();
    std::set<QString> read;
    for (zuDb::Index r = 1; r <= db.readInPart().tracksRead; ++r) read.insert(db.UniqueID(r, 0));
    AmbientPlaylistControl& ambient = FormAmbient::of(*w)->pane();
    const std::vector<QString> restored = only(station.ambient, read);
    ASSERT_LT(restored.size(), station.ambient.size());
    ASSERT_TRUE(waitUntil([&] { return ambientIDs(ambient) == restored; }, 20000))
        << ambient.records().size() << " ambient rows";

    ThemedButtons::click(choiceWindow(*w)->button(ShortLibraryChoice::TakeBackup));
    ASSERT_TRUE(waitUntil([&] { return !db.awaitingLibraryChoice(); }, 20000));
    EXPECT_TRUE(waitUntil([&] { return ambientIDs(ambient) == station.ambient; }, 20000))
        << ambient.records().size() << " ambient rows";
    EXPECT_TRUE(waitUntil(
        [&] {
            return ambientBackupIDs(datafolderfiles::read(run.data.path()), known) ==
                   station.ambient;
        },
        20000))
        << ambientBackupIDs(datafolderfiles::read(run.data.path()), known).size()
        << " rows in the ambient backup";
    EXPECT_EQ(programopening::quitByTheMenu(w), 0);
    run.end();
}

}  // namespace
