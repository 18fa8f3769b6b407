// A sound-effect pad and the preview asked to play a track whose file is gone or holds no
// sound, in the program as main() builds it with imported MP3 tracks: the operator is told
// once, with the cause, nothing sounds of that track, and the pad or preview plays the next
// good track it is asked for.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "../StationProgram.h"
#include "controls/ZuButton.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/AnsweringAlert.h"

namespace {

constexpr std::int64_t kPreviewPlayer = 5;

bool sounds(std::int64_t index) {
    MyPlayer* p = avengine::host().player(index);
    return p && p->isPlaying();
}

// How the operator asks for a track, and what shows that it sounds.
struct Road {
    const char* name;
    std::function<void(StationProgram&, std::int64_t record)> ask;
    std::int64_t player;
};

const Road kRoads[] = {
    {"a pad's hot key",
     [](StationProgram& s, std::int64_t record) {
         s.w->clearHotkeys();
         s.w->addHotkey(QStringLiteral("A"), record);
         typeHotKey(s.w, 'a');
     },
     6},
    {"the preview button",
     [](StationProgram& s, std::int64_t record) {
         selectInLibrary(s, record);
         emit s.w->previewbutt()->MouseUp();
     },
     kPreviewPlayer},
};

// A pad stopped, or the preview, by the same road that started it.
void stop(StationProgram& s, const Road& road, std::int64_t record) {
    if (sounds(road.player)) road.ask(s, record);
    ASSERT_TRUE(waitUntil([&] { return !sounds(road.player); }, 30000)) << road.name;
}

TEST(UnplayableFileProgram, APadOrThePreviewIsToldOnceWithTheCauseAndPlaysTheNextGoodTrack) {
    static_assert(PadPlayer::kIndex == 6);
    StationProgram s(3);
    ASSERT_TRUE(s.ready(3));
    const std::int64_t good = s.tracks[0];
    const std::int64_t gone = s.tracks[1];
    const std::int64_t noSound = s.tracks[2];
    ASSERT_TRUE(QFile::remove(s.fileOf(gone)));
    {
        QFile file(s.fileOf(noSound));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(QByteArray(4096, 'x')), 4096);  // its name still says MP3
    }
    struct Broken {
        std::int64_t record;
        QString cause;
    };
    const Broken broken[] = {{gone, TR::TRMissingFile_col()},
                             {noSound, TR::TRThereIsAPlayErrorWith()}};

    for (const Road& road : kRoads) {
        for (const Broken& b : broken) {
            SCOPED_TRACE(std::string(road.name) + ", " + b.cause.toStdString());
            AnsweringAlert alert;
            ScopedSeam<encodedecode::AlertService> alerts(&alert);
            road.ask(s, b.record);
            ASSERT_TRUE(waitUntil([&] { return !alert.shown.isEmpty(); }, 30000)) << "nothing told";
            EXPECT_EQ(alert.shown.size(), 1) << alert.shown.join(u'|').toStdString();
            EXPECT_TRUE(alert.shown.value(0).startsWith(b.cause))
                << alert.shown.value(0).toStdString();
            EXPECT_FALSE(sounds(road.player));
            // The next good track asked for by the same road sounds, and stops again.
            road.ask(s, good);
            EXPECT_TRUE(waitUntil([&] { return sounds(road.player); }, 30000));
            stop(s, road, good);
            EXPECT_EQ(alert.shown.size(), 1) << alert.shown.join(u'|').toStdString();
        }
    }
    SoundEffects& pads = FormSoundEffects::of(*s.w)->pads();
    EXPECT_EQ(pads.PlayButt()->Caption(), TR::TRPlay());
    EXPECT_FALSE(s.w->previewbutt()->value());
}

}  // namespace
