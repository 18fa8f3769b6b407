// The property-list reader: the value kinds of an exported music library, the typed reads
// that refuse another kind, and the inputs it refuses whole (entity declarations, other
// documents, damage).
#include <gtest/gtest.h>

#include "library/musiclibrary/PropertyList.h"

namespace {

// Follows the property-list reader from raw bytes to typed values. A body is wrapped in the usual
// plist header, except where a refused case brings its own whole document. Parsing yields either a
// root value or an error text, so the tests look at root before using it. Values are then reached
// by key or by index, and a typed read of the wrong kind throws.
QByteArray plist(const char* body) {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">") +
           body + "</plist>";
}

TEST(PropertyListTest, ReadsEveryValueKindOfALibrary) {
    const PlistDocument doc = PropertyList::parse(
        plist("<dict><key>Major Version</key><integer>1</integer>"
              "<key>Name</key><string>Caf\xC3\xA9 &amp; Bar</string>"
              "<key>Show</key><true/><key>Hide</key><false/>"
              "<key>Date</key><date>2020-05-01T10:20:30Z</date>"
              "<key>Playlists</key><array><dict><key>Name</key><string>A</string></dict>"
              "<string>B</string></array></dict>"));
    // Ends the test when parsing failed, since the next line dereferences root; the reader's own
    // error text is printed.
    ASSERT_TRUE(doc.root) << doc.error.toStdString();
    const PlistValue& root = *doc.root;
    EXPECT_EQ(root.find("Major Version")->toInteger(), 1);
    EXPECT_EQ(root.find("Name")->toString(), QString::fromUtf8("Caf\xC3\xA9 & Bar"));
    EXPECT_TRUE(root.find("Show")->toBool());
    EXPECT_FALSE(root.find("Hide")->toBool());
    // The trailing Z marks UTC. QDateTime compares instants, so reading the text as local time
    // would fail here wherever the local clock is off UTC.
    EXPECT_EQ(root.find("Date")->toDate(),
              QDateTime(QDate(2020, 5, 1), QTime(10, 20, 30), Qt::UTC));
    const PlistValue* playlists = root.find("Playlists");
    ASSERT_TRUE(playlists && playlists->isArray());
    ASSERT_EQ(playlists->items().size(), 2u);
    EXPECT_EQ(playlists->items()[0].find("Name")->toString(), "A");
    EXPECT_EQ(root.find("Absent"), nullptr);
}

TEST(PropertyListTest, AValueOfAnotherKindIsAnErrorNotAGuess) {
    const PlistDocument doc =
        PropertyList::parse(plist("<dict><key>Rating</key><string>80</string></dict>"));
    ASSERT_TRUE(doc.root);
    // The text 80 would convert to a number, yet the read must throw because the element is a
    // string.
    EXPECT_THROW(doc.root->find("Rating")->toInteger(), std::runtime_error);
    EXPECT_THROW(doc.root->find("Rating")->toBool(), std::runtime_error);
}

struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

TEST(PropertyListTest, RefusesEntitiesOtherDocumentsAndDamage) {
    // Entity b would expand to ten times the ten letters of a, 100 characters. The name nbsp comes
    // from HTML and is not one of XML's five predefined entities, as amp is. The cut at 120 bytes
    // falls inside the DOCTYPE.
    const RefusedCase cases[] = {
        {"internal entities (billion laughs)",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<plist><dict><key>Name</key><string>&b;</string></dict></plist>"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<plist><string>&x;</string></plist>"},
        {"undeclared entity", plist("<string>&nbsp;</string>")},
        {"not a property list", "<?xml version=\"1.0\"?><html><body/></html>"},
        {"cut off", plist("<dict><key>Tracks</key><dict>").left(120)},
        {"key without value", plist("<dict><key>Tracks</key></dict>")},
        {"unknown element", plist("<dict><key>A</key><script>x</script></dict>")},
        {"empty", ""},
    };
    for (const RefusedCase& c : cases) {
        const PlistDocument doc = PropertyList::parse(c.bytes);
        EXPECT_FALSE(doc.root) << c.name;
        EXPECT_FALSE(doc.error.isEmpty()) << c.name;
    }
}

}  // namespace
