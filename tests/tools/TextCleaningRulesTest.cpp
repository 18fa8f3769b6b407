// The text cleaner's rules: each rule on its own examples, the rules in their order, the
// opening set of options, and the two record rules.
#include <gtest/gtest.h>

#include <functional>

#include "tools/cleaner/TextCleaningRules.h"

using namespace textcleaning;

namespace {

// Every option off; the case names which rule a row switches on.
Options none() {
    // A newly made Options has some rules switched on already, and these four assignments turn
    // them off. Another rule that starts on would need its own line here, or it would run in every
    // row of the table.
    Options o;
    o.convertEntities = false;
    o.removeFileExtensions = false;
    o.removeTrackNumbers = false;
    o.removeJunkYears = false;
    return o;
}

// One row of the table: `on` alters the options it is given, so a row can name a single setter or
// combine several in a lambda. `name` appears only in the failure message.
struct Case {
    const char* name;
    std::function<void(Options&)> on;
    QString in;
    QString out;
};

// Sets no caseChange, so it relies on title case being what Options starts with; the two setters
// below must choose theirs.
void titlecase(Options& o) { o.changeCase = true; }
void lowercase(Options& o) {
    o.changeCase = true;
    o.caseChange = CaseChange::Lowercase;
}
void uppercase(Options& o) {
    o.changeCase = true;
    o.caseChange = CaseChange::Uppercase;
}
void entities(Options& o) { o.convertEntities = true; }
void fileNames(Options& o) { o.removeFileExtensions = true; }
void trackNumbers(Options& o) { o.removeTrackNumbers = true; }
void andAmp(Options& o) { o.changeAndToAmp = true; }
void featAmp(Options& o) { o.changeFeatToAmp = true; }
void leadingThe(Options& o) { o.removeLeadingThe = true; }
void leadingParen(Options& o) { o.removeLeadingParen = true; }
void trim(Options& o) { o.trimSpaces = true; }
// Takes one case rule only, because caseChange holds a single value. The order of these calls does
// not matter: each sets its own flag, and processText decides the order in which the rules run.
void every(Options& o) {
    titlecase(o), entities(o), fileNames(o), trackNumbers(o), andAmp(o), featAmp(o);
    leadingThe(o), leadingParen(o), trim(o);
}

const std::vector<Case>& cases() {
    // Many rows come in pairs that fix a limit: "Atmosphere" has ten letters and is cut as an
    // extension, "Remastering" has eleven and stays. Likewise 12 and 07 go as track numbers while
    // 7, 99 and 100 stay. "Rock &amp;amp; Roll" needs its entity resolved more than once, since
    // one replacement would leave "Rock &amp; Roll". Leading or doubled spaces in an expected
    // text, as in " Overture", belong there: trimming is off in those rows.
    static const std::vector<Case> table = {
        {"every rule leaves an empty text empty", every, "", ""},
        {"titlecase with brackets", titlecase, "night drive (live) [radio edit]",
         "Night Drive (Live) [Radio Edit]"},
        {"titlecase keeps a space after a mark", titlecase, "( live )", "( Live )"},
        {"titlecase after a star", titlecase, "p*nk rock", "P*Nk Rock"},
        {"titlecase lowers the rest", titlecase, "MORNING SONG", "Morning Song"},
        {"uppercase then entities in any case", [](Options& o) { uppercase(o), entities(o); },
         "don&apos;t stop", "DON'T STOP"},
        {"doubled ampersand entity", entities, "Rock &amp;amp; Roll", "Rock & Roll"},
        {"angle entities", entities, "&lt;Intro&gt;", "<Intro>"},
        {"media extension cut", fileNames, "Morning Song.mp3", "Morning Song"},
        {"path of a media file", fileNames, "Side A/Side B.flac", "Side B"},
        {"colon path of a media file", fileNames, "Act 1: Overture.aiff", " Overture"},
        {"last dot of several", fileNames, "Track.Extended.Version", "Track.Extended"},
        {"ten letters after the dot", fileNames, "Mix.Atmosphere", "Mix"},
        {"eleven letters after the dot", fileNames, "Mix.Remastering", "Mix.Remastering"},
        {"extension not a letter first", fileNames, "Vol.2", "Vol.2"},
        {"space after the dot", fileNames, "Dr. Feelgood", "Dr. Feelgood"},
        {"spaced slash", fileNames, "Side A / Side B", "Side A / Side B"},
        {"a slash with no media extension", fileNames, "AC/DC", "DC"},
        {"two-digit track number", trackNumbers, "12 Morning Song", "Morning Song"},
        {"zero-padded track number", trackNumbers, "07 Morning Song", "Morning Song"},
        {"dashed track number", trackNumbers, "1- Morning Song", "Morning Song"},
        {"spaced dash stays", trackNumbers, "12 - Morning Song", "- Morning Song"},
        {"single digit without zero", trackNumbers, "7 Seconds", "7 Seconds"},
        {"99 is no track number", trackNumbers, "99 Miles", "99 Miles"},
        {"three digits", trackNumbers, "100 Miles", "100 Miles"},
        {"a year alone", trackNumbers, "1999", "1999"},
        {"zero and dash without a space", trackNumbers, "01-Morning Song", "Song"},
        {"and in any case", andAmp, "Salt AND Pepper", "Salt & Pepper"},
        {"first word And stays", andAmp, "And Then There Were None", "And Then There Were None"},
        {"leading spaced and", andAmp, " and more and less", " And more & less"},
        {"feat.", featAmp, "Main Artist feat. Guest", "Main Artist & Guest"},
        {"(feat.", featAmp, "Song Title (feat. Guest)", "Song Title (Guest)"},
        {"f/", featAmp, "Main Artist f/Guest", "Main Artist & Guest"},
        {"f/ with a space", featAmp, "Main Artist f/ Guest", "Main Artist &  Guest"},
        {"ft. stays", featAmp, "Main Artist ft. Guest", "Main Artist ft. Guest"},
        {"leading The in capitals", leadingThe, "THE NIGHT OWLS", "NIGHT OWLS"},
        {"Theory stays", leadingThe, "Theory", "Theory"},
        {"The alone stays", leadingThe, "The", "The"},
        {"the inside stays", leadingThe, "Breathe the Air", "Breathe the Air"},
        {"leading paren", leadingParen, "(Intro) Morning Song", "Intro) Morning Song"},
        {"trailing paren stays", leadingParen, "Morning Song (Intro)", "Morning Song (Intro)"},
        {"trim ends only", trim, "  Morning  Song \t", "Morning  Song"},
        {"case before the article", [](Options& o) { lowercase(o), leadingThe(o); },
         "THE NIGHT OWLS", "night owls"},
        {"entities, file name and number in order",
         [](Options& o) { entities(o), fileNames(o), trackNumbers(o); }, "07 Rock &amp; Roll.mp3",
         "Rock & Roll"},
    };
    return table;
}

TEST(TextCleaningRules, EachRuleAndTheirOrder) {
    for (const Case& c : cases()) {
        // Fresh options for each row, so that a rule switched on by one row cannot leak into the
        // next.
        Options o = none();
        c.on(o);
        EXPECT_EQ(processText(c.in, o), c.out) << c.name;
    }
}

TEST(TextCleaningRules, AFreshWindowsOptionsCutFileNamesAndTrackNumbers) {
    // Deliberately not none(): this test is about the values Options starts with. "07 Rock &amp;
    // Roll.mp3" passes through three of the starting rules, losing its extension, its number and
    // its entity, while "7 Seconds" shows that a single digit without a zero is kept here too.
    const Options opening;
    const std::pair<const char*, const char*> rows[] = {
        {"07 Rock &amp; Roll.mp3", "Rock & Roll"},
        {"12:30 Blues", "Blues"},
        {"Morning Song.mpc", "Morning Song"},
        {"7 Seconds", "7 Seconds"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(processText(QString::fromUtf8(in), opening), QString::fromUtf8(out)) << in;
}

TEST(TextCleaningRules, LastFirstSplit) {
    struct Row {
        const char* artist;
        const char* last;
        bool splits;
        const char* newArtist;
        const char* newLast;
    };
    // A split needs one comma, a space after it, a single word after that and an empty last name.
    // The four refused rows each break one condition: a second word, no space, a second comma, and
    // "Jones" already present, which must not be overwritten.
    const Row rows[] = {
        {"Smith, Anna", "", true, "Anna", "Smith"}, {"Owls, The", "", true, "The", "Owls"},
        {"Smith, Anna Marie", "", false, "", ""},   {"Smith,Anna", "", false, "", ""},
        {"Earth, Wind, Fire", "", false, "", ""},   {"Smith, Anna", "Jones", false, "", ""},
    };
    for (const Row& r : rows) {
        const auto split = splitLastFirst(QString::fromUtf8(r.artist), QString::fromUtf8(r.last));
        // ASSERT rather than EXPECT, because the lines below read through the optional. Rows that
        // expect no split stop at the continue, so their last two columns are never compared.
        ASSERT_EQ(split.has_value(), r.splits) << r.artist;
        if (!split) continue;
        EXPECT_EQ(split->artist, QString::fromUtf8(r.newArtist));
        EXPECT_EQ(split->artistLast, QString::fromUtf8(r.newLast));
    }
}

TEST(TextCleaningRules, JunkYears) {
    // The limit lies between 999 and 1000. Text that is no number counts as junk, and so does an
    // empty year, whereas "2001-05" is kept: something following a four-digit year does not spoil
    // it.
    for (const char* junk : {"0", "85", "999", "abc", ""}) EXPECT_TRUE(isJunkYear(junk)) << junk;
    for (const char* year : {"1000", "1985", "2001-05"}) EXPECT_FALSE(isJunkYear(year)) << year;
}

}  // namespace
