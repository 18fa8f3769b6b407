#pragma once
// Text comparison of sort keys: letter case ignored (simple case folding), then code point
// order, so that the sorts-last character U+E0000 comes after every ordinary character
// (plain UTF-16 order would put its surrogates before U+E000..U+FFFF).
#include <QString>
#include <QStringView>
#include <cstdint>

namespace SortText {

// U+E0000 as a text: put where an empty album or year must sort after all others.
const QString& sortsLast();
// The key in the form that compareFolded orders.
QString fold(const QString& key);
// Three-way code point comparison of two folded keys (-1, 0, 1).
int compareFolded(QStringView a, QStringView b);
// The first eight code units of a folded key packed into one number, so that comparing two
// prefixes orders the keys as compareFolded does wherever the prefixes differ.
using Prefix = unsigned __int128;
Prefix foldedPrefix(QStringView folded);
// fold both, then compareFolded.
int compare(const QString& a, const QString& b);

}  // namespace SortText
