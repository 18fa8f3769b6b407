// Date Added on the program as main() builds it, in a zone with summer time, one whose offset
// in 1904 was not a whole hour, and UTC: an MP3 track imported through the Import window at
// noon on a summer day, another at noon on a winter day (the program's clock set to each) and
// one by the system's clock, then the playlist saved from the Save Playlist window, the
// playlist schedule saved from its page and the full playlist backup, and each read back as
// the program reads it. Every file gives each track the local date and time of its import,
// and its date is the one the library list shows for the track sorted by date added.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QTest>
#include <map>
#include <set>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuSearchHeader.h"
#include "controls/lists/listsSave.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistNames.h"
#include "mainwindow/playlists/Form1SavePlaylist.h"
#include "platform/TimeSource.h"
#include "playlists/files/PlaylistsFolder.h"
#include "playlists/files/savelist1.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "support/ContextMenuChoice.h"
#include "support/ScopedTimeZone.h"
#include "support/SentDrop.h"
#include "support/SetClock.h"
#include "support/ThemedButtons.h"
#include "support/WindowInFront.h"

namespace {

importedtracks::Track tone(const char* title, int pitch) {
    importedtracks::Track t{QString::fromLatin1(title) + QStringLiteral(".mp3"), 5, pitch};
    t.title = QString::fromLatin1(title);
    return t;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Date Added column of each track line of a file in the program's playlist format, by
// the line's unique ID (its last column).
std::map<QString, QString> dateAddedByID(const QByteArray& bytes) {
    std::map<QString, QString> added;
    for (const QByteArray& line : bytes.split('\n')) {
        const QStringList columns = QString::fromUtf8(line).trimmed().split(u'\t');
        if (columns.size() == 25 && columns[24] != QLatin1String("UniqueID"))
            added[columns[24]] = columns[13];
    }
    return added;
}

// The Date Added text of a moment: the system's short date and short time forms.
QString dateAddedText(const QDateTime& moment) {
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(moment.time(), QLocale::ShortFormat);
}

// The library sorted by date added from its caption's menu, as the operator sorts it.
void sortLibraryByDateAdded(StationProgram& s) {
    ZuSearchHeader* caption = s.w->cLibrary()->header();
    ASSERT_NO_FATAL_FAILURE(chooseFromMenuClickedOn(caption, "SortLibDateAdded"));
    ASSERT_TRUE(waitUntil([&] { return s.w->sortLib == TR::TRbyDate(); }, 20000))
        << s.w->sortLib.toStdString();
}

// The date the library list shows beside the record in its layout of the moment.
QString listedDate(StationProgram& s, std::int64_t record) {
    ZuList& list = *s.w->cLibrary()->list();
    return list.mode == 0 ? list.minimumDetail(record, s.w->sortLib)
                          : list.normalSortKey(record, s.w->sortLib);
}

// The queue saved from the Save Playlist window under `name`; the saved file's bytes.
QByteArray savePlaylist(StationProgram& s, const QString& name, int rows) {
    EXPECT_TRUE(windowInFront(s.w));
    savelist1& window = savePlaylistWindow();
    OpenedProgram::press(s.w->save());
    EXPECT_TRUE(windowInFront(&window));
    window.listname()->setText(name);
    ThemedButtons::click(window.save());
    const QString path = QDir(playlistsFolder()).filePath(name);
    QByteArray bytes;
    EXPECT_TRUE(waitUntil(
        [&] {
            bytes = fileBytes(path);
            return dateAddedByID(bytes).size() == static_cast<std::size_t>(rows);
        },
        30000))
        << bytes.toStdString();
    return bytes;
}

// The records dragged from the library onto the playlist schedule opened from Playlist >
// Scheduler..., saved from its page under `name`; the saved file's bytes.
QByteArray saveSchedule(StationProgram& s, const std::vector<std::int64_t>& records,
                        const QString& name) {
    // The menu's command goes to the window in front: the main window, as the Save Playlist
    // window leaves it once closed.
    EXPECT_TRUE(enableMenuItemsInFront(s.w));
    QAction* item = Menu::instance().item(QStringLiteral("PlaylistPlaylistScheduler"));
    if (!item) {
        ADD_FAILURE() << "no Scheduler... item";
        return {};
    }
    item->trigger();
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    if (!shell || !waitUntil([&] { return shell->window().isVisible(); }, 30000)) {
        ADD_FAILURE() << "the schedule's page did not open";
        return {};
    }
    ::SchedulerPage* page = shell->window().scheduler().heldSchedule();
    if (!page) {
        ADD_FAILURE() << "no schedule";
        return {};
    }
    for (const std::int64_t record : records) {
        // The library's row selected and dragged onto the schedule's rows.
        selectInLibrary(s, record);
        const std::unique_ptr<QMimeData> data = ZuListDrag::rowData(QStringLiteral("song"), record);
        QWidget* rows = page->schedule()->viewport();
        EXPECT_TRUE(sendDrop(*rows, *data, QPoint(rows->width() / 2, rows->height() - 4)));
    }
    EXPECT_TRUE(
        waitUntil([&] { return page->rows().count() == static_cast<int>(records.size()); }, 20000))
        << page->rows().count();
    savedlists::listsSave::setWhenShownForTesting([&](savedlists::listsSave& dialog) {
        dialog.listname()->setText(name);
        QTest::keyClick(dialog.listname(), Qt::Key_Return);
        if (dialog.isVisible()) dialog.cancel()->click();
    });
    QTest::mouseClick(page->saveSchedule(), Qt::LeftButton);
    savedlists::listsSave::setWhenShownForTesting({});
    EXPECT_TRUE(waitUntil([&] { return !page->isDirty(); }, 30000)) << "the schedule unsaved";
    const QString path = PlaylistNames::findFile(playlistsFolder(), name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " was not saved";
    shell->window().hide();
    return path.isEmpty() ? QByteArray() : fileBytes(path);
}

class DateAddedRoadsProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(DateAddedRoadsProgram, EveryFileGivesTheLocalTimeOfTheImportTheListShows) {
    ScopedTimeZone zone(GetParam());
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0));
    const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0));
    SetClock clock;
    clock.at = summer;
    ScopedSeam<platform::TimeSource> time(&clock);
    StationProgram s(0);
    ASSERT_TRUE(s.ready(0));
    const std::int64_t summerTrack = s.importTracks({tone("Summer", 440)})[0];
    clock.at = winter;
    const std::int64_t winterTrack = s.importTracks({tone("Winter", 550)})[0];
    // One more by the system's clock, whenever the test runs.
    Seam<platform::TimeSource>::install(nullptr);
    const QDateTime before = QDateTime::currentDateTime();
    const std::int64_t nowTrack = s.importTracks({tone("Now", 660)})[0];
    const QDateTime after = QDateTime::currentDateTime();
    Seam<platform::TimeSource>::install(&clock);
    const std::vector<std::int64_t> tracks{summerTrack, winterTrack, nowTrack};
    for (const std::int64_t record : tracks) ASSERT_GT(record, 0);
    // The moments each was made at: the set clock's, or a second from the one the import
    // began in to the one after it ended (the ID's count is rounded to the second).
    struct Made {
        std::int64_t record;
        QDateTime from, to;
    };
    const QDateTime started = before.addMSecs(-before.time().msec());
    const Made made[] = {{summerTrack, summer, summer},
                         {winterTrack, winter, winter},
                         {nowTrack, started, after.addSecs(1)}};

    ASSERT_NO_FATAL_FAILURE(sortLibraryByDateAdded(s));
    s.queue(tracks);
    const QByteArray playlist = savePlaylist(s, QStringLiteral("Seasons"), 3);
    const QByteArray schedule = saveSchedule(s, tracks, QStringLiteral("Seasons Schedule"));
    ASSERT_TRUE(s.w->PlaylistBackupSave(QStringLiteral("Seasons Backup"), false));
    const QByteArray backup =
        fileBytes(QDir(playlistsFolder()).filePath(QStringLiteral("Seasons Backup")));
    const std::pair<const char*, QByteArray> files[] = {
        {"saved playlist", playlist}, {"schedule", schedule}, {"backup", backup}};
    zuDb& db = zuDbMod::zuData();
    // Read back as the program reads these files: every track comes back, found by its ID.
    for (const auto& [what, bytes] : files) {
        std::set<std::int64_t> read;
        for (const zuMetadataItem& item : readPlaylistBytes(bytes, QString::fromLatin1(what)).items)
            read.insert(db.recordFromUniqueID(item.uniqueID));
        for (const std::int64_t record : tracks)
            EXPECT_TRUE(read.count(record)) << what << " lost record " << record;
    }
    for (const Made& m : made) {
        SCOPED_TRACE(m.from.toString(Qt::ISODate).toStdString());
        QStringList dates, texts;
        for (QDateTime at = m.from; at <= m.to; at = at.addSecs(1)) {
            dates << QLocale().toString(at.date(), QLocale::ShortFormat);
            texts << dateAddedText(at);
        }
        const QString listed = listedDate(s, m.record);
        EXPECT_TRUE(dates.contains(listed))
            << listed.toStdString() << " is none of " << dates.join(u'|').toStdString();
        for (const auto& [what, bytes] : files) {
            SCOPED_TRACE(what);
            const std::map<QString, QString> added = dateAddedByID(bytes);
            const auto row = added.find(db.UniqueID(m.record, 0));
            ASSERT_NE(row, added.end()) << bytes.toStdString();
            EXPECT_TRUE(texts.contains(row->second))
                << row->second.toStdString() << " is none of " << texts.join(u'|').toStdString();
            EXPECT_TRUE(row->second.startsWith(listed + u' ')) << listed.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DateAddedRoadsProgram,
                         ::testing::Values("Europe/London", "Europe/Amsterdam", "UTC"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

}  // namespace
