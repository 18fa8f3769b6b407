/*
 * Checks the table of file types and the three uses made of it: building dialog filters, matching
 * file names, and deciding what kind of document the desktop has handed over. The types are shared
 * objects reached through static accessors after _Initialize has run, so the fixture calls that
 * before each test. Expected values are plain UTF-8 literals, converted for each comparison.
 */
#include <gtest/gtest.h>

#include "core/FileTypes.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class FileTypesTest : public ::testing::Test {
  protected:
    // This runs again for each test in the same process, so repeated calls must be harmless; the
    // test of the second call below holds it to that.
    void SetUp() override { FileTypes::_Initialize(); }
};

TEST_F(FileTypesTest, TheNineTypesAndTheirFields) {
    struct Row {
        FileTypePtr type;
        const char *name, *extensions, *macType, *creator;
        bool imported;
        const char *conformsTo, *uti, *mime;
    };
    // The expected extension lists are separated by semicolons and carry their dots, and matching
    // and filters work from this form. The wildcard type uses ".*".
    const Row rows[] = {
        {FileTypes::SpecialAny(), "special/any", ".*", "????", "????", true, "public.data",
         "public.content", "application/octet-stream"},
        {FileTypes::EventsList(), "Kelvara Events List", ".evn", "eVNT", "KELV", false,
         "public.text, public.data", "com.kelvara.kelvara.evn", "application/x-kelvara-events"},
        {FileTypes::MIDIPreset(), "Kelvara MIDI Preset", ".rizu", "mPRE", "KELV", false,
         "public.xml, public.data", "com.kelvara.kelvara.rizu",
         "application/x-kelvara-midi-preset"},
        {FileTypes::ImagePng(), "image/png", ".png", "PNGf", "ogle", true, "public.data",
         "public.png", "image/png"},
        {FileTypes::ImageJpeg(), "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", true,
         "public.data", "public.jpeg", "image/jpeg"},
        {FileTypes::ImageGif(), "image/gif", ".gif", "GIFf", "prvw", true, "public.data",
         "com.compuserve.gif", "image/gif"},
        {FileTypes::TextPlain(), "text/plain", ".asc;.ascii;.text;.txt", "TEXT", "????", true,
         "public.data", "public.text", "text/plain"},
        {FileTypes::TextLog(), "TextLog", ".log;.tsv;.txt", "TEXT", "????", true, "public.data",
         "public.text", "text/x-log"},
        {FileTypes::TextTabSeparatedValues(), "text/tab-separated-values", ".tsv", "TEXT", "", true,
         "public.data", "public.tab-separated-values-text", "text/tab-separated-values"},
    };
    for (const Row& r : rows) {
        // The assertion stops the test on a null type, because the lines after it dereference the
        // pointer.
        ASSERT_TRUE(r.type) << r.name;
        EXPECT_EQ(r.type->Name, u(r.name));
        EXPECT_EQ(r.type->Extensions, u(r.extensions)) << r.name;
        EXPECT_EQ(r.type->MacType, u(r.macType)) << r.name;
        EXPECT_EQ(r.type->MacCreator, u(r.creator)) << r.name;
        // MIMEType is empty for all nine types; the MIME string is held in linuxMimeType.
        EXPECT_TRUE(r.type->MIMEType.isEmpty()) << r.name;
        EXPECT_EQ(r.type->Imported, r.imported) << r.name;
        EXPECT_EQ(r.type->ConformsTo, u(r.conformsTo)) << r.name;
        EXPECT_EQ(r.type->UTI, u(r.uti)) << r.name;
        EXPECT_EQ(r.type->linuxMimeType, u(r.mime)) << r.name;
    }
}

TEST_F(FileTypesTest, SameObjectEveryCallAndAfterASecondInitialize) {
    const FileTypePtr log = FileTypes::TextLog();
    FileTypes::_Initialize();
    // Compares addresses and not contents, so a second initialization that built equal but new
    // objects would fail.
    EXPECT_EQ(FileTypes::TextLog().get(), log.get());
}

TEST_F(FileTypesTest, DialogFiltersAndFileNames) {
    EXPECT_EQ(FileTypes::MIDIPreset()->nameFilter(), u("Kelvara MIDI Preset (*.rizu)"));
    // The wildcard becomes "*" and not "*.*", so that names without a dot are offered as well.
    EXPECT_EQ(FileTypes::SpecialAny()->nameFilter(), u("special/any (*)"));
    // The extensions of several types are joined in the order of the types, under the label given.
    EXPECT_EQ(
        FileTypes::nameFilter(
            {FileTypes::ImagePng(), FileTypes::ImageJpeg(), FileTypes::ImageGif()}, u("Images")),
        u("Images (*.png *.jfif *.jpe *.jpeg *.jpg *.gif)"));
    // Without a label the type names are joined by commas. Both types have .tsv, but the filter
    // lists it once.
    EXPECT_EQ(FileTypes::nameFilter({FileTypes::TextLog(), FileTypes::TextTabSeparatedValues()}),
              u("TextLog, text/tab-separated-values (*.log *.tsv *.txt)"));

    // ".tsv" and ".txt" belong to more than one type.
    EXPECT_TRUE(FileTypes::TextLog()->matchesFileName(u("export.TSV")));
    EXPECT_TRUE(FileTypes::TextTabSeparatedValues()->matchesFileName(u("export.tsv")));
    EXPECT_TRUE(FileTypes::TextPlain()->matchesFileName(u("notes.txt")));
    EXPECT_FALSE(FileTypes::TextTabSeparatedValues()->matchesFileName(u("notes.txt")));
    // The name consists of the letters alone, with no dot, so it has no extension to match.
    EXPECT_FALSE(FileTypes::ImagePng()->matchesFileName(u("png")));
    EXPECT_TRUE(FileTypes::SpecialAny()->matchesFileName(u("no extension")));
    EXPECT_TRUE(
        FileTypes::matchesAny({FileTypes::ImagePng(), FileTypes::ImageGif()}, u("cover.gif")));
    EXPECT_FALSE(
        FileTypes::matchesAny({FileTypes::ImagePng(), FileTypes::ImageGif()}, u("cover.jpg")));
}

TEST_F(FileTypesTest, DocumentsOpenedFromTheDesktop) {
    using K = FileTypes::DocumentKind;
    struct Case {
        const char *ext, *macType, *typeName;
        K kind;
    };
    // Any one of the three inputs is enough to recognize a document: the extension with or without
    // its dot and in any case, the Mac type code, or the type name. When they disagree the preset
    // wins, so "evn" with code mPRE is a preset.
    const Case cases[] = {
        {"rizu", "", "", K::MIDIPreset},
        {".RIZU", "", "", K::MIDIPreset},
        {"", "mPRE", "", K::MIDIPreset},
        {"xml", "", "Kelvara MIDI Preset", K::MIDIPreset},
        {"evn", "", "", K::EventsList},
        {"", "eVNT", "", K::EventsList},  // name without ".evn"
        {"txt", "", "Kelvara Events List", K::EventsList},
        {"evn", "mPRE", "", K::MIDIPreset},  // the preset test comes first
        {"txt", "TEXT", "text/plain", K::Other},
        {"", "", "", K::Other},
        {"", "evnt", "", K::Other},  // codes are exact
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTypes::documentKind(u(c.ext), u(c.macType), u(c.typeName)), c.kind)
            << c.ext << "/" << c.macType << "/" << c.typeName;
    }
}

}  // namespace
