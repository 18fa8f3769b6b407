// Library Tools > Refresh Play Counts on the program as main() builds it: the library is
// reloaded from a file that holds its records in another order while the scan runs between
// its slices, and every count still lands on the track the log lines name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"
#include "support/OpenedProgram.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"
#include "tools/wait1.h"

namespace {

struct Confirming final : encodedecode::AlertServiceDefaults {
    std::int64_t dialog(const QString&, int, const QString&, const QString&, bool) override {
        return 2;
    }
    using encodedecode::AlertServiceDefaults::dialog;
};

// A day's play log of `lines` plays of the track with that unique ID.
void writeLog(const QString& folder, int day, std::int64_t record, int lines) {
    zuDb& db = zuDbMod::zuData();
    QFile log(folder + QStringLiteral("/Log 2021-05-%1").arg(day, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    QStringList fields(17);
    fields[0] = QStringLiteral("2021-05-%1").arg(day, 2, 10, QLatin1Char('0'));
    fields[1] = QStringLiteral("10:00:00");
    fields[2] = db.title(record, 0);
    fields[15] = db.filepath(record, 0);
    fields[16] = db.UniqueID(record, 0);
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    for (int i = 0; i < lines; ++i) log.write(line);
}

// The library file written anew with a track in front of the others, as another station's
// library arrives: each of the program's tracks gets another record number when it loads.
void writeLibraryWithATrackInFront(OpenedProgram& opened) {
    zuDb& program = zuDbMod::zuData();
    zuDb file;
    const std::int64_t first = file.newRecord();
    file.UniqueID(first, 0, QStringLiteral("NEW-0"));
    file.filepath(first, 0, opened.data.filePath(QStringLiteral("new.wav")));
    file.title(first, 0, QStringLiteral("New 0"));
    for (std::int64_t r = 1; r <= program.recordCount(); ++r) {
        const std::int64_t copy = file.newRecord();
        file.UniqueID(copy, 0, program.UniqueID(r, 0));
        file.filepath(copy, 0, program.filepath(r, 0));
        file.title(copy, 0, program.title(r, 0));
    }
    file.saveDatabase();
}

// The day logs of the Logs folder gone.
void removeDayLogs(const QString& logs) {
    for (const QString& name : QDir(logs).entryList({QStringLiteral("Log *")}, QDir::Files))
        QFile::remove(QDir(logs).filePath(name));
}

// Library Tools > Refresh Play Counts, chosen with the window in front and the question
// answered with Scan; false when the item was not there to choose.
bool refreshPlayCounts(form1* window) {
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(window);
    menu.enableItems();
    QAction* refresh = menu.item(QStringLiteral("LibraryToolsRefreshPlayCounts"));
    const bool chosen = refresh && refresh->isEnabled();
    if (chosen) refresh->trigger();
    return chosen;
}

std::int64_t recordOf(const QString& uniqueID) {
    zuDb& db = zuDbMod::zuData();
    for (std::int64_t r = 1; r <= db.recordCount(); ++r)
        if (db.UniqueID(r, 0) == uniqueID) return r;
    return 0;
}

TEST(PlayCountsProgram, ALibraryReloadedDuringTheScanGetsEachCountOnItsOwnTrack) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    const std::vector<std::int64_t> tones = opened.addTones(2, 1);
    zuDbMod::zuData().saveDatabase();
    // Ten days of 200 plays: the first two of Tone 0, the rest of Tone 1.
    const QString logs = encodedecode::logsFolder();
    ASSERT_FALSE(logs.isEmpty());
    removeDayLogs(logs);
    for (int day = 1; day <= 10; ++day) writeLog(logs, day, tones[day <= 2 ? 0 : 1], 200);

    Confirming yes;
    ScopedSeam<encodedecode::AlertService> alerts(&yes);
    ASSERT_TRUE(refreshPlayCounts(window));
    wait1& wait = wait1::instance();
    ASSERT_TRUE(wait.isActive);
    // Once two days are read, the library is reloaded between two slices.
    const auto percent = [&] {
        const QString text = wait.imptext()->text();
        return text.mid(text.lastIndexOf(u' ') + 1).chopped(text.endsWith(u'%') ? 1 : 0).toInt();
    };
    for (int turn = 0; turn < 10000 && wait.isActive && percent() < 20; ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(wait.isActive) << "the scan ended before the reload";
    writeLibraryWithATrackInFront(opened);
    Seam<encodedecode::LibraryService>::get().dbLoad();
    ASSERT_EQ(recordOf(QStringLiteral("NEW-0")), 1);
    // The reload's own progress may take the wait window away: the run's end is what counts.
    ASSERT_TRUE(waitUntil(
        [&] { return !window->findChild<QObject*>(QStringLiteral("PlayCountRun")); }, 30000));

    zuDb& db = zuDbMod::zuData();
    EXPECT_EQ(db.playcount(recordOf(QStringLiteral("TONE-0")), 0), QStringLiteral("400"));
    EXPECT_EQ(db.playcount(recordOf(QStringLiteral("TONE-1")), 0), QStringLiteral("1600"));
    EXPECT_EQ(db.playcount(recordOf(QStringLiteral("NEW-0")), 0), QStringLiteral("0"));
}

// With no play logs at all the scan finds no plays: every record's count becomes 0.
TEST(PlayCountsProgram, NoLogFilesGiveEveryRecordNoPlays) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    const std::vector<std::int64_t> tones = opened.addTones(2, 1);
    zuDb& db = zuDbMod::zuData();
    db.playcount(tones[0], 0, QStringLiteral("12"));
    db.playcount(tones[1], 0, QStringLiteral("3"));
    removeDayLogs(encodedecode::logsFolder());

    Confirming yes;
    ScopedSeam<encodedecode::AlertService> alerts(&yes);
    ASSERT_TRUE(refreshPlayCounts(window));
    EXPECT_TRUE(waitUntil(
        [&] { return !window->findChild<QObject*>(QStringLiteral("PlayCountRun")); }, 30000));
    EXPECT_EQ(db.playcount(tones[0], 0), QStringLiteral("0"));
    EXPECT_EQ(db.playcount(tones[1], 0), QStringLiteral("0"));
    EXPECT_TRUE(db.libraryChanged());
}

}  // namespace
