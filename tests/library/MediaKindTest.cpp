// What kind of track a record is: audio, video or voice-over, and whether it needs the
// scripted player.
#include <gtest/gtest.h>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"

namespace {

// The result depends on path and system version together: a song.m4p outside the Apple Music
// folder gives 0 at 10.12, while at 10.13 the protected extension gives 2, in capitals too.
TEST(MediaKindTest, NeedsScriptedPlayer) {
    zuDb db;
    db.newRecord();
    // The version is state shared by the whole process, so it is put back at the end. The checks
    // in between are EXPECTs, which do not leave the test early and skip that.
    const double saved = encodedecode::macOSVersion();
    struct Case {
        const char* path;
        double version;
        int result;
    };
    for (const Case& c :
         {Case{"Mac HD:Music:Apple Music:song.m4p", 10.12, 1},
          Case{"Mac HD:Music:x.movpkg", 10.6, 1}, Case{"Mac HD:Music:song.M4P", 10.13, 2},
          Case{"Mac HD:Music:song.m4p", 10.12, 0}, Case{"Mac HD:Music:song.mp3", 14.0, 0}}) {
        encodedecode::setmacOSVersion(c.version);
        db.filepath(1, 0, QString::fromLatin1(c.path));
        EXPECT_EQ(db.needsASS(1, 0), c.result) << c.path;
    }
    // An index below the first record gives 0.
    EXPECT_EQ(db.needsASS(-1, 0), 0);
    encodedecode::setmacOSVersion(saved);
}

TEST(MediaKindTest, AudioVideoAndVoiceOver) {
    zuDb db;
    db.newRecord();
    struct Case {
        const char* path;
        bool audio;
        bool video;
    };
    // The extension decides, in either letter case, and no row is both audio and video. An address
    // without an extension is neither, while one ending in .mp3 counts as audio.
    for (const Case& c : {Case{"/m/a.MP3", true, false}, Case{"/m/a.Mp4", false, true},
                          Case{"/m/a.flac", false, false}, Case{"/m/a.mkv", false, false},
                          Case{"/m/a.aiff", true, false}, Case{"/m/a.wave", true, false},
                          Case{"/m/a.aifc", true, false}, Case{"/m/a.mpeg", false, true},
                          Case{"/m/x.movpkg", true, false}, Case{"/m/x.MOVPKG", true, false},
                          Case{"http://r.example/live", false, false},
                          Case{"http://r.example/stream.mp3", true, false},
                          Case{"/m/a.au", true, false}, Case{"", false, false}}) {
        // Record 1 is reused for every row, so each answer has to follow the path just written,
        // not an earlier one.
        db.filepath(1, 0, QString::fromLatin1(c.path));
        EXPECT_EQ(db.isAudio(1, 0), c.audio) << c.path;
        EXPECT_EQ(db.isVideo(1, 0), c.video) << c.path;
    }
    EXPECT_FALSE(db.isAudio(-1, 0));
    // The store holds one record, so index 5 lies past its end and gives false, as -1 does.
    EXPECT_FALSE(db.isVideo(5, 0));

    struct VoiceCase {
        std::int64_t fade;
        const char* segue;
        bool voiceOver;
    };
    // Fade value 2 makes a voice-over whatever the length; 1 does so only with a zero segue time,
    // and the text "Native" does not count as zero. With 0 even a zero time is not enough.
    for (const VoiceCase& c : {VoiceCase{2, "03:00.00", true}, VoiceCase{1, "00:00.00", true},
                               VoiceCase{1, "Native", false}, VoiceCase{1, "00:01.00", false},
                               VoiceCase{0, "00:00.00", false}}) {
        db.fadeOverride(1, 0, c.fade);
        db.segueTime(1, 0, QString::fromLatin1(c.segue));
        EXPECT_EQ(db.isVoiceOver(1, 0), c.voiceOver) << c.fade << ' ' << c.segue;
    }
    EXPECT_FALSE(db.isVoiceOver(-1, 0));
}

}  // namespace
