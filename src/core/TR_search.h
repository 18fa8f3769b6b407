#pragma once
// The localized sort option texts that name the library's and the playlists' sort orders
// (the search tells a BPM search by the library's sort option).
#include <QString>

namespace TR {

QString TRbyTitle();
QString TRbyArtist();
QString TRbyAlbum();
QString TRbyYear();
QString TRbyCategory();
QString TRbyBPM();
QString TRbyChart();
QString TRbyDate();
QString TRbyMood();
QString TRbyPlays();
QString TRbyPopularity();
QString TRbyTime();

}  // namespace TR
