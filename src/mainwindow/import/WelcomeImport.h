#pragma once
// The welcome of a first start with an empty library: the tracks of the music library that
// are new since the last import come into the library, then a short welcome text shows. The
// text is a notice of the opening: it never holds the opening or a station starting by
// itself, and closes itself when nobody answers it. Main thread.
#include <QString>

class form1;

namespace welcomeimport {

// The welcome text; before system version value 10.15 it names "iTunes" where it says
// "Music.app" (this system's text names neither).
QString text(double systemVersion);

// Starts the welcome import of `window`'s opening (a stale native library is loaded first);
// the welcome follows once the import has ended, unless an error stopped it.
void start(form1& window);

}  // namespace welcomeimport
