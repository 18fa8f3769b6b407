// What a player that holds a file open meets when the file changes on disk: a file written
// over or cut in place changes under it, one renamed over it or deleted leaves it on the file it
// opened. The stamp tells the first from the others.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/files/FileStamp.h"

namespace {

using platform::files::FileStamp;

bool write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

struct Change {
    const char* name;
    std::function<bool(const QString&)> make;
    bool inPlace;
};

TEST(FileStamp, TellsAFileChangedInPlaceFromOneReplacedOrGone) {
    const QByteArray sound(8192, 's');
    const Change changes[] = {
        {"untouched", [](const QString&) { return true; }, false},
        {"written over keeping its size",
         [&](const QString& p) {
             return write(p, QByteArray(sound.size(), 't'), QIODevice::ReadWrite);
         },
         true},
        {"cut", [](const QString& p) { return QFile(p).resize(100); }, true},
        {"truncated and written anew",
         [](const QString& p) {
             return write(p, QByteArray(4096, 't'), QIODevice::WriteOnly | QIODevice::Truncate);
         },
         true},
        {"replaced by a rename",
         [](const QString& p) {
             return write(p + ".part", QByteArray(4096, 't'), QIODevice::WriteOnly) &&
                    ::rename(QFile::encodeName(p + ".part").constData(),
                             QFile::encodeName(p).constData()) == 0;
         },
         false},
        {"deleted", [](const QString& p) { return QFile::remove(p); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("track.mp3"));
        ASSERT_TRUE(write(path, sound, QIODevice::WriteOnly));
        // An old modification time, so that a write within the same clock tick still shows.
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
        const FileStamp opened = FileStamp::of(path);
        ASSERT_TRUE(opened.known());
        ASSERT_TRUE(c.make(path));
        EXPECT_EQ(opened.changedInPlace(FileStamp::of(path)), c.inPlace);
    }
}

}  // namespace
