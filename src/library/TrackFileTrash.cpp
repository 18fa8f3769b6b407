/*
 * Moves a file to the Trash and logs the reason when that fails.
 */
#include "library/TrackFileTrash.h"

#include <QFile>

#include "core/UiServices.h"
#include "platform/Seam.h"

namespace trackfiletrash {

bool moveToTrash(const QString& title, const QFileInfo& file) {
    QFile moved(file.absoluteFilePath());
    if (moved.moveToTrash()) return true;
    // The reason is read from the QFile that tried the move, since the error is kept in that
    // object.
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
        QStringLiteral("The track \u201C%1\u201D was removed from the library, but its file "
                       "\u201C%2\u201D could not be put in the Trash: %3.")
            .arg(title, file.fileName(), moved.errorString()));
    return false;
}

}  // namespace trackfiletrash
