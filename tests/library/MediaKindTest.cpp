// The scripted-player test of a record's path.
#include <gtest/gtest.h>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"

namespace {

TEST(MediaKindTest, NeedsScriptedPlayer) {
    zuDb db;
    db.newRecord();
    const double saved = encodedecode::macOSVersion();
    struct Case {
        const char* path;
        double version;
        int result;
    };
    for (const Case& c : {Case{"Mac HD:Music:Apple Music:song.m4p", 10.12, 1},
                          Case{"Mac HD:Music:x.movpkg", 10.6, 1},
                          Case{"Mac HD:Music:song.M4P", 10.13, 2},
                          Case{"Mac HD:Music:song.m4p", 10.12, 0},
                          Case{"Mac HD:Music:song.mp3", 14.0, 0}}) {
        encodedecode::setmacOSVersion(c.version);
        db.filepath(1, 0, QString::fromLatin1(c.path));
        EXPECT_EQ(db.needsASS(1, 0), c.result) << c.path;
    }
    EXPECT_EQ(db.needsASS(-1, 0), 0);
    encodedecode::setmacOSVersion(saved);
}

}  // namespace
