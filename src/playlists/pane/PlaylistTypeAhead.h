#pragma once
// Type-ahead in the pane's lists: the row that the letters typed so far select.
#include <QString>
#include <QStringList>

namespace PlaylistTypeAhead {

// The first row that starts with `typed`; else, in the saved-playlists list (and in the
// music tree for up to two letters), the first row at or after it in case-blind order; in
// the music tree from three letters on, the first row that contains it. -1 for none.
int match(const QStringList& rows, const QString& typed, bool musicTree);

}  // namespace PlaylistTypeAhead
