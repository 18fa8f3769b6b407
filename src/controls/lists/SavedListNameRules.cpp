/*
 * Checks a typed name against the saving rules and returns the text of the first refusal, or an
 * empty string.
 */
#include "controls/lists/SavedListNameRules.h"

#include <QFileInfo>

#include "library/playlistfile/PlaylistNames.h"

namespace savedlists {

QString nameRefusal(const QString& folder, const QString& name) {
    // Leading spaces are ignored for this test, so " .mix" is refused as well.
    if (name.trimmed().startsWith(u'.'))
        return QStringLiteral(
            "A playlist name cannot start with a period. Please choose another name.");
    // The message names the existing list in its own spelling, which the user can type to replace
    // it.
    if (const QString twin = PlaylistNames::caseTwin(folder, name); !twin.isEmpty())
        return QStringLiteral(
                   "The playlist \u201C%1\u201D already exists with other capital letters. Use "
                   "that spelling to replace it, or choose another name.")
            .arg(PlaylistNames::displayNameFor(QFileInfo(twin).fileName()));
    return {};
}

}  // namespace savedlists
