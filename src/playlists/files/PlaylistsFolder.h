#pragma once
// The "Playlists" folder of the data folder, where saved playlists and schedules live.
#include <QString>

// Empty while the data folder is not known.
QString playlistsFolder();
