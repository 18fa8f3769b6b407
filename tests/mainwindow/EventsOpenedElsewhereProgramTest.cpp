// An events list opened from a folder of its own as a file manager opens it (the road of the
// session bus's OpenDocuments too), in the program as main() builds it on a wall clock the test
// moves: the opened list stays the current one through the engine's file check, its row a
// minute ahead runs, the list it replaced neither comes back nor runs its minute again, and a
// reload of the opened file that another program changed runs no row twice in its minute; the
// next start opens that list again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "events/EventScheduler.h"
#include "library/events/EventFlags.h"
#include "library/events/EventsFile.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/rules/FormRules.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "support/EventRows.h"
#include "support/OpenedProgram.h"
#include "support/SetClock.h"
#include "support/WaitUntil.h"

namespace {

// The breaks waiting in the playlist: those of the opened list's row carry its Priority flag.
int breaks(ZuListModel& playlist, bool priority) {
    int count = 0;
    for (int position = 1; position <= playlist.cueCount(); ++position)
        if (playlist.CuedRecord(position) == -1 &&
            playlist.rowMeta(playlist.cueOffset + position, QStringLiteral("priority")).isEmpty() !=
                priority)
            ++count;
    return count;
}

// The opened list: a break with the Priority flag and the rules switched on at one past the
// hour, and what `more` adds.
std::vector<events::EventRow> openedRows(const EventCells& more = {}) {
    std::vector<events::EventRow> rows =
        eventRows({{":01 Past the hour", "Insert Break"}, {":01 Past the hour", "Rules On"}});
    rows[0].options = events::optionsCell(events::EventFlag::Priority);
    for (const events::EventRow& row : eventRows(more)) rows.push_back(row);
    return rows;
}

// An events file as another program leaves it, last changed at `changed`.
void writeEventsFile(const QString& path, const std::vector<events::EventRow>& rows,
                     const QDateTime& changed) {
    QString error;
    ASSERT_TRUE(events::saveEventsFile(path, rows, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
}

}  // namespace

TEST(EventsOpenedElsewhereProgram, TheOpenedListStaysCurrentAndNoRowRunsTwiceInItsMinute) {
    // The clock stands tomorrow, so that every file written now is older than the check's wait.
    SetClock clock;
    clock.at = QDateTime(QDate::currentDate().addDays(1), QTime(10, 0, 5));
    ScopedSeam<platform::TimeSource> time(&clock);
    std::optional<OpenedProgram> p;
    p.emplace([](const QString& data) {
        ASSERT_FALSE(
            writeOpeningEventsList(data, {{":00 Past the hour", "Insert Break"}}).isEmpty());
    });
    form1& w = *p->window;
    ZuListModel& playlist = *w.cPlaylist()->list();
    events::EventsList& list = w.eventEngine().scheduler().list();
    w.rules().setRulesEnabled(false);
    w.rules().setEventsEnable(true);
    ASSERT_TRUE(waitUntil([&] { return breaks(playlist, false) == 1; }))
        << "the opening list's break";

    QTemporaryDir elsewhere;
    const QString opened = elsewhere.filePath(QStringLiteral("t1.evn"));
    writeEventsFile(opened, openedRows(), clock.at.addSecs(-3600));
    p->program.openDocuments({opened});
    ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 2; }));
    EXPECT_EQ(list.eventsFile().absoluteFilePath(), QFileInfo(opened).absoluteFilePath());

    // A minute on: the file check has looked (every 15 s) and the opened list's rows ran.
    clock.at = clock.at.addSecs(60);
    EXPECT_TRUE(waitUntil([&] { return w.rules().RulesEnabled(); }))
        << "the opened list's row did not run";
    EXPECT_EQ(breaks(playlist, false), 1) << "the list given way to ran its minute again";
    EXPECT_EQ(breaks(playlist, true), 1) << "the opened list's break";
    EXPECT_EQ(list.eventsFile().absoluteFilePath(), QFileInfo(opened).absoluteFilePath())
        << "the list opened gave way";

    // Another program adds a row to the opened file: it is read again, and the rows that ran
    // this minute do not run again.
    writeEventsFile(opened, openedRows({{":02 Past the hour", "Rules Off"}}), clock.at);
    clock.at = clock.at.addSecs(30);
    ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 3; })) << "the change was not read";
    EXPECT_EQ(breaks(playlist, true), 1) << "the reload ran this minute's break again";
    clock.at = clock.at.addSecs(30);
    EXPECT_TRUE(waitUntil([&] { return !w.rules().RulesEnabled(); }));
    EXPECT_EQ(breaks(playlist, true), 1);

    // The next start, on the settings this run left, opens the same list.
    const QString stored = encodedecode::resRead(SettingsIds::EventsFilePath);
    p.reset();
    OpenedProgram next(OpenedProgram::StoredSettings{{SettingsIds::EventsFilePath, stored}});
    const events::EventsList& reopened = next.window->eventEngine().scheduler().list();
    EXPECT_EQ(reopened.rows().size(), 3u);
}
