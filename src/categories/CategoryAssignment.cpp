/*
 * Compares category texts as plain strings, without touching the database.
 */
#include "categories/CategoryAssignment.h"

namespace categories {

bool carries(const QString& text, const QString& name) {
    // Slashes around both sides rule out partial matches: "Rock" is not found in "Hard Rock/Jazz".
    return !name.isEmpty() &&
           (u'/' + text + u'/').contains(u'/' + name + u'/', Qt::CaseInsensitive);
}

QString commonCategories(const QStringList& trackTexts) {
    if (trackTexts.isEmpty()) return {};
    for (qsizetype i = 1; i < trackTexts.size(); ++i) {
        if (trackTexts[i].compare(trackTexts[i - 1], Qt::CaseInsensitive) != 0) return {};
    }
    return trackTexts.first();
}

}  // namespace categories
