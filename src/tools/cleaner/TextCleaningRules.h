#pragma once
// The text cleaner's rules as plain functions of a text and the operator's choices: the
// nine text rules of processText, applied in a fixed order, and the two rules that look at
// a whole record (the "Last, First" artist split and the junk year). Nothing here touches
// the library or a window.
#include <QString>
#include <optional>

namespace textcleaning {

enum class CaseChange { Titlecase, Lowercase, Uppercase };

// One flag per rule. The defaults are those of a fresh cleaner window: entities, file names,
// leading track numbers and junk years.
struct Options {
    bool changeCase = false;
    CaseChange caseChange = CaseChange::Titlecase;
    bool convertEntities = true;
    bool removeFileExtensions = true;
    bool removeTrackNumbers = true;
    bool changeAndToAmp = false;
    bool changeFeatToAmp = false;
    bool removeLeadingThe = false;
    bool removeLeadingParen = false;
    bool trimSpaces = false;
    bool artistLastFirst = false;
    bool removeJunkYears = true;
};

// The nine text rules, each only when its option is on, each on the result of the one
// before: case, entities, file name, track number, "and", "feat.", "The", "(", trim.
QString processText(const QString& text, const Options& options);

// Each rule on its own, in the order processText runs them.
QString changeCase(const QString& text, CaseChange mode);
QString decodeEntities(const QString& text);
// The display name of a file path, only for a text that ends in a media file's extension:
// "AC/DC" or "Mix.Atmosphere" are names, not files, and stay as they are.
QString reduceFileName(const QString& text);
QString removeTrackNumber(const QString& text);
QString andToAmpersand(const QString& text);
QString featToAmpersand(const QString& text);
QString removeLeadingThe(const QString& text);
QString removeLeadingParen(const QString& text);

struct ArtistNames {
    QString artist;
    QString artistLast;
};
// "Smith, Anna" with no last name yet gives artist "Anna" and last name "Smith"; nothing
// when the artist is not two single words around one ", " or the last name is already set.
std::optional<ArtistNames> splitLastFirst(const QString& artist, const QString& artistLast);

// A year whose number is below 1000 ("0", "85", "abc", "") is no year.
bool isJunkYear(const QString& year);

}  // namespace textcleaning
