// The trigger window's Add Break on the program as main() builds it, while the idle deck
// sounds: the operator is asked before its track is replaced; a refusal inserts nothing and
// leaves the deck playing its track, a confirmation puts the break row at the cue position.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../../playback/AVEngineTestSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/ProgramOpening.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

struct AnsweringAlert final : encodedecode::AlertServiceDefaults {
    std::int64_t answer = 1;  // 2 confirms
    QStringList asked;
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        asked << message;
        return answer;
    }
    using encodedecode::AlertServiceDefaults::dialog;
};

TEST(AddBreakWarningProgram, AnAudibleIdleDeckIsReplacedOnlyWhenConfirmed) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);

    const QString path = QDir(data.path()).filePath(QStringLiteral("tone.wav"));
    tonestation::writeTone(path, 440, 30);
    zuDb& db = zuDbMod::zuData();
    const std::int64_t tone = db.newRecord();
    db.UniqueID(tone, 0, QStringLiteral("TONE-BREAK"));
    db.filepath(tone, 0, path);
    db.sortDatabase(-1);
    ZuList& queue = *window->cPlaylist()->list();
    queue.insertRows({tone}, 1, {QString()}, false);
    window->cueNext(true);
    ASSERT_TRUE(
        waitUntil([&] { return window->DeckNext && window->DeckNext->dbRecord() == tone; }, 20000));
    // Automatic mode off: the playlist does not segue to the deck the operator starts.
    if (window->AutoSegIsOn)
        QTest::mouseClick(window->autoseg(), Qt::LeftButton, {},
                          window->autoseg()->rect().center());
    ASSERT_FALSE(window->AutoSegIsOn);
    Controler& idle = *window->DeckNext;
    QTest::mousePress(idle.playbutt, Qt::LeftButton, {}, idle.playbutt->rect().center());
    QTest::mouseRelease(idle.playbutt, Qt::LeftButton, {}, idle.playbutt->rect().center());
    ASSERT_TRUE(waitUntil([&] { return idle.playing; }, 10000));

    // The crossfader in the middle: the idle deck is heard.
    window->mixlevel = 128;
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    triggers::addEventInsertBreakSerial& editor = triggers::addEventInsertBreakSerial::instance();
    const int rows = queue.listCount;
    editor.debugAddBreak()->click();
    ASSERT_EQ(alert.asked.size(), 1);
    EXPECT_EQ(queue.listCount, rows);
    QTest::qWait(500);
    EXPECT_TRUE(idle.playing);
    EXPECT_EQ(idle.dbRecord(), tone);

    alert.answer = 2;
    editor.debugAddBreak()->click();
    EXPECT_EQ(alert.asked.size(), 2);
    EXPECT_EQ(queue.listCount, rows + 1);
    program.finish(0);
}

}  // namespace
