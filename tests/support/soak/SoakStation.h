#pragma once
// The soak's station, written into a home folder of its own: a library of the soak's tracks
// in twelve categories (with titles, artists and albums for the separation rules), the saved
// playlist "Clock" that draws one track from each music category by rotation and plays
// again when it has played out, the playlist "Feature" of two category rows, two events
// lists that switch between each other, and the settings that turn the events, the rules
// (prevent, replace; artist, album and title separation) and the fade on.
//
// The events, every hour: at :00 "Insert Category" (Idents by day, Features by night), at
// :30 "Insert Playlist: Feature"; at 18:00 "Switch Events: Night", at 06:00 "Switch Events:
// Day"; "When Playlist ends", "Open Playlist: Clock" (the first start, on an empty
// playlist); and "At Startup", "Insert Category: Idents", which starts the playlist again
// after a restart (the program restores its queue but does not start it by itself). Breaks are left
// out: a break row stops the playlist until a trigger or the operator starts it again, and a
// station with nobody at it would stand still.
#include <QString>
#include <QStringList>
#include <vector>

#include "support/soak/SoakTracks.h"

namespace soak {

inline const QStringList kCategories{
    QStringLiteral("Power"), QStringLiteral("Gold"),   QStringLiteral("Recurrent"),
    QStringLiteral("New"),   QStringLiteral("Chill"),  QStringLiteral("Dance"),
    QStringLiteral("Rock"),  QStringLiteral("Jazz"),   QStringLiteral("Folk"),
    QStringLiteral("Soul"),  QStringLiteral("Idents"), QStringLiteral("Features")};

struct StationTrack {
    QString uniqueID;
    QString title;
    QString artist;
    QString category;
    double seconds = 0;
    double segueSeconds = 0;
};

struct Station {
    QString home;
    QString data;                      // the data folder
    std::vector<StationTrack> tracks;  // in record order

    QString libraryFile() const { return data + QStringLiteral("/Library/Kelvara Database"); }
    QString logsFolder() const { return data + QStringLiteral("/Logs"); }
    QString playlistsFolder() const { return data + QStringLiteral("/Playlists"); }
    QString settingsFile() const { return home + QStringLiteral("/.config/Kelvara/Kelvara.ini"); }
};

// Writes the station for `tracks` into `home` (made when missing).
Station writeStation(const QString& home, const std::vector<Track>& tracks);

}  // namespace soak
