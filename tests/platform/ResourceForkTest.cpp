// Resource forks: parsing by structure, writing in the classic layout, and storage in
// the extended attribute or the AppleDouble side file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/AppleDouble.h"
#include "platform/files/ExtendedAttributes.h"
#include "platform/files/ResourceFork.h"

using platform::fourCharCode;
using platform::Resource;
using platform::ResourceFork;

namespace {

// Resource forks are big-endian, so the highest byte goes first whatever the host's byte order.
void put32(QByteArray& b, quint32 v) {
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void put16(QByteArray& b, quint16 v) { b.append(char(v >> 8)).append(char(v)); }
// Overwrites four bytes in place without changing the length, so all four must already exist; the
// damage cases use it to falsify single fields.
void set32(QByteArray& b, qsizetype at, quint32 v) {
    b[at] = char(v >> 24);
    b[at + 1] = char(v >> 16);
    b[at + 2] = char(v >> 8);
    b[at + 3] = char(v);
}

// A fork laid out by hand, the way another program might write it: the data area right
// after the header (no reserved bytes), the map with two types, 'TEXT' first, and a named
// resource.
QByteArray handBuiltFork() {
    // Each resource is a four-byte length followed by its bytes, and offsets count from the start
    // of this area: 0, then 4 + 4 = 8, then 8 + 4 + 2 = 14, which makes 14 + 4 + 6 = 24 bytes in
    // all.
    QByteArray data;
    put32(data, 4);
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, the letters abc would become part of the escape. The 3 is the string's own length
    // byte, counted in the resource length of 4.
    data.append(
        "\x03"
        "abc",
        4);  // STR  7 at data offset 0
    put32(data, 2);
    data.append("hi", 2);  // TEXT 128 at data offset 8
    put32(data, 6);
    data.append(
        "\x05"
        "named",
        6);  // STR  9 "nm" at data offset 14

    QByteArray typeList;
    // Counts in the map are stored as one less than the number, so 1 stands for two types and,
    // below, 0 for one resource.
    put16(typeList, 1);  // two types
    put32(typeList, fourCharCode("TEXT"));
    put16(typeList, 0);          // one resource
    // Counted from the start of the type list: 2 bytes of type count and two entries of 8 bytes
    // put the first reference list at 18.
    put16(typeList, 2 + 8 + 8);  // its reference list
    put32(typeList, fourCharCode("STR "));
    put16(typeList, 1);               // two resources
    // The TEXT list holds a single 12-byte reference, so the next list starts at 18 + 12 = 30.
    put16(typeList, 2 + 8 + 8 + 12);  // their reference list
    QByteArray refs;
    // TEXT 128
    put16(refs, 128);
    // A name offset of 0xFFFF marks a resource without a name; 0 would be a valid offset, as
    // resource 9 below shows.
    put16(refs, 0xFFFF);
    refs.append('\0');
    // The data offset has only three bytes, after the attributes byte. The explicit length is
    // needed because the literal contains zero bytes.
    refs.append("\0\0\x08", 3);
    // Four reserved bytes complete the reference: 2 for the ID, 2 for the name offset, 1 for
    // attributes, 3 for the data offset and 4 here make 12.
    put32(refs, 0);
    // STR  7
    put16(refs, 7);
    put16(refs, 0xFFFF);
    refs.append('\0');
    refs.append("\0\0\0", 3);
    put32(refs, 0);
    // STR  9, named
    put16(refs, 9);
    put16(refs, 0);
    refs.append('\x20');
    refs.append("\0\0\x0e", 3);
    put32(refs, 0);
    // A name is a length byte and its characters; this one sits at offset 0 of the name list,
    // where resource 9 points.
    QByteArray names("\x02nm", 3);

    // Room for the copy of the fork header, which can be filled in only once the map's own size is
    // known.
    QByteArray map(16, '\0');
    put32(map, 0);
    put16(map, 0);
    put16(map, 0x0080);
    // The type list follows the 16-byte header copy, 4 + 2 reserved bytes, the attributes and the
    // two list offsets: 16 + 4 + 2 + 2 + 2 + 2 = 28. The name list comes after the types and
    // references, at 28 + 18 + 36 = 82.
    put16(map, 28);
    put16(map, quint16(28 + typeList.size() + refs.size()));
    map.append(typeList).append(refs).append(names);

    QByteArray fork;
    // Header fields in order: data offset 16, map offset 16 + 24 = 40, data length 24, map length
    // 82 + 3 = 85. The whole fork is 125 bytes.
    put32(fork, 16);
    put32(fork, quint32(16 + data.size()));
    put32(fork, quint32(data.size()));
    put32(fork, quint32(map.size()));
    map.replace(0, 16, fork.left(16));
    fork.append(data).append(map);
    return fork;
}

}  // namespace

TEST(ResourceForkTest, ParsesEveryTypeReferenceNameAndData) {
    QString error;
    const auto fork = ResourceFork::parse(handBuiltFork(), &error);
    ASSERT_TRUE(fork) << error.toStdString();
    ASSERT_EQ(fork->resources().size(), 3u);
    EXPECT_EQ(fork->forkAttributes, 0x0080);

    const Resource* text = fork->find(fourCharCode("TEXT"), 128);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->data, QByteArray("hi"));
    EXPECT_FALSE(text->name);

    const Resource* seven = fork->find(platform::kStringResourceType, 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->data, QByteArray("\x03"
                                      "abc"));

    const Resource* nine = fork->find(platform::kStringResourceType, 9);
    ASSERT_TRUE(nine);
    ASSERT_TRUE(nine->name);
    EXPECT_EQ(*nine->name, QByteArray("nm"));
    EXPECT_EQ(nine->attributes, 0x20);
    EXPECT_EQ(nine->data, QByteArray("\x05"
                                     "named"));
}

TEST(ResourceForkTest, SerializeWritesTheClassicLayoutAndParsesBack) {
    ResourceFork fork = *ResourceFork::parse(handBuiltFork());
    // A negative ID checks that the sign survives the 16-bit field, and 300 bytes that a length
    // beyond one byte does.
    fork.add({fourCharCode("STR "), -5, std::nullopt, 0, QByteArray(300, 'x')});
    // Same type and ID as a parsed resource, so the count ends at 3 + 1 = 4, not 5.
    fork.add({fourCharCode("STR "), 7, std::nullopt, 0, QByteArray("\x01z", 2)});  // replaces
    const QByteArray bytes = fork.serialize();

    // Header: data at 256, map behind the data, lengths adding up; the map starts with a
    // copy of the header.
    auto be32 = [&](qsizetype at) {
        // The cast to quint8 comes first because char may be signed: a byte of 0x80 or more would
        // otherwise widen to a negative number and spoil the higher bits.
        return (quint32(quint8(bytes[at])) << 24) | (quint32(quint8(bytes[at + 1])) << 16) |
               (quint32(quint8(bytes[at + 2])) << 8) | quint32(quint8(bytes[at + 3]));
    };
    EXPECT_EQ(be32(0), 256u);
    EXPECT_EQ(be32(4), 256u + be32(8));
    EXPECT_EQ(qsizetype(be32(4) + be32(12)), bytes.size());
    EXPECT_EQ(bytes.mid(be32(4), 16), bytes.left(16));

    const auto back = ResourceFork::parse(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->resources().size(), 4u);
    for (const Resource& r : fork.resources()) {
        const Resource* b = back->find(r.type, r.id);
        ASSERT_TRUE(b) << r.id;
        EXPECT_EQ(b->data, r.data);
        EXPECT_EQ(b->name, r.name);
        EXPECT_EQ(b->attributes, r.attributes);
    }
    EXPECT_EQ(back->find(platform::kStringResourceType, 7)->data, QByteArray("\x01z", 2));
    EXPECT_EQ(back->forkAttributes, 0x0080);
}

TEST(ResourceForkTest, EmptyForkRoundTripsAndRemoveTakesEveryCopy) {
    ResourceFork empty;
    const auto back = ResourceFork::parse(empty.serialize());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEmpty());

    ResourceFork fork = *ResourceFork::parse(handBuiltFork());
    EXPECT_TRUE(fork.remove(platform::kStringResourceType, 7));
    EXPECT_FALSE(fork.remove(platform::kStringResourceType, 7));
    EXPECT_FALSE(fork.find(platform::kStringResourceType, 7));
    EXPECT_EQ(fork.resources().size(), 2u);
}

TEST(ResourceForkTest, RefusesForksWhosePartsLieOutside) {
    const QByteArray good = handBuiltFork();
    // Where the map of the hand-built fork starts, 40; the type list is 28 bytes further on and
    // the references 18 after that.
    const quint32 mapAt = 16 + 24;  // data area is 24 bytes long
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    // Each case spoils one field of the 125-byte fork. For example, the data offset case sets the
    // low byte of the TEXT reference's offset to 0x40, so it points to 64 in an area of 24 bytes;
    // the name case makes resource 9's name offset 80, which lands at 82 + 80 = 162 in a map of
    // 85.
    const std::vector<Case> cases = {
        {"shorter than a header", [](QByteArray& b) { b.truncate(10); }},
        {"map past the end", [](QByteArray& b) { set32(b, 4, quint32(b.size())); }},
        {"map length too short", [](QByteArray& b) { set32(b, 12, 20); }},
        {"data area past the end", [](QByteArray& b) { set32(b, 8, 100000); }},
        {"type count past the map", [&](QByteArray& b) { b[mapAt + 28] = char(0x40); }},
        {"reference list past the map", [&](QByteArray& b) { b[mapAt + 28 + 2 + 6] = char(0x7f); }},
        {"data offset past the area", [&](QByteArray& b) { b[mapAt + 28 + 18 + 7] = char(0x40); }},
        {"data length past the area", [](QByteArray& b) { set32(b, 16, 1000); }},
        {"name past the map", [&](QByteArray& b) { b[mapAt + 28 + 18 + 24 + 3] = char(0x50); }},
        {"truncated map", [](QByteArray& b) { b.chop(5); }},
    };
    // The undamaged fork must parse, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(ResourceFork::parse(good));
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        QByteArray bad = good;
        c.damage(bad);
        QString error;
        EXPECT_FALSE(ResourceFork::parse(bad, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

// Storage of the fork bytes, with extended attributes and on a volume without them.
class ForkStorageTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sideFileOnly = GetParam();
        // Asked only for the attribute variant, and before the switch below is touched; the
        // side-file variant runs on any volume.
        if (!sideFileOnly && !platform::xattr::supported(dir.path()))
            GTEST_SKIP() << "no user extended attributes on " << dir.path().toStdString();
        platform::xattr::setDisabledForTesting(sideFileOnly);
        path = dir.filePath(QStringLiteral("song one.mp3"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("audio");
    }
    // The switch outlives the fixture, so it is put back here; GoogleTest calls TearDown even when
    // SetUp failed or skipped.
    void TearDown() override { platform::xattr::setDisabledForTesting(false); }

    QTemporaryDir dir;
    bool sideFileOnly = false;
    QString path;
};

TEST_P(ForkStorageTest, WritesAndReadsBack) {
    // An existing file without a fork reports None, which is distinct from the NoFile of a missing
    // one.
    EXPECT_EQ(platform::readResourceForkBytes(path).status, platform::ForkStatus::None);
    const QByteArray bytes = handBuiltFork();
    ASSERT_EQ(platform::writeResourceForkBytes(path, bytes).status, platform::ForkStatus::Ok);
    const auto back = platform::readResourceForkBytes(path);
    EXPECT_EQ(back.status, platform::ForkStatus::Ok);
    EXPECT_EQ(back.bytes, bytes);
    // The side file must exist exactly when attributes are off: a small fork kept in an attribute
    // leaves none behind.
    EXPECT_EQ(QFile::exists(platform::appledouble::sidePath(path)), sideFileOnly);

    // The file itself is untouched.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("audio"));
}

TEST_P(ForkStorageTest, MissingFileIsNoFile) {
    const QString missing = dir.filePath(QStringLiteral("gone.mp3"));
    EXPECT_EQ(platform::readResourceForkBytes(missing).status, platform::ForkStatus::NoFile);
    EXPECT_EQ(platform::writeResourceForkBytes(missing, "x").status, platform::ForkStatus::NoFile);
    // A refused write must not leave a side file belonging to no file.
    EXPECT_FALSE(QFile::exists(platform::appledouble::sidePath(missing)));
}

TEST_P(ForkStorageTest, ForkTooLargeForAnAttributeGoesToTheSideFile) {
    // ext4 keeps attributes within one block: a large fork must still be stored.
    ResourceFork fork;
    // 54 strings of the greatest length a length byte allows, 1 + 255 bytes each, give 13824
    // bytes; the 100 blocks of 1000 below bring the contents to 113824 before lengths and map.
    for (int id = 1; id <= 54; ++id)
        fork.add({platform::kStringResourceType, std::int16_t(id), std::nullopt, 0,
                  QByteArray(1, char(255)) + QByteArray(255, char('a' + id % 26))});
    for (int id = 1000; id < 1100; ++id)
        fork.add({fourCharCode("DATA"), std::int16_t(id), std::nullopt, 0, QByteArray(1000, 'z')});
    const QByteArray bytes = fork.serialize();
    ASSERT_GT(bytes.size(), 100000);  // beyond the 64 KiB any Linux attribute may hold
    ASSERT_EQ(platform::writeResourceForkBytes(path, bytes).status, platform::ForkStatus::Ok);
    EXPECT_EQ(platform::readResourceForkBytes(path).bytes, bytes);
    // Expected in both variants: with attributes on, this is the fallback for a fork that does not
    // fit.
    EXPECT_TRUE(QFile::exists(platform::appledouble::sidePath(path)));

    // Writing a small fork again afterwards wins over the side file's large one.
    const QByteArray small = ResourceFork().serialize();
    ASSERT_EQ(platform::writeResourceForkBytes(path, small).status, platform::ForkStatus::Ok);
    EXPECT_EQ(platform::readResourceForkBytes(path).bytes, small);
}

// The parameter is sideFileOnly, so false runs the attribute variant and true the side-file one.
INSTANTIATE_TEST_SUITE_P(Storage, ForkStorageTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "SideFile" : "Attribute");
                         });
