// Genre names and the naming of genre values.
#include <gtest/gtest.h>

#include "library/tags/GenreNames.h"

using ReadTagsMod::genreNames;
using ReadTagsMod::parseGenre;

// The spellings are expected as the table has them, even where two entries disagree, as 67 and 93
// do. The size is asserted first, so a shorter table ends the test before index 125 is read.
TEST(Genre, TableSpellings) {
    ASSERT_EQ(genreNames().size(), 126);
    EXPECT_EQ(genreNames()[0], "Blues");
    EXPECT_EQ(genreNames()[40], "AlternRock");
    EXPECT_EQ(genreNames()[67], "Psychadelic");
    EXPECT_EQ(genreNames()[85], "Bebob");
    EXPECT_EQ(genreNames()[93], "Psychedelic Rock");
    EXPECT_EQ(genreNames()[123], "A capella");
    EXPECT_EQ(genreNames()[125], "Dance Hall");
}

// A bare number counts only without sign or leading zero. A known number in brackets beats the
// text behind it, so "(4)Eurodisco" gives Disco; 200 has no name, so "(200)Eurodisco" keeps its
// text.
TEST(Genre, ParseGenre) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"17", "Rock"},
        {"(17)", "Rock"},
        {" 17 ", "Rock"},
        {"017", "017"},
        {"+17", "+17"},
        {"17 Rock", "17 Rock"},
        {"(51)(39)", "Techno-Industrial"},
        {"(4)Eurodisco", "Disco"},
        {"(200)Eurodisco", "Eurodisco"},
        {"(200)", ""},
        {"(255)", ""},
        {"-1", ""},
        {"(125)", "Dance Hall"},
        {"(126)", ""},
        {"Rock", "Rock"},
        {"  Deep House  ", "Deep House"},
        {"(55)((Thinking)", "Thinking"},
        {"(55)(Thinking", "(Thinking"},
        {"(RX)", ""},
        {"(CR)Cover", "Cover"},
        {"(17", "Rock"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(parseGenre(QString::fromUtf8(c.in)), c.out) << c.in;
}
