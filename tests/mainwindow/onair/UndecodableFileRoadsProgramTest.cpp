// A queued MP3 whose file no longer holds sound, in the program as main() builds it: the deck's
// player finds that out only once its open has gone on in the background, after the row was
// cued with its record's length. Pressed to go on air, the deck tells the operator as any start
// that failed tells it, the play log keeps no line of a play nobody heard, and the good MP3
// after it goes on air.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "../StationProgram.h"
#include "controls/ZuListDrag.h"
#include "core/UiServices.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "playback/AUPlayer.h"
#include "support/AnsweringAlert.h"
#include "support/SentDrop.h"

namespace {

// The record's file overwritten with 4 KB of text: its name still says MP3, no decoder takes it.
void breakFile(StationProgram& s, std::int64_t record) {
    QFile file(s.fileOf(record));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(QByteArray(4096, 'x')), 4096);
}

// The play log holds a play of the record: queued, or a written line with its title that is
// not the line telling its file's error.
bool playLogHasPlayOf(StationProgram& s, std::int64_t record, const QString& title) {
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == record) return true;
    QFile file(PlayLog::instance().logFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString path = QFileInfo(s.fileOf(record)).fileName();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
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
};
void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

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
         ASSERT_TRUE(waitUntil([&] { return left.dbRecord() == broken; }, 5000));
         // Its open over in the background, as the operator's Play comes a moment later.
         ASSERT_TRUE(waitUntil(
             [&] {
                 auto* player = dynamic_cast<AUPlayer*>(left.player());
                 return player && !player->isLoading();
             },
             10000));
         OpenedProgram::press(left.playbutt);
     },
     false},
};

class UndecodableFileOnAirProgram : public ::testing::TestWithParam<Road> {};

TEST_P(UndecodableFileOnAirProgram, IsToldAsAFailedStartAndNotLoggedAsPlayed) {
    StationProgram s(3);
    ASSERT_TRUE(s.ready(3));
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
    EXPECT_TRUE(waitUntil([&] { return told() >= 1; }, 10000))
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

}  // namespace
