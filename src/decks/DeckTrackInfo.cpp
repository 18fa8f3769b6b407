/*
 * Builds a one-line summary of a record from the library database. Empty fields are left out
 * together with their separators, so a record with none of them gives an empty string.
 */
#include "decks/DeckTrackInfo.h"

#include "core/TR.h"
#include "core/encodedecode_time.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace decks {

namespace {

void addPart(QString& line, const QString& part) {
    // The first part gets no separator: with no album or year the line starts at "Top 3".
    if (!line.isEmpty()) line += QStringLiteral(" | ");
    line += part;
}

}  // namespace

QString trackInfoLine(std::int64_t record) {
    const zuDb& db = zuDbMod::zuData();
    QString line = db.album(record, 0);
    const QString year = db.year(record, 0);
    // Joined straight to the album, not as a part of its own. Without an album this leaves a
    // leading space, which the final trim removes.
    if (!year.isEmpty()) line += QStringLiteral(" (") + year + u')';
    const QString chart = db.highestChart(record, 0);
    // The chart text as a number in its shortest form: "03" is Top 3.
    if (!chart.isEmpty())
        addPart(line, TR::TRTop() + u' ' + QString::number(encodedecode::leadingNumber(chart)));
    const QString categories = db.categories(record, 0);
    if (!categories.isEmpty()) addPart(line, categories);
    if (!db.playcount(record, 0).isEmpty()) addPart(line, db.playCountWithVerb(record, 0));
    return line.trimmed();
}

}  // namespace decks
