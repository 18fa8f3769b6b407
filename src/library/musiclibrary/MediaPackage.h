#pragma once
// The playing time of a media package: a ".movpkg" folder in which a downloaded stream is
// kept as segments. Its "boot.xml" names the streams; the first one's "StreamInfoBoot.xml"
// lists the segments with their start ("Tim=") and duration ("Dur="), and the end of the
// last one is the package's length. Both files are searched as plain text. Any thread.
#include <QString>

namespace musiclibrary {

// Seconds; 0 when the folder, an index file or the times are missing.
double getMovPkgDuration(const QString& package);

// True for a path whose last component ends with ".movpkg", ignoring case.
bool isMediaPackage(const QString& path);

}  // namespace musiclibrary
