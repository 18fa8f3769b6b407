/*
 * Turns the genre text of a tag into a display name, using a fixed table indexed by genre number.
 * A bare number is first wrapped in parentheses, so that "17" and "(17)" take the same path
 * through parseGenre. Text after the closing parenthesis is kept as a fallback for numbers outside
 * the table, though some forms of it are returned at once, ahead of the number. The number parser
 * caps its value, so overlong digit runs cannot overflow.
 */
#include "library/tags/GenreNames.h"

#include <optional>

#include "core/CatchAll.h"

namespace ReadTagsMod {

// A name's position is its genre number, so inserting, removing or reordering an entry renames
// every genre after it. The list is built on the first call and shared by reference from then on.
const QStringList& genreNames() {
    // These names become record genres and category names: every spelling counts.
    // clang-format off
    static const QStringList names = {
        /*   0 */ "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
                  "Jazz", "Metal",
        /*  10 */ "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
                  "Industrial",
        /*  20 */ "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
                  "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk",
        /*  30 */ "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
                  "Sound Clip", "Gospel", "Noise",
        /*  40 */ "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
                  "Instrumental Rock", "Ethnic", "Gothic",
        /*  50 */ "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
                  "Southern Rock", "Comedy", "Cult", "Gangsta",
        /*  60 */ "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret",
                  "New Wave", "Psychadelic", "Rave", "Showtunes",
        /*  70 */ "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro",
                  "Musical", "Rock & Roll", "Hard Rock",
        /*  80 */ "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin",
                  "Revival", "Celtic", "Bluegrass",
        /*  90 */ "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock",
                  "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic",
        /* 100 */ "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony",
                  "Booty Bass", "Primus", "Porn Groove",
        /* 110 */ "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad",
                  "Power Ballad", "Rhythmic Soul", "Freestyle",
        /* 120 */ "Duet", "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall",
    };
    // clang-format on
    return names;
}

namespace {

// The whole number at the start of `s` (sign, digits, a fraction that is cut off), or
// nullopt when no digit follows: "(RX)" and "(Name)" carry no genre number.
std::optional<long long> leadingNumber(QStringView s) {
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to ASCII, for which
    // subtracting '0' is valid.
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
        any = true;
        // Once the value reaches 1,000,000,000 further digits are consumed but not added. It stays
        // below 10^10, far from overflow, and still lies outside the table.
        if (value < 1'000'000'000) value = value * 10 + (s[i].unicode() - '0');
    }
    if (!any) return std::nullopt;
    return negative ? -value : value;
}

// A whole number written as it prints in plain decimal: "17" and "-1", not "017" or "+17".
bool isPlainNumber(QStringView s) {
    const bool negative = s.startsWith(u'-');
    if (negative) s = s.mid(1);
    // Refuses leading zeros and "-0" but accepts "0" itself. Such refused text is not wrapped by
    // parseGenre and comes back as written: "017" stays "017".
    if (s.isEmpty() || s.size() > 18 || (s[0] == u'0' && (s.size() > 1 || negative))) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

QString parseGenre(const QString& genre) {
    return catchAll("ReadTagsMod.parseGenre", [&]() -> QString {
        QString input = genre;
        const QString trimmed = input.trimmed();
        // "-1" becomes "(-1)", which has no table entry and no text after it, so the result is
        // empty.
        if (isPlainNumber(trimmed)) input = u'(' + trimmed + u')';
        if (!input.startsWith(u'(')) return input.trimmed();

        const std::optional<long long> n = leadingNumber(QStringView(input).mid(1));
        QString fallback;
        const qsizetype close = input.indexOf(u')');
        if (close >= 0) {
            const qsizetype next = input.indexOf(u')', close + 1);
            // The text after the first ")" runs up to the next ")" or to the end: "(4)Eurodisco"
            // gives "Eurodisco".
            const QString t =
                next < 0 ? input.mid(close + 1) : input.mid(close + 1, next - close - 1);
            if (!t.isEmpty()) {
                if (!t.startsWith(u'(') || (t.size() > 1 && t[1].isDigit())) {
                    // Only remembered here, since a known number wins: "(4)Eurodisco" becomes
                    // "Disco", while "(200)Eurodisco" becomes "Eurodisco".
                    fallback = t;
                } else if (t.startsWith(QStringLiteral("(("))) {
                    // A doubled parenthesis takes precedence over the number: "(4)((Live)" gives
                    // "Live", not "Disco".
                    return t.mid(2).trimmed();
                } else {
                    return t.trimmed();
                }
            }
        }
        // The range test covers negative and capped numbers, so at() is not called outside the
        // list.
        if (n && *n >= 0 && *n < genreNames().size()) return genreNames().at(int(*n));
        return fallback.trimmed();
    });
}

}  // namespace ReadTagsMod
