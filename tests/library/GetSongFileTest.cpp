/*
 * Runs zuDb::getSongFile, which turns a record's stored colon path and file ID into a file on
 * disk, against temporary folders that pose as mounted volumes. The fixture installs a fake mount
 * table, a temporary home, two doubles and a fresh library, and takes them out again because they
 * are shared by the whole process. A typical test stores a path that no longer fits the disk, then
 * checks the file returned, the path and ID written back to the record, and the changed flag.
 * Volumes and inode numbers are cached between lookups, so tests that move files after a lookup
 * clear the inode indexes before the next one.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/UiServices.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "library/getSongFile_helpers.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/TickClock.h"
#include "platform/files/FileId.h"
#include "platform/files/Volumes.h"

using namespace encodedecode;
namespace pf = platform::files;

namespace {

// Notes each message and plays the user's answer. The answer function runs while the prompt is
// open, so it can also set picked, as a user choosing a file would.
class AlertDouble final : public AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { messages << message; }
    std::int64_t dialog(const QString& message, int dialogType, const QString&, const QString&,
                        bool) override {
        messages << message;
        types << dialogType;
        // With no answer set the prompt returns 2, for which the lookup gives no file; a test that
        // only counts prompts needs no more.
        return answer ? answer() : 2;
    }
    void setMissingfile(const QString& name) override { missingfile = name; }
    QFileInfo pickedFile() const override { return picked; }

    std::function<std::int64_t()> answer;
    QStringList messages;
    QList<int> types;
    QString missingfile;
    QFileInfo picked;
};

// Only notes the requests. The library stays as it is, so a record reported as removed can still
// be looked up by the same test.
class ActionsDouble final : public getsongfile::MissingFileActions {
  public:
    void removeRecord(std::int64_t record) override { removed << record; }
    void refreshDatabase() override { ++scans; }
    QList<std::int64_t> removed;
    int scans = 0;
};

// The library belongs to zuDbMod; db is a plain pointer to it, valid until TearDown hands over
// nullptr. The doubles are installed by address, so they must be uninstalled before the fixture is
// destroyed.
class GetSongFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        media = dir.path() + "/media";
        oldHome = qgetenv("HOME");
        home = dir.path() + "/home/dj";
        QDir().mkpath(home);
        qputenv("HOME", home.toUtf8());
        // Makes the folders directly below media count as volumes: media/Music is the volume
        // "Music" in a colon path.
        pf::setMediaRoots({media});
        pf::setRootVolumeName("Computer");
        mount({"Music"});
        pf::clearInodeIndexes();
        pf::clearLibraryFolders();
        getsongfile::forgetVolumes();
        Seam<encodedecode::AlertService>::install(&alert);
        Seam<getsongfile::MissingFileActions>::install(&actions);
        auto library = std::make_unique<zuDb>();
        // Taken before the move, which leaves library empty.
        db = library.get();
        zuDbMod::setZuData(std::move(library));
    }
    void TearDown() override {
        zuDbMod::setZuData(nullptr);
        Seam<encodedecode::AlertService>::install(nullptr);
        Seam<getsongfile::MissingFileActions>::install(nullptr);
        getsongfile::forgetVolumes();
        pf::setFakeMountTableForTesting(std::nullopt);
        // A test may end early, by a failed assertion or a skip, with handles switched off; the
        // next one must not inherit that.
        pf::setFileHandlesForTesting(true);
        pf::setMediaRoots({});
        pf::clearInodeIndexes();
        pf::clearLibraryFolders();
        qputenv("HOME", oldHome);
    }

    // Mounts the named volumes (folders in the media folder) and nothing else.
    void mount(const QStringList& names) {
        // The table is built anew on each call, with the root volume always in it. After SetUp has
        // mounted "Music", mount({"Music 1"}) therefore unmounts it, although its folder stays on
        // disk.
        QList<pf::MountEntry> table = {{"/", "ext4", "/dev/sda1"}};
        for (const QString& n : names) {
            QDir().mkpath(media + "/" + n);
            table.append({media + "/" + n, "ext4", "/dev/sdb1"});
        }
        pf::setFakeMountTableForTesting(table);
        // The volume list is kept for a time; without this the next lookup could still search the
        // old one.
        getsongfile::forgetVolumes();
    }
    // Makes missing folders on the way and overwrites a file that is there. The default content
    // gives files of equal size, so the tests on file IDs cannot tell two files apart by size.
    QString touch(const QString& path, const QByteArray& data = "audio") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    zuDb::Index add(const QString& path, std::uint64_t id = 0) {
        const zuDb::Index r = db->newRecord();
        db->title(r, 0, "Song");
        db->artist(r, 0, "Band");
        db->filepath(r, 0, path);
        db->fileID(r, 0, id);
        // Cleared last, after the setters, so that a flag found set later comes from the lookup
        // under test.
        db->libraryChanged(false);
        return r;
    }
    // For an existing folder the result ends in a colon, and callers append the next name straight
    // to it. The folder has to be made first.
    QString colon(const QString& posix) { return ClassicPath(QFileInfo(posix)); }

    QTemporaryDir dir;
    QString media, home;
    QByteArray oldHome;
    AlertDouble alert;
    ActionsDouble actions;
    zuDb* db = nullptr;
};

}  // namespace

TEST_F(GetSongFileTest, NothingForRangeEmptyPathsAndStreamsAndNoPrompt) {
    const zuDb::Index empty = add("");
    const zuDb::Index icy = add("icy://server/live/show.mp3");
    const zuDb::Index http = add("http://server/a.mp3");
    const zuDb::Index https = add("HTTPS://server/a.mp3");
    // Asks with the prompt allowed, so the empty message list shows that these records are turned
    // away before the user would be asked. The capital HTTPS checks that the scheme is matched in
    // any letter case.
    for (zuDb::Index i : {zuDb::Index{-1}, db->songMaxRecordSpace() + 1, empty, icy, http, https})
        EXPECT_TRUE(isNone(db->getSongFile(i, 0, true))) << i;
    EXPECT_TRUE(alert.messages.isEmpty());
}

TEST_F(GetSongFileTest, SortModeMapsThePosition) {
    const QString a = touch(media + "/Music/a.mp3");
    add(colon(media + "/Music/x.mp3"));
    const zuDb::Index r = add(colon(a));
    ASSERT_EQ(db->dissort(db->trackCount(), 1), r);  // a new record stands last
    // With mode 1 the number is a position in the sorted list, not a record. The last position
    // leads to a.mp3; the one before it leads to x.mp3, which was never made.
    EXPECT_EQ(db->getSongFile(db->trackCount(), 1, false).absoluteFilePath(), a);
    EXPECT_TRUE(isNone(db->getSongFile(db->trackCount() - 1, 1, false)));
}

TEST_F(GetSongFileTest, FileUrlIsReplacedByTheColonPath) {
    const QString a = touch(media + "/Music/Song One.mp3");
    // The URL has %20 where the file name has a space, so it must be decoded before it can match.
    // The ID is already right, and a mere change of notation does not set the changed flag.
    const zuDb::Index r =
        add("file://" + QString(media + "/Music/Song%20One.mp3"), ZuGetFileID(QFileInfo(a)));
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), a);
    EXPECT_EQ(db->filepath(r, 0), "Music:Song One.mp3");
    EXPECT_FALSE(db->libraryChanged());
}

TEST_F(GetSongFileTest, StoredPathRefreshesAChangedId) {
    const QString a = touch(media + "/Music/a.mp3");
    const std::uint64_t id = ZuGetFileID(QFileInfo(a));
    const zuDb::Index same = add(colon(a), id);
    EXPECT_EQ(db->getSongFile(same, 0, false).absoluteFilePath(), a);
    EXPECT_FALSE(db->libraryChanged());

    // The file at the stored path wins over an ID that disagrees: the ID is corrected and the
    // library marked as changed.
    const zuDb::Index stale = add(colon(a), id + 1000);
    EXPECT_EQ(db->getSongFile(stale, 0, false).absoluteFilePath(), a);
    EXPECT_EQ(db->fileID(stale, 0), id);
    EXPECT_TRUE(db->libraryChanged());
}

TEST_F(GetSongFileTest, PackagesAreFilesButOtherFoldersAreNot) {
    QDir().mkpath(media + "/Music/Clip.movpkg");
    QDir().mkpath(media + "/Music/Plain");
    // On disk the package is a folder, hence the colon at the end of its path, yet it is returned
    // like a file. The plain folder counts as missing, and only the one lookup that allows a
    // prompt asks about it.
    const zuDb::Index package = add("Music:Clip.movpkg:");
    const zuDb::Index folder = add("Music:Plain");
    EXPECT_TRUE(db->getSongFile(package, 0, false).isDir());
    EXPECT_TRUE(isNone(db->getSongFile(folder, 0, false)));
    EXPECT_TRUE(isNone(db->getSongFile(folder, 0, true)));
    EXPECT_EQ(alert.messages.size(), 1);
}

TEST_F(GetSongFileTest, LocalizedMediaFolderUnderItsShownName) {
    const QString clip = touch(home + "/Media/Clip.mov");
    // The folder on disk is called Media, without the ending. The file is found, but the record
    // keeps its stored form, since this is no relink.
    const QString stored = colon(home) + "Media.localized:Clip.mov";
    const zuDb::Index r = add(stored);
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), clip);
    EXPECT_EQ(db->filepath(r, 0), stored);
    EXPECT_FALSE(db->libraryChanged());
    // A plain folder under the other name is not a media file.
    QDir().mkpath(home + "/Medien/Folder");
    const zuDb::Index folder = add(colon(home) + "Media.localized:Folder");
    EXPECT_TRUE(isNone(db->getSongFile(folder, 0, false)));
}

TEST_F(GetSongFileTest, SamePathOnAnotherVolume) {
    // Takes "Music" away, so the rest of the path, Pop:Song.mp3, has to be tried on the other
    // volume. The record is then moved there with its path and its ID, which was 0 before.
    mount({"Music 1"});
    const QString song = touch(media + "/Music 1/Pop/Song.mp3");
    const zuDb::Index r = add("Music:Pop:Song.mp3");
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), song);
    EXPECT_EQ(db->filepath(r, 0), "Music 1:Pop:Song.mp3");
    EXPECT_EQ(db->fileID(r, 0), ZuGetFileID(QFileInfo(song)));
    EXPECT_TRUE(db->libraryChanged());
}

TEST_F(GetSongFileTest, FileIdOnAVolumeNeedsTheSameNameOutsideTheTrash) {
    const QString song = touch(media + "/Music/Pop/Song.mp3");
    const std::uint64_t id = ZuGetFileID(QFileInfo(song));
    const zuDb::Index r = add("Music:Pop:Song.mp3", id);
    QDir().mkpath(media + "/Music/Rock");
    // A rename within one volume keeps the inode number, so the record's ID still leads to the
    // file in its new folder.
    ASSERT_TRUE(QFile::rename(song, media + "/Music/Rock/Song.mp3"));
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), media + "/Music/Rock/Song.mp3");
    EXPECT_EQ(db->filepath(r, 0), "Music:Rock:Song.mp3");
    EXPECT_EQ(db->fileID(r, 0), id);

    QDir().mkpath(media + "/Music/.Trash-0/files");
    ASSERT_TRUE(
        QFile::rename(media + "/Music/Rock/Song.mp3", media + "/Music/.Trash-0/files/Song.mp3"));
    // The lookup above has indexed the file under Rock. The index is dropped so that the search
    // meets it in the trash, where it must be refused and the record left alone.
    pf::clearInodeIndexes();
    EXPECT_TRUE(isNone(db->getSongFile(r, 0, false)));
    EXPECT_EQ(db->filepath(r, 0), "Music:Rock:Song.mp3");
}

TEST_F(GetSongFileTest, ReusedInodeUnderAnotherNameIsNotTaken) {
    // The record's ID now belongs to an unrelated file of the same kind on its volume.
    const QString other = touch(media + "/Music/Other.mp3", "something else entirely");
    // The ID fits, but the name differs and this record's file was not seen in this run, so
    // nothing speaks for it being the same track.
    const zuDb::Index r = add("Music:Pop:Song.mp3", ZuGetFileID(QFileInfo(other)));
    EXPECT_TRUE(isNone(db->getSongFile(r, 0, false)));
    EXPECT_EQ(db->filepath(r, 0), "Music:Pop:Song.mp3");
    EXPECT_FALSE(db->libraryChanged());
}

TEST_F(GetSongFileTest, RenamedFileOfTheSameSizeIsFoundByIdOnItsVolume) {
    const QString song = touch(media + "/Music/Pop/Song.mp3");
    const zuDb::Index r = add("Music:Pop:Song.mp3", ZuGetFileID(QFileInfo(song)));
    // This lookup is needed: it lets the library remember the file, and only that allows a
    // different name to be accepted by ID later.
    ASSERT_FALSE(isNone(db->getSongFile(r, 0, false)));  // seen at its place once
    QDir().mkpath(media + "/Music/Rock");
    ASSERT_TRUE(QFile::rename(song, media + "/Music/Rock/Renamed.mp3"));
    pf::clearInodeIndexes();
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), media + "/Music/Rock/Renamed.mp3");
    EXPECT_EQ(db->filepath(r, 0), "Music:Rock:Renamed.mp3");
    // Another extension is not the same file.
    ASSERT_TRUE(QFile::rename(media + "/Music/Rock/Renamed.mp3", media + "/Music/Rock/Other.wav"));
    pf::clearInodeIndexes();
    EXPECT_TRUE(isNone(db->getSongFile(r, 0, false)));
}

// The track was seen at its place in this run; it was deleted, and the file system gave its
// inode number to a file of the same name and size made since in a sibling folder. The file
// system hands freed numbers out when it likes, so the memory of what was seen is given the
// track's file and the newer file's number. Birth times are stamped from the kernel's clock
// tick: a file made a few milliseconds after the track's may be born in the same tick, and
// only its handle tells it from the track's; without handles its later birth does.
TEST_F(GetSongFileTest, AFileBornInADeletedTracksInodeIsNotTakenEvenOfTheSameName) {
    // Two files count as born in the same tick when their birth times agree to the millisecond.
    const auto bornMs = [](const QString& path) {
        return QFileInfo(path).birthTime().toMSecsSinceEpoch();
    };
    const struct {
        const char* name;
        bool sameTick;
        bool handles;
    } cases[] = {
        {"born in a later tick", false, true},
        {"born in the same tick", true, true},
        {"born in a later tick, on a file system without handles", false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString song = media + QStringLiteral("/Music/Pop%1/Song.mp3").arg(n);
        const QString other = media + QStringLiteral("/Music/Rock%1/Song.mp3").arg(n);
        touch(song);
        if (!QFileInfo(song).birthTime().isValid()) GTEST_SKIP() << "no birth times here";
        // Made again until it is born in the tick the case needs.
        bool born = false;
        for (int attempt = 0; attempt < 10000; ++attempt) {
            // For the same tick both files are made again, one right after the other. For a later
            // tick the track's file stays, and only the other is made again after a pause.
            if (c.sameTick && attempt > 0) touch(song);
            touch(other);
            // Compares the outcome with the wish: different birth times give false, which equals
            // sameTick when that is false, so the pair is accepted.
            born = (bornMs(other) == bornMs(song)) == c.sameTick;
            if (born) break;
            ASSERT_TRUE(QFile::remove(other));
            if (c.sameTick) {
                ASSERT_TRUE(QFile::remove(song));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (!born) GTEST_SKIP() << "no two files born in one tick here";
        // Set before rememberFile, so that what is remembered of the file is gathered under the
        // same condition as the lookup.
        pf::setFileHandlesForTesting(c.handles);
        const std::uint64_t id = ZuGetFileID(QFileInfo(other));
        const zuDb::Index r = add(QStringLiteral("Music:Pop%1:Song.mp3").arg(n), id);
        // Pairs the newer file's number with the details of the track's file, the state that a
        // reused inode would leave behind.
        getsongfile::rememberFile(r, id, QFileInfo(song));
        ASSERT_TRUE(QFile::remove(song));
        pf::clearInodeIndexes();
        EXPECT_TRUE(isNone(db->getSongFile(r, 0, false)));
        EXPECT_EQ(db->filepath(r, 0), QStringLiteral("Music:Pop%1:Song.mp3").arg(n));

        // The file seen, moved there, is taken by its number.
        getsongfile::rememberFile(r, id, QFileInfo(other));
        pf::clearInodeIndexes();
        EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), other);
        EXPECT_EQ(db->filepath(r, 0), QStringLiteral("Music:Rock%1:Song.mp3").arg(n));
        pf::setFileHandlesForTesting(true);
        ASSERT_TRUE(QFile::remove(other));
    }
}

// A file of the track's name found in another folder by the record's file ID alone, with no
// file of the track seen in this run: taken when it was there before the record was made (the
// track's file, moved since), never when it was born after it (another file given the number
// the track's deleted file freed). Found by the search of the other volumes, and by the search
// of the record's own volume: a disc, which the other volumes' search passes over.
TEST_F(GetSongFileTest, AFileFoundByItsNumberAloneIsTakenOnlyWhenBornBeforeItsRecord) {
    // Written out here because mount() gives all its volumes the type ext4, and the disc needs
    // iso9660.
    pf::setFakeMountTableForTesting(
        QList<pf::MountEntry>{{"/", "ext4", "/dev/sda1"},
                              {media + "/Music", "ext4", "/dev/sdb1"},
                              {media + "/Disc", "iso9660", "/dev/sr0"}});
    getsongfile::forgetVolumes();
    // A negative number means the record is older than the file. 120 s is accepted because the
    // record's date has whole minutes only; 3600 s is beyond that allowance and shows a file born
    // after its record.
    const struct {
        const char* record;
        std::optional<qint64> madeAfterTheFile;  // seconds; none: an ID without a date
        bool taken;
    } cases[] = {
        {"made a day before the file was born", -86400, false},
        {"made an hour before", -3600, false},
        {"made two minutes before, its date in whole minutes", -120, true},
        {"made after the file, which moved since", 60, true},
        {"without a date", std::nullopt, true},
    };
    int n = 0;
    for (const char* volume : {"Music", "Disc"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(volume) + ", a record " + c.record);
            const QString name = QStringLiteral("Song %1.mp3").arg(++n);
            const QString file = touch(media + "/" + volume + "/Rock/" + name);
            const QDateTime born = QFileInfo(file).birthTime();
            if (!born.isValid()) GTEST_SKIP() << "no birth times here";
            // No Pop folder is made on either volume, so the stored path and its neighbours offer
            // nothing and the file can be reached by its ID alone.
            const QString stored = QString::fromLatin1(volume) + ":Pop:" + name;
            const zuDb::Index r = add(stored, ZuGetFileID(QFileInfo(file)));
            if (c.madeAfterTheFile)
                db->UniqueID(r, 0, db->generateNewUniqueID(born.addSecs(*c.madeAfterTheFile)));
            pf::clearInodeIndexes();
            const QFileInfo found = db->getSongFile(r, 0, false);
            if (c.taken) {
                EXPECT_EQ(found.absoluteFilePath(), file);
                EXPECT_EQ(db->filepath(r, 0), colon(file));
            } else {
                EXPECT_TRUE(isNone(found)) << found.absoluteFilePath().toStdString();
                EXPECT_EQ(db->filepath(r, 0), stored);
            }
            EXPECT_EQ(db->libraryChanged(), c.taken);
            db->libraryChanged(false);
        }
    }
}

TEST_F(GetSongFileTest, LibraryOfAnotherUserFollowsToThisHome) {
    const QString song = touch(home + "/Music/Song.mp3");
    const QString users = colon(QFileInfo(home).absolutePath());  // ...:home:
    // There is no olddj folder. The part of the path below the user's folder is looked for in the
    // current home instead, and the record is rewritten to it.
    const zuDb::Index r = add(users + "olddj:Music:Song.mp3");
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), song);
    EXPECT_EQ(db->filepath(r, 0), colon(home) + "Music:Song.mp3");
}

TEST_F(GetSongFileTest, ShortenedPathBelowHomeAndOnVolumes) {
    const QString onVolume = touch(media + "/Music/Pop/Song.mp3");
    // Neither OldDisk nor its folders exist here, so leading parts are dropped until the rest
    // fits: Music:Pop:Song.mp3 on the volume. For the second record the rest is Pop:Tune.mp3,
    // found below home.
    const zuDb::Index r = add("OldDisk:Users:olddj:Music:Pop:Song.mp3");
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), onVolume);
    EXPECT_EQ(db->filepath(r, 0), "Music:Pop:Song.mp3");

    const QString inHome = touch(home + "/Pop/Tune.mp3");
    const zuDb::Index t = add("OldDisk:Users:olddj:Pop:Tune.mp3");
    EXPECT_EQ(db->getSongFile(t, 0, false).absoluteFilePath(), inHome);
    EXPECT_EQ(db->filepath(t, 0), colon(home) + "Pop:Tune.mp3");
}

TEST_F(GetSongFileTest, LinkedFolderOnTheWay) {
    const QString song = touch(dir.path() + "/elsewhere/Pop/Song.mp3");
    QDir().mkpath(media + "/Music/Library");
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere/Pop", media + "/Music/Library/Pop"));
    const zuDb::Index r = add("Music:Library:Pop:Song.mp3");
    // Compares canonical paths, because the file returned may be named by way of the link while
    // song is its real place.
    EXPECT_EQ(db->getSongFile(r, 0, false).canonicalFilePath(), song);
}

TEST_F(GetSongFileTest, SimilarNamesInTheStoredFolder) {
    // What counts as similar: curly and straight apostrophes, composed and decomposed accents,
    // another audio extension, and a number that only one of the names has. Numbers in both names
    // must agree by value, so "02 Intro" takes "002 Intro" but not "01 Intro". For "Song 2" the
    // file "Song.mp3" is chosen over "Song 1.mp3", while "Track 2" takes neither "Track 1" nor
    // "Track 3".
    struct Case {
        const char* stored;
        QStringList present;
        const char* found;  // empty: nothing matches
    } cases[] = {
        {"Don't Stop.mp3", {"Don\u2019t Stop.mp3"}, "Don\u2019t Stop.mp3"},
        {"Song.mp3", {"01 Song.mp3"}, "01 Song.mp3"},
        {"Song.mp3", {"Song 2.mp3"}, "Song 2.mp3"},
        {"Song.mp3", {"Song.m4a"}, "Song.m4a"},
        {"Song.mp3", {"Song.flac.txt", "Other.mp3"}, ""},
        {"Caf\u00e9.mp3", {"Cafe\u0301 2.mp3"}, "Cafe\u0301 2.mp3"},
        {"Caf\u00e9 2.mp3", {"Cafe\u0301 2.mp3"}, "Cafe\u0301 2.mp3"},
        {"Song 2.mp3", {"Song 1.mp3", "Song.mp3"}, "Song.mp3"},
        {"Track 2.mp3", {"Track 1.mp3", "Track 3.mp3"}, ""},
        {"01 Song.mp3", {"Song.mp3"}, "Song.mp3"},
        {"02 Intro.mp3", {"01 Intro.mp3"}, ""},
        {"02 Intro.mp3", {"002 Intro.mp3"}, "002 Intro.mp3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has a folder of its own, or files from earlier cases could match too.
        const QString folder = media + QString("/Music/case%1").arg(n++);
        QDir().mkpath(folder + "/Sub.mp3");  // folders never take part
        for (const QString& name : c.present) touch(folder + "/" + name);
        const zuDb::Index r = add(colon(folder) + QString::fromUtf8(c.stored));
        const QFileInfo got = db->getSongFile(r, 0, false);
        SCOPED_TRACE(c.stored);
        if (QString(c.found).isEmpty()) {
            EXPECT_TRUE(isNone(got));
        } else {
            EXPECT_EQ(got.fileName(), QString::fromUtf8(c.found));
            EXPECT_EQ(db->filepath(r, 0), colon(folder + "/" + QString::fromUtf8(c.found)));
        }
    }
}

TEST_F(GetSongFileTest, PromptAnswers) {
    const zuDb::Index r = add("Music:Gone:Song.mp3");
    const QString picked = touch(media + "/Music/Found.mp3");
    // Read before the loop, because the last answer gives the record another path.
    const QString shown = db->filepathDisplayed(r, 0);
    // The order matters: answer 5 relinks the record to a file that exists, after which there
    // would be no prompt for the others. Answer 3 alone returns the special value that
    // isCancelEditDialog recognizes.
    struct Case {
        std::int64_t answer;
        bool cancelSentinel;
    } cases[] = {{2, false}, {1, false}, {3, true}, {5, false}};
    for (const Case& c : cases) {
        alert.answer = [&] {
            if (c.answer == 5) alert.picked = QFileInfo(picked);
            return c.answer;
        };
        const QFileInfo got = db->getSongFile(r, 0, true);
        EXPECT_EQ(getsongfile::isCancelEditDialog(got), c.cancelSentinel) << c.answer;
        if (!c.cancelSentinel) {
            // Also true for answer 5: the call that prompted returns no file, though the record is
            // already relinked. The next lookup, further down, returns the picked file without
            // asking.
            EXPECT_TRUE(isNone(got)) << c.answer;
        }
    }
    ASSERT_EQ(alert.messages.size(), 4);
    EXPECT_EQ(alert.types, QList<int>({2, 2, 2, 2}));
    EXPECT_EQ(alert.missingfile, "Song.mp3");
    EXPECT_EQ(alert.messages[0].toStdString(),
              ("Missing File: Song / Band\r\r" + shown).toStdString());
    EXPECT_EQ(actions.removed, QList<std::int64_t>({r}));
    EXPECT_EQ(actions.scans, 1);
    // Find: the picked file is the record's file from now on.
    EXPECT_EQ(db->filepath(r, 0), "Music:Found.mp3");
    EXPECT_EQ(db->fileID(r, 0), ZuGetFileID(QFileInfo(picked)));
    EXPECT_TRUE(db->libraryChanged());
    EXPECT_EQ(db->getSongFile(r, 0, true).absoluteFilePath(), picked);
    EXPECT_EQ(alert.messages.size(), 4);
    EXPECT_TRUE(isNone(db->getSongFile(add("Music:Gone:Other.mp3"), 0, false)));
    EXPECT_EQ(alert.messages.size(), 4);
}

TEST_F(GetSongFileTest, VolumeListIsKeptForHalfAMinute) {
    // Stands before the first lookup, so that the age of the volume list is counted on this clock.
    platform::ManualTickClock clock;
    const zuDb::Index r = add("Music:Pop:Song.mp3");
    EXPECT_TRUE(isNone(db->getSongFile(r, 0, false)));
    // A volume mounted after the list was made is not searched until the list is refilled.
    touch(media + "/Music 1/Pop/Song.mp3");
    // Changes the table directly, not through mount(), which would forget the volume list and
    // spoil the test.
    pf::setFakeMountTableForTesting(
        QList<pf::MountEntry>{{"/", "ext4", "/dev/sda1"},
                              {media + "/Music", "ext4", "/dev/sdb1"},
                              {media + "/Music 1", "ext4", "/dev/sdc1"}});
    // 1800 ticks are the half minute, at 60 ticks a second. At exactly 1800 the old list still
    // holds; one tick more and it is refilled.
    clock.advance(1800);
    EXPECT_TRUE(isNone(db->getSongFile(r, 0, false)));
    clock.advance(1);
    EXPECT_EQ(db->getSongFile(r, 0, false).absoluteFilePath(), media + "/Music 1/Pop/Song.mp3");
}

TEST_F(GetSongFileTest, WorkerHandsItsRelinkToTheMainThread) {
    mount({"Music 1"});
    const QString song = touch(media + "/Music 1/Pop/Song.mp3");
    const zuDb::Index r = add("Music:Pop:Song.mp3");
    const zuDb::Index moved = add("Music:Pop:Song.mp3");
    QFileInfo got, gotMoved;
    std::thread worker([&] {
        got = db->getSongFile(r, 0, true);  // never prompts off the main thread
        gotMoved = db->getSongFile(moved, 0, false);
    });
    // The main thread is blocked here, so the worker must post its relinks and not wait for them
    // to be applied. After the join, got and gotMoved can be read without a lock.
    worker.join();
    EXPECT_EQ(got.absoluteFilePath(), song);
    EXPECT_TRUE(alert.messages.isEmpty());
    EXPECT_EQ(db->filepath(r, 0), "Music:Pop:Song.mp3");
    // The posted relink was worked out for the old path. Since the record has another one by now,
    // it must be dropped and not overwrite the newer value.
    db->filepath(moved, 0, "Music:Elsewhere:Song.mp3");  // changed before the hand-over runs
    // Delivers the posted relinks; until then the record still has its old path, as checked above.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(db->filepath(r, 0), "Music 1:Pop:Song.mp3");
    EXPECT_TRUE(db->libraryChanged());
    EXPECT_EQ(db->filepath(moved, 0), "Music:Elsewhere:Song.mp3");
}

// A load full of damaged IDs: each missing file's ID is looked for around the folders of the
// library's files, which are walked once, and never in the rest of the volume.
TEST_F(GetSongFileTest, UnknownIdsAreLookedForOnlyAroundTheLibrarysFiles) {
    // Decoys: a walk through the whole volume would pass these 300 entries and go far over the
    // limit of 20 below.
    for (int i = 0; i < 300; ++i) touch(media + QString("/Music/Elsewhere/%1.dat").arg(i));
    const QString song = touch(media + "/Music/Pop/Artist/Song.mp3");
    const zuDb::Index found = add("Music:Pop:Artist:Song.mp3", ZuGetFileID(QFileInfo(song)));
    ASSERT_FALSE(isNone(db->getSongFile(found, 0, false)));
    // The counter is a running total, so only the difference counts. It is read after the
    // successful lookup, whose own work is thereby left out.
    const std::int64_t before = pf::inodeWalkEntries();
    // Walking anew for each of the 19 IDs would cost at least 19 × 2 = 38 entries, the artist
    // folder and its song each time, so the limit of 20 also shows that the folders are walked
    // just once.
    for (int i = 0; i < 19; ++i) {
        const zuDb::Index damaged = add(QString("Music:Pop:Artist:Gone%1.mp3").arg(i),
                                        990000000u + static_cast<unsigned>(i));
        EXPECT_TRUE(isNone(db->getSongFile(damaged, 0, false)));
    }
    // The artist folder and the song below Pop, and the small home folder of the root volume.
    EXPECT_LT(pf::inodeWalkEntries() - before, 20);
}
