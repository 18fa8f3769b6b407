// Playlist entry resolution: path, unique ID, relocation prefixes, title and artist,
// imports and stream records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <functional>
#include <thread>

#include "../core/UiServicesDouble.h"
#include "../support/MusicAppDrag.h"
#include "../support/WaitUntil.h"
#include "LibrarySearchTestDb.h"
#include "core/encodedecode_paths.h"
#include "library/MaintenanceServices.h"
#include "library/musiclibrary/MusicAppDrop.h"

namespace {

// Checks which record number zuDb gives back for a playlist entry, using a small test library and
// real files in a temporary folder. A test adds records, may set an import function on the
// services double, then calls the resolver; numbers from 1 up are records, while 0 and -1 name
// none. When the resolver decides to import, it calls scanfolder on the double, and the new record
// number travels back through zuDb::lastRecordImported, not as a return value. The double also
// logs its import calls as text, so a test can check both what ran and in what order, and it
// supplies the clock that ages the relocation prefixes.
class ServicesDouble final : public MaintenanceServicesDefaults {
  public:
    // Constructing the double installs it for the whole process, and destroying it installs
    // nothing in its place rather than an earlier one. Keep one alive at a time.
    ServicesDouble() { Seam<MaintenanceServices>::install(this); }
    ~ServicesDouble() override { Seam<MaintenanceServices>::install(nullptr); }

    // The log entry is written before the import runs, so an attempt that makes no record still
    // shows. With no import function set, -1 is reported, which is how a test plays an import that
    // fails.
    void scanfolder(const QFileInfo& item, bool, bool) override {
        calls << QStringLiteral("scanfolder ") + item.fileName();
        zuDb::lastRecordImported(import ? import(item) : -1);
    }
    void setImportCanceledByUser(bool on) override {
        calls << QStringLiteral("canceled %1").arg(on);
    }
    void hideImportWindows() override {
        // Logged before the throw, so a failing call still appears in the list.
        calls << QStringLiteral("hideImportWindows");
        if (failHide) throw RuntimeException(QStringLiteral("hide failed"));
    }
    void showImportProgress() override { calls << QStringLiteral("showImportProgress"); }
    // An empty QFileInfo until a test sets it, so by default no address has a downloaded copy.
    QFileInfo ConvertURLToDownloadFolderItem(const QString&) override { return download; }
    double nowSeconds() override { return clock; }

    QStringList calls;
    std::function<zuDb::Index(const QFileInfo&)> import;
    QFileInfo download;
    // Seconds, moved by hand. The age of the prefix list is measured on this clock, so a test can
    // let ten minutes pass without waiting.
    double clock = 1000;
    bool failHide = false;
};

// Shared ground for the tests below: a temporary folder for real files, the installed services
// double and a test library.
class Resolve : public ::testing::Test {
  protected:
    void SetUp() override {
        // The prefix list belongs to the class and outlives each library. Without this reset,
        // prefixes gathered in an earlier test could relocate entries here, and the list's age
        // would be counted from that test.
        zuDb::resetRelocationPrefixes();
        ASSERT_TRUE(dir.isValid());
    }
    // A media file in the test's folder, and its colon path.
    QString makeFile(const QString& name) {
        // Missing parent folders are made first, so a name such as "m/song.mp3" works in a fresh
        // folder. The file is closed when the function returns, so callers find it complete on
        // disk.
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ID3");
        return encodedecode::ClassicPath(QFileInfo(path));
    }
    // Short form of the resolver call. The defaults make it a plain look-up: nothing is imported,
    // no progress is shown, and it is no probe.
    zuDb::Index resolve(const QString& ta, const QString& path, const QString& id,
                        bool importMissing = false, bool withProgress = false,
                        bool probeOnly = false) {
        return db.resolvePlaylistRecord(ta, path, id, importMissing, withProgress, probeOnly);
    }
    // A record the import double makes for the item.
    zuDb::Index importRecord(const QFileInfo& item) {
        // Stores the location exactly as the resolver handed it over, so a test can read from the
        // record which spelling of the path was chosen for the import.
        const zuDb::Index r = db.newRecord();
        db.filepath(r, 0, encodedecode::ClassicPath(item));
        return r;
    }

    // Members are destroyed in reverse order: the library goes first, while the services are still
    // installed, and the folder with its files goes last.
    QTemporaryDir dir;
    ServicesDouble services;
    TestDb db;
};

TEST_F(Resolve, PathComesBeforeUniqueIDAndUniqueIDBeforeTheRest) {
    // In these lists the eighth value is the location and the twelfth the unique ID.
    const auto a = db.add({"A", "X", {}, {}, {}, {}, {}, "Disk A:Music:a.mp3", {}, {}, {}, "11-1"});
    const auto b = db.add({"B", "Y", {}, {}, {}, {}, {}, "Disk A:Music:b.mp3", {}, {}, {}, "22-2"});
    // Path and ID disagree on purpose: the path names record a, the ID names record b, and the
    // path wins.
    EXPECT_EQ(resolve("", "Disk A:Music:a.mp3", "22-2"), a);
    // A path that leads nowhere does not end the search; the ID is tried next.
    EXPECT_EQ(resolve("", "Disk Z:Gone:none.mp3", "22-2"), b);
    EXPECT_EQ(resolve("", "", "22-2"), b);
    EXPECT_EQ(resolve("", "", "99-9"), -1);
    EXPECT_EQ(resolve("", "", ""), -1);
}

// One stored colon path must be found from three forms: the colon path itself, the slash path and
// the file URL. A stream address is matched as an address, and an empty or unknown path gives -1.
TEST_F(Resolve, PathFormsOfTheLookUp) {
    const QString colon = makeFile("m/song.mp3");
    const QString posix = dir.filePath("m/song.mp3");
    const auto r = db.add({"S", "", {}, {}, {}, {}, {}, colon});
    const auto url = db.add({"U", "", {}, {}, {}, {}, {}, "http://radio.example/live"});
    EXPECT_EQ(db.resolvePlaylistRecordByFilepath(colon), r);
    EXPECT_EQ(db.resolvePlaylistRecordByFilepath(posix), r);
    EXPECT_EQ(db.resolvePlaylistRecordByFilepath(QUrl::fromLocalFile(posix).toString()), r);
    EXPECT_EQ(db.resolvePlaylistRecordByFilepath("http://radio.example/live"), url);
    EXPECT_EQ(db.resolvePlaylistRecordByFilepath(""), -1);
    EXPECT_EQ(db.resolvePlaylistRecordByFilepath("/no/such/file.mp3"), -1);
}

// Another spelling of a held file is that file: climbing above the root, "." parts, doubled
// slashes, a link to it or through a linked folder, as a path, a file URL or a colon path;
// nothing is imported, whatever the entry asks.
TEST_F(Resolve, EverySpellingOfAHeldFileFindsItsRecordAndImportsNothing) {
    const QString colon = makeFile("m/tone5.mp3");
    const QString posix = dir.filePath("m/tone5.mp3");
    // This is the library's last record, so a record count equal to its number proves that nothing
    // was added.
    const auto held = db.add({"Tone 5", "", {}, {}, {}, {}, {}, colon});
    QDir().mkpath(dir.filePath("links"));
    ASSERT_TRUE(QFile::link(posix, dir.filePath("links/alias.mp3")));
    ASSERT_TRUE(QFile::link(dir.filePath("m"), dir.filePath("linked")));
    // The parent of the root is the root itself, so eight leading "/.." still name the same file.
    const QString above = QStringLiteral("/..").repeated(8) + posix;
    // The colon spelling is built by putting two ".." parts behind the volume name:
    // "Vol:tmp:m:tone5.mp3" becomes "Vol:..:..:tmp:m:tone5.mp3", which climbs above the root as
    // the slash form does.
    const QString spelt[] = {
        above,
        QString(posix).replace(QStringLiteral("/m/"), QStringLiteral("/./m/./")),
        QString(posix).replace(u'/', QStringLiteral("//")),
        dir.filePath("links/alias.mp3"),
        dir.filePath("linked/tone5.mp3"),
        QStringLiteral("file://") + above,
        QUrl::fromLocalFile(dir.filePath("links/alias.mp3")).toString(),
        colon.left(colon.indexOf(u':')) + QStringLiteral(":..:..") + colon.mid(colon.indexOf(u':')),
        encodedecode::ClassicPath(QFileInfo(dir.filePath("linked/tone5.mp3"))),
    };
    // The import is made to work, so a spelling that is not recognised shows up as a second record
    // and a raised count, not just as -1.
    services.import = [&](const QFileInfo& item) { return importRecord(item); };
    for (const QString& entry : spelt) {
        EXPECT_EQ(resolve("", entry, "", true, true), held) << entry.toStdString();
        EXPECT_EQ(db.recordCount(), held) << entry.toStdString();
    }
    // Just scanfolder is ruled out here; other logged calls do not matter to this test.
    EXPECT_FALSE(services.calls.join(u' ').contains(QStringLiteral("scanfolder")))
        << services.calls.join(u',').toStdString();
}

// A record kept under a link's location (through a linked folder, or a link to the file) is
// found when the file is named by its own path, and keeps the location it was stored under.
TEST_F(Resolve, ARecordKeptUnderALinkIsFoundByTheFilesOwnPath) {
    const QString posix = dir.filePath("m/tone5.mp3");
    makeFile("m/tone5.mp3");
    ASSERT_TRUE(QFile::link(dir.filePath("m"), dir.filePath("linked")));
    ASSERT_TRUE(QFile::link(posix, dir.filePath("alias.mp3")));
    services.import = [&](const QFileInfo& item) { return importRecord(item); };
    // Both kinds of link are tried in the same library. The record of the first pass stays, but it
    // is moved away at the end of that pass, so in the second pass the new record alone leads to
    // the file.
    for (const char* kept : {"linked/tone5.mp3", "alias.mp3"}) {
        SCOPED_TRACE(kept);
        const QString location = encodedecode::ClassicPath(QFileInfo(dir.filePath(kept)));
        const auto held = db.add({"Tone 5", "", {}, {}, {}, {}, {}, location});
        for (const QString& entry :
             {posix, QStringLiteral("/../..") + posix, QUrl::fromLocalFile(posix).toString()}) {
            EXPECT_EQ(resolve("", entry, "", true, true), held) << entry.toStdString();
            EXPECT_EQ(db.recordCount(), held) << entry.toStdString();
        }
        EXPECT_EQ(db.recordOfFile(QFileInfo(posix)), held);
        // Finding the record through another spelling must not rewrite the location it was stored
        // with.
        EXPECT_EQ(db.filepath(held, 0), location);
        db.filepath(held, 0, QStringLiteral("Elsewhere:gone.mp3"));  // moved: no longer found
        EXPECT_EQ(db.recordOfFile(QFileInfo(posix)), -1);
    }
}

// A record's location changed after the look-ups had read the records (a relink of a missing
// file, an edit of its path, a clear, another record taking its place): the file is found by
// its own path at once, as its record leads to it now, and a playlist line naming that path
// makes no second record.
TEST_F(Resolve, ALocationChangedAfterTheLookUpsReadItIsFoundAsItIsNow) {
    makeFile("m/a.mp3");
    makeFile("m/b.mp3");
    makeFile("m/unheld.mp3");
    ASSERT_TRUE(QFile::link(dir.filePath("m"), dir.filePath("linked")));
    ASSERT_TRUE(QFile::link(dir.filePath("m/a.mp3"), dir.filePath("alias.mp3")));
    const auto at = [&](const char* name) {
        return encodedecode::ClassicPath(QFileInfo(dir.filePath(QString::fromLatin1(name))));
    };
    // A location that leads to no file of this test, used as the missing one.
    const QString gone = QStringLiteral("Elsewhere:gone.mp3");
    // A case gives the locations before the change, the change itself, and the record expected for
    // either file afterwards. Since the changes address records by number, the order in kept
    // matters: its first entry is record 1.
    struct Case {
        const char* name;
        std::vector<QString> kept;  // records 1, 2, ... before the change
        std::function<void(zuDb&)> change;
        zuDb::Index a, b;  // the records of m/a.mp3 and m/b.mp3 after it, -1 for none
    };
    // For example, in the fourth case record 1 moves from linked/a.mp3 to linked/b.mp3. Asking for
    // m/a.mp3 must then give -1, and asking for m/b.mp3 must give 1. A look-up that kept its
    // earlier reading would answer 1 and -1.
    const Case cases[] = {
        {"a missing file relinked through a linked folder",
         {gone},
         [&](zuDb& l) { l.filepath(1, 0, at("linked/a.mp3")); },
         1,
         -1},
        {"a missing file relinked to a link to the file",
         {gone},
         [&](zuDb& l) { l.filepath(1, 0, at("alias.mp3")); },
         1,
         -1},
        {"its own path edited to one through a linked folder",
         {at("m/a.mp3")},
         [&](zuDb& l) { l.filepath(1, 0, at("linked/a.mp3")); },
         1,
         -1},
        {"moved from one file through the link to another",
         {at("linked/a.mp3")},
         [&](zuDb& l) { l.filepath(1, 0, at("linked/b.mp3")); },
         -1,
         1},
        {"one of two records leading to the file moved away",
         {at("linked/a.mp3"), at("alias.mp3")},
         [&](zuDb& l) { l.filepath(2, 0, at("linked/b.mp3")); },
         1,
         2},
        {"emptied, and another record moved onto its place",
         {at("linked/a.mp3"), gone},
         [&](zuDb& l) {
             // Record 1 is emptied before record 2 takes its location. A remembered answer would
             // still lead to the emptied record 1.
             l.clearRecord(1, 0);
             l.filepath(2, 0, at("linked/a.mp3"));
         },
         2,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh library for each case, so the records are numbered from 1 as the changes expect.
        TestDb library;
        // Set anew in each pass because it writes into that pass's library, not into the fixture's
        // db.
        services.import = [&](const QFileInfo& item) {
            const zuDb::Index r = library.newRecord();
            library.filepath(r, 0, encodedecode::ClassicPath(item));
            return r;
        };
        for (const QString& location : c.kept)
            library.add({"Tone", "", {}, {}, {}, {}, {}, location});
        // A file no record holds: the look-up reads every record as it was.
        EXPECT_EQ(library.recordOfFile(QFileInfo(dir.filePath("m/unheld.mp3"))), -1);
        // Must come after the look-up above: the case is about locations that change once they
        // have been read.
        c.change(library);
        // Counted after the change and before any resolving, so each later rise is a record the
        // resolver made.
        const zuDb::Index records = library.recordCount();
        for (const auto& [file, expected] :
             {std::pair{"m/a.mp3", c.a}, std::pair{"m/b.mp3", c.b}}) {
            const QString own = dir.filePath(QString::fromLatin1(file));
            EXPECT_EQ(library.recordOfFile(QFileInfo(own)), expected) << file;
            // With no record expected, the import allowed below would make one, upset the count
            // and then hold the file, so the playlist step is left out.
            if (expected < 1) continue;
            // Importing is allowed on purpose: a stale look-up would miss the held file and import
            // it a second time.
            EXPECT_EQ(library.resolvePlaylistRecord("", own, "", true, false, false), expected)
                << file;
            EXPECT_EQ(library.recordCount(), records) << file;
        }
    }
}

// A file the library does not hold, named through a link or above the root, is imported under
// its one spelling, where every other spelling finds it afterwards.
TEST_F(Resolve, AFileNamedThroughALinkIsImportedUnderItsOwnPlace) {
    const QString posix = dir.filePath("m/new.mp3");
    const QString colon = makeFile("m/new.mp3");
    ASSERT_TRUE(QFile::link(posix, dir.filePath("alias.mp3")));
    services.import = [&](const QFileInfo& item) { return importRecord(item); };
    // The entry names the link, not the file.
    const auto made = resolve("", dir.filePath("alias.mp3"), "", true);
    ASSERT_GE(made, 1);
    // The import double stores what it is given, so this shows that the link was resolved to the
    // file's own path before scanfolder was called.
    EXPECT_EQ(db.filepath(made, 0), colon);
    EXPECT_EQ(resolve("", QStringLiteral("/../..") + posix, "", true), made);
    EXPECT_EQ(resolve("", posix, "", true), made);
    // The record made first is still the last one, so neither of the other spellings imported
    // again.
    EXPECT_EQ(db.recordCount(), made);
}

TEST_F(Resolve, DownloadedCopyOfAnAddressResolvesToItsRecord) {
    const QString colon = makeFile("Downloads/radio.example_show.mp3");
    const auto r = db.add({"Show", "", {}, {}, {}, {}, {}, colon});
    // The services say where a download of the address would lie, and the record of that file
    // answers for the address. No record holds the address itself, and importing is off.
    services.download = QFileInfo(dir.filePath("Downloads/radio.example_show.mp3"));
    EXPECT_EQ(resolve("", "https://radio.example/show.mp3", ""), r);
}

// None of these files exists on disk, so the matches are made against stored locations. For the
// first entry, the part behind the volume, "Music:x.mp3", put behind the known prefix "Disk A:"
// gives the location of x. The last entry goes through the same steps, but no record has the
// resulting location.
TEST_F(Resolve, RelocatedEntriesFindTheLibrarysTrack) {
    const auto x = db.add({"X", "", {}, {}, {}, {}, {}, "Disk A:Music:x.mp3"});
    const auto y = db.add({"Y", "", {}, {}, {}, {}, {}, "Disk A:Users:ann:Music:y.mp3"});
    const auto z = db.add({"Z", "", {}, {}, {}, {}, {}, "Main:home:ann:Songs:z.mp3"});
    const struct {
        const char* entry;
        zuDb::Index expected;
    } cases[] = {
        {"Disk B:Music:x.mp3", x},          // prefix Disk A: and the volume-less form
        {"Old:Users:bob:Music:y.mp3", y},   // prefix Disk A:Users:ann: and the user form
        {"Other:home:bob:Songs:z.mp3", z},  // a Linux home folder
        {"Disk B:Music:unknown.mp3", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(resolve("", c.entry, ""), c.expected) << c.entry;
}

TEST_F(Resolve, PrefixListIsRebuiltOnlyAfterTenMinutes) {
    db.add({"X", "", {}, {}, {}, {}, {}, "Disk A:Music:x.mp3"});
    EXPECT_EQ(resolve("", "Disk B:Music:nothing.mp3", ""), -1);  // builds the list
    // Added after the list was built, so the prefix "Disk C:" is not in it yet.
    const auto late = db.add({"L", "", {}, {}, {}, {}, {}, "Disk C:Deep:Folder:late.mp3"});
    EXPECT_EQ(resolve("", "Disk Q:Deep:Folder:late.mp3", ""), -1);
    // The clock goes from 1000 to 1599. The list is 599 seconds old and still used, so the entry
    // is not found.
    services.clock += 599;
    EXPECT_EQ(resolve("", "Disk Q:Deep:Folder:late.mp3", ""), -1);
    // Now 1601: the list is 601 seconds old, past the 600 of ten minutes, and is built again with
    // the new prefix. The misses in between did not restart its age, or this look-up would fail
    // too.
    services.clock += 2;
    EXPECT_EQ(resolve("", "Disk Q:Deep:Folder:late.mp3", ""), late);
}

TEST_F(Resolve, TitleAndArtistMatchStandsOnlyForAMissingOrTheSameFile) {
    const QString own = makeFile("own.mp3");
    const QString other = makeFile("other.mp3");
    const auto song = db.add({"Morning Song", "The Larks", {}, {}, {}, {}, {}, own});
    db.sortDatabase(1);
    // A tab separates title and artist.
    const QString ta = QStringLiteral("Morning Song\tThe Larks");
    EXPECT_EQ(resolve(ta, "", ""), song);
    // The entry's file does not exist, so there is nothing to contradict the match.
    EXPECT_EQ(resolve(ta, "Gone:Away:missing.mp3", ""), song);
    // The entry names an existing file that is not the record's, so the same title and artist are
    // not enough. Importing is off, which leaves -1.
    EXPECT_EQ(resolve(ta, other, ""), -1);
    EXPECT_TRUE(services.calls.isEmpty());  // nothing searched on disk, nothing imported
}

TEST_F(Resolve, ExistingFileIsImportedInsteadOfMatchedByTitle) {
    makeFile("own.mp3");
    const QString other = makeFile("new.mp3");
    db.add({"Morning Song",
            "The Larks",
            {},
            {},
            {},
            {},
            {},
            encodedecode::ClassicPath(QFileInfo(dir.filePath("own.mp3")))});
    db.sortDatabase(1);
    services.import = [&](const QFileInfo& item) { return importRecord(item); };
    // Title and artist fit the first record, but the entry's file exists and no record holds it.
    // With importing allowed it gets a record of its own.
    const auto got = resolve("Morning Song\tThe Larks", other, "", true);
    EXPECT_EQ(got, db.recordCount());
    EXPECT_EQ(db.filepath(got, 0), other);
    // The full list is compared, so the order counts: import windows hidden, the user's cancel
    // flag cleared, then the scan. It also shows that no progress window is opened unless asked
    // for.
    EXPECT_EQ(services.calls,
              QStringList({"hideImportWindows", "canceled 0", "scanfolder new.mp3"}));
    // Found by path the next time.
    services.calls.clear();
    EXPECT_EQ(resolve("", other, "", true), got);
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(Resolve, ProbeOnlyImportsAndCreatesNothing) {
    const QString file = makeFile("probe.mp3");
    const auto before = db.recordCount();
    // A probe answers 0 for an existing file without a record, and likewise for a stream address.
    // That differs from the -1 of an entry that leads nowhere, and no record is made in either
    // case.
    EXPECT_EQ(resolve("", file, "", false, false, true), 0);
    EXPECT_EQ(resolve("", "http://radio.example/new", "", false, false, true), 0);
    EXPECT_EQ(db.recordCount(), before);
    EXPECT_FALSE(services.calls.join(' ').contains("scanfolder"));
}

TEST_F(Resolve, PackagesAreImportedAndPlainFoldersNever) {
    QDir().mkpath(dir.filePath("clip.movpkg"));
    QDir().mkpath(dir.filePath("plain"));
    const QString package = encodedecode::ClassicPath(QFileInfo(dir.filePath("clip.movpkg")));
    const QString folder = encodedecode::ClassicPath(QFileInfo(dir.filePath("plain")));
    // The colon path of a folder ends in a colon, which is cut off here so the entry looks like
    // that of a file. The result is not checked, as the double makes no record; what counts is
    // that the scan was tried.
    resolve("", package.chopped(1), "", true);
    EXPECT_TRUE(services.calls.contains("scanfolder clip.movpkg"));
    // Cleared so that the package's scan cannot be taken for one of the plain folder.
    services.calls.clear();
    EXPECT_EQ(resolve("", folder.chopped(1), "", true), -1);
    EXPECT_FALSE(services.calls.join(' ').contains("scanfolder"));
}

TEST_F(Resolve, MissingFileURLGetsNoRelocatedImport) {
    // A file URL whose file is missing is looked up, but never relocated for import.
    EXPECT_EQ(resolve("", QUrl::fromLocalFile(dir.filePath("a/b/c/gone.mp3")).toString(), "", true),
              -1);
    EXPECT_FALSE(services.calls.join(' ').contains("scanfolder"));
}

TEST_F(Resolve, StreamEntryBecomesARecordOnce) {
    const QString url = QStringLiteral("http://radio.example:8000/live");
    // With importing allowed, an address no record holds becomes a new record, filled from the
    // text "title, tab, artist".
    const auto made = resolve("Live Show\tDJ Ann", url, "", true);
    ASSERT_GE(made, 1);
    EXPECT_EQ(db.filepath(made, 0), url);
    EXPECT_EQ(db.title(made, 0), "Live Show");
    EXPECT_EQ(db.artist(made, 0), "DJ Ann");
    // The second time the record is found by its address, so the same number comes back.
    EXPECT_EQ(resolve("Live Show\tDJ Ann", url, "", true), made);

    // The address may come in the title field instead of the path.
    const auto second = resolve(" icy://radio.example/two \tArtist", "two", "", true);
    ASSERT_GE(second, 1);
    // The blanks around the address in the title field are dropped, and the address, not the path
    // text "two", becomes the location.
    EXPECT_EQ(db.filepath(second, 0), "icy://radio.example/two");
    EXPECT_EQ(db.artist(second, 0), QString());  // title field equals the address: kept
}

TEST_F(Resolve, RefreshRunsAfterAnImportAttemptWithProgress) {
    // Installed before the resolver runs, so its window calls are logged here.
    UiServicesDouble ui;
    const QString file = makeFile("none.mp3");
    EXPECT_EQ(resolve("", file, "", true, true), -1);  // the import made no record
    EXPECT_TRUE(services.calls.contains("showImportProgress"));
    // The progress window must open before the song list is refreshed and close after it.
    const QStringList expected = {"wait1.showme(0)", "form1.displaysongs(0)", "wait1.hideme"};
    QStringList seen;
    // Other window calls are passed over but the order is kept, so a missing, repeated or
    // misplaced step makes the lists differ.
    for (const QString& c : ui.calls)
        if (expected.contains(c)) seen << c;
    EXPECT_EQ(seen, expected);
    // The library counts as changed even though the import made no record.
    EXPECT_TRUE(db.libraryChanged());
}

TEST_F(Resolve, ErrorsReportTheStage) {
    letReporterRun();  // an error an earlier test of this process left pending goes first
    UiServicesDouble ui;
    // Makes the first step of an import throw.
    services.failHide = true;
    // The exception does not reach the caller; the result is 0, not the -1 of a plain miss.
    EXPECT_EQ(resolve("", makeFile("e.mp3"), "", true), 0);
    // The report is delivered when the reporter runs, not at the moment of the error, so it has to
    // run before the reports are counted.
    letReporterRun();
    // ASSERT, because the next check reads the first report.
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_TRUE(ui.reports[0].line.contains("zuDb.resolvePlaylistRecord Part 53"))
        << ui.reports[0].line.toStdString();
}

TEST_F(Resolve, WorkerThreadHasRecordsMadeOnTheMainThread) {
    // -2 stands for "not answered yet", since 0 and -1 are possible results.
    std::atomic<zuDb::Index> got{-2};
    std::thread worker([&] {
        got = db.resolvePlaylistRecord("Night\tOwl", "https://radio.example/night", "", true, false,
                                       false);
    });
    // The main thread must keep serving the worker here, because the record is made on it. Joining
    // at once would leave each thread waiting for the other.
    EXPECT_TRUE(waitUntil([&] { return got.load() != -2; }));
    worker.join();
    ASSERT_GE(got.load(), 1);
    EXPECT_EQ(db.title(got, 0), "Night");
    std::atomic<zuDb::Index> again{-2};
    std::thread reader([&] {
        again =
            db.resolvePlaylistRecord("", "https://radio.example/night", "", false, false, false);
    });
    // A plain join is enough: a look-up of a held address makes no record and so needs nothing
    // from the main thread.
    reader.join();
    EXPECT_EQ(again.load(), got.load());
}

TEST_F(Resolve, TracksDraggedFromAMusicApplicationBecomeRecords) {
    const QString known = makeFile("m/known.mp3");
    makeFile("m/new.mp3");
    makeFile("m/bad.mp3");
    const auto record = db.add({"K", "", {}, {}, {}, {}, {}, known});
    // The import works for new.mp3 and fails for everything else, here bad.mp3.
    services.import = [&](const QFileInfo& item) -> zuDb::Index {
        return item.fileName() == "new.mp3" ? importRecord(item) : -1;
    };
    const QString url = QUrl::fromLocalFile(dir.filePath("m")).toString();
    // The second list is the playlist, naming tracks by number. Traced in order: 1 is the known
    // file, 2 the new one, 1 the known one again, 7 belongs to no track, 4 is the stream, and 3
    // the file whose import fails. That leaves three records in the order known, new, known, and
    // one failed path.
    const QByteArray drag = musicAppDrag(
        {url + "/known.mp3", url + "/new.mp3", url + "/bad.mp3", "http://radio.example/live"},
        {1, 2, 1, 7, 4, 3});
    // Cleared first, so that the flag checked at the end can only come from the drop.
    db.libraryChanged(false);
    const auto drop = musiclibrary::resolveiTunesDrop(db, drag);
    ASSERT_EQ(drop.records.size(), 3u);  // known twice, the new one imported once
    EXPECT_EQ(drop.records[0], record);
    EXPECT_EQ(drop.records[2], record);
    // A higher number than the known record's, so it was added by this drop.
    EXPECT_GT(drop.records[1], record);
    EXPECT_EQ(drop.failed, QStringList{dir.filePath("m/bad.mp3")});
    EXPECT_LT(drop.result, 1);  // the last file failed; the stream names no file
    EXPECT_TRUE(db.libraryChanged());

    // Tracks without a playlist naming them give nothing.
    EXPECT_EQ(musiclibrary::resolveiTunesDrop(db, musicAppDrag({url + "/known.mp3"}, {})).result,
              0);
    EXPECT_EQ(musiclibrary::resolveiTunesDrop(db, "no property list").result, 0);
}

}  // namespace
