// Scheduler passes on a wall clock the test moves: due rows fire once, missed seconds of a
// short stall are replayed, the guard follows the switch and survives failing rows, blocked
// rows pass, and the end step cues, checks the rules, segues or starts as the rows asked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EventsSchedulerSupport.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/events/EventFlags.h"

using namespace events;
using eventstest::SchedulerWorld;

namespace {

struct SchedulerGapCase {
    const char* name;
    QTime before;  // the last pass
    QTime after;   // the next pass after the stall
    bool fires;    // the 10:00:00 row ran
};

using Records = std::vector<std::int64_t>;

}  // namespace

TEST(EventScheduler, StallsShorterThanTenMinutesAreReplayedSecondBySecond) {
    const SchedulerGapCase cases[] = {
        {"on time", QTime(9, 59, 59), QTime(10, 0, 0), true},
        {"40 s stall", QTime(9, 59, 40), QTime(10, 0, 20), true},
        {"599 s stall", QTime(9, 50, 2), QTime(10, 0, 1), true},
        {"600 s stall", QTime(9, 50, 1), QTime(10, 0, 1), false},
        {"clock set back", QTime(11, 0, 0), QTime(10, 0, 0), true},
    };
    for (const auto& c : cases) {
        SchedulerWorld world;
        world.library.categories[QStringLiteral("Jingles")] = {42};
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: Jingles"));
        world.at(c.before);
        world.at(c.after);
        world.beat();  // the heartbeat after a catch-up runs normally
        EXPECT_EQ(world.playout.upcoming() == (Records{42, 8, 9}), c.fires) << c.name;
        EXPECT_FALSE(world.scheduler.guardSet()) << c.name;
    }
}

TEST(EventScheduler, ARowFiresOnceAndTheGuardFollowsTheSwitch) {
    SchedulerWorld world;
    world.library.categories[QStringLiteral("Jingles")] = {42, 43};
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: Jingles"));
    world.scheduler.startUp(false);  // the stored switch says off
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{8, 9})) << "no event while the switch is off";

    world.playout.setEventsEnabled(true);  // the switch's pass runs at once
    EXPECT_EQ(world.playout.upcoming(), (Records{42, 8, 9}));
    world.beat();
    world.beat();
    EXPECT_EQ(world.playout.upcoming(), (Records{42, 8, 9}))
        << "the same second is not reported twice";
    EXPECT_EQ(world.playout.cueNexts, 1);
    world.playout.setEventsEnabled(false);
    EXPECT_TRUE(world.scheduler.guardSet());
}

// A failing row ends the pass where it stands: the rows after it and the end step do not
// run, and the events stay halted until the Events switch is turned on again; the report
// window and the play log say so once, and how to resume them.
TEST(EventScheduler, AFailingRowHaltsTheEventsUntilTheyAreSwitchedOnAgain) {
    SchedulerWorld world;
    world.library.tracks[QStringLiteral("Good Song Artist")] = 50;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Broken Song"));
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Good Song Artist"));
    world.row(QStringLiteral("10:01"), QStringLiteral("Insert Track: Good Song Artist"));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{8, 9}));
    EXPECT_TRUE(world.scheduler.guardSet());
    EXPECT_TRUE(world.scheduler.atStartup()) << "the pass did not reach its end";
    const QStringList told = {
        TR::TREvents() + QStringLiteral(": ") +
        TR::TREventsHaltedAfterAnErrorIn_X_().replace(QStringLiteral("%@"),
                                                      QStringLiteral("Insert Track: Broken Song"))};
    EXPECT_EQ(world.playout.reports, told);
    world.at(QTime(10, 1, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{8, 9})) << "halted";
    EXPECT_EQ(world.playout.reports, told) << "told once";
    world.scheduler.eventsSwitched(false);
    world.scheduler.eventsSwitched(true);
    EXPECT_EQ(world.playout.upcoming(), (Records{50, 8, 9}));
    EXPECT_FALSE(world.scheduler.guardSet());
    EXPECT_EQ(world.playout.reports, told);
}

// A row failing in a second replayed after a stall halts nothing, and nothing says it does.
TEST(EventScheduler, AFailingRowInAReplayedSecondHaltsNothing) {
    SchedulerWorld world;
    world.library.tracks[QStringLiteral("Good Song Artist")] = 50;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Broken Song"));
    world.row(QStringLiteral("10:01"), QStringLiteral("Insert Track: Good Song Artist"));
    world.at(QTime(9, 59, 50));
    world.at(QTime(10, 0, 20));
    EXPECT_FALSE(world.scheduler.guardSet());
    world.at(QTime(10, 1, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{50, 8, 9}));
    EXPECT_TRUE(world.playout.reports.isEmpty()) << world.playout.reports.join(u'|').toStdString();
}

TEST(EventScheduler, ConditionsThatStayTrueFireOncePerEdge) {
    SchedulerWorld world;
    world.playout.setRows(7, {});
    world.row(QStringLiteral("When Playlist ends"), QStringLiteral("Insert Category: Empty"));
    for (int second = 0; second < 3; ++second) world.at(QTime(10, 0, second));
    EXPECT_EQ(world.library.categoryAsks, 1) << "an empty playlist that stays empty";
    world.playout.setRows(7, {8});
    world.at(QTime(10, 0, 3));
    world.playout.setRows(7, {});
    world.at(QTime(10, 0, 4));
    EXPECT_EQ(world.library.categoryAsks, 2) << "a new edge";
}

TEST(EventScheduler, AnAtStartupRowSwitchesTheEventsOnAndRunsOnce) {
    SchedulerWorld world;
    world.library.categories[QStringLiteral("Open")] = {70, 71};
    world.row(QStringLiteral("At Startup"), QStringLiteral("Insert Category: Open"));
    world.playout.eventsOn = false;
    world.scheduler.startUp(false);
    world.beat();
    EXPECT_TRUE(world.playout.eventsOn);
    EXPECT_EQ(world.playout.upcoming(), (Records{70, 8, 9}));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{70, 8, 9}));
}

TEST(EventScheduler, APlayingBlockRowLetsOnlyInterruptAndPriorityRowsThrough) {
    SchedulerWorld world;
    world.library.categories[QStringLiteral("A")] = {80, 81, 82};
    world.playout.list.setRowMeta(1, QStringLiteral("blockEvents"), kBlockGlyph);
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: A"));
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: A"),
              optionsCell(EventFlag::Block));
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: A"),
              optionsCell(EventFlag::Priority));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{80, 8, 9}));
    world.at(QTime(10, 0, 1));
    EXPECT_EQ(world.playout.upcoming(), (Records{80, 8, 9}))
        << "a blocked occurrence is not retried";
}

TEST(EventScheduler, TheEndStepChecksTheRulesThenSeguesOrStarts) {
    SchedulerWorld world;
    world.library.tracks[QStringLiteral("Song Artist")] = 90;
    world.playout.rules = true;
    world.playout.stopped = true;
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Track: Song Artist"));
    world.row(QStringLiteral("10:01"), QStringLiteral("Insert Track: Song Artist"),
              optionsCell(EventFlag::Interrupt));
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.rulesChecks, 1);
    EXPECT_EQ(world.playout.starts, 1);
    EXPECT_EQ(world.playout.segues, 0);
    world.at(QTime(10, 1, 0));
    EXPECT_EQ(world.playout.segues, 1);
    EXPECT_EQ(world.playout.starts, 1);
}

TEST(EventScheduler, NothingRunsWhilePlaybackMustNotBeDisturbed) {
    SchedulerWorld world;
    world.library.categories[QStringLiteral("A")] = {80};
    world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: A"));
    world.at(QTime(9, 59, 55));
    world.playout.wait = true;
    world.at(QTime(10, 0, 0));
    EXPECT_EQ(world.playout.upcoming(), (Records{8, 9}));
    world.playout.wait = false;
    world.at(QTime(10, 0, 10));
    EXPECT_EQ(world.playout.upcoming(), (Records{80, 8, 9})) << "the waited seconds are replayed";
}

TEST(EventScheduler, ASwitchRowLoadsTheNamedListAndEndsThePass) {
    QTemporaryDir data;
    const QString previous = encodedecode::libpath();
    encodedecode::setLibpath(data.path());
    QDir(data.path()).mkdir(QStringLiteral("Events"));
    QFile weekend(data.path() + QStringLiteral("/Events/Weekend.evn"));
    ASSERT_TRUE(weekend.open(QIODevice::WriteOnly));
    weekend.write("head\n11:00\tInsert Category: Weekend\t\t\t\t\t\n");
    weekend.close();
    {
        SchedulerWorld world;
        world.library.categories[QStringLiteral("A")] = {80};
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: A"));
        world.row(QStringLiteral("10:00"), QStringLiteral("Switch Events: Weekend"));
        world.row(QStringLiteral("10:01"), QStringLiteral("Switch Events: ../Weekend"));
        world.at(QTime(10, 0, 0));
        ASSERT_EQ(world.list.rows().size(), 1u);
        EXPECT_EQ(world.list.rows()[0].event, QStringLiteral("Insert Category: Weekend"));
        EXPECT_EQ(world.playout.upcoming(), (Records{8, 9}))
            << "the switch pre-empts the other rows";
        EXPECT_FALSE(world.scheduler.guardSet());
    }
    {
        SchedulerWorld world;
        world.row(QStringLiteral("10:00"), QStringLiteral("Switch Events: ../Weekend"));
        world.at(QTime(10, 0, 0));
        EXPECT_EQ(world.list.rows().size(), 1u) << "a name may not leave its folder";
        ASSERT_EQ(world.listHost.reports.size(), 1);
        EXPECT_TRUE(world.listHost.reports[0].startsWith(TR::TREvents() + QStringLiteral(": ") +
                                                         TR::TRMissingEventsListFile()))
            << world.listHost.reports[0].toStdString();
    }
    encodedecode::setLibpath(previous);
}

TEST(EventScheduler, AListFileChangedByAnotherProgramIsReadAgain) {
    QTemporaryDir data;
    const QString previous = encodedecode::libpath();
    encodedecode::setLibpath(data.path());
    QDir(data.path()).mkdir(QStringLiteral("Events"));
    const QString path = data.path() + QStringLiteral("/Events/Week.evn");
    {
        SchedulerWorld world;
        world.now = QDateTime::currentDateTime();
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: A"));
        world.list.eventsSave(path);
        ASSERT_TRUE(world.list.fileStamp().isValid());
        world.beat();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "head\n10:00\tInsert Category: A\t\t\t\t\t\n11:00\tInsert Category: B\t\t\t\t\t\n");
        file.flush();
        file.setFileTime(world.now.addSecs(5), QFileDevice::FileModificationTime);
        file.close();
        world.now = world.now.addSecs(10);
        world.beat();
        EXPECT_EQ(world.list.rows().size(), 1u) << "a file changed moments ago is left for now";
        world.now = world.now.addSecs(15);
        world.beat();
        EXPECT_EQ(world.list.rows().size(), 2u);
    }
    encodedecode::setLibpath(previous);
}

// A list read from a folder of its own whose file has gone (a drive taken away) stays as it
// is: the check passes over the missing file, and the default file does not stand in for it.
TEST(EventScheduler, AListWhoseFileHasGoneKeepsItsRows) {
    QTemporaryDir data, elsewhere;
    const QString previous = encodedecode::libpath();
    encodedecode::setLibpath(data.path());
    QDir(data.path()).mkdir(QStringLiteral("Library"));
    {
        SchedulerWorld world;
        world.now = QDateTime::currentDateTime().addDays(1);
        world.row(QStringLiteral("10:00"), QStringLiteral("Insert Category: Default"));
        world.list.eventsSave(QString());  // the default file, older than the opened one
        QFile backup(data.path() + QStringLiteral("/Library/Kelvara Events Backup"));
        ASSERT_TRUE(backup.open(QIODevice::ReadWrite));
        backup.setFileTime(world.now.addSecs(-7200), QFileDevice::FileModificationTime);
        backup.close();
        const QString opened = elsewhere.filePath(QStringLiteral("t1.evn"));
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("head\n11:00\tInsert Category: Opened\t\t\t\t\t\n");
        file.close();
        world.list.eventsLoad(opened, false);
        ASSERT_EQ(world.list.rows().size(), 1u);
        world.beat();
        ASSERT_TRUE(QFile::remove(opened));
        world.now = world.now.addSecs(30);
        world.beat();
        ASSERT_EQ(world.list.rows().size(), 1u);
        EXPECT_EQ(world.list.rows()[0].event, QStringLiteral("Insert Category: Opened"));
    }
    encodedecode::setLibpath(previous);
}

TEST(EventScheduler, ASwitchFindsItsListByNameOrByPath) {
    QTemporaryDir data;
    const QString previous = encodedecode::libpath();
    encodedecode::setLibpath(data.path());
    QDir(data.path()).mkdir(QStringLiteral("Events"));
    const auto write = [&](const QString& name, const QString& event) {
        QFile file(data.path() + QStringLiteral("/Events/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("head\n11:00\t" + event + "\t\t\t\t\t\n").toUtf8());
    };
    write(QStringLiteral("Mon:Tue.evn"), QStringLiteral("Insert Break"));
    write(QStringLiteral("Weekend"), QStringLiteral("Rules On"));
    write(QStringLiteral("Moved.evn"), QStringLiteral("Rules Off"));
    const struct {
        const char* row;
        const char* loaded;  // the event of the loaded list's row; empty: nothing loaded
    } cases[] = {
        {"Switch Events: Mon/Tue", "Insert Break"},
        {"Switch Events List: Weekend", "Rules On"},
        {"Load Events List: /gone/elsewhere/Moved.evn", "Rules Off"},
        {"Switch Events: Old Disk:Users:dj:Moved.evn", "Rules Off"},
        {"Switch Events: /gone/elsewhere/Missing.evn", ""},
        // The target is cut by position: no blank after the colon loses a letter.
        {"Switch Events:Weekend", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SchedulerWorld world;
        world.row(QStringLiteral("10:00"), QString::fromUtf8(c.row));
        world.at(QTime(10, 0, 0));
        ASSERT_EQ(world.list.rows().size(), 1u);
        EXPECT_EQ(world.list.rows()[0].event,
                  *c.loaded ? QString::fromUtf8(c.loaded) : QString::fromUtf8(c.row));
        EXPECT_EQ(world.listHost.reports.size(), *c.loaded ? 0 : 1);
    }
    encodedecode::setLibpath(previous);
}
