/*
 * Fills a home folder with the files a station starts from: library, playlists, events lists and
 * settings. writeStation makes the data folders first, builds the library through zuDb while the
 * process-wide library path points at the new data folder, then puts that path back and writes the
 * playlists, events and settings. Titles, artists, albums and categories come from a track's index
 * by arithmetic, so they are the same at each run for the same list of tracks.
 */
#include "support/soak/SoakStation.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "core/SettingsIds.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"

namespace soak {

namespace {

// One music category of each row of the clock; Idents and Features come by the events.
const QStringList kClockRows{
    QStringLiteral("Power"), QStringLiteral("Gold"),  QStringLiteral("Recurrent"),
    QStringLiteral("Power"), QStringLiteral("New"),   QStringLiteral("Chill"),
    QStringLiteral("Power"), QStringLiteral("Dance"), QStringLiteral("Rock"),
    QStringLiteral("Jazz"),  QStringLiteral("Folk"),  QStringLiteral("Soul")};

// The multipliers in writeStation, 7 for artists and 11 for albums, share no factor with these
// counts, so each name is used once before one repeats. As 800 is a multiple of 400, tracks on one
// album also share its artist: indices 0 and 800 are both Artist 1 and Album 1. A new count must
// keep both properties.
constexpr int kArtists = 400;
constexpr int kAlbums = 800;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ":loop" has to follow the category rows; the Clock asks for it, while the Feature, inserted
// among other rows, goes without.
QByteArray categoryPlaylist(const QStringList& categories, bool loop) {
    QByteArray text = "UniqueID\t\n";
    for (const QString& name : categories) text += ":cat " + name.toUtf8() + '\n';
    if (loop) text += ":loop\n";
    return text;
}

// An events list: the hourly rows, and the switch to the other list at `switchAt`.
QByteArray eventsList(const char* topOfHourCategory, const char* switchAt, const char* other) {
    QByteArray text = "D** ---- Kelvara Events List\n";
    auto row = [&](const QByteArray& time, const QByteArray& event) {
        text += time + '\t' + event + "\t\t\t\t\t\n";
    };
    row("At Startup", "Insert Category: Idents");
    row("When Playlist ends", "Open Playlist: Clock");
    row(":00 Past the hour", QByteArray("Insert Category: ") + topOfHourCategory);
    row(":30 Past the hour", "Insert Playlist: Feature");
    row(switchAt, QByteArray("Switch Events: ") + other);
    return text;
}

// Segue points 0.5 to 3 s before the end, in the library's "MM:SS.hh" form.
double segueFor(int index, double seconds) { return seconds - 0.5 - (index * 13 % 26) / 10.0; }

// Rounds to whole hundredths before splitting, so the fraction can never come out as 100. Track
// index 1 lasts 19.16 s and its segue lies 1.8 s earlier, at 17.36 s: 1736 hundredths give 0
// minutes, 17 seconds and 36, so "00:17.36".
QString segueText(double seconds) {
    const int centis = static_cast<int>(seconds * 100 + 0.5);
    return QStringLiteral("%1:%2.%3")
        .arg(centis / 6000, 2, 10, QChar(u'0'))
        .arg(centis / 100 % 60, 2, 10, QChar(u'0'))
        .arg(centis % 100, 2, 10, QChar(u'0'));
}

// Each key is the setting's number as text, and the values are strings too, switches and minutes
// included.
void writeSettings(const Station& station) {
    QSettings settings(station.settingsFile(), QSettings::IniFormat);
    auto set = [&](int id, const char* value) {
        settings.setValue(QString::number(id), QString::fromLatin1(value));
    };
    set(3005, "1.0");  // the fade
    set(SettingsIds::EventsEnabled, "1");
    set(SettingsIds::RulesEnabled, "1");
    set(SettingsIds::RulesMode, "prevent");
    set(SettingsIds::RulesAction, "replace");
    set(SettingsIds::ArtistSeparationOn, "1");
    set(SettingsIds::ArtistSeparationMinutes, "20");
    set(SettingsIds::AlbumSeparationOn, "1");
    set(SettingsIds::AlbumSeparationMinutes, "60");
    set(SettingsIds::TitleSeparationOn, "1");
    set(SettingsIds::TitleSeparationMinutes, "180");
    settings.sync();
}

}  // namespace

Station writeStation(const QString& home, const std::vector<Track>& tracks) {
    Station station;
    station.home = home;
    station.data = home + QStringLiteral("/Music/Kelvara");
    for (const char* folder : {"/Library", "/Playlists", "/Events", "/Logs"})
        QDir().mkpath(station.data + QString::fromLatin1(folder));
    // The library path is shared by the whole process and zuDb is given none of its own here, so
    // the caller's path is kept and restored once the database is written.
    const QString saved = encodedecode::libpath();
    encodedecode::setLibpath(station.data);
    {
        // The inner scope ends the database object before the old path comes back.
        zuDb db;
        db.addCategory(kCategories.join(u'/'));
        for (int i = 0; i < static_cast<int>(tracks.size()); ++i) {
            StationTrack t;
            t.title = QStringLiteral("Song %1").arg(i + 1, 4, 10, QChar(u'0'));
            t.artist = QStringLiteral("Artist %1").arg(i * 7 % kArtists + 1);
            // Categories are dealt in turn: of 2000 tracks the first eight categories get 167 each
            // and the last four 166.
            t.category = kCategories[i % kCategories.size()];
            t.seconds = tracks[i].seconds;
            t.segueSeconds = segueFor(i, t.seconds);
            const auto r = db.newRecord();
            db.title(r, 0, t.title);
            db.artist(r, 0, t.artist);
            db.album(r, 0, QStringLiteral("Album %1").arg(i * 11 % kAlbums + 1));
            db.categories(r, 0, t.category);
            db.filepath(r, 0, tracks[i].path);
            db.segueTime(r, 0, segueText(t.segueSeconds));
            db.bpm(r, 0, QStringLiteral("0.0"));
            db.UniqueID(r, 0, db.generateNewUniqueID());
            // Read back from the record, so the Station holds the ID as the library gives it.
            t.uniqueID = db.UniqueID(r, 0);
            station.tracks.push_back(t);
        }
        db.saveDatabase();
    }
    encodedecode::setLibpath(saved);
    writeFile(station.playlistsFolder() + QStringLiteral("/Clock"),
              categoryPlaylist(kClockRows, true));
    writeFile(station.playlistsFolder() + QStringLiteral("/Feature"),
              categoryPlaylist({QStringLiteral("Features"), QStringLiteral("Idents")}, false));
    // The same rows as the Day list below. Each list's switch row names the other list's file in
    // the Events folder, so renaming one file means changing the text of the other list.
    writeFile(station.data + QStringLiteral("/Library/Kelvara Events Backup"),
              eventsList("Idents", "18:00", "Night"));
    writeFile(station.data + QStringLiteral("/Events/Day"), eventsList("Idents", "18:00", "Night"));
    writeFile(station.data + QStringLiteral("/Events/Night"),
              eventsList("Features", "06:00", "Day"));
    writeSettings(station);
    return station;
}

}  // namespace soak
