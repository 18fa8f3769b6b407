/*
 * Checks how an XML file lying beside a WAV supplies tag fields that are still empty. Most tests
 * hand XML bytes straight to WAVApplySidecar through one helper and inspect the returned fields;
 * the others go through readWAV with a fixture, or through WAVOpenXMLFile with files in a
 * temporary folder. Fields filled earlier win over the XML, and values that stand for nothing,
 * such as a year of "0", are cleared once a side-car has been applied. Broken XML must still yield
 * what can be found in it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "library/tags/TagFields.h"
#include "library/tags/WAVChunks.h"
#include "library/tags/WAVSidecar.h"

using namespace ReadTagsMod;

namespace {

// The macro must expand to a string literal, since it is joined to the next literal at compile
// time.
const QString kFixtures = QStringLiteral(KELVARA_FIXTURES_DIR "/tags/");

// The fields are taken by value, so a caller can pass prepared ones and reuse them unchanged.
TagFields apply(const QByteArray& xml, TagFields t = {}) {
    WAVApplySidecar(xml, t);
    return t;
}

// ASSERT_TRUE only leaves this helper, not the calling test, and it requires a void function. The
// file is flushed and closed on return, before anything reads it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(SidecarTest, FillsWhatTheChunkReaderLeftEmpty) {
    TagFields t;
    ASSERT_TRUE(readWAV(kFixtures + "mp4flac_info.wav", t));
    EXPECT_EQ(t.titleTag, "Wav Title");          // set by the chunk reader, kept
    EXPECT_EQ(t.albumTag, "Rock & Roll");        // entity decoded
    EXPECT_EQ(t.publisherTag, "Wav Copyright");  // kept
    EXPECT_EQ(t.yearTag, "2004");
    EXPECT_EQ(t.introTag, ":15");
    EXPECT_EQ(t.composerTag, "Comp");  // the text of a nested element
}

TEST(SidecarTest, BuildsThePublisherText) {
    const struct {
        const char* xml;
        const char* publisher;
    } cases[] = {
        {"<T><Marketing_Label>L</Marketing_Label></T>", "L"},
        {"<T><P_Line_Copyright_Owner>O</P_Line_Copyright_Owner></T>", "O"},
        {"<T><Marketing_Label>L</Marketing_Label><P_Line_Copyright_Owner>O</P_Line_Copyright_Owner>"
         "<Copyright_Date>D</Copyright_Date><Catalog_Number>C</Catalog_Number></T>",
         "D L/O (C)"},
        {"<T><Copyright_Date>D</Copyright_Date><Catalog_Number>C</Catalog_Number></T>", ""},
    };
    // With all four parts the text is date, label/owner, then the catalog number in brackets. Date
    // and catalog number alone give nothing: a label or an owner is needed.
    for (const auto& c : cases) EXPECT_EQ(apply(c.xml).publisherTag, c.publisher) << c.xml;
    TagFields set;
    set.publisherTag = "Chunk";
    EXPECT_EQ(apply("<T><Marketing_Label>L</Marketing_Label></T>", set).publisherTag, "Chunk");
}

TEST(SidecarTest, ReadsElementsAsXml) {
    // The title is found in lower case, with an attribute and one level deeper, and wins over the
    // later Title. &#233; becomes the two UTF-8 bytes C3 A9, and inside CDATA the angle brackets
    // are plain text.
    TagFields t = apply(
        "<?xml version='1.0'?><Root><Meta><title lang='en'>  First &amp; &#233;  </title></Meta>"
        "<Title>Second</Title><Artist></Artist><ISRC><![CDATA[GB<1>]]></ISRC></Root>");
    EXPECT_EQ(t.titleTag, "  First & \xC3\xA9  ");  // first one, blanks kept, references decoded
    EXPECT_EQ(t.artistTag, "");
    EXPECT_EQ(t.recordIdTag, "GB<1>");

    // Clean-ups run on what any reader set; fields already set are not replaced.
    TagFields before;
    // "0" counts as no value for year and intro. Both are cleared although this XML mentions
    // neither of them.
    before.yearTag = "0";
    before.introTag = "0";
    before.titleTag = "Kept";
    t = apply("<Root><Title>New</Title></Root>", before);
    EXPECT_EQ(t.yearTag, "");
    EXPECT_EQ(t.introTag, "");
    EXPECT_EQ(t.titleTag, "Kept");
    before = {};
    before.introTag = ":7";
    EXPECT_EQ(apply("<Root/>", before).introTag, ":7");

    // A document that breaks off keeps what came before the fault.
    t = apply("<Root><Title>Early</Title><Artist>Never closed");
    EXPECT_EQ(t.titleTag, "Early");
    // Entity expansion does not run away.
    const QByteArray bomb =
        "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b "
        "'&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
        "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
        "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>]>"
        "<r><Title>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</Title></r>";
    // Each entity repeats the one before ten times: a is 10 characters, b 100, up to f with
    // 1,000,000. Ten times f would make a title of 10,000,000, ten times the limit checked here.
    EXPECT_LE(apply(bomb).titleTag.size(), 1000000);
}

// Side-cars written by hand or by other systems are often not well-formed XML: what the XML
// reader cannot reach is still found by its tags in the raw text.
TEST(SidecarTest, SearchesMalformedSidecarsForTheirTags) {
    // The field is a pointer to member, so one table can check a different field in each row. The
    // same document appears twice where text both at and after the fault matters.
    const struct {
        const char* what;
        QByteArray xml;
        QByteArray TagFields::*field;
        QByteArray expected;
    } cases[] = {
        {"a bare ampersand", "<T><Artist>Simon & Garfunkel</Artist><Title>Sound</Title></T>",
         &TagFields::artistTag, "Simon & Garfunkel"},
        {"after a bare ampersand", "<T><Artist>Simon & Garfunkel</Artist><Title>Sound</Title></T>",
         &TagFields::titleTag, "Sound"},
        {"no single root", "<Title>A</Title><Artist>B</Artist>", &TagFields::artistTag, "B"},
        {"before the second root", "<Title>A</Title><Artist>B</Artist>", &TagFields::titleTag, "A"},
        {"Latin-1 bytes", "<T><Album_Name>Caf\xE9</Album_Name><ISRC>GB1</ISRC></T>",
         &TagFields::recordIdTag, "GB1"},
        {"unclosed up to the next start tag", "<T><Title>One<Title>Two</Title></T>",
         &TagFields::titleTag, "One"},
        {"unclosed to the end", "<T><Title>Early</Title><Artist>Never closed",
         &TagFields::artistTag, "Never closed"},
        {"tags in any case", "<T><artist>x & y</ARTIST></T>", &TagFields::artistTag, "x & y"},
        {"an empty element", "<T><Title></Title>&</T>", &TagFields::titleTag, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(apply(c.xml).*(c.field), c.expected) << c.what;
}

TEST(SidecarTest, FindsTheFileBesideTheWav) {
    // The extension is replaced whatever its case, and the new one is in lower case.
    EXPECT_EQ(sidecarPath("/m/Song.wav"), "/m/Song.xml");
    EXPECT_EQ(sidecarPath("/m/Song.WAV"), "/m/Song.xml");

    QTemporaryDir dir;
    const QString wav = dir.filePath("Song.WAV");
    writeFile(wav, "RIFF");
    TagFields t;
    EXPECT_FALSE(WAVOpenXMLFile(wav, t));  // no side-car
    t.yearTag = "0";
    // Without a side-car even the clean-up of "0" does not run, unlike below, where the same year
    // is cleared although the side-car has no year.
    EXPECT_FALSE(WAVOpenXMLFile(wav, t));
    EXPECT_EQ(t.yearTag, "0");  // untouched without a side-car

    writeFile(dir.filePath("Song.xml"), "<T><Title>Beside</Title></T>");
    EXPECT_TRUE(WAVOpenXMLFile(wav, t));
    EXPECT_EQ(t.titleTag, "Beside");
    EXPECT_EQ(t.yearTag, "");

    // A file far beyond any side-car's size is not read.
    writeFile(dir.filePath("Song.xml"),
              "<T><Artist>Big</Artist>" + QByteArray(kSidecarMaxBytes, ' ') + "</T>");
    // The tags add 27 bytes to kSidecarMaxBytes blanks, so the file is just over the limit. The
    // artist stands at the very front, so reading even a part of the file would show up in the
    // field.
    TagFields big;
    EXPECT_FALSE(WAVOpenXMLFile(wav, big));
    EXPECT_EQ(big.artistTag, "");
}
