// The screen at a track start on the program as main() builds it: the default-segue display
// shows whether the started deck trims its own end as it stands before the segue overrides,
// so a track whose segue point a back-timed segue moves still shows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "../../playback/AVEngineTestSupport.h"
#include "controls/Canvas.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

void press(QWidget* button) {
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

TEST(TrackStartDisplayProgram, TheDefaultSegueDisplayIsSetBeforeTheSegueOverrides) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);

    // A 100 s track that segues at its very end: the deck trims its end itself.
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> records;
    for (int i = 0; i < 2; ++i) {
        const QString path = QDir(data.path()).filePath(QStringLiteral("long%1.wav").arg(i));
        tonestation::writeTone(path, 440 + 110 * i, 100);
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("LONG-%1").arg(i));
        db.filepath(r, 0, path);
        db.title(r, 0, QStringLiteral("Long %1").arg(i));
        db.segueTime(r, 0, QStringLiteral("01:40.00"));
        records.push_back(r);
    }
    db.sortDatabase(-1);
    // The first one back-times to the next one's intro: a segue override at its start.
    db.fadeOverride(records[0], 0, 3);
    if (!window->AutoSegIsOn) press(window->autoseg());
    ASSERT_TRUE(window->AutoSegIsOn);
    window->cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()),
                                            false);
    window->cueNext(true);

    // The tick clock stands still: the main loop's one-second indicator, which follows the
    // deck as it stands now, has had its run and does not come round again.
    platform::ManualTickClock clock(1000000);
    QTest::qWait(300);
    window->defseg()->setVisible(false);
    press(window->play());
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent && window->DeckCurrent->playing &&
                   window->DeckCurrent->dbRecord() == records[0];
        },
        20000));
    // The override moved the segue point, yet the display shows the deck's own trim.
    EXPECT_NE(window->DeckCurrent->LengthSegueTimeOverride, 0);
    EXPECT_FALSE(window->defseg()->isHidden());
    program.finish(0);
}

}  // namespace
