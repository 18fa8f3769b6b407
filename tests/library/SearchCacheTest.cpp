// The folded search copies against a plain reading of the search rules, on a library with
// mixed case, accents, non-Latin letters, characters whose fold leaves ASCII and
// supplementary characters; and records edited between two searches.
#include <gtest/gtest.h>

#include <random>

#include "LibrarySearchTestDb.h"
#include "core/encodedecode_text.h"

namespace {

using Found = std::vector<zuDbData::Index>;

// The search and category rules read directly: containment on the stored texts, ignoring
// letter case, in title order.
Found referenceText(const TestDb& db, const QString& searchText) {
    Found out;
    std::vector<QString> patterns;
    // Decided on the text as typed, before filtering: an opening quote, or text without a space,
    // searches for one run of characters anywhere in the stored text, so lov is found in glove.
    bool phrase = searchText.startsWith(u'"') || !searchText.contains(u' ');
    const QString filtered = encodedecode::filterPunctuation(searchText, false);
    if (phrase) {
        if (filtered.isEmpty()) return out;
    } else {
        // Splitting keeps empty fields, so a doubled space that is still there after filtering
        // adds a pattern of two spaces, which needs two spaces together in the padded text.
        const QStringList fields = filtered.trimmed().split(u' ');
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // The last of several words counts as unfinished unless a space ends the search, and
            // then matches the start of a word: the glo of "love glo" matches glove, but not once
            // a space follows it. A single word with a space after it must match whole.
            const bool open =
                fields.size() > 1 && i + 1 == fields.size() && !searchText.endsWith(u' ');
            patterns.push_back(u' ' + fields[i] + (open ? QString() : QStringLiteral(" ")));
        }
    }
    for (const auto r : db.order(1)) {
        const QString& text = db.record(r).song[12];
        bool match = true;
        if (phrase) {
            match = text.contains(filtered, Qt::CaseInsensitive);
        } else {
            // The added spaces let the first and last words meet patterns that begin and end with
            // a space. All patterns must be found, in whatever order.
            const QString padded = u' ' + text + u' ';
            for (const QString& p : patterns)
                match = match && padded.contains(p, Qt::CaseInsensitive);
        }
        if (match) out.push_back(r);
    }
    return out;
}

// Without a slash the whole text is one category name, and empty text asks for records with no
// category. With a slash, only what follows the first one is split into names, so Rock/Oldies asks
// for Oldies alone.
Found referenceCategories(const TestDb& db, const QString& categoryText, bool matchAny) {
    Found out;
    const qsizetype slash = categoryText.indexOf(u'/');
    QStringList names;
    if (slash >= 0)
        names = categoryText.mid(slash + 1).split(u'/');
    else if (!categoryText.isEmpty())
        names << categoryText;
    for (const auto r : db.order(1)) {
        const QString field = u'/' + db.record(r).song[6] + u'/';
        bool match = names.isEmpty() ? db.record(r).song[6].isEmpty() : !(slash < 0 || matchAny);
        for (const QString& n : names) {
            // An empty name, as from a lone slash, looks for two slashes together; a record
            // without categories has just that.
            const bool in = field.contains(u'/' + n + u'/', Qt::CaseInsensitive);
            match = (slash < 0 || matchAny) ? (match || in) : (match && in);
        }
        if (match) out.push_back(r);
    }
    return out;
}

// Some pairs test folding beyond plain letters: the Kelvin sign folds to k and the long s to s,
// and the two Deseret letters, each a surrogate pair, fold to the same one. The word of two spaces
// puts runs of spaces into the texts.
const QStringList& vocabulary() {
    static const QStringList words = {"Love",
                                      "lOVE",
                                      "glove",
                                      "Café",
                                      "CAFÉ",
                                      "Straße",
                                      "STRASSE",
                                      "Ωμέγα",
                                      "ΩΜΈΓΑ",
                                      "İstanbul",
                                      "istanbul",
                                      "\u212Aelvin",
                                      "kelvin",
                                      "ſun",
                                      "Sun",
                                      "AC/DC",
                                      "Don't",
                                      "rock-n-roll",
                                      QString::fromUcs4(U"\U00010400ser", 4),
                                      QString::fromUcs4(U"\U00010428ser", 4),
                                      QString::fromUcs4(U"Emoji\U0001F600", 6),
                                      "Ünïcödé",
                                      "x",
                                      "a",
                                      "  ",
                                      "The"};
    return words;
}

class SearchFolded : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixed seed repeats the same library on each run with one standard library; the
        // distributions below may give other values in another implementation.
        std::mt19937 rng(4);
        const QStringList& words = vocabulary();
        std::uniform_int_distribution<int> pick(0, static_cast<int>(words.size()) - 1), n(0, 3);
        auto text = [&] {
            QStringList out;
            for (int i = n(rng); i > 0; --i) out << words[pick(rng)];
            return out.join(u' ');
        };
        static const QStringList cats = {"Rock",   "rock",
                                         "Oldies", "Jazz/Rock Classics",
                                         "Ωμέγα",  QString::fromUcs4(U"Cat\U0001F600", 4),
                                         ""};
        std::uniform_int_distribution<int> cat(0, static_cast<int>(cats.size()) - 1);
        for (int i = 0; i < 300; ++i) {
            // Every third record joins two categories with a slash. Either may be empty, which
            // leaves fields such as Rock/ and /Rock, or a lone slash.
            db.add({text(),
                    text(),
                    text(),
                    text(),
                    QString::number(1950 + i % 70),
                    {},
                    cats[cat(rng)] + (i % 3 ? QString() : u'/' + cats[cat(rng)])});
        }
        db.sortDatabase(-1);
    }
    Found search(const QString& text) {
        return Found(results.begin() + 1,
                     results.begin() + 1 + db.searchEngine(text, results, false));
    }
    Found categories(const QString& text, bool any) {
        const auto count = db.searchEngineCat(text, "", any, results, true, true);
        return Found(results.begin() + 1, results.begin() + 1 + count);
    }

    TestDb db;
    // Reused by successive searches. Hits begin at slot 1, and only as many as the engine reports
    // are read, so what an earlier search left beyond them does not matter.
    std::vector<zuDbData::Index> results;
};

TEST_F(SearchFolded, TextSearchesMatchTheRules) {
    const QStringList& words = vocabulary();
    std::vector<QString> queries = {"",
                                    " ",
                                    "  ",
                                    "\"",
                                    "\"love\"",
                                    "\"love ",
                                    "lov",
                                    "LOVE",
                                    "café",
                                    "strasse",
                                    "straße",
                                    "ωμέγα",
                                    "istanbul",
                                    "kelvin",
                                    "sun",
                                    "ac dc",
                                    "dont",
                                    "rock n",
                                    "love glove ",
                                    "emoji",
                                    QString::fromUcs4(U"\U00010428", 1),
                                    "a x",
                                    "x a",
                                    "e",
                                    "unicode",
                                    "the love",
                                    "love  glove",
                                    "a  "};
    // Each word is searched alone, then followed by love, then by "the" and a space, which covers
    // an unfinished and a finished last word. left(3) counts UTF-16 units, so from a Deseret word
    // it takes the surrogate pair and one letter.
    for (const QString& a : words) {
        for (const QString& b : {QString(), QStringLiteral("love"), QStringLiteral("the ")}) {
            queries.push_back(b.isEmpty() ? a : a + u' ' + b);
            queries.push_back(u'"' + a.left(3) + u'"');
        }
    }
    for (const QString& q : queries) {
        EXPECT_EQ(search(q), referenceText(db, q)) << q.toStdString();
    }
    // Something is found at all, so the comparison means something.
    EXPECT_GT(search("love").size(), 20u);
}

TEST_F(SearchFolded, CategorySearchesMatchTheRules) {
    // The lone slash and the one at the end of /Rock/ bring in an empty name. For texts without a
    // slash the reference gives the same answer for both values of any.
    for (const QString& c :
         {QString(), QStringLiteral("Rock"), QStringLiteral("ROCK"), QStringLiteral("/Rock/Oldies"),
          QStringLiteral("Rock/Oldies"), QStringLiteral("/Rock/"),
          QStringLiteral("/Rock Classics/ωμέγα"), QStringLiteral("/Jazz"),
          QString::fromUcs4(U"/cat\U0001F600", 5), QStringLiteral("/")}) {
        for (const bool any : {true, false}) {
            EXPECT_EQ(categories(c, any), referenceCategories(db, c, any))
                << c.toStdString() << any;
        }
    }
}

TEST_F(SearchFolded, EditedRecordsAreFoundByTheirNewText) {
    ASSERT_EQ(search("zebra"), Found{});
    const zuDbData::Index r = db.dissort(7, 1);
    db.title(r, 0, QStringLiteral("Zebra Crossing"));
    EXPECT_EQ(search("zebra"), Found{r});
    EXPECT_EQ(search("\"zebra crossing\""), Found{r});
    db.title(r, 0, QStringLiteral("Quagga"));
    EXPECT_EQ(search("zebra"), Found{});
    EXPECT_EQ(search("quagga"), Found{r});
    // The reference reads column 12 itself, so this also shows that the new title reached the
    // stored text.
    EXPECT_EQ(search("quagga"), referenceText(db, "quagga"));

    // A text written straight into the column, and a new record, are seen the same way.
    db.setColumnText(r, 12, QStringLiteral("Okapi"));
    // Column 12 was overwritten while the title was left at Quagga, so the search must follow the
    // stored text and not the title.
    EXPECT_EQ(search("quagga"), Found{});
    EXPECT_EQ(search("okapi"), Found{r});
    const auto added = db.add({"Okapi Blues", "Nobody"});
    db.sortDatabase(-1);
    // The space after okapi makes it a whole word, which both the changed record and the new one
    // have; adding blues then leaves just the new one.
    EXPECT_EQ(search("okapi ").size(), 2u);
    EXPECT_EQ(search("okapi blues"), Found{added});

    db.setColumnText(r, 6, QStringLiteral("Savanna"));
    EXPECT_EQ(categories("savanna", true), Found{r});
    db.setColumnText(r, 6, QStringLiteral("Desert"));
    EXPECT_EQ(categories("savanna", true), Found{});
    // With any set to true one matching name is enough, so the second name, which the record
    // lacks, does not hide it.
    EXPECT_EQ(categories("/desert/none", true), Found{r});
}

}  // namespace
