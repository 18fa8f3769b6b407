/*
 * Builds the report window's texts from lists of names and a count, keeping no state; the wording
 * comes from the translations, except for the fixed heading of skipped files.
 */
#include "import/DropReport.h"

#include "core/TR.h"

namespace dropreport {

namespace {

QString part(const QString& heading, const QStringList& names) {
    // An empty list gives no heading either, so two empty lists yield an empty text.
    if (names.isEmpty()) return {};
    const QString cr(QChar(13));
    return cr + heading + cr + cr + names.join(cr) + cr;
}

}  // namespace

QString text(const QStringList& skipped, const QStringList& failed) {
    return part(QString::fromLatin1(kSkippedHeading), skipped) +
           part(TR::TRTheseFilesCouldNotBeImportedBecauseTheyAreTheWrongTypeOrCorrupt_col(),
                failed);
}

QString importSummary(int added) {
    if (added == 1) return TR::TR1NewFileWasAddedToTheLibrary_();
    if (added > 1) {
        return TR::TR_X_newFilesWereAddedToTheLibrary_().replace(QStringLiteral("%@"),
                                                                 QString::number(added));
    }
    return TR::TRThereWasNothingNewToImport_();
}

}  // namespace dropreport
