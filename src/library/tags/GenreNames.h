#pragma once
// The 126 ID3v1 genre names and the naming of genre values as tags carry them.
#include <QString>
#include <QStringList>

namespace ReadTagsMod {

// Names 0 to 125, spelled exactly as ID3v1 lists them.
const QStringList& genreNames();

// A genre value ("17", "(17)", "(4)Eurodisco", "Rock") to a genre name: a number alone or
// in parentheses gives its table name, text after an unknown number is the fallback, a plain
// name comes back trimmed.
QString parseGenre(const QString& genre);

}  // namespace ReadTagsMod
