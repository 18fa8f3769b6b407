// Which tracks only a music application can play: by the file when it exists, by the
// record's stored location otherwise.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LibrarySearchTestDb.h"
#include "library/musiclibrary/PlaybackRequirement.h"

namespace {

// Each file is really made, empty, so the answer rests on its name, its folder and the bit rate
// the probe hands back. Record 0 and a null database leave no stored location to consult.
TEST(PlaybackRequirement, ExistingFilesByKindPlaceAndBitRate) {
    QTemporaryDir dir;
    const auto make = [&](const QString& name) {
        const QString path = dir.filePath(name);
        // A name such as "Apple Music/a.m4p" needs its folder before the open below can create the
        // file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(path);
    };
    struct Case {
        const char* name;
        std::int64_t bits;
        bool needed;
    };
    // A low rate does not clear a file under Apple Music: 128000 there needs the application,
    // while 160000 elsewhere does not. An .m4p whose rate is 0 counts as needing it.
    const Case cases[] = {
        {"a.mp3", 320000, false}, {"Show.movpkg", 0, true}, {"Apple Music/a.m4p", 128000, true},
        {"b.m4p", 256000, true},  {"c.m4p", 160000, false}, {"d.m4p", 0, true},
    };
    for (const Case& c : cases) {
        const auto probe = [&](const QString&) { return c.bits; };
        EXPECT_EQ(musiclibrary::iTunesRequiredForPlayback(make(c.name), 0, nullptr, probe),
                  c.needed)
            << c.name;
    }
}

// An empty QFileInfo stands for no file, so only the record's colon-separated path can decide.
TEST(PlaybackRequirement, WithoutTheFileTheStoredLocationDecides) {
    TestDb db;
    const auto apple = db.add({.path = "Disk:Music:Apple Music:x.m4p"});
    const auto other = db.add({.path = "Disk:Music:y.m4p"});
    const auto package = db.add({.path = "Disk:Music:Show.movpkg"});
    EXPECT_TRUE(musiclibrary::iTunesRequiredForPlayback(QFileInfo(), apple, &db));
    EXPECT_FALSE(musiclibrary::iTunesRequiredForPlayback(QFileInfo(), other, &db));
    EXPECT_TRUE(musiclibrary::iTunesRequiredForPlayback(QFileInfo(), package, &db));
    EXPECT_FALSE(musiclibrary::iTunesRequiredForPlayback(QFileInfo(), 0, &db));
}

}  // namespace
