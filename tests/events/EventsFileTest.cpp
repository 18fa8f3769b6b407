// The events list file: what a row becomes in the file and back, the flags of every form a
// file may hold, damaged and odd files told once, and the atomic save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/events/EventFlags.h"
#include "library/events/EventsFile.h"
#include "library/events/EventsList.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "playback/AVEngineTestSupport.h"

using namespace events;

namespace {

QByteArray fileOf(const QString& lines) {
    return (kEventsFileHeader + QLatin1Char('\n') + lines).toUtf8();
}

struct EventsFileFlagCase {
    const char* name;
    QString field;
    QString cell;
    bool unknown;
};

class EventsFileHost : public EventsListHostDefaults {
  public:
    void reportLine(const QString& text) override { reports << text; }
    void playLogLine(const QString& text) override { playLog << text; }
    void showSaveError(const QString& text) override { saveErrors << text; }
    bool startingUp() override { return false; }
    bool quitting() override { return false; }
    QStringList reports, playLog, saveErrors;
};

class EventsListFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        previous = encodedecode::libpath();
        encodedecode::setLibpath(data.path());
        QDir(data.path()).mkdir(QStringLiteral("Events"));
    }
    void TearDown() override { encodedecode::setLibpath(previous); }
    QString eventsPath(const QString& name) {
        return data.path() + QStringLiteral("/Events/") + name;
    }
    void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir data;
    QString previous;
    EventsFileHost host;
};

}  // namespace

TEST(EventsFile, RowsRoundTripThroughTheFileForm) {
    std::vector<EventRow> rows(3);
    rows[0] = {true,
               QStringLiteral("10:00"),
               QStringLiteral("Insert Category: Jingles"),
               optionsCell(EventFlag::Priority),
               {},
               {},
               {},
               {}};
    rows[1] = {false,
               QStringLiteral("Every 15 min."),
               QStringLiteral("Insert Track: Song Artist"),
               optionsCell(EventFlag::Resume),
               QStringLiteral("x"),
               QStringLiteral("09:58"),
               QStringLiteral("spare"),
               QStringLiteral("tag")};
    rows[2] = {true,
               QStringLiteral("At Startup"),
               QStringLiteral("Open Playlist: Morning"),
               optionsCell(EventFlag::InterruptBlock),
               {},
               {},
               {},
               {}};
    const QByteArray bytes = writeEventsFile(rows);
    EXPECT_EQ(QString::fromUtf8(bytes),
              kEventsFileHeader +
                  QStringLiteral("\n10:00\tInsert Category: Jingles\t\t\U0001F6A9\t\t\t\n") +
                  QStringLiteral(
                      ".Every 15 min.\tInsert Track: Song Artist\t\t\u23EE\t09:58\tspare\t\n") +
                  QStringLiteral("At Startup\tOpen Playlist: Morning\t\t\u270B\U0001F6AB\t\t\t\n"));
    const EventsFileContent back = parseEventsFile(bytes);
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_TRUE(back.notes.empty());
    EXPECT_EQ(back.rows[0].options, optionsCell(EventFlag::Priority));
    EXPECT_FALSE(back.rows[1].enabled);
    EXPECT_EQ(back.rows[1].time, QStringLiteral("Every 15 min."));
    EXPECT_EQ(back.rows[1].options, kResumeGlyph + TR::TRResume());
    EXPECT_TRUE(back.rows[1].spare3.isEmpty()) << "field 3 is written back empty";
    EXPECT_EQ(back.rows[1].predownload, QStringLiteral("09:58"));
    EXPECT_EQ(back.rows[1].spare5, QStringLiteral("spare"));
    EXPECT_EQ(back.rows[2].options, kInterruptGlyph + kBlockGlyph + TR::TRBlockEvents());
}

TEST(EventsFile, OptionsFieldsOfEveryFormLoadAsTheirFlag) {
    const EventsFileFlagCase cases[] = {
        {"empty", QString(), QString(), false},
        {"priority glyph", kPriorityGlyph, optionsCell(EventFlag::Priority), false},
        {"priority word", TR::TRPriority(), optionsCell(EventFlag::Priority), false},
        {"interrupt with word", kInterruptGlyph + TR::TRInterrupt(),
         optionsCell(EventFlag::Interrupt), false},
        {"block glyph", kBlockGlyph, optionsCell(EventFlag::Block), false},
        {"interrupt and block", kInterruptGlyph + kBlockGlyph,
         optionsCell(EventFlag::InterruptBlock), false},
        {"interrupt and block with word", kInterruptGlyph + kBlockGlyph + TR::TRBlockEvents(),
         optionsCell(EventFlag::Interrupt), false},
        {"resume with selector", kResumeGlyph, optionsCell(EventFlag::Resume), false},
        {"resume file glyph", kResumeFileGlyph, optionsCell(EventFlag::Resume), false},
        {"resume glyph and word", kResumeFileGlyph + TR::TRResume(), optionsCell(EventFlag::Resume),
         false},
        {"resume word", TR::TRResume(), optionsCell(EventFlag::Resume), false},
        {"unknown word is the interrupt flag", QStringLiteral("Unterbrechen"),
         optionsCell(EventFlag::Interrupt), true},
    };
    for (const auto& c : cases) {
        const EventsFileContent content =
            parseEventsFile(fileOf(QStringLiteral("10:00\tInsert Category: A\t\t") + c.field +
                                   QStringLiteral("\t\t\t\n")));
        ASSERT_EQ(content.rows.size(), 1u) << c.name;
        EXPECT_EQ(content.rows[0].options, c.cell) << c.name;
        EXPECT_EQ(content.notes.size(), c.unknown ? 1u : 0u) << c.name;
    }
}

// A cell of any form is written as its glyph; a text that names no flag as the Interrupt one.
TEST(EventsFile, OptionsCellsOfEveryFormSaveAsTheirGlyph) {
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {kPriorityGlyph, kPriorityGlyph},
        {TR::TRPriority(), kPriorityGlyph},
        {kBlockGlyph + TR::TRBlockEvents(), kBlockGlyph},
        {kResumeGlyph + TR::TRResume(), kResumeFileGlyph},
        {TR::TRResume(), kResumeFileGlyph},
        {kInterruptGlyph + kBlockGlyph, kInterruptGlyph + kBlockGlyph},
        {kInterruptGlyph + kBlockGlyph + TR::TRBlockEvents(), kInterruptGlyph + kBlockGlyph},
        {QStringLiteral("Unterbrechen"), kInterruptGlyph},
    };
    for (const auto& [cell, glyph] : cases) EXPECT_EQ(fileGlyph(cell), glyph) << cell.toStdString();
}

TEST(EventsFile, OddFilesLoadWithoutGarbageRows) {
    EXPECT_TRUE(parseEventsFile(QByteArray()).rows.empty());
    EXPECT_TRUE(parseEventsFile(fileOf({})).rows.empty());
    EXPECT_TRUE(parseEventsFile(fileOf(QStringLiteral(" \t \n"))).rows.empty())
        << "blank last line";
    // The first line is skipped whatever it holds.
    const auto noHeader = parseEventsFile(QByteArray("10:00\tA\t\t\t\t\t\n11:00\tB\t\t\t\t\t\n"));
    ASSERT_EQ(noHeader.rows.size(), 1u);
    EXPECT_EQ(noHeader.rows[0].event, QStringLiteral("B"));
    // Line ends of another system and short lines.
    const auto crlf = parseEventsFile(QByteArray("head\r\n10:00\tA\r\n11:00\r\n"));
    ASSERT_EQ(crlf.rows.size(), 2u);
    EXPECT_EQ(crlf.rows[0].event, QStringLiteral("A"));
    EXPECT_EQ(crlf.rows[1].time, QStringLiteral("11:00"));
    EXPECT_TRUE(crlf.rows[1].event.isEmpty());
}

// Damaged lines are left out, rows that cannot run are kept as they are, and the file is
// told about once, in a message of bounded length, whatever it holds.
TEST(EventsFile, DamagedLinesAreLeftOutAndToldInOneBoundedMessage) {
    static const char nulLine[] = "10:00\tInsert Break\0\0\t\t\t\t\t\n";
    const QByteArray bytes =
        fileOf({}) + "At Startup\tOpen Playlist: Morning\t\t\t\t\t\n" +
        QByteArray(nulLine, sizeof nulLine - 1) +     // NUL bytes
        "11:00\tInsert \xFF\xFE Break\t\t\t\t\t\n" +  // no UTF-8 text
        "12:00\tInsert Break\t\t" + QByteArray(10'000'000, 'y') + "\t\t\t\n" +
        "At Startup\tStart Pl\t\t\t\t\t\n" +             // an action cut short
        "13:00\tInsert Break\t\tUnterbrechen\t\t\t\n" +  // no flag by that name
        "14:00\tInsert Break";                           // no line end after the last
    const EventsFileContent content = parseEventsFile(bytes);
    ASSERT_EQ(content.rows.size(), 4u);
    EXPECT_EQ(content.rows[0].event, QStringLiteral("Open Playlist: Morning"));
    EXPECT_EQ(content.rows[1].event, QStringLiteral("Start Pl"));
    EXPECT_EQ(content.rows[2].options, optionsCell(EventFlag::Interrupt));
    EXPECT_EQ(content.rows[3].time, QStringLiteral("14:00"));
    using Kind = EventsFileNote::Kind;
    std::vector<std::pair<Kind, int>> notes;
    for (const EventsFileNote& n : content.notes) notes.emplace_back(n.kind, n.line);
    EXPECT_EQ(notes, (std::vector<std::pair<Kind, int>>{{Kind::LeftOut, 3},
                                                        {Kind::LeftOut, 4},
                                                        {Kind::LeftOut, 5},
                                                        {Kind::NeverRuns, 6},
                                                        {Kind::NoFlag, 7}}));
    const QString report = eventsFileReport(content, QStringLiteral("Week.evn"));
    EXPECT_TRUE(
        report.startsWith(QStringLiteral("\u201CWeek.evn\u201D did not read as it should. "
                                         "3 of its 7 lines could not be read and were "
                                         "left out: line 3 \u201C10:00 Insert Break")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("1 rows were loaded as they are but never run")));
    EXPECT_TRUE(report.contains(QStringLiteral("line 7 \u201CUnterbrechen\u201D")));
    EXPECT_LT(report.size(), 1000);
    EXPECT_FALSE(report.contains(QChar(0)));

    // Nothing but random bytes: every line left out, one short message.
    QByteArray noise;
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) noise += char((x = x * 1103515245u + 12345u) >> 24);
    const EventsFileContent random = parseEventsFile(fileOf({}) + noise);
    EXPECT_TRUE(random.rows.empty());
    const QString told = eventsFileReport(random, QStringLiteral("Week.evn"));
    EXPECT_TRUE(told.contains(QStringLiteral("and %1 more").arg(random.rowLines - 5)));
    EXPECT_LT(told.size(), 1000);
}

TEST(EventsFile, CellsNeverCarryLineBreaksOrTabsIntoTheFile) {
    std::vector<EventRow> rows(1);
    rows[0].time = QStringLiteral("10:00");
    rows[0].event = QStringLiteral("Insert Track: A\nB\tC\r");
    const auto back = parseEventsFile(writeEventsFile(rows));
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].event, QStringLiteral("Insert Track: ABC"));
}

TEST(EventsFile, StoredNamesOfOlderVersionsAreReducedToTheFileName) {
    EXPECT_EQ(storedEventsFileName(
                  QStringLiteral("Macintosh HD:Users:dj:Music:Kelvara:Events:Morning.evn")),
              QStringLiteral("Morning.evn"));
    EXPECT_EQ(storedEventsFileName(QStringLiteral("Data:Events:Morning.evn")),
              QStringLiteral("Morning.evn"));
    EXPECT_EQ(storedEventsFileName(QStringLiteral("kelvara events backup")), QString());
    EXPECT_EQ(storedEventsFileName(QStringLiteral("Weekend.evn")), QStringLiteral("Weekend.evn"));
}

// A saved list carries the events list's type and creator codes.
TEST_F(EventsListFileTest, ASavedListCarriesItsTypeAndCreator) {
    const QString path = eventsPath(QStringLiteral("Typed.evn"));
    ASSERT_TRUE(saveEventsFile(path, {}, nullptr));
    EXPECT_EQ(encodedecode::MacType(QFileInfo(path)), QStringLiteral("eVNT"));
    EXPECT_EQ(encodedecode::MacCreator(QFileInfo(path)), QStringLiteral("KELV"));
}

TEST_F(EventsListFileTest, SaveReplacesTheFileWholeReadableByAllAndOnlyWhenChanged) {
    EventsList list(host);
    list.rows().push_back(
        {true, QStringLiteral("10:00"), QStringLiteral("Insert Category: A"), {}, {}, {}, {}, {}});
    const QString path = eventsPath(QStringLiteral("Week.evn"));
    list.eventsSave(path);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther);
    EXPECT_EQ(list.eventsFile().fileName(), QStringLiteral("Week.evn"));
    // No edit: the current file is not written again.
    write(path, QByteArray("changed elsewhere\n"));
    list.eventsSave();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("changed elsewhere\n"));
    EXPECT_TRUE(QDir(data.path() + QStringLiteral("/Events")).entryList(QDir::Files) ==
                QStringList{QStringLiteral("Week.evn")})
        << "no temporary file is left behind";
}

TEST_F(EventsListFileTest, FailedSaveLeavesThePreviousFileAndSaysSo) {
    EventsList list(host);
    list.rows().push_back({true, QStringLiteral("10:00"), QStringLiteral("A"), {}, {}, {}, {}, {}});
    list.eventsSave(data.path() + QStringLiteral("/missing/folder/List.evn"));
    ASSERT_EQ(host.saveErrors.size(), 1);
    EXPECT_EQ(host.saveErrors[0],
              QStringLiteral("There was an error saving the Events file.\n\n(Error creating temp "
                             "file: No such file or directory. #2)"));
}

// A data folder without a saved list yet has an empty one: the rows of the folder before go.
TEST_F(EventsListFileTest, ADefaultListNotSavedYetIsAnEmptyList) {
    EventsList list(host);
    list.rows().push_back({true, QStringLiteral("10:00"), QStringLiteral("A"), {}, {}, {}, {}, {}});
    QTemporaryDir other;
    encodedecode::setLibpath(other.path());
    list.eventsLoad(QString(), false);
    EXPECT_TRUE(list.rows().empty());
    EXPECT_TRUE(host.reports.isEmpty()) << "no missing file is told";
}

TEST_F(EventsListFileTest, LoadReplacesOrAppendsAndReportsMissingFiles) {
    write(eventsPath(QStringLiteral("A.evn")),
          fileOf(QStringLiteral("10:00\tInsert Category: A\t\t\t\t\t\n")));
    write(
        eventsPath(QStringLiteral("B.evn")),
        fileOf(QStringLiteral(".11:00\tInsert Category: B\t\t\t\t\t\n12:00\tSwitch Events: ") +
               data.path() + QStringLiteral("/Events/A.evn\t\t\t\t\t\n13:00\tLoad Events List: ") +
               encodedecode::ClassicPath(QFileInfo(eventsPath(QStringLiteral("A.evn")))) +
               QStringLiteral("\t\t\t\t\t\n")));
    EventsList list(host);
    list.eventsLoad(eventsPath(QStringLiteral("A.evn")), false);
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.eventsFile().fileName(), QStringLiteral("A.evn"));
    EXPECT_TRUE(list.fileStamp().isValid());

    list.eventsLoad(eventsPath(QStringLiteral("B.evn")), true);
    ASSERT_EQ(list.rows().size(), 4u);
    EXPECT_FALSE(list.rows()[1].enabled);
    EXPECT_EQ(list.rows()[2].event, QStringLiteral("Switch Events: A.evn"))
        << "a path inside the data folder";
    EXPECT_EQ(list.rows()[3].event, QStringLiteral("Switch Events: A.evn"))
        << "a colon path inside the data folder";
    EXPECT_EQ(list.eventsFile().fileName(), QStringLiteral("A.evn"))
        << "append keeps the current file";
    EXPECT_EQ(parseEventsFile([&] {
                  QFile f(eventsPath(QStringLiteral("A.evn")));
                  f.open(QIODevice::ReadOnly);
                  return f.readAll();
              }())
                  .rows.size(),
              4u)
        << "the appended rows are saved to the current file";

    list.eventsLoad(eventsPath(QStringLiteral("Gone.evn")), false);
    EXPECT_EQ(list.rows().size(), 4u) << "a missing file leaves the list";
    ASSERT_FALSE(host.reports.isEmpty());
    EXPECT_EQ(host.reports.last(), TR::TREvents() + QStringLiteral(": ") +
                                       TR::TRMissingEventsListFile() +
                                       QStringLiteral(" \u201CGone.evn\u201D"));
    EXPECT_EQ(host.playLog.last(), host.reports.last());
}

// A list opened from a folder of its own stays the current one by its path, at the next start
// too, and an edit is saved to it; a list of the Events folder goes by its name.
TEST_F(EventsListFileTest, AListOpenedFromAnotherFolderStaysCurrentByItsPath) {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("t1.evn"));
    const QString inside = eventsPath(QStringLiteral("Morning.evn"));
    for (const QString& path : {outside, inside})
        write(path, fileOf(QStringLiteral("10:00\tRules On\t\t\t\t\t\n")));
    const struct {
        QString path;
        QString stored;
    } cases[] = {{outside, outside}, {inside, QStringLiteral("Morning.evn")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TestSettings settings;
        EventsList list(host);
        list.eventsLoad(c.path, false);
        EXPECT_EQ(encodedecode::resRead(SettingsIds::EventsFilePath), c.stored);
        EventsList next(host);  // the next start reads the setting again
        EXPECT_EQ(next.eventsFile().absoluteFilePath(), c.path);
        list.rows()[0].event = QStringLiteral("Rules Off");
        list.eventsSave();
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto rows = parseEventsFile(f.readAll()).rows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].event, QStringLiteral("Rules Off"));
    }
}

// A clock that notes the waits asked of it and waits none of them.
class NotedWaits final : public platform::TimeSource {
  public:
    Steady steadyNow() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(Steady until) override {
        waits.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(until - steadyNow()));
    }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    std::vector<std::chrono::milliseconds> waits;
};

// A file that does not open is tried three times, a second apart, then told; the list stays.
TEST_F(EventsListFileTest, AFileThatDoesNotOpenIsTriedThreeTimesASecondApart) {
    const QString good = eventsPath(QStringLiteral("Day.evn"));
    write(good, fileOf(QStringLiteral("10:00\tInsert Break\t\t\t\t\t\n")));
    EventsList list(host);
    list.eventsLoad(good, false);
    ASSERT_EQ(list.rows().size(), 1u);
    host.reports.clear();
    host.playLog.clear();

    const QString locked = eventsPath(QStringLiteral("Locked.evn"));
    ASSERT_TRUE(QDir().mkpath(locked));  // exists, and no read opens it
    NotedWaits clock;
    {
        const ScopedSeam<platform::TimeSource> installed(&clock);
        list.eventsLoad(locked, false);
    }
    ASSERT_EQ(clock.waits.size(), 2u);
    for (const auto wait : clock.waits) {
        EXPECT_GT(wait.count(), 990);
        EXPECT_LE(wait.count(), 1000);
    }
    EXPECT_EQ(list.rows().size(), 1u);
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_TRUE(host.reports[0].startsWith(
        TR::TREvents() + QStringLiteral(": ") + TR::TRCouldNotOpenEventsListFile() +
        QStringLiteral(" \u201CLocked.evn\u201D (IOException: ")))
        << host.reports[0].toStdString();
    EXPECT_EQ(host.playLog, host.reports);
}

// A damaged file (here bytes that are no text in its last line) loads the rows it holds and
// says so once in the report window, and the file as it was is kept beside it before the
// list's next save writes the rows that read over it; a whole file says nothing.
TEST_F(EventsListFileTest, ADamagedFileIsToldOnceWhenLoadedAndKeptBesideIt) {
    const QString path = eventsPath(QStringLiteral("Day.evn"));
    const QByteArray whole =
        fileOf(QStringLiteral("At Startup\tOpen Playlist: Morning\t\t\t\t\t\n"
                              "10:00\tInsert Break\t\t\t\t\t\n"));
    write(path, whole);
    EventsList list(host);
    list.eventsLoad(path, false);
    EXPECT_TRUE(host.reports.isEmpty());
    QByteArray damaged = whole;
    damaged.replace("Insert Break", "Insert \xff\xfe");
    write(path, damaged);
    list.eventsLoad(path, false);
    ASSERT_EQ(list.rows().size(), 1u);
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_TRUE(host.reports[0].startsWith(
        TR::TREvents() +
        QStringLiteral(": \u201CDay.evn\u201D did not read as it should. 1 of its 2 "
                       "lines could not be read and were left out: line 3")))
        << host.reports[0].toStdString();
    const QDir folder(QFileInfo(path).absolutePath());
    const QStringList kept = folder.entryList({QStringLiteral("Day.evn damaged *")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(host.reports[0].endsWith(
        QStringLiteral("The file as it was is kept beside it as \u201C%1\u201D.").arg(kept[0])))
        << host.reports[0].toStdString();
    list.rows()[0].enabled = false;
    list.eventsSave();
    QFile copy(folder.filePath(kept[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    // Loaded again before any save, the same file makes no second copy.
    write(path, damaged);
    list.eventsLoad(path, false);
    EXPECT_EQ(folder.entryList({QStringLiteral("Day.evn damaged *")}, QDir::Files), kept);
}

TEST_F(EventsListFileTest, ChangeSignatureFollowsBoxesCellsAndOrderButNotTags) {
    EventsList list(host);
    EXPECT_FALSE(list.eventsAreDirtySinceLastAsked()) << "an empty list at start";
    list.rows().push_back({true, QStringLiteral("10:00"), QStringLiteral("A"), {}, {}, {}, {}, {}});
    list.rows().push_back({true, QStringLiteral("11:00"), QStringLiteral("B"), {}, {}, {}, {}, {}});
    EXPECT_TRUE(list.eventsAreDirtySinceLastAsked());
    EXPECT_FALSE(list.eventsAreDirtySinceLastAsked());
    list.rows()[0].tag = QStringLiteral("x");
    list.rows()[0].predownload = QStringLiteral("09:00");
    EXPECT_FALSE(list.eventsAreDirtySinceLastAsked());
    list.rows()[0].enabled = false;
    EXPECT_TRUE(list.eventsAreDirtySinceLastAsked());
    std::swap(list.rows()[0], list.rows()[1]);
    EXPECT_TRUE(list.eventsAreDirtySinceLastAsked());
    list.rows().clear();
    EXPECT_TRUE(list.eventsAreDirtySinceLastAsked());
}
