/*
 * Turns the outcome of a tag write into the operator's line and logs it; an empty line means there
 * is nothing to tell.
 */
#include "library/TagWriteResult.h"

#include "core/UiServices.h"
#include "platform/Seam.h"

namespace tagwrite {

QString unwrittenLine(const TagWriteResult& result) {
    switch (result.outcome) {
        case TagWriteResult::Outcome::ReadOnly:
            // Both values go in with one arg call, so a title that itself holds "%2" is kept as it
            // is; two chained calls would put the file name into it.
            return QStringLiteral(
                       "The track \u201C%1\u201D was saved in the library, but its file "
                       "\u201C%2\u201D is read-only: its tag was not written.")
                .arg(result.title, result.fileName);
        case TagWriteResult::Outcome::Failed:
            return QStringLiteral(
                       "The track \u201C%1\u201D was saved in the library, but its tag could "
                       "not be written into \u201C%2\u201D.")
                .arg(result.title, result.fileName);
        case TagWriteResult::Outcome::NothingToWrite:
        case TagWriteResult::Outcome::Written:
            break;
    }
    return {};
}

void tellUnwritten(const TagWriteResult& result) {
    const QString line = unwrittenLine(result);
    if (!line.isEmpty()) Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

}  // namespace tagwrite
