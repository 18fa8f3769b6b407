// The trigger window's Add Break on the program as main() builds it, while the idle deck
// sounds: the operator is asked before its track is replaced; a refusal inserts nothing and
// leaves the deck playing its track, a confirmation puts the break row at the cue position.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "decks/DeckButtons.h"
#include "events/triggers/addEventInsertBreakSerial.h"
#include "platform/Seam.h"
#include "support/OpenedProgram.h"
#include "support/PostedBefore.h"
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
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    const std::int64_t tone = opened.addTones(1, 30).front();
    ZuList& queue = *window->cPlaylist()->list();
    queue.insertRows({tone}, 1, {QString()}, false);
    window->cueNext(true);
    ASSERT_TRUE(
        waitUntil([&] { return window->DeckNext && window->DeckNext->dbRecord() == tone; }, 20000));
    // Automatic mode off: the playlist does not segue to the deck the operator starts.
    if (window->AutoSegIsOn) OpenedProgram::press(window->autoseg());
    ASSERT_FALSE(window->AutoSegIsOn);
    Controler& idle = *window->DeckNext;
    OpenedProgram::press(idle.playbutt);
    ASSERT_TRUE(waitUntil([&] { return idle.playing; }, 30000));

    // The crossfader in the middle: the idle deck is heard.
    window->mixlevel = 128;
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);
    triggers::addEventInsertBreakSerial& editor = triggers::addEventInsertBreakSerial::instance();
    const int rows = queue.listCount;
    editor.debugAddBreak()->click();
    ASSERT_EQ(alert.asked.size(), 1);
    EXPECT_EQ(queue.listCount, rows);
    // A cue asked for the deck would show as cue work to do before the deck changes.
    ASSERT_TRUE(postedBeforeRan());
    EXPECT_FALSE(window->cueNextIsDirty()) << "the refused insert cued the deck again";
    EXPECT_TRUE(idle.playing);
    EXPECT_EQ(idle.dbRecord(), tone);

    alert.answer = 2;
    editor.debugAddBreak()->click();
    EXPECT_EQ(alert.asked.size(), 2);
    EXPECT_EQ(queue.listCount, rows + 1);
}

}  // namespace
