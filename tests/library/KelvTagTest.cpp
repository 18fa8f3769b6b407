// The Kelvara tag: a record's values written into its file's resource fork and read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "../core/UiServicesDouble.h"
#include "LibrarySeamDoubles.h"
#include "LibrarySearchTestDb.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "platform/files/ResourceFork.h"
#include "support/AsUnprivilegedUser.h"

namespace {

const std::vector<int> kAllIds = [] {
    std::vector<int> ids;
    for (int c = 1; c <= 32; ++c)
        if (c != 12) ids.push_back(c);
    for (int id : {45, 46, 47, 52, 53, 54}) ids.push_back(id);
    return ids;
}();

class KelvTag : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::resetSettingsStoreForTesting();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("song.mp3");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kMedia);
        f.close();
        record = db.add({"Title", "Artist", "Last", "Album", "1999", "120.5", "Rock/Pop",
                         encodedecode::ClassicPath(QFileInfo(path)), "03:10.00", "00:01.00", "7",
                         "100-1"});
        db.notes(record, 0, "a note");
        db.fadeOverride(record, 0, 2);
        db.mixMemory(record, 0, 0, 11);
        db.mixMemory(record, 4, 0, 55);
        db.labelColorCustom(record, 0, true);
        db.labelColor(record, 0, QVariant::fromValue<qlonglong>(0x12AB34));
        hotkeyTable.added = [this](const QString& k, zuDb::Index r) { added << qMakePair(k, r); };
    }
    void TearDown() override { encodedecode::resetSettingsStoreForTesting(); }

    // The fork's 'STR ' resources as stored in the file: id -> data (length byte first).
    std::map<int, QByteArray> fork() const {
        std::map<int, QByteArray> out;
        const auto bytes = platform::readResourceForkBytes(path);
        if (bytes.status != platform::ForkStatus::Ok) return out;
        const auto parsed = platform::ResourceFork::parse(bytes.bytes);
        if (!parsed) return out;
        for (const auto& r : parsed->resources())
            if (r.type == platform::kStringResourceType) out[r.id] = r.data;
        return out;
    }
    std::set<int> ids() const {
        std::set<int> out;
        for (const auto& [id, data] : fork()) out.insert(id);
        return out;
    }
    void writeFork(const std::map<int, QByteArray>& values) {
        platform::ResourceFork f;
        for (const auto& [id, bytes] : values) {
            QByteArray data(1, char(bytes.size()));
            data += bytes;
            f.add({platform::kStringResourceType, std::int16_t(id), std::nullopt, 0, data});
        }
        ASSERT_EQ(platform::writeResourceForkBytes(path, f.serialize()).status,
                  platform::ForkStatus::Ok);
    }
    void setModified(std::int64_t seconds, long nanos) {
        const timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanos}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    timespec modified() const {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mtim;
    }
    QByteArray media() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const QByteArray kMedia = QByteArray("ID3\x04\0\0\0\0\0\0", 10) + QByteArray(2000, 'x');
    QTemporaryDir dir;
    QString path;
    TestDb db;
    zuDb::Index record = 0;
    HotkeysDouble hotkeyTable;
    QList<QPair<QString, zuDb::Index>>& hotkeys = hotkeyTable.keys;
    QList<QPair<QString, zuDb::Index>> added;
};

TEST_F(KelvTag, AllFieldsAreWrittenAndTheFileKeepsItsDateAndData) {
    for (const std::vector<int>& list : {std::vector<int>{}, std::vector<int>{0}}) {
        setModified(1000000000, 123456789);
        db.updateTag(record, 0, false, list);
        const std::set<int> expected(kAllIds.begin(), kAllIds.end());
        EXPECT_EQ(ids(), expected);
        EXPECT_EQ(modified().tv_sec, 1000000000);
        EXPECT_EQ(modified().tv_nsec, 123456789);
        EXPECT_EQ(media(), kMedia);
    }
    const auto values = fork();
    EXPECT_EQ(values.at(1), QByteArray("\x05Title"));
    EXPECT_EQ(values.at(11), QByteArray("\x05"
                                        "120.5"));
    EXPECT_EQ(values.at(45), QByteArray("\x05"
                                        "100-1"));
    EXPECT_EQ(values.at(46), QByteArray("\x04True"));
    EXPECT_EQ(values.at(47), QByteArray("\x0A&h0012AB34"));
    EXPECT_EQ(values.at(52), QByteArray("\x01"
                                        "2"));
    EXPECT_EQ(values.at(53), QByteArray("\x0C"
                                        "11|0|0|0|55|"));
    EXPECT_EQ(values.at(16), QByteArray(1, '\0'));  // an empty value is still written
    EXPECT_EQ(values.at(54), QByteArray(1, '\0'));  // no hot key
}

TEST_F(KelvTag, ChosenFieldsOnlyAndTheForkIsClosedAfterTheLastWrite) {
    hotkeys = {{"F1", record + 1}, {"F2", record}};
    db.updateTag(record, 0, true, {5, 12, 35, 50, 54});
    // Read straight from the file: the write batch reached it although the list ends with
    // ids that write nothing.
    EXPECT_EQ(ids(), (std::set<int>{5, 54}));
    EXPECT_EQ(fork().at(54), QByteArray("\x02"
                                        "F2"));
}

TEST_F(KelvTag, SortModeMapsThePosition) {
    const auto other = db.add({"Another", "", {}, {}, {}, {}, {}, "Nowhere:x.mp3"});
    db.sortDatabase(1);
    ASSERT_EQ(db.dissort(2, 1), record);  // "Another" sorts first
    db.updateTag(2, 1, false, {1});
    EXPECT_EQ(fork().at(1), QByteArray("\x05Title"));
    (void)other;
}

TEST_F(KelvTag, RecordsWithoutAFileAreLeftAloneQuietly) {
    UiServicesDouble ui;
    const auto stream = db.add({"Radio", "", {}, {}, {}, {}, {}, "http://radio.example/live"});
    const auto gone = db.add({"Gone", "", {}, {}, {}, {}, {}, "Nowhere:Gone:x.mp3"});
    db.updateTag(stream, 0, false, {});
    db.updateTag(gone, 0, false, {});
    letReporterRun();
    EXPECT_TRUE(ui.reports.empty());
}

TEST_F(KelvTag, ReadOnlyFileIsLeftAloneQuietly) {
    if (!AsUnprivilegedUser::openToOthers(dir.path()))
        GTEST_SKIP() << "the temporary folder's parents are closed to other users";
    UiServicesDouble ui;
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    {
        AsUnprivilegedUser user;  // root would write to the read-only file
        ASSERT_TRUE(user.dropped());
        db.updateTag(record, 0, false, {});
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(ids().empty());
    letReporterRun();
    EXPECT_TRUE(ui.reports.empty());
}

TEST_F(KelvTag, LongValuesAreCutToWholeCharacters) {
    UiServicesDouble ui;
    db.notes(record, 0, QString(200, QChar(u'é')));  // 400 bytes of UTF-8
    db.updateTag(record, 0, false, {20});
    const QByteArray data = fork().at(20);
    EXPECT_EQ(std::uint8_t(data[0]), 254);
    EXPECT_EQ(QString::fromUtf8(data.mid(1)), QString(127, QChar(u'é')));
    letReporterRun();
    EXPECT_TRUE(ui.reports.empty());
}

TEST_F(KelvTag, RoundTripIntoAnotherRecord) {
    hotkeys = {{"F7", record}};
    db.updateTag(record, 0, false, {});
    // Unique IDs are unique: the one in the tag is freed (an ID replaced by another would
    // still lead to its record; an emptied one leads nowhere).
    db.UniqueID(record, 0, QString());
    db.UniqueID(record, 0, "200-2");
    const auto copy = db.add({"x", "y", {}, {}, {}, {}, {}, "Nowhere:y.mp3"});
    db.copyKelvTagToRecord(copy, QFileInfo(path));
    for (int c = 1; c <= 32; ++c) {
        if (c == 12) continue;
        EXPECT_EQ(db.record(copy).song[c], db.record(record).song[c]) << "column " << c;
    }
    EXPECT_EQ(db.UniqueID(copy, 0), "100-1");
    EXPECT_TRUE(db.labelColorCustom(copy, 0));
    EXPECT_EQ(db.record(copy).trackColor, 0x12AB34u);
    EXPECT_EQ(db.fadeOverride(copy, 0), 2);
    EXPECT_EQ(db.mixMemoryExportAll(copy, 0), "11|0|0|0|55|");
    EXPECT_EQ(added, (QList<QPair<QString, zuDb::Index>>{{"F7", copy}}));
    EXPECT_FALSE(db.record(copy).song[12].isEmpty());  // the search text is rebuilt
}

TEST_F(KelvTag, PartialTagClearsColumnsAndKeepsColours) {
    writeFork({{1, "Only Title"}, {46, "False"}});
    db.copyKelvTagToRecord(record, QFileInfo(path));
    EXPECT_EQ(db.title(record, 0), "Only Title");
    EXPECT_EQ(db.artist(record, 0), QString());
    EXPECT_EQ(db.categories(record, 0), QString());
    EXPECT_EQ(db.record(record).song[20], " ");
    EXPECT_EQ(db.fadeOverride(record, 0), 0);
    EXPECT_EQ(db.UniqueID(record, 0), QString());
    EXPECT_FALSE(db.labelColorCustom(record, 0));        // "False" clears the flag
    EXPECT_EQ(db.record(record).trackColor, 0x12AB34u);  // no colour resource: kept
    EXPECT_TRUE(added.isEmpty());                        // an empty hot key adds nothing
}

// The tag's texts replace the record's: the length the list shows and the orders' keys are
// read from them, not kept from before.
TEST_F(KelvTag, TheCopiedTextsGiveTheLengthAndTheOrders) {
    db.add({"Beta", {}, {}, {}, {}, {}, {}, "HD:beta.mp3", "00:30.00"});
    db.sortDatabase(-1);
    ASSERT_DOUBLE_EQ(db.lengthSeconds(record, 0), 189);  // 03:10 less a cue-in of 1 s
    ASSERT_EQ(db.order(1).back(), record);
    writeFork({{1, "Aardvark"}, {5, "01:00:00.00"}});
    db.copyKelvTagToRecord(record, QFileInfo(path));
    EXPECT_DOUBLE_EQ(db.lengthSeconds(record, 0), 3600);
    db.sortDatabase(-1);
    EXPECT_EQ(db.order(1).front(), record);
}

TEST_F(KelvTag, MacRomanAndControlBytesAreReadAsText) {
    writeFork({{1, "Caf\x8E"}, {2, "Na\xC3\xAFve\x01\x02"}, {53, "1|2|3|4|5|"}});
    db.copyKelvTagToRecord(record, QFileInfo(path));
    EXPECT_EQ(db.title(record, 0), QString::fromUtf8("Café"));
    EXPECT_EQ(db.artist(record, 0), QString::fromUtf8("Naïve"));
    EXPECT_EQ(db.mixMemory(record, 4, 0), 5);
}

}  // namespace
