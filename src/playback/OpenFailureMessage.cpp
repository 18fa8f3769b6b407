/*
 * Words a failed open for the operator, choosing stream or file wording by the record's stored
 * path.
 */
#include "playback/OpenFailureMessage.h"

#include "core/UiServices.h"
#include "core/encodedecode_playback.h"
#include "platform/Seam.h"
#include "playback/AVEngineServices.h"

namespace openfailure {

bool opensAsStream(std::int64_t record) {
    // Record numbers start at 1; anything lower has no path to look up.
    if (record < 1) return false;
    const QString path = Seam<encodedecode::LibraryService>::get().filepath(record, 0);
    return Seam<AVEngineServices>::get().isStreamingURL(path);
}

QStringList lines(std::int64_t code, std::int64_t record, const QFileInfo& file) {
    return encodedecode::PlaybackErrorMessage(code, record, file, opensAsStream(record));
}

QString oneLine(const QStringList& lines) {
    // value() gives empty text for a missing line. "Stream: " and "x" become "Stream: x".
    QString first = lines.value(0);
    while (first.endsWith(QLatin1Char(' '))) first.chop(1);
    return first + QLatin1Char(' ') + lines.value(1);
}

}  // namespace openfailure
