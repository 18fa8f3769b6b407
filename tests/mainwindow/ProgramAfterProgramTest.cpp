// A program opened after another in the same process starts from nothing the earlier run
// left behind: the input a flush of the earlier run was still dropping, the files its decks'
// players had opened for records of its library, a preview or a pad still sounding.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <cstdint>
#include <vector>

#include "TonesProgram.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_paths.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/CueNext.h"
#include "media/pads/PadPlayer.h"
#include "platform/system/HeldKeys.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

// The records after the cue position, cued.
void queue(form1& w, const std::vector<std::int64_t>& records) {
    w.cPlaylist()->list()->insertRows(records, 1, std::vector<QString>(records.size()), false);
    w.cueNext(true);
}

bool onAir(form1& w, std::int64_t record) {
    return waitUntil(
        [&] {
            return w.playlistStarted && w.DeckCurrent && w.DeckCurrent->playing &&
                   w.DeckCurrent->dbRecord() == record;
        },
        15000);
}

TEST(ProgramAfterProgram, StartsWithoutTheEarlierRunsInputFlushOrOpenedFiles) {
    std::int64_t opened = 0;
    {
        // The earlier run ends at once after a segue: the Segue button's release flushes the
        // input, and both decks' players hold a tone of this library.
        OpenedProgram earlier;
        form1* w = earlier.window;
        ASSERT_NE(w, nullptr);
        w->nodialogs = true;
        const std::vector<std::int64_t> t = earlier.addTones(2, 30);
        opened = t[0];
        queue(*w, t);
        OpenedProgram::press(w->play());
        ASSERT_TRUE(onAir(*w, t[0]));
        ASSERT_TRUE(waitUntil([&] { return !w->cueNextIsDirty(); }, 30000));
        OpenedProgram::press(w->Segway());
    }

    OpenedProgram later;
    form1* w = later.window;
    ASSERT_NE(w, nullptr);
    w->nodialogs = true;
    // The new library's first record has the number of a tone the earlier run opened; its file
    // is missing.
    zuDb& db = zuDbMod::zuData();
    const std::int64_t missing = db.newRecord();
    ASSERT_EQ(missing, opened) << "each library numbers its records from the same first one";
    db.filepath(
        missing, 0,
        encodedecode::ClassicPath(QFileInfo(later.data.filePath(QStringLiteral("gone.wav")))));
    const std::int64_t tone = later.addTones(1, 30).front();
    queue(*w, {missing, tone});
    OpenedProgram::press(w->play());
    EXPECT_TRUE(w->playlistStarted || w->cueNextPostAction.contains(onair::CueNext::queuedText(
                                          QStringLiteral("playstart_click"), w->segueCount)))
        << "the Play press reached the new window";
    EXPECT_TRUE(onAir(*w, tone)) << "the missing row was passed over, the tone after it plays";
}

// The earlier run ends while a track of its library previews and a pad sounds: the program
// opened after it hears neither, and its preview and pad players hold no earlier record.
class ProgramAfterSoundingPlayers : public TonesProgram {
  protected:
    static bool sounds(std::int64_t index) {
        MyPlayer* p = avengine::host().player(index);
        return p && p->isPlaying();
    }
};

TEST_F(ProgramAfterSoundingPlayers, HearsNeitherTheEarlierRunsPreviewNorItsPad) {
    constexpr std::int64_t kPreview = 5;
    focus(library);
    clickRow(library, 1);
    ASSERT_GT(w->currentSelectedRecord, 0);
    OpenedProgram::press(w->previewbutt());
    // A pad's hot key, typed with the grave accent key held.
    w->addHotkey(QStringLiteral("A"), tracks[0]);
    platform::HeldKeys::instance();
    QTest::keyPress(w, Qt::Key_QuoteLeft, Qt::NoModifier);
    QTest::keyClick(w, 'a');
    QTest::keyRelease(w, Qt::Key_QuoteLeft, Qt::NoModifier);
    ASSERT_TRUE(waitUntil([] { return sounds(kPreview) && sounds(PadPlayer::kIndex); }, 30000))
        << "preview " << sounds(kPreview) << ", pad " << sounds(PadPlayer::kIndex);
    opened.reset();

    OpenedProgram later;
    ASSERT_NE(later.window, nullptr);
    for (const std::int64_t index : {kPreview, PadPlayer::kIndex}) {
        SCOPED_TRACE(index);
        MyPlayer* p = avengine::host().player(index);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isPlaying());
        EXPECT_EQ(p->dbRecord(), 0);
    }
}

}  // namespace
