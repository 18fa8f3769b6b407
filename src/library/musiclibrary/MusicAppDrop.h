#pragma once
// Tracks dragged out of a music application: the "itun" drag data is a property list naming
// the dragged playlists' items by track ID and each track's file location. `droppedFiles`
// gives those files in drop order (a track met twice comes twice; locations that name no
// file are left out); `resolveiTunesDrop` turns them into library records, importing the
// files that the library lacks, with one library-wide refresh when the drop added records.
// Main thread. The caller hides the import progress window afterwards.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <vector>

class zuDb;

namespace musiclibrary {

QStringList droppedFiles(const QByteArray& data);

struct MusicAppDrop {
    std::vector<std::int64_t> records;  // each record of 1 or more, repeats included
    QStringList failed;                 // paths neither in the library nor importable
    // The resolution of the last file: its record, below 1 when it failed; 0 with no file.
    std::int64_t result = 0;
};

MusicAppDrop resolveiTunesDrop(zuDb& db, const QByteArray& data);

}  // namespace musiclibrary
