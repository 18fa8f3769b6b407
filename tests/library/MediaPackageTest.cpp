// The playing time of a ".movpkg" media package from its index files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "library/musiclibrary/MediaPackage.h"

namespace {

// Creates the parent folders first, as the stream folder does not exist yet. A failed ASSERT
// returns from this helper only; the calling test goes on.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(MediaPackage, TheEndOfTheFirstStreamsLastSegmentIsItsLength) {
    struct Case {
        const char* name;
        const char* boot;  // empty: no boot.xml
        const char* info;  // for the stream folder "s1"; empty: none
        double seconds;
    };
    // The first stream is the one measured, although only the second is marked complete.
    const char* const twoStreams =
        "<Streams><Stream ID=\"1\" Path=\"s1\" Kind=\"a\"></Stream>"
        "<Stream ID=\"2\" Path=\"s2\" Kind=\"a\"><Complete>YES</Complete></Stream></Streams>";
    // The length is the last segment's start plus its duration, 590.5 + 9.5 = 600; the first
    // segment's 10 is not added.
    const char* const segments =
        "<Segs><S Tim=\"0\" Dur=\"10\" /><S Tim=\"590.5\" Dur=\"9.5\" /></Segs>";
    // In the second row the duration and the start stand in different elements and still add up to
    // 600, so the last value of each is looked up on its own.
    const Case cases[] = {
        {"last segment", twoStreams, segments, 600},
        {"value before />", twoStreams, "<S Dur=\"9.5\" /><S Tim=\"590.5\"/>", 600},
        {"no times", twoStreams, "<Segs></Segs>", 0},
        {"no stream info", twoStreams, "", 0},
        {"no boot.xml", "", segments, 0},
        {"a stream outside the package", "<Stream Path=\"../s1\" x>", segments, 0},
    };
    for (const Case& c : cases) {
        // A new folder for each row keeps index files of an earlier row out of the next.
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("Show.movpkg"));
        QDir().mkpath(package);
        // An empty text means that the file is not written at all, rather than written empty.
        if (*c.boot) write(package + "/boot.xml", c.boot);
        if (*c.info) write(package + "/s1/StreamInfoBoot.xml", c.info);
        EXPECT_DOUBLE_EQ(musiclibrary::getMovPkgDuration(package), c.seconds) << c.name;
    }
    EXPECT_EQ(musiclibrary::getMovPkgDuration(QString()), 0);
    EXPECT_EQ(musiclibrary::getMovPkgDuration(QStringLiteral("/no/such/Show.movpkg")), 0);
}

}  // namespace
