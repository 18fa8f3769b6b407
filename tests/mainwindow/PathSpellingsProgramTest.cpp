// A file the library holds, named another way by outside text: its path climbing above the
// root, with "." parts, with doubled slashes, or a link to it. On the program as main() builds
// it with imported MP3 tracks, along each road such a path comes in (a saved playlist
// previewed in the playlists pane and prefixed, loads that append and prefix a saved
// playlist, a drop on the playlist, a document handed over as the command line hands it, the
// session bus's open, the music library's XML): the held record is the one queued, the library
// gains no second record, and no location kept climbs or holds a "." part. A record kept
// under a linked folder's location, as a library from before may hold it, is found the same way
// by the file's own path and keeps its location; a folder imported through a link keeps its
// files under their own places.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <tuple>

#include "StationProgram.h"
#include "app/scripting/ScriptingBus.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "import/ImportWindow.h"
#include "logging/missing/report2.h"
#include "mainwindow/import/FormImport.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "playlists/PlaylistsPane.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/pane/loadlist1.h"
#include "support/KeyToFocus.h"
#include "support/MessageBoxes.h"
#include "support/PrivateBus.h"
#include "support/ScopedEnv.h"
#include "support/SentDrop.h"
#include "support/ThemedButtons.h"

namespace {

// The spellings of the file at `file`; `folder` takes the links made for it.
struct Spelling {
    const char* name;
    std::function<QString(const QString& file, const QString& folder)> of;
};
const Spelling kSpellings[] = {
    {"its own path", [](const QString& file, const QString&) { return file; }},
    {"climbing above the root",
     [](const QString& file, const QString&) { return QStringLiteral("/..").repeated(8) + file; }},
    {"with . parts",
     [](const QString& file, const QString&) {
         return QString(file).replace(u'/', QStringLiteral("/./"));
     }},
    {"with doubled slashes",
     [](const QString& file, const QString&) {
         return QString(file).replace(u'/', QStringLiteral("//"));
     }},
    {"a link to it",
     [](const QString& file, const QString& folder) {
         static int links = 0;
         const QString link = QDir(folder).filePath(QStringLiteral("alias %1.mp3").arg(++links));
         EXPECT_TRUE(QFile::link(file, link));
         return link;
     }},
};

// Rows of the playlist, played ones too, that hold the record.
int rowsOf(StationProgram& s, std::int64_t record) {
    int rows = 0;
    for (int row = 1; row <= s.playlist().listCount; ++row)
        if (s.playlist().recordAt(row) == record) ++rows;
    return rows;
}

// The library's locations that another spelling of a path left in it.
QStringList oddLocations() {
    QStringList odd;
    const zuDb& db = zuDbMod::zuData();
    for (std::int64_t r = 1; r <= db.recordCount(); ++r) {
        const QString location = db.filepath(r, 0);
        if (location.contains(QLatin1String(":..:")) || location.contains(QLatin1String(":.:")) ||
            location.contains(QLatin1String("::")) || location.contains(QLatin1String("alias")))
            odd << location;
    }
    return odd;
}

// The first track's file as it is on disk, whatever location its record keeps.
QString ownFile(const StationProgram& s) {
    return QFileInfo(s.fileOf(s.tracks[0])).canonicalFilePath();
}

// Runs `road` with each spelling of the first track's file: one more row of that record each
// time, and no record more.
void eachSpelling(StationProgram& s, const QString& links,
                  const std::function<void(const QString& path, int index)>& road) {
    const std::int64_t held = s.tracks[0];
    const std::int64_t records = zuDbMod::zuData().recordCount();
    int index = 0;
    for (const Spelling& spelling : kSpellings) {
        SCOPED_TRACE(spelling.name);
        const int before = rowsOf(s, held);
        road(spelling.of(ownFile(s), links), ++index);
        EXPECT_TRUE(waitUntil([&] { return rowsOf(s, held) == before + 1; }, 30000))
            << rowsOf(s, held) - before << " rows of the held track more";
        EXPECT_EQ(zuDbMod::zuData().recordCount(), records);
    }
    EXPECT_TRUE(oddLocations().isEmpty()) << oddLocations().join(u',').toStdString();
}

void writePlaylist(const QString& name, const QString& line) {
    QFile file(QDir(playlistsFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(line.toUtf8() + '\n');
}

struct Road {
    const char* name;
    std::function<void(StationProgram&, const QString& links)> run;
};
void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

const Road kRoads[] = {
    {"APlaylistPreviewedInThePlaylistsPaneAndPrefixed",
     [](StationProgram& s, const QString& links) {
         QStringList names;
         for (const Spelling& spelling : kSpellings) {
             names << QStringLiteral("Spelt %1").arg(names.size() + 1);
             writePlaylist(names.back(), spelling.of(ownFile(s), links));
         }
         OpenPlaylistControl& pane = playlistspane::show(s, names.back());
         eachSpelling(s, links, [&](const QString&, int index) {
             const QString name = names[index - 1];
             ZuListBox& files = *pane.files();
             const int row = files.findItems(name, Qt::MatchExactly).first()->row();
             QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                               files.visualItemRect(files.item(row, 0)).center());
             ASSERT_TRUE(waitUntil([&] {
                 return s.w->cLibrary()->CategoryName() == name &&
                        s.w->cLibrary()->list()->listCount == 1 && !pane.busy();
             }));
             EXPECT_EQ(s.w->cLibrary()->list()->recordAt(1), s.tracks[0]) << "the preview's row";
             ThemedButtons::click(pane.Prefix());
         });
     }},
    {"SavedPlaylistsAppendedAndPrefixedByTheirLoads",
     [](StationProgram& s, const QString& links) {
         eachSpelling(s, links, [&](const QString& path, int index) {
             const QString name = QStringLiteral("Loaded %1").arg(index);
             writePlaylist(name, path);
             PlaylistLoadOptions options;
             options.destination = PlaylistDestination::toPlaylist;
             options.insertAtTop = index % 2 == 0;  // an Insert Playlist event's load
             PlaylistLoadRunner& loads = playlistLoads();
             loads.setPlaylistsFolder(playlistsFolder());
             ASSERT_TRUE(loads.loadNamed(name, options));
         });
     }},
    {"AFileDroppedOnThePlaylist",
     [](StationProgram& s, const QString& links) {
         eachSpelling(s, links, [&](const QString& path, int) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(path)});
             EXPECT_TRUE(sendDrop(*s.w->cPlaylist()->list(), data));
         });
     }},
    {"ADocumentHandedOverAsTheCommandLineHandsIt",
     [](StationProgram& s, const QString& links) {
         eachSpelling(s, links,
                      [&](const QString& path, int) { s.opened.program.openDocuments({path}); });
     }},
    {"TheMusicLibrarysXmlImported",
     [](StationProgram& s, const QString& links) {
         // The music application's library names the file each way; its import adds nothing.
         QString tracks;
         int id = 0;
         for (const Spelling& spelling : kSpellings) {
             const QString location = QStringLiteral("file://") +
                                      QString::fromUtf8(QUrl::toPercentEncoding(
                                          spelling.of(ownFile(s), links), QByteArrayLiteral("/")));
             tracks += QStringLiteral(
                           "<key>%1</key><dict><key>Track ID</key><integer>%1</integer><key>"
                           "Name</key><string>Spelt</string><key>Track Type</key><string>File"
                           "</string><key>Location</key><string>%2</string></dict>")
                           .arg(++id)
                           .arg(location);
         }
         QFile xml(s.media.filePath(QStringLiteral("Music Library.xml")));
         ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
         xml.write((QStringLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>"
                                   "Tracks</key><dict>") +
                    tracks + QStringLiteral("</dict></dict></plist>"))
                       .toUtf8());
         xml.close();
         ScopedEnv given("KELVARA_MUSIC_LIBRARY_XML", xml.fileName().toUtf8());
         const std::int64_t records = zuDbMod::zuData().recordCount();
         MessageBoxes boxes;
         ImportWindow& window = FormImport::of(*s.w)->importWindow();
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, [&] {
             if (!window.isVisible()) return;
             poll.stop();
             keytofocus::press(window, Qt::Key_I);  // its Music Library source
         });
         poll.start(20);
         FormImport::of(*s.w)->importCommand();
         EXPECT_TRUE(boxes.waitFor(TR::TRThereWasNothingNewToImport_(), 60000))
             << boxes.shown.join(u'|').toStdString();
         EXPECT_EQ(zuDbMod::zuData().recordCount(), records);
         EXPECT_TRUE(oddLocations().isEmpty()) << oddLocations().join(u',').toStdString();
     }},
};

// Each road with the held record as the import kept it, and kept under a linked folder's
// location instead (`true`).
class PathSpellingsProgram : public ::testing::TestWithParam<std::tuple<Road, bool>> {};

TEST_P(PathSpellingsProgram, Road) {
    const auto& [road, keptUnderALink] = GetParam();
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    QTemporaryDir links;
    zuDb& db = zuDbMod::zuData();
    QString kept = db.filepath(station.tracks[0], 0);
    if (keptUnderALink) {
        const QString linked = QDir(links.path()).filePath(QStringLiteral("Linked Music"));
        ASSERT_TRUE(QFile::link(station.media.path(), linked));
        kept = encodedecode::ClassicPath(
            QFileInfo(QDir(linked).filePath(QFileInfo(ownFile(station)).fileName())));
        db.filepath(station.tracks[0], 0, kept);
    }
    road.run(station, links.path());
    EXPECT_EQ(db.filepath(station.tracks[0], 0), kept) << "the location the record keeps";
}

INSTANTIATE_TEST_SUITE_P(Roads, PathSpellingsProgram,
                         ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Road, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_KeptUnderALink" : "");
                         });

// A folder imported through a link to it: its files' records keep their own places, where
// their own paths find them.
TEST(PathSpellingsImport, AFolderImportedThroughALinkKeepsItsFilesOwnPlaces) {
    StationProgram station(0);
    ASSERT_TRUE(station.w);
    importedtracks::Track track{QStringLiteral("Linked 01.mp3"), 20, 550};
    ASSERT_TRUE(importedtracks::write(station.media.path(), track));
    QTemporaryDir links;
    const QString linked = QDir(links.path()).filePath(QStringLiteral("Linked Music"));
    ASSERT_TRUE(QFile::link(station.media.path(), linked));
    const std::map<QString, std::int64_t> made = importedtracks::importFolder(*station.w, linked);
    ASSERT_EQ(made.size(), 1u);
    const std::int64_t record = made.begin()->second;
    const QString own = QFileInfo(station.media.filePath(track.file)).canonicalFilePath();
    EXPECT_EQ(zuDbMod::zuData().filepath(record, 0), encodedecode::ClassicPath(QFileInfo(own)));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(own)});
    const std::int64_t records = zuDbMod::zuData().recordCount();
    ASSERT_TRUE(sendDrop(*station.w->cPlaylist()->list(), data));
    EXPECT_TRUE(waitUntil([&] { return rowsOf(station, record) == 1; }, 30000));
    EXPECT_EQ(zuDbMod::zuData().recordCount(), records);
}

// A missing track located by the missing-files window through a linked folder, after the
// library's locations were read for an earlier look-up: a drop and a playlist line naming the
// file's own path find its record at once, which keeps the location it was given.
TEST(PathSpellingsRelink, ATrackLocatedThroughALinkedFolderIsFoundByItsOwnPathAtOnce) {
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    zuDb& db = zuDbMod::zuData();
    QTemporaryDir links;
    const QString linked = QDir(links.path()).filePath(QStringLiteral("Linked Music"));
    ASSERT_TRUE(QFile::link(station.media.path(), linked));
    const auto dropOwn = [&](std::int64_t record, const QString& own) {
        const int before = rowsOf(station, record);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(own)});
        ASSERT_TRUE(sendDrop(*station.w->cPlaylist()->list(), data));
        EXPECT_TRUE(waitUntil([&] { return rowsOf(station, record) == before + 1; }, 30000));
    };
    // A record kept under the linked folder, found by its file's own path: the look-ups have
    // read every record's location.
    const std::int64_t first = station.tracks[0];
    const QString firstOwn = ownFile(station);
    db.filepath(first, 0,
                encodedecode::ClassicPath(
                    QFileInfo(QDir(linked).filePath(QFileInfo(firstOwn).fileName()))));
    const std::int64_t records = db.recordCount();
    dropOwn(first, firstOwn);
    ASSERT_EQ(db.recordCount(), records);

    // The second track's file moves into a folder of its own; the window locates it there
    // through the link.
    const std::int64_t second = station.tracks[1];
    const QFileInfo was(QFileInfo(station.fileOf(second)).canonicalFilePath());
    ASSERT_TRUE(QDir(station.media.path()).mkdir(QStringLiteral("Moved")));
    const QString own = station.media.filePath(QStringLiteral("Moved/") + was.fileName());
    ASSERT_TRUE(QFile::rename(was.filePath(), own));
    const QString located = QDir(linked).filePath(QStringLiteral("Moved/") + was.fileName());
    MessageBoxes boxes;
    missingfiles::report2::setFileChooserForTesting(
        [&](QWidget*, const QString&) { return located; });
    missingfiles::report2::showReport({second}).find();
    missingfiles::report2::setFileChooserForTesting(nullptr);
    const QString kept = encodedecode::ClassicPath(QFileInfo(located));
    ASSERT_EQ(db.filepath(second, 0), kept);

    const QString ownPath = QFileInfo(own).canonicalFilePath();
    dropOwn(second, ownPath);
    EXPECT_EQ(db.recordCount(), records);
    writePlaylist(QStringLiteral("Located"), ownPath);
    PlaylistLoadOptions options;
    options.destination = PlaylistDestination::toPlaylist;
    PlaylistLoadRunner& loads = playlistLoads();
    loads.setPlaylistsFolder(playlistsFolder());
    const int before = rowsOf(station, second);
    ASSERT_TRUE(loads.loadNamed(QStringLiteral("Located"), options));
    EXPECT_TRUE(waitUntil([&] { return rowsOf(station, second) == before + 1; }, 30000));
    EXPECT_EQ(db.recordCount(), records);
    EXPECT_EQ(db.filepath(second, 0), kept) << "the location the record keeps";
}

// The session bus's open, as a script or a second start hands files over: each spelling plays
// the held record.
TEST(PathSpellingsBus, TheSessionBussOpenQueuesTheHeldRecord) {
    PrivateBus bus;
    const QString refused = bus.useAsSessionBus();
    if (!refused.isEmpty()) GTEST_SKIP() << refused.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
        GTEST_SKIP() << "no gdbus here";
    StationProgram station;
    ASSERT_TRUE(station.ready(3));
    ASSERT_TRUE(scripting::claimProgramName());
    station.opened.program.serveScripting(false);
    QTemporaryDir links;
    eachSpelling(station, links.path(), [&](const QString& path, int) {
        QProcess call;
        call.start(QStringLiteral("gdbus"),
                   {"call", "--address", bus.address, "--dest", "com.brunholdmedia.Kelvara",
                    "--object-path", "/com/brunholdmedia/Kelvara", "--method",
                    "com.brunholdmedia.Kelvara.OpenDocuments", QStringLiteral("['%1']").arg(path)});
        ASSERT_TRUE(waitUntil([&] { return call.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(call.exitCode(), 0) << call.readAllStandardError().toStdString();
    });
}

}  // namespace
