/*
 * Rewrites single texts by fixed rules, without state, so each function depends on its arguments
 * alone. processText chains the text rules, each working on the previous result, which makes their
 * order part of the outcome. splitLastFirst and isJunkYear stand outside that chain, for the
 * caller to apply to a record's fields.
 */
#include "tools/cleaner/TextCleaningRules.h"

#include <QStringList>
#include <array>

#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"
#include "library/zuDbData.h"

namespace textcleaning {
namespace {

bool beginsWith(const QString& text, QLatin1String start) {
    return text.startsWith(start, Qt::CaseInsensitive);
}

// Ignoring case matters after changeCase: upper case turns "&amp;" into "&AMP;", which
// decodeEntities must still find. The text is taken by value, so the caller's copy stays
// unchanged.
QString replaceAll(QString text, QLatin1String from, QLatin1String to) {
    return text.replace(from, to, Qt::CaseInsensitive);
}

QString replaceFirst(QString text, QLatin1String from, QLatin1String to) {
    const qsizetype at = text.indexOf(from, 0, Qt::CaseInsensitive);
    if (at >= 0) text.replace(at, from.size(), to);
    return text;
}

// Every word (a run between spaces) with its first character upper case, the rest lower.
QString titleCaseWords(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        // Only a space starts a word, so "rock-n-roll" becomes "Rock-n-roll".
        if (c == QLatin1Char(' ')) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

}  // namespace

QString changeCase(const QString& text, CaseChange mode) {
    switch (mode) {
        case CaseChange::Lowercase:
            return text.toLower();
        case CaseChange::Uppercase:
            return text.toUpper();
        case CaseChange::Titlecase:
            break;
    }
    // A space after each opening mark makes the next character begin a word; one space
    // after each mark is taken away again afterwards, so a space that was there stays.
    static constexpr std::array<QLatin1String, 4> kMarks = {QLatin1String("("), QLatin1String("{"),
                                                            QLatin1String("["), QLatin1String("*")};
    static constexpr std::array<QLatin1String, 4> kSpaced = {
        QLatin1String("( "), QLatin1String("{ "), QLatin1String("[ "), QLatin1String("* ")};
    QString out = text;
    // "live (at home)" becomes "live ( at home)" here, "Live ( At Home)" in the next step and
    // "Live (At Home)" after the last loop.
    for (std::size_t i = 0; i < kMarks.size(); ++i) out = replaceAll(out, kMarks[i], kSpaced[i]);
    out = titleCaseWords(out);
    for (std::size_t i = 0; i < kMarks.size(); ++i) out = replaceAll(out, kSpaced[i], kMarks[i]);
    return out;
}

QString decodeEntities(const QString& text) {
    QString out = text;
    for (const char* apos : {"&amp;amp;apos;", "&amp;apos;", "&apos;"})
        out = replaceAll(out, QLatin1String(apos), QLatin1String("'"));
    // The longest form goes first. Starting with "&amp;" would turn "&amp;amp;" into "&amp;" and
    // leave it there, as the replaced text isn't scanned again.
    for (const char* amp : {"&amp;amp;amp;", "&amp;amp;", "&amp;"})
        out = replaceAll(out, QLatin1String(amp), QLatin1String("&"));
    // Follows the ampersand step, so a doubly escaped "&amp;lt;" has become "&lt;" by now and ends
    // as "<".
    out = replaceAll(out, QLatin1String("&lt;"), QLatin1String("<"));
    return replaceAll(out, QLatin1String("&gt;"), QLatin1String(">"));
}

QString reduceFileName(const QString& text) {
    return encodedecode::pathPart(text, QStringLiteral("displayname"));
}

QString removeTrackNumber(const QString& text) { return zuDbData::getSongRemoveTrackNum(text); }

QString andToAmpersand(const QString& text) {
    // A text that starts with " and " keeps that first word: " and you and me" becomes " & you &
    // me", then " And you & me". Without a leading space the first word can't match, so "And you
    // and me" gives "And you & me" through the plain replacement below.
    if (beginsWith(text, QLatin1String(" and "))) {
        const QString amp = replaceAll(text, QLatin1String(" and "), QLatin1String(" & "));
        return replaceFirst(amp, QLatin1String(" & "), QLatin1String(" And "));
    }
    return replaceAll(text, QLatin1String(" And "), QLatin1String(" & "));
}

QString featToAmpersand(const QString& text) {
    // The space after "feat." isn't part of the match and stays: "A feat. B" gives "A & B". In "A
    // (feat. B)" a bracket stands before the word, so only the next step applies and gives "A
    // (B)".
    QString out = replaceAll(text, QLatin1String(" feat."), QLatin1String(" &"));
    out = replaceAll(out, QLatin1String("(feat. "), QLatin1String("("));
    return replaceAll(out, QLatin1String(" f/"), QLatin1String(" & "));
}

QString removeLeadingThe(const QString& text) {
    // 4 is the length of "the ". The space is required, so "Theatre" is left alone, and only one
    // article goes: "The The" becomes "The".
    return beginsWith(text, QLatin1String("the ")) ? text.mid(4) : text;
}

QString removeLeadingParen(const QString& text) {
    return text.startsWith(QLatin1Char('(')) ? text.mid(1) : text;
}

QString processText(const QString& text, const Options& o) {
    QString out = text;
    if (o.changeCase) out = changeCase(out, o.caseChange);
    if (o.convertEntities) out = decodeEntities(out);
    if (o.removeFileExtensions) out = reduceFileName(out);
    if (o.removeTrackNumbers) out = removeTrackNumber(out);
    if (o.changeAndToAmp) out = andToAmpersand(out);
    if (o.changeFeatToAmp) out = featToAmpersand(out);
    if (o.removeLeadingThe) out = removeLeadingThe(out);
    if (o.removeLeadingParen) out = removeLeadingParen(out);
    // Runs last, so it also takes away spaces that the earlier rules left at either end.
    if (o.trimSpaces) out = out.trimmed();
    return out;
}

std::optional<ArtistNames> splitLastFirst(const QString& artist, const QString& artistLast) {
    const QLatin1String sep(", ");
    // Two separators, as in "Crosby, Stills, Nash", don't tell which part is the last name, so
    // such an artist is left alone.
    if (!artistLast.isEmpty() || artist.count(sep) != 1) return std::nullopt;
    const qsizetype at = artist.indexOf(sep);
    const QString last = artist.left(at);
    const QString first = artist.mid(at + sep.size());
    // Joining the halves tests both at once. "Earth, Wind & Fire" has one separator, but its
    // second half contains spaces, so a band name like this isn't split.
    if ((last + first).contains(QLatin1Char(' '))) return std::nullopt;
    return ArtistNames{first, last};
}

// 1000 itself is kept. An empty year counts as junk too, but clearing it changes nothing, so
// cleanPosition writes no year for it.
bool isJunkYear(const QString& year) { return encodedecode::leadingNumber(year) < 1000; }

}  // namespace textcleaning
