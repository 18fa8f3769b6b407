#pragma once
// The category texts the editor reads from tracks: whether a text carries a category, and
// the preset that several tracks share. Category texts are names joined by "/".
#include <QString>
#include <QStringList>

namespace categories {

// True when the "/"-joined text holds `name` as a whole name, ignoring case.
bool carries(const QString& text, const QString& name);

// The tracks' category text when every one of them has the same text (ignoring case), else
// the empty text: only categories common to all tracks, written alike, are ticked.
QString commonCategories(const QStringList& trackTexts);

}  // namespace categories
