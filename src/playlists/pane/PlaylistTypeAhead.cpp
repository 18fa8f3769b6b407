/*
 * Finds the row that typed text jumps to, preferring the first row that starts with it; -1 means
 * empty text or no hit.
 */
#include "playlists/pane/PlaylistTypeAhead.h"

namespace PlaylistTypeAhead {

int match(const QStringList& rows, const QString& typed, bool musicTree) {
    if (typed.isEmpty()) return -1;
    const qsizetype n = typed.size();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].left(n).compare(typed, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    const bool contains = musicTree && n >= 3;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // In ascending rows "Alpha", "Blues", "Rock", typing "bm" lands on "Rock", the first
        // prefix not below it.
        const bool hit = contains ? rows[i].contains(typed, Qt::CaseInsensitive)
                                  : rows[i].left(n).compare(typed, Qt::CaseInsensitive) >= 0;
        if (hit) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace PlaylistTypeAhead
