// A queued MP3 whose file no longer holds sound, in the program as main() builds it: the deck's
// player finds that out only once its open has gone on in the background, after the row was
// cued with its record's length. Pressed to go on air, the deck tells the operator as any start
// that failed tells it, the play log keeps no line of a play nobody heard, and the good MP3
// after it goes on air. The same for an MP3 written over after it was cued on the idle deck,
// its player holding what it read of the file before: at its turn it is passed over as a row
// that does not open, on each road to its turn and through the AV helper too; and for a start
// on air that gives no sound, its play taken back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "../StationProgram.h"
#include "../WrittenOver.h"
#include "controls/ZuListDrag.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "support/AnsweringAlert.h"
#include "support/EncodedKinds.h"
#include "support/PlayLogLines.h"
#include "support/SentDrop.h"

namespace {

// The record's file overwritten with 4 KB of text: its name still says MP3, no decoder takes it.
void breakFile(StationProgram& s, std::int64_t record) {
    QFile file(s.fileOf(record));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(QByteArray(4096, 'x')), 4096);
}

// The record's file written over with text to its last byte by a tool that keeps a file's size
// and modification time: nothing the system tells of the file shows the change, and a player
// that opened it finds out only as it reads it again.
void breakFileKeepingItsSizeAndTime(StationProgram& s, std::int64_t record) {
    const QByteArray path = QFile::encodeName(s.fileOf(record));
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    overwriteWithText(s.fileOf(record));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
}

// The play log holds a play of the record: queued, or a written line with its title that is
// not the line telling its file's error.
bool playLogHasPlayOf(StationProgram& s, std::int64_t record, const QString& title) {
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == record) return true;
    const QString path = QFileInfo(s.fileOf(record)).fileName();
    for (const QString& line : playLogWritten().split(u'\n'))
        if (line.contains(title) && !line.contains(path)) return true;
    return false;
}

// How a broken row reaches the deck that is to play it.
struct Road {
    const char* name;
    std::function<void(StationProgram&, std::int64_t broken, std::int64_t good)> start;
    // The good row goes on air after it; a track loaded straight onto a deck has no row
    // after it, and its deck stands cued instead of claiming to play.
    bool nextRowFollows = true;
    OpenedProgram::StoredSettings stored = {};
};
void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

// The decks play in the AV helper.
const OpenedProgram::StoredSettings kThroughTheHelper{
    {SettingsIds::Mp3FixAtStartup, QStringLiteral("1")}};

// The helper is built beside the program; the tests live one folder below it.
void findTheHelper() {
    for (int slot = 0; slot < AVEngine::kSlots; ++slot)
        if (IPCPlayer* ipc = avengine::host().playerIPC(slot))
            ipc->setHelperProgram(QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/../kelvara-av-helper"));
}

void queuedAndStartedWithPlay(StationProgram& s, std::int64_t broken, std::int64_t good) {
    s.queue({broken, good});
    ASSERT_TRUE(waitUntil([&] { return !s.w->cueNextIsDirty(); }, 20000));
    OpenedProgram::press(s.w->play());
}

const Road kRoads[] = {
    {"QueuedAndStartedWithPlay", queuedAndStartedWithPlay},
    {"CuedNextAndReachedBySegue",
     [](StationProgram& s, std::int64_t broken, std::int64_t good) {
         s.queue({s.tracks[0], broken, good});
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(waitUntil([&] { return !s.w->cueNextIsDirty(); }, 20000));
         OpenedProgram::press(s.w->Segway());
     }},
    {"ALibraryRowDroppedOnTheLeftDeckAndStartedWithPlay",
     [](StationProgram& s, std::int64_t broken, std::int64_t good) {
         s.queue({good});
         ASSERT_TRUE(s.cued(good));
         Controler& left = s.w->DeckNext->isLeftController() ? *s.w->DeckNext : *s.w->DeckCurrent;
         ASSERT_TRUE(left.isLeftController());
         selectInLibrary(s, broken);
         sendDrop(left, *ZuListDrag::rowData(QStringLiteral("song"), broken));
         ASSERT_TRUE(waitUntil([&] { return left.dbRecord() == broken; }, 30000));
         // Its open over in the background, as the operator's Play comes a moment later.
         ASSERT_TRUE(waitUntil(
             [&] {
                 auto* player = dynamic_cast<AUPlayer*>(left.player());
                 return player && !player->isLoading();
             },
             30000));
         OpenedProgram::press(left.playbutt);
     },
     false},
    {"QueuedAndStartedWithPlayThroughTheHelper", queuedAndStartedWithPlay, true, kThroughTheHelper},
};

class UndecodableFileOnAirProgram : public ::testing::TestWithParam<Road> {};

TEST_P(UndecodableFileOnAirProgram, IsToldAsAFailedStartAndNotLoggedAsPlayed) {
    StationProgram s(3, 30, GetParam().stored);
    ASSERT_TRUE(s.ready(3));
    findTheHelper();
    const std::int64_t broken = s.tracks[1];
    const std::int64_t good = s.tracks[2];
    breakFile(s, broken);
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    GetParam().start(s, broken, good);
    if (GetParam().nextRowFollows) {
        EXPECT_TRUE(s.onAir(good, 30000))
            << "on air " << s.w->DeckCurrent->dbRecord() << ", next " << s.w->DeckNext->dbRecord();
    }
    // Told as a failed start is told: in an alert, or in the report window for a row the
    // cueing passed over.
    const QString said = QStringLiteral("There is a play error with \u201cTrack 02\u201d");
    const auto told = [&] {
        return alert.shown.filter(said).size() + report1::instance().text().count(said);
    };
    EXPECT_TRUE(waitUntil([&] { return told() >= 1; }, 30000))
        << "alerts: " << alert.shown.join(u'|').toStdString()
        << "\nthe report window: " << report1::instance().text().toStdString();
    EXPECT_EQ(told(), 1) << "told once";
    for (Controler* deck : {s.w->DeckCurrent, s.w->DeckNext}) {
        if (deck->dbRecord() == broken) {
            EXPECT_FALSE(deck->playing) << "its deck stands cued";
        }
    }
    EXPECT_FALSE(playLogHasPlayOf(s, broken, QStringLiteral("Track 02")))
        << "no play of the broken row is logged";
}

INSTANTIATE_TEST_SUITE_P(Roads, UndecodableFileOnAirProgram, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.name);
                         });

// The report window and the alerts tell the broken row as a failed start: how often.
qsizetype timesTold(const AnsweringAlert& alert, const QString& title) {
    const QString said = QStringLiteral("There is a play error with \u201c") + title + u'\u201d';
    return alert.shown.filter(said).size() + report1::instance().text().count(said);
}

// The play log's lines of an event that tell the record's error (queued or written), by the
// record's path.
int errorLinesOf(std::int64_t record) {
    const QString name = zuDbMod::zuData().filepath(record, 0);
    int lines = 0;
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.isText() && e.text.startsWith(QStringLiteral("Error: ")) && e.text.contains(name))
            ++lines;
    for (const QString& line : playLogWritten().split(u'\n'))
        if (line.contains(QStringLiteral("> Error: ")) && line.contains(name)) ++lines;
    return lines;
}

// The broken row passed over as a row that does not open is: the good row after it on air, the
// broken one told once in the words of a failed cue, its error line in the play log, no play
// of it logged or counted, and no stall told.
void expectPassedOver(StationProgram& s, const AnsweringAlert& alert, std::int64_t broken,
                      std::int64_t good, const QString& title, const QString& playsBefore) {
    EXPECT_TRUE(s.onAir(good, 30000))
        << "on air " << s.w->DeckCurrent->dbRecord() << ", next " << s.w->DeckNext->dbRecord();
    EXPECT_TRUE(waitUntil([&] { return timesTold(alert, title) >= 1; }))
        << "the report window: " << report1::instance().text().toStdString();
    EXPECT_EQ(timesTold(alert, title), 1) << "told once";
    EXPECT_EQ(errorLinesOf(broken), 1) << "its error line in the play log";
    EXPECT_FALSE(playLogHasPlayOf(s, broken, title)) << "no play of the broken row is logged";
    EXPECT_EQ(zuDbMod::zuData().playcount(broken, 0), playsBefore) << "nor counted";
    EXPECT_FALSE(report1::instance().text().contains(QStringLiteral("stalled")));
}

// How the row, cued on the idle deck while its file was good, comes to its turn once the file
// has been written over.
struct CuedRoad {
    const char* name;
    double trackSeconds;
    OpenedProgram::StoredSettings stored;
    // Queues the rows and waits until `broken` is cued on the idle deck with `good` after it.
    std::function<void(StationProgram&, std::int64_t broken, std::int64_t good)> cue;
    std::function<void(StationProgram&)> turn;
};
void PrintTo(const CuedRoad& r, std::ostream* out) { *out << r.name; }

void cuedAfterTheFirst(StationProgram& s, std::int64_t broken, std::int64_t good) {
    s.queue({s.tracks[0], broken, good});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(s.cued(broken));
}
void cuedFirst(StationProgram& s, std::int64_t broken, std::int64_t good) {
    s.queue({broken, good});
    ASSERT_TRUE(s.cued(broken));
}
void pressSegue(StationProgram& s) { OpenedProgram::press(s.w->Segway()); }

const CuedRoad kCuedRoads[] = {
    {"ReachedBySegue", 30, {}, cuedAfterTheFirst, pressSegue},
    {"ReachedAtTheEndOfTheTrackOnAir", 6, {}, cuedAfterTheFirst, [](StationProgram&) {}},
    {"QueuedFirstAndStartedWithPlay",
     30,
     {},
     cuedFirst,
     [](StationProgram& s) { OpenedProgram::press(s.w->play()); }},
    {"ReachedBySegueThroughTheHelper", 30, kThroughTheHelper, cuedAfterTheFirst, pressSegue},
};

class WrittenOverWhileCuedProgram : public ::testing::TestWithParam<CuedRoad> {};

TEST_P(WrittenOverWhileCuedProgram, IsPassedOverAsARowThatDoesNotOpen) {
    const CuedRoad& road = GetParam();
    StationProgram s(3, road.trackSeconds, road.stored);
    ASSERT_TRUE(s.ready(3));
    findTheHelper();
    const std::int64_t broken = s.tracks[1];
    const std::int64_t good = s.tracks[2];
    const QString playsBefore = zuDbMod::zuData().playcount(broken, 0);
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    road.cue(s, broken, good);
    breakFile(s, broken);
    road.turn(s);
    expectPassedOver(s, alert, broken, good, QStringLiteral("Track 02"), playsBefore);
}

// A FLAC track cued from a cue-in, then written over by a tool that keeps its size and time:
// nothing shows the change before its start, and its player, which reads the file anew where
// it starts, gives no sound. The deck on air passes it over as a row that does not open: told
// once in the same words, its error line in the play log, the play its transition logged and
// counted taken back, and the row after it on air at once. The same in the AV helper.
class SoundlessStartProgram : public ::testing::TestWithParam<bool> {};

TEST_P(SoundlessStartProgram, IsPassedOverAndItsPlayTakenBack) {
    StationProgram s(3, 30, GetParam() ? kThroughTheHelper : OpenedProgram::StoredSettings{});
    ASSERT_TRUE(s.ready(3));
    findTheHelper();
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("chord.wav"));
    ASSERT_EQ(encodedkinds::writeMusicLike(source, 30), QString());
    ASSERT_EQ(encodedkinds::encode(source, *encodedkinds::named("FLAC 16-bit"),
                                   folder.filePath(QStringLiteral("Dense.flac")),
                                   QStringLiteral("Dense")),
              QString());
    ASSERT_TRUE(QFile::remove(source));
    const std::map<QString, std::int64_t> imported =
        importedtracks::importFolder(*s.w, folder.path());
    ASSERT_EQ(imported.size(), 1u);
    const std::int64_t broken = imported.begin()->second;
    const std::int64_t good = s.tracks[2];
    zuDbMod::zuData().cueinTime(broken, 0, QStringLiteral("00:01.50"));
    const QString playsBefore = zuDbMod::zuData().playcount(broken, 0);
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    cuedAfterTheFirst(s, broken, good);
    breakFileKeepingItsSizeAndTime(s, broken);
    pressSegue(s);
    expectPassedOver(s, alert, broken, good, QStringLiteral("Dense"), playsBefore);
}

INSTANTIATE_TEST_SUITE_P(Players, SoundlessStartProgram, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThroughTheHelper" : "InTheProgram");
                         });

INSTANTIATE_TEST_SUITE_P(Roads, WrittenOverWhileCuedProgram, ::testing::ValuesIn(kCuedRoads),
                         [](const ::testing::TestParamInfo<CuedRoad>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
