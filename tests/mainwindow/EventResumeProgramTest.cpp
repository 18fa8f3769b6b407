// A resume event in the program as main() builds it, on the null device: a long track on
// air is interrupted for an inserted track and put back after it; cued again (a forced
// re-cue included) it starts 10 s before the point it had reached, and once it plays on,
// its stored cue-in, the deck's cue mark, the elapsed time's start and the global fade-in
// are what they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "events/EventScheduler.h"
#include "library/events/EventFlags.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/rules/FormRules.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

// A long quiet track kept small: 8 kHz, mono, 8-bit.
void writeLongTrack(const QString& path, int seconds) {
    constexpr quint32 kRate = 8000;
    QByteArray pcm(static_cast<qsizetype>(seconds) * kRate, char(0x80));
    for (qsizetype i = 0; i < pcm.size(); i += 16) pcm[i] = char(0x90);
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const QByteArray head = "RIFF" + u32(36 + pcm.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                            u32(kRate) + u32(kRate) + u16(1) + u16(8) + "data" + u32(pcm.size());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(head + pcm);
}

bool near(double value, double expected) { return std::abs(value - expected) < 5.0; }

}  // namespace

TEST(EventResumeProgram, AnInterruptedTrackResumesBeforeItsPointAndGetsItsCueBack) {
    OpenedProgram p;
    form1& w = *p.window;
    zuDb& db = zuDbMod::zuData();
    const QString longPath = QDir(p.data.path()).filePath(QStringLiteral("long.wav"));
    writeLongTrack(longPath, 960);
    const std::int64_t longTrack = db.newRecord();
    db.UniqueID(longTrack, 0, QStringLiteral("LONG-0"));
    db.filepath(longTrack, 0, longPath);
    db.title(longTrack, 0, QStringLiteral("Long"));
    db.cueinTime(longTrack, 0, QStringLiteral("05:00.00"));
    const std::vector<std::int64_t> tones = p.addTones(2, 30);
    const std::int64_t news = tones[0];

    ZuList& playlist = *w.cPlaylist()->list();
    playlist.insertRows({longTrack, tones[1]}, 1, {QString(), QString()}, false);
    w.cueNext(true);
    const double fadeInBefore = w.globalfadein;
    OpenedProgram::press(w.play());
    ASSERT_TRUE(waitUntil(
        [&] {
            return w.DeckCurrent && w.DeckCurrent->playing && playlist.CuedRecord(0) == longTrack;
        },
        30000));
    ASSERT_TRUE(near(w.DeckCurrent->CueMark, 300));

    events::EventScheduler& scheduler = w.eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(10, 0, 0));
    scheduler.setClockForTesting([&] { return now; });
    events::EventRow row;
    row.enabled = true;
    row.time = QStringLiteral(":00:20 Past the hour");
    row.event = QStringLiteral("Insert Track: Tone 0");
    row.options = events::optionsCell(events::EventFlag::Resume);
    row.spare5 = db.filepath(news, 0);
    scheduler.list().rows().push_back(row);
    w.rules().setEventsEnable(true);
    now = now.addSecs(20);
    // The pass runs once the program's gates let it (on a busy machine the idle deck may
    // still be being cued), as the heartbeat's next pass would.
    ASSERT_TRUE(waitUntil([&] { return !w.eventEngine().passMustWait(); }, 30000))
        << "the scheduler's gates stayed shut";
    scheduler.EventsRun(events::kHeartbeatPass);
    ASSERT_TRUE(scheduler.resume().watching()) << "the long track was not interrupted";
    EXPECT_TRUE(db.cueinTime(longTrack, 0).startsWith(QStringLiteral("04:5")))
        << db.cueinTime(longTrack, 0).toStdString();

    // The inserted track plays; the long one waits on the idle deck at its resume point,
    // and a forced re-cue puts it there again.
    const auto cuedAtResumePoint = [&] {
        return playlist.CuedRecord(0) == news && w.DeckNext &&
               w.DeckNext->dbRecord() == longTrack && w.cueNextStep == 0 &&
               near(w.DeckNext->CueMark, 290);
    };
    ASSERT_TRUE(waitUntil(cuedAtResumePoint, 30000))
        << "idle deck cue mark " << (w.DeckNext ? w.DeckNext->CueMark : -1);
    w.cueNext(true);
    EXPECT_TRUE(waitUntil([&] { return w.cueNextStep == 0; }, 30000));
    EXPECT_TRUE(cuedAtResumePoint()) << "re-cued at " << w.DeckNext->CueMark;

    w.segway_click();
    ASSERT_TRUE(waitUntil([&] { return !scheduler.resume().watching(); }, 20000))
        << "the resumed track never finished its fade-in";
    ASSERT_EQ(playlist.CuedRecord(0), longTrack);
    EXPECT_EQ(db.cueinTime(longTrack, 0), QStringLiteral("05:00.00"));
    EXPECT_DOUBLE_EQ(w.DeckCurrent->CueMark, 300.0);
    EXPECT_DOUBLE_EQ(w.cueinticks, 300.0);
    EXPECT_DOUBLE_EQ(w.globalfadein, fadeInBefore);
}
