#pragma once
// The drag data of a music application ("itun"): one playlist's items by track ID, and the
// tracks, numbered from 1 in the order of `locations` (file URLs).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

inline QByteArray musicAppDrag(const QStringList& locations, const QList<int>& items) {
    QByteArray xml = "<plist version=\"1.0\"><dict><key>Tracks</key><dict>";
    for (int i = 0; i < locations.size(); ++i)
        xml += QStringLiteral("<key>%1</key><dict><key>Location</key><string>%2</string></dict>")
                   .arg(i + 1)
                   .arg(locations[i])
                   .toUtf8();
    xml += "</dict><key>Playlists</key><array><dict><key>Playlist Items</key><array>";
    for (const int id : items)
        xml += QStringLiteral("<dict><key>Track ID</key><integer>%1</integer></dict>")
                   .arg(id)
                   .toUtf8();
    return xml + "</array></dict></array></dict></plist>";
}
