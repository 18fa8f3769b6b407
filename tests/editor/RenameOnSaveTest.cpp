// Renaming a media file after its title and artist: the names, the numbered names tried when
// one is taken, and that no other file is ever replaced (names compare exactly here).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editor/RenameOnSave.h"
#include "platform/files/FileRenaming.h"

using namespace renameonsave;

namespace {

// ASSERT_TRUE needs a function that returns void, and it leaves only this helper: the calling test
// is marked failed but runs on. An existing file is overwritten. The QFile closes as it goes out
// of scope, so the bytes are written before the caller continues.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file and an empty one both read as empty, so the tests write some bytes into every
// file they later look for.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(RenameOnSave, BaseNames) {
    struct Case {
        QString title, artist, last;
        NameFormat format;
        QString expected;
    };
    // An empty artist takes the " - " with it. In "A:B/C" the colon becomes a hyphen and the slash
    // a colon; done one after the other with the slash first, both would end as hyphens. A leading
    // dot or hyphen becomes an underscore, and a line break a space.
    const Case cases[] = {
        {"Song", "Ann", "Lee", NameFormat::TitleArtist, "Song - Ann Lee"},
        {"Song", "Ann", "Lee", NameFormat::ArtistTitle, "Ann Lee - Song"},
        {"Song", "Ann", "Lee", NameFormat::TitleOnly, "Song"},
        {"Song", "", "", NameFormat::ArtistTitle, "Song"},
        {"Song", "Ann", "", NameFormat::TitleArtist, "Song - Ann"},
        {"A:B/C", "", "", NameFormat::TitleArtist, "A-B:C"},
        {".hidden", "", "", NameFormat::TitleOnly, "_hidden"},
        {"-rf", "", "", NameFormat::TitleOnly, "_rf"},
        {"Two\nLines", "", "", NameFormat::TitleOnly, "Two Lines"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(baseName(c.title, c.artist, c.last, c.format), c.expected)
            << c.expected.toStdString();
    // Long names are cut to 240 characters.
    EXPECT_EQ(baseName(QString(300, u'x'), "", "", NameFormat::TitleOnly).size(), 240);
    // A number without a format of its own falls back to title and artist.
    EXPECT_EQ(nameFormatOf(7), NameFormat::TitleArtist);
}

TEST(RenameOnSave, CandidatesCarryTheExtensionAndFitALinuxName) {
    // Number 0 stands for the plain name; from 1 on the number is set directly before the
    // extension, without a space.
    EXPECT_EQ(candidate("Song - Ann Lee", 0, "song.mp3"), "Song - Ann Lee.mp3");
    EXPECT_EQ(candidate("Song - Ann Lee", 1, "song.mp3"), "Song - Ann Lee1.mp3");
    EXPECT_EQ(candidate("Song", 0, "x.flac"), "Song.flac");
    EXPECT_EQ(candidate("Song", 0, "song.aa"), "Song");     // two letters: none carried
    EXPECT_EQ(candidate("Song", 0, "song.abcde"), "Song");  // five letters: none either
    // The extension is recognised whatever its letter case, so it is neither added twice nor
    // rewritten.
    EXPECT_EQ(candidate("Song.MP3", 0, "song.mp3"), "Song.MP3");
    EXPECT_EQ(candidate("Song", 0, "ab"), "Song");  // a name shorter than an extension
    // 200 two-byte letters would make 400 bytes: the name is cut to 255 bytes, whole letters.
    const QString long_(200, QChar(0xE9));
    const QString c = candidate(long_, 0, "song.mp3");
    // The extension takes 4 of the 255 bytes. The 251 left hold 125 two-byte letters, which makes
    // 254 in all, hence a limit here and not an exact size.
    EXPECT_LE(c.toUtf8().size(), 255);
    EXPECT_TRUE(c.endsWith(".mp3"));
    EXPECT_TRUE(QString::fromUtf8(c.toUtf8()) == c);
}

TEST(RenameOnSave, TheFileAndItsCueSheetTakeTheFirstFreeNameAndNothingIsReplaced) {
    QTemporaryDir dir;
    const QString song = dir.filePath("song.mp3");
    write(song, "media");
    write(dir.filePath("song.cue"), "cue");
    write(dir.filePath("Song - Ann Lee.mp3"), "another file");
    // The plain name is taken, so number 1 is used. The cue sheet gets the same number although
    // "Song - Ann Lee.cue" was free, which keeps the pair together.
    const Result r = renameAfterTitle(QFileInfo(song), "Song - Ann Lee");
    ASSERT_TRUE(r.renamed);
    EXPECT_EQ(r.file.fileName(), "Song - Ann Lee1.mp3");
    EXPECT_EQ(read(dir.filePath("Song - Ann Lee1.mp3")), "media");
    EXPECT_EQ(read(dir.filePath("Song - Ann Lee.mp3")), "another file");
    EXPECT_EQ(read(dir.filePath("Song - Ann Lee1.cue")), "cue");
    EXPECT_FALSE(QFile::exists(song));

    // A name that differs only by letter case is another file on Linux: never replaced.
    const QString lower = dir.filePath("track.mp3");
    write(lower, "lower");
    write(dir.filePath("Track.mp3"), "upper");
    // The second form of cue sheet name: the whole media name with .cue after it. It has to follow
    // as "Track1.mp3.cue".
    write(dir.filePath("track.mp3.cue"), "cue2");
    const Result caseOnly = renameAfterTitle(QFileInfo(lower), "Track");
    ASSERT_TRUE(caseOnly.renamed);
    EXPECT_EQ(caseOnly.file.fileName(), "Track1.mp3");
    EXPECT_EQ(read(dir.filePath("Track.mp3")), "upper");
    EXPECT_EQ(read(dir.filePath("Track1.mp3.cue")), "cue2");

    // Free, a case-only change is taken at once.
    const QString solo = dir.filePath("solo.mp3");
    write(solo, "solo");
    EXPECT_EQ(renameAfterTitle(QFileInfo(solo), "Solo").file.fileName(), "Solo.mp3");

    // Its own name already: nothing to do.
    const Result same = renameAfterTitle(QFileInfo(dir.filePath("Solo.mp3")), "Solo");
    // Both flags are false when there was nothing to do, so a caller must not take "not renamed"
    // for a failure.
    EXPECT_FALSE(same.renamed);
    EXPECT_FALSE(same.failed);
}

TEST(RenameOnSave, WhenEveryNumberedNameIsTakenNothingIsRenamed) {
    QTemporaryDir dir;
    const QString song = dir.filePath("song.mp3");
    write(song, "media");
    write(dir.filePath("X.mp3"), "taken");
    // Fills every number the search may try, including the last one, so that no free name is left.
    for (int n = 1; n <= kMostNumbered; ++n)
        write(dir.filePath(QStringLiteral("X%1.mp3").arg(n)), "taken");
    const Result r = renameAfterTitle(QFileInfo(song), "X");
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(read(song), "media");
    // The song, X.mp3 and 99 numbered files: none was lost and none was added by the attempt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 101);
}

TEST(FileRenaming, ANameInUseIsRefusedAndBothFilesStay) {
    QTemporaryDir dir;
    write(dir.filePath("a"), "a");
    write(dir.filePath("b"), "b");
    const platform::RenameResult r =
        platform::renameNoReplace(dir.filePath("a"), dir.filePath("b"));
    EXPECT_EQ(r.outcome, platform::RenameOutcome::Taken);
    EXPECT_EQ(read(dir.filePath("a")), "a");
    EXPECT_EQ(read(dir.filePath("b")), "b");
    // The refusal left "a" in place, so the same file can still move to a free name.
    EXPECT_EQ(platform::renameNoReplace(dir.filePath("a"), dir.filePath("c")).outcome,
              platform::RenameOutcome::Renamed);
    // A missing source is told apart from a taken target: trying another number would help only
    // with the second.
    EXPECT_EQ(platform::renameNoReplace(dir.filePath("missing"), dir.filePath("d")).outcome,
              platform::RenameOutcome::Failed);
}
