#pragma once
// A removed track's file put in the Trash, as the library's removals that trash files do it
// (Remove from Library with Trash File ticked, removing a category with its tracks' files). A
// file that stays where it was (a locked file, a Trash that cannot be written) is told in the
// report window, once for each such file, with the reason; the record goes all the same.
// Main thread.
#include <QFileInfo>
#include <QString>

namespace trackfiletrash {

// False, after telling it, when the file could not be put in the Trash.
bool moveToTrash(const QString& title, const QFileInfo& file);

}  // namespace trackfiletrash
