#pragma once
// The file renamer's run: the media file of each row of a track list renamed after its
// track's title and artist, in its own folder, with a cue sheet beside it following, and the
// track's record pointed at the new name. A file never replaces another, a name is never
// compared ignoring case, and a rename that fails leaves the media file, its cue sheet and
// the record as they were and ends the run, told with the file that would not go and why. Main
// thread; works in memory on the record store (the library is saved as usual later).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class zuDbData;
class ZuListRows;

namespace filerenamer {

struct RunHooks {
    std::int64_t format = 1;  // the file-name format (0, 1 or 2)
    bool optionKey = false;   // rename the files of native-end tracks too
    std::function<bool()> cancelPressed;
    std::function<void(const QString&)> progress;  // "25%" at every 50th row, when it changed
    std::function<void()> between;                 // a turn for the background work
};

struct RunResult {
    QStringList messages;  // the report lines, in order
    bool cancelled = false;
    bool stopped = false;  // a rename failed
    int renamed = 0;
};

RunResult renameRows(zuDbData& db, const ZuListRows& rows, const RunHooks& hooks);

}  // namespace filerenamer
