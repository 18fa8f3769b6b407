// The import's decisions for one track: locations to files, the rules that pass a track
// over (library XML and native kinds), the categories, and the values of the new record.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

#include "core/encodedecode_paths.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/musiclibrary/MusicTrackImport.h"

namespace {

using iTunesLibrary::ImportRules;
using iTunesLibrary::MusicTrack;

// Scheme and host are matched without regard to case, and escapes are decoded once:
// "100%25%20%26%20more" becomes "100% & more". A location on another host gives no file, rather
// than its path being taken for a local one, and so does a plain path without a scheme.
TEST(MusicTrackLocation, FileUrlsAreDecodedAndOtherHostsRefused) {
    struct Case {
        const char* location;
        const char* file;  // empty: none
    };
    const Case cases[] = {
        {"file://localhost/Users/a/Music/My%20Song.mp3", "/Users/a/Music/My Song.mp3"},
        {"file:///Users/a/Music/My%20Song.mp3", "/Users/a/Music/My Song.mp3"},
        {"file://LOCALHOST/x/U%C4%8Ditel.flac", "/x/Učitel.flac"},
        {"FILE:///x/100%25%20%26%20more.mp3", "/x/100% & more.mp3"},
        {"file://server/share/a.mp3", ""},
        {"http://radio.example.com/live.mp3", ""},
        {"/x/plain.mp3", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QFileInfo file = iTunesLibrary::fileOfLocation(c.location);
        // A default QFileInfo has an empty path, so the empty entries in the table stand for "no
        // file". fromUtf8 keeps the non-ASCII name intact.
        EXPECT_EQ(file.filePath(), QString::fromUtf8(c.file)) << c.location;
    }
}

TEST(MusicTrackLocation, PathsOfFilesStreamsMissingFilesAndPackages) {
    QTemporaryDir dir;
    // A package is a folder on disk, yet it must count as a track's file, even when its location
    // ends in a slash.
    QDir(dir.path()).mkpath("Show.movpkg");
    QFile song(dir.path() + "/a b.mp3");
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.close();
    const QString url = QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded);

    const iTunesLibrary::TrackPath file = iTunesLibrary::trackPath(url + "/a%20b.mp3");
    EXPECT_EQ(file.path, encodedecode::ClassicPath(QFileInfo(dir.path() + "/a b.mp3")));
    EXPECT_FALSE(file.missingFile);

    const iTunesLibrary::TrackPath package = iTunesLibrary::trackPath(url + "/Show.movpkg/");
    EXPECT_TRUE(package.path.endsWith("Show.movpkg")) << package.path.toStdString();

    const iTunesLibrary::TrackPath missing = iTunesLibrary::trackPath(url + "/gone.mp3");
    // An empty path stops the import of this track, while missingFile and file still say which
    // file was looked for, so that it can be reported.
    EXPECT_TRUE(missing.path.isEmpty());
    EXPECT_TRUE(missing.missingFile);
    EXPECT_EQ(missing.file.filePath(), dir.path() + "/gone.mp3");

    // A stream's address is returned as it stands, without a look at the disk.
    EXPECT_EQ(iTunesLibrary::trackPath("http://example.com/live").path, "http://example.com/live");
    EXPECT_TRUE(iTunesLibrary::trackPath("").path.isEmpty());
}

// Each case changes one thing in a song that would otherwise be imported, so a wrong verdict
// points at a single rule. The date rule passes over only what is strictly earlier than the mark;
// a track without a date, like the plain song, is kept.
TEST(MusicTrackRules, TracksPassedOverByTheLibraryFileRules) {
    const QDateTime mark(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    ImportRules rules;
    rules.lastImport = mark;
    rules.includeMusicVideos = false;
    // Receives the extension and answers true to drop the track. It ignores case itself, so
    // "notes.PDF" is caught whichever way the extension is passed in.
    rules.filteredExtension = [](const QString& e) {
        return e.compare("pdf", Qt::CaseInsensitive) == 0;
    };
    // Takes any callable that alters the track, so a case can set the one field it is about.
    auto track = [](auto change) {
        MusicTrack t;
        t.location = "file:///m/song.mp3";
        change(t);
        return t;
    };
    struct Case {
        const char* what;
        MusicTrack track;
        bool passedOver;
    };
    const Case cases[] = {
        {"plain song", track([](MusicTrack&) {}), false},
        {"added at the mark", track([&](MusicTrack& t) { t.added = mark; }), false},
        {"a second before", track([&](MusicTrack& t) { t.added = mark.addSecs(-1); }), true},
        // The same instant written in another zone is not earlier.
        {"same instant, other zone",
         track([&](MusicTrack& t) { t.added = mark.toOffsetFromUtc(-5 * 3600); }), false},
        {"Mobile App", track([](MusicTrack& t) { t.kind = "Mobile App"; }), true},
        {"AAC audio", track([](MusicTrack& t) { t.kind = "Apple Music AAC audio file"; }), false},
        {"movie", track([](MusicTrack& t) { t.movie = true; }), true},
        {"TV show", track([](MusicTrack& t) { t.tvShow = true; }), true},
        {"course", track([](MusicTrack& t) { t.iTunesU = true; }), true},
        {"podcast", track([](MusicTrack& t) { t.podcast = true; }), true},
        {"music video", track([](MusicTrack& t) { t.musicVideo = true; }), true},
        {"protected song", track([](MusicTrack& t) { t.isProtected = true; }), false},
        {"audiobooks", track([](MusicTrack& t) { t.genre = "audiobooks"; }), true},
        {"M4B", track([](MusicTrack& t) { t.location = "file:///m/BOOK.M4B"; }), true},
        {"filtered", track([](MusicTrack& t) { t.location = "file:///m/notes.PDF"; }), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iTunesLibrary::passedOver(c.track, rules), c.passedOver) << c.what;

    // Protection counts against a music video only: the protected song above is kept, while a
    // protected video is passed over even when videos are wanted.
    rules.includeMusicVideos = true;
    MusicTrack video = track([](MusicTrack& t) { t.musicVideo = true; });
    EXPECT_FALSE(iTunesLibrary::passedOver(video, rules));
    video.isProtected = true;
    EXPECT_TRUE(iTunesLibrary::passedOver(video, rules));
}

// The media kind is checked first of all here: kind 5 is passed over although its file and genre
// are those of an ordinary song. For kind 2, the genre "audiobook" or the extension "ITE" in
// capitals is enough to drop it. The import mark and the extension filter stay unset, so they play
// no part.
TEST(MusicTrackRules, NativeKindsAndTheirRules) {
    ImportRules rules;
    rules.includeMusicVideos = true;
    struct Case {
        int kind;
        const char* location;
        const char* genre;
        bool passedOver;
    };
    const Case cases[] = {
        {2, "file:///m/a.mp3", "", false},     {17, "file:///m/memo.m4a", "", false},
        {12, "file:///m/home.mov", "", true},  {14, "file:///m/ring.m4r", "", true},
        {19, "file:///m/book.epub", "", true}, {16, "file:///m/app.ipa", "", true},
        {5, "file:///m/a.mp3", "Rock", true},  {2, "file:///m/a.mp3", "audiobook", true},
        {2, "file:///m/SONG.ITE", "", true},   {1, "file:///m/a.mp3", "", false},
    };
    for (const Case& c : cases) {
        NativeMediaItem item;
        item.mediaKind = c.kind;
        item.location = c.location;
        item.genre = c.genre;
        EXPECT_EQ(iTunesLibrary::passedOver(item, rules), c.passedOver) << c.kind << c.location;
    }
    // Kind 7 follows the same two conditions as a music video in the XML: the videos must be
    // wanted and the item must not be protected.
    NativeMediaItem video;
    video.mediaKind = 7;
    EXPECT_FALSE(iTunesLibrary::passedOver(video, rules));
    video.DRMProtected = true;
    EXPECT_TRUE(iTunesLibrary::passedOver(video, rules));
}

// The genre comes first and the chosen category is added after a slash, unless the genre already
// holds it in any case: "rock/new" with "New" stays as it is. With genre tags off, the genre is
// ignored and only the category remains, which may be empty.
TEST(MusicTrackRecord, CategoriesFromGenreAndTheChosenCategory) {
    struct Case {
        const char* genre;
        const char* category;
        bool genreTags;
        const char* categories;
    };
    const Case cases[] = {
        {"Rock", "New", true, "Rock/New"}, {"rock/new", "New", true, "rock/new"},
        {"Rock", "New", false, "New"},     {"", "New", true, "New"},
        {"Rock", "", true, "Rock"},        {"Rock", "", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iTunesLibrary::categoriesFor(c.genre, c.category, c.genreTags), c.categories)
            << c.genre << " " << c.category;
}

// The same record is built from both sources to show where they differ for absent values: the XML
// leaves the year empty, the native path writes "0".
TEST(MusicTrackRecord, ValuesOfTheLibraryFileAndTheNativePath) {
    MusicTrack t;
    // Ratings run to 100 and popularity to 5, so one step is 20. A rating of 10 is half a step and
    // still gives 1.
    t.rating = 10;
    // The lowest adjustment takes the whole of 255 away, leaving level 0.
    t.volumeAdjustment = -255;
    t.startMs = 0;
    iTunesLibrary::NewMusicRecord v = iTunesLibrary::recordFrom(t, {}, {}, true);
    EXPECT_EQ(v.popularity, "1");
    EXPECT_EQ(v.volumeLevel, 0);
    // No total or stop time is set, so there is no length to write and the word "native" stands in
    // its place.
    EXPECT_EQ(v.segueTime, "native");
    // A start time of 0 that is actually given still yields a cue-in; the native item below has
    // none and leaves the field empty.
    EXPECT_EQ(v.cueinTime, "00:00.00");
    EXPECT_EQ(v.playcount, "0");
    EXPECT_TRUE(v.year.isEmpty());
    EXPECT_FALSE(v.makeUniqueID);  // no date added

    NativeMediaItem item;
    item.rating = 100;
    item.totalTime = 200500;
    item.volumeAdjustment = -100;
    v = iTunesLibrary::recordFrom(item, {}, {}, true);
    EXPECT_EQ(v.popularity, "5");
    // 200500 ms is 200.5 seconds, that is 3 minutes and 20.50 seconds.
    EXPECT_EQ(v.segueTime, "03:20.50");
    EXPECT_TRUE(v.cueinTime.isEmpty());
    EXPECT_EQ(v.year, "0");
    EXPECT_EQ(v.bpm, "0");
    EXPECT_TRUE(v.artist.isEmpty());
    EXPECT_EQ(v.volumeLevel, 155);  // a negative adjustment lowers the level here too
    // The native path asks for an ID even though this item has no date added, unlike the XML track
    // above.
    EXPECT_TRUE(v.makeUniqueID);
}

// The text is a well-formed property list, so parsing succeeds; the error comes from trackFromXml,
// which wants an integer for the year and does not convert the string "1999".
TEST(MusicTrackRecord, AValueOfTheWrongTypeIsAnError) {
    const PlistDocument doc =
        PropertyList::parse("<plist><dict><key>Year</key><string>1999</string></dict></plist>");
    ASSERT_TRUE(doc.root);
    EXPECT_THROW(iTunesLibrary::trackFromXml(*doc.root), std::runtime_error);
}

}  // namespace
