// The numbered settings store: routing between user defaults and resource forks, the
// fork reader's cache, batches of writes, the take-over from the legacy sources, threads.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "UiServicesDouble.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "platform/TickClock.h"
#include "platform/files/AppleDouble.h"
#include "platform/files/ExtendedAttributes.h"
#include "platform/files/ResourceFork.h"
#include "platform/settings/LegacySettingsSource.h"
#include "platform/settings/UserDefaults.h"

using encodedecode::resRead;
using encodedecode::resReadNew;
using encodedecode::resWrite;
using platform::kStringResourceType;

namespace {

// Legacy sources of a test: what they hold, and what was asked of them.
struct FakeLegacy : platform::LegacySettingsSource {
    struct Log {
        std::atomic<int> existsAsked{0}, resourceAsked{0}, plistAsked{0};
        QStringList plistKeys;
    };
    explicit FakeLegacy(Log& log) : log(log) {}
    bool prefsFileExists() override {
        ++log.existsAsked;
        return fileExists;
    }
    std::optional<QByteArray> prefsFileResource(std::int64_t id) override {
        ++log.resourceAsked;
        if (!forkOpens) return std::nullopt;
        return resources.value(id);
    }
    PlistValue plistValue(const QString& key) override {
        ++log.plistAsked;
        log.plistKeys << key;
        if (plistNotText) return {PlistAnswer::NotText, {}};
        if (plist.contains(key)) return {PlistAnswer::Text, plist.value(key)};
        return {};
    }
    Log& log;
    bool fileExists = false;
    bool forkOpens = true;
    bool plistNotText = false;
    QHash<std::int64_t, QByteArray> resources;
    QHash<QString, QString> plist;
};

QFileInfo none() { return QFileInfo(); }

class NumberedSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        encodedecode::resetSettingsStoreForTesting();
        encodedecode::setLegacySettingsSourceForTesting(nullptr);
        ini = dir.filePath(QStringLiteral("prefs.ini"));
        prefs = std::make_unique<ZuPreferences>(ini);
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    void TearDown() override {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
        encodedecode::setLegacySettingsSourceForTesting(nullptr);
        platform::xattr::setDisabledForTesting(false);
    }
    QFileInfo makeFile(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("audio data");
        return QFileInfo(path);
    }
    FakeLegacy* installLegacy() {
        auto fake = std::make_unique<FakeLegacy>(legacyLog);
        FakeLegacy* raw = fake.get();
        encodedecode::setLegacySettingsSourceForTesting(std::move(fake));
        return raw;
    }
    // The fork's raw 'STR ' data of an id, read past the store.
    QByteArray rawValue(const QFileInfo& file, std::int16_t id) {
        const auto bytes = platform::readResourceForkBytes(file.absoluteFilePath());
        const auto fork = platform::ResourceFork::parse(bytes.bytes);
        if (!fork) return "<no fork>";
        const platform::Resource* r = fork->find(kStringResourceType, id);
        return r ? r->data : "<none>";
    }
    // Replaces the file's fork past the store (another program writing it).
    void writeForkDirectly(const QFileInfo& file, const std::vector<platform::Resource>& rs) {
        platform::ResourceFork fork;
        for (const auto& r : rs) fork.add(r);
        ASSERT_EQ(
            platform::writeResourceForkBytes(file.absoluteFilePath(), fork.serialize()).status,
            platform::ForkStatus::Ok);
    }
    static platform::Resource str(std::int16_t id, const QByteArray& data) {
        return {kStringResourceType, id, std::nullopt, 0, data};
    }

    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<ZuPreferences> prefs;
    platform::ManualTickClock clock;
    FakeLegacy::Log legacyLog;
};

}  // namespace

TEST_F(NumberedSettingsTest, ApplicationSettingsLiveInTheUserDefaultsUnderTheDecimalId) {
    EXPECT_EQ(resRead(3012), QString());
    ASSERT_TRUE(resWrite(QStringLiteral("1"), 3012, none(), true));
    EXPECT_EQ(resRead(3012), QStringLiteral("1"));
    EXPECT_EQ(prefs->stringForKey(QStringLiteral("3012")), QStringLiteral("1"));
    ASSERT_TRUE(resWrite(QStringLiteral("2000 text"), 2000, none(), true));
    EXPECT_EQ(resRead(2000), QStringLiteral("2000 text"));

    ASSERT_TRUE(prefs->Synchronize());
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("3012")).toString(), QStringLiteral("1"));
}

TEST_F(NumberedSettingsTest, IdsBelow2000NeedAFile) {
    prefs->setStringValue(QStringLiteral("1999"), QStringLiteral("in the defaults"));
    EXPECT_EQ(resRead(1999), QString());  // goes to the (absent) file
    EXPECT_FALSE(resWrite(QStringLiteral("x"), 1999, none(), true));
    EXPECT_EQ(prefs->stringForKey(QStringLiteral("1999")), QStringLiteral("in the defaults"));
    EXPECT_FALSE(resWrite(QStringLiteral("x"), -3, none(), true));
}

TEST_F(NumberedSettingsTest, WithoutUserDefaultsNothingIsReadOrWritten) {
    encodedecode::setZuPrefs(nullptr);
    EXPECT_EQ(resRead(3012), QString());
    EXPECT_FALSE(resWrite(QStringLiteral("1"), 3012, none(), true));
}

// Per-track values, on a volume with extended attributes and on one without.
class TrackValuesTest : public NumberedSettingsTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        NumberedSettingsTest::SetUp();
        if (!GetParam() && !platform::xattr::supported(dir.path()))
            GTEST_SKIP() << "no user extended attributes here";
        platform::xattr::setDisabledForTesting(GetParam());
    }
};

TEST_P(TrackValuesTest, ValuesRoundTripThroughTheFork) {
    const QFileInfo song = makeFile(QStringLiteral("Song.mp3"));
    EXPECT_EQ(resRead(45, song), QString());  // no fork yet

    const QString title = QStringLiteral("Café del Mar – Ibiza");
    ASSERT_TRUE(resWrite(title, 1, song, false));
    ASSERT_TRUE(resWrite(QStringLiteral("20150101-1A"), 45, song, false));
    ASSERT_TRUE(resWrite(QStringLiteral("True"), 46, song, true));
    EXPECT_EQ(resRead(1, song), title);
    EXPECT_EQ(resRead(45, song), QStringLiteral("20150101-1A"));
    EXPECT_EQ(resRead(46, song), QStringLiteral("True"));
    EXPECT_EQ(rawValue(song, 45), QByteArray("\x0b"
                                             "20150101-1A"));

    // Overwriting keeps one resource per id.
    ASSERT_TRUE(resWrite(QStringLiteral("False"), 46, song, true));
    EXPECT_EQ(resRead(46, song), QStringLiteral("False"));
    const auto fork = platform::ResourceFork::parse(
        platform::readResourceForkBytes(song.absoluteFilePath()).bytes);
    ASSERT_TRUE(fork);
    EXPECT_EQ(fork->resources().size(), 3u);

    // The audio itself is untouched.
    QFile f(song.absoluteFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("audio data"));
}

TEST_P(TrackValuesTest, ValuesAreTheStoredTextsExactly) {
    const QFileInfo song = makeFile(QStringLiteral("Song.mp3"));
    const QString max = QString(255, u'm');
    const QString withZero = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    const QString lengthLike = QChar(3) + QStringLiteral("abc");  // first byte = bytes after it
    const QString empty;
    int id = 1;
    for (const QString& v : {max, withZero, lengthLike, empty}) {
        ASSERT_TRUE(resWrite(v, id, song, true)) << id;
        EXPECT_EQ(resRead(id, song), v) << id;
        ++id;
    }
}

TEST_P(TrackValuesTest, ValuesLongerThan255BytesAreRefused) {
    const QFileInfo song = makeFile(QStringLiteral("Song.mp3"));
    ASSERT_TRUE(resWrite(QStringLiteral("kept"), 53, song, true));
    EXPECT_FALSE(resWrite(QString(300, u'x'), 53, song, true));
    // 128 two-byte letters: 256 bytes.
    EXPECT_FALSE(resWrite(QString(128, u'é'), 53, song, true));
    EXPECT_EQ(resRead(53, song), QStringLiteral("kept"));
    EXPECT_EQ(rawValue(song, 53), QByteArray("\x04"
                                             "kept"));
}

TEST_P(TrackValuesTest, LongValuesOfEarlierVersionsReadWhole) {
    // Earlier versions wrote a 300-byte value behind the length byte 255.
    const QFileInfo song = makeFile(QStringLiteral("Old.mp3"));
    writeForkDirectly(song, {str(53, QByteArray(1, char(255)) + QByteArray(300, 'q')),
                             str(1, QByteArray("\x05"
                                               "Title and junk",
                                               15))});
    EXPECT_EQ(resRead(53, song), QString(300, u'q'));
    EXPECT_EQ(resRead(1, song), QStringLiteral("Title"));
}

TEST_P(TrackValuesTest, ReaderFindsUnnamedStringsOfIds1To54Only) {
    const QFileInfo song = makeFile(QStringLiteral("Song.mp3"));
    platform::Resource named = str(5, "\x05named");
    named.name = QByteArray("a name");
    writeForkDirectly(song, {str(54,
                                 "\x03"
                                 "key"),
                             str(55, "\x02no"),
                             str(0, "\x02no"),
                             str(-1, "\x02no"),
                             named,
                             {platform::fourCharCode("TEXT"), 6, std::nullopt, 0, "\x02no"}});
    EXPECT_EQ(resRead(54, song), QStringLiteral("key"));
    for (int id : {55, 0, -1, 5, 6, 3012}) EXPECT_EQ(resRead(id, song), QString()) << id;
    // An id above 54 with a file is written to the fork all the same.
    ASSERT_TRUE(resWrite(QStringLiteral("v"), 60, song, true));
    EXPECT_EQ(rawValue(song, 60), QByteArray("\x01v"));
}

TEST_P(TrackValuesTest, DamagedForkIsLeftAloneAndReadsEmpty) {
    const QFileInfo song = makeFile(QStringLiteral("Song.mp3"));
    QByteArray damaged = platform::ResourceFork().serialize();
    damaged[5] = char(0x7f);  // map offset far past the end
    ASSERT_EQ(platform::writeResourceForkBytes(song.absoluteFilePath(), damaged).status,
              platform::ForkStatus::Ok);
    EXPECT_EQ(resRead(1, song), QString());
    EXPECT_FALSE(resWrite(QStringLiteral("x"), 1, song, true));
    EXPECT_EQ(platform::readResourceForkBytes(song.absoluteFilePath()).bytes, damaged);
}

TEST_P(TrackValuesTest, MissingFileWritesNothing) {
    const QFileInfo gone(dir.filePath(QStringLiteral("gone.mp3")));
    EXPECT_FALSE(resWrite(QStringLiteral("x"), 1, gone, true));
    EXPECT_EQ(resRead(1, gone), QString());
    EXPECT_FALSE(QFile::exists(platform::appledouble::sidePath(gone.absoluteFilePath())));
}

TEST_P(TrackValuesTest, NewForkKeepsTheFilesTypeAndCreator) {
    const QFileInfo song = makeFile(QStringLiteral("Song"));
    encodedecode::MacType(song, QStringLiteral("MPG3"));
    encodedecode::MacCreator(song, QStringLiteral("TVOD"));
    ASSERT_TRUE(resWrite(QStringLiteral("t"), 1, song, true));
    EXPECT_EQ(encodedecode::MacType(song), QStringLiteral("MPG3"));
    EXPECT_EQ(encodedecode::MacCreator(song), QStringLiteral("TVOD"));
}

TEST_P(TrackValuesTest, BatchesToTwoFilesInterleaveWithoutLosingValues) {
    const QFileInfo a = makeFile(QStringLiteral("a.mp3"));
    const QFileInfo b = makeFile(QStringLiteral("b.mp3"));
    ASSERT_TRUE(resWrite(QStringLiteral("a1"), 1, a, false));
    ASSERT_TRUE(resWrite(QStringLiteral("a4"), 4, a, false));
    ASSERT_TRUE(resWrite(QStringLiteral("b1"), 1, b, true));  // another file in between
    ASSERT_TRUE(resWrite(QStringLiteral("a5"), 5, a, false));
    ASSERT_TRUE(resWrite(QStringLiteral("a45"), 45, a, true));
    EXPECT_EQ(rawValue(a, 45), QByteArray("\x03"
                                          "a45"));

    // An open batch reaches the file when another file is written, or when it is read.
    ASSERT_TRUE(resWrite(QStringLiteral("b4"), 4, b, false));
    EXPECT_EQ(rawValue(b, 4), QByteArray("<none>"));
    ASSERT_TRUE(resWrite(QStringLiteral("a6"), 6, a, false));
    EXPECT_EQ(rawValue(b, 4), QByteArray("\x02"
                                         "b4"));
    EXPECT_EQ(resRead(6, a), QStringLiteral("a6"));
    EXPECT_EQ(rawValue(a, 6), QByteArray("\x02"
                                         "a6"));

    for (auto [id, v] :
         std::vector<std::pair<int, const char*>>{{1, "a1"}, {4, "a4"}, {5, "a5"}, {45, "a45"}})
        EXPECT_EQ(resRead(id, a), QString::fromLatin1(v)) << id;
    EXPECT_EQ(resRead(1, b), QStringLiteral("b1"));
    EXPECT_EQ(resRead(4, b), QStringLiteral("b4"));
}

TEST_P(TrackValuesTest, BatchWhoseFileVanishedFailsAtItsClose) {
    const QFileInfo a = makeFile(QStringLiteral("a.mp3"));
    ASSERT_TRUE(resWrite(QStringLiteral("a1"), 1, a, false));
    ASSERT_TRUE(QFile::remove(a.absoluteFilePath()));
    EXPECT_FALSE(resWrite(QStringLiteral("a4"), 4, a, true));
    EXPECT_FALSE(QFile::exists(platform::appledouble::sidePath(a.absoluteFilePath())));

    // The store is usable again afterwards.
    const QFileInfo b = makeFile(QStringLiteral("b.mp3"));
    ASSERT_TRUE(resWrite(QStringLiteral("b1"), 1, b, true));
    EXPECT_EQ(resRead(1, b), QStringLiteral("b1"));
}

// A scan over files whose values cannot be written (each one gone before its batch closes,
// as a full disk fails each one) says so once, as a line of the report window, never as an
// alert; a write that succeeds ends the run, so the next failure is said again.
TEST_P(TrackValuesTest, ARunOfLikeWriteFailuresIsOneReportLine) {
    UiServicesDouble ui;
    letReporterRun();  // an error an earlier test left pending is shown before this one's
    ui.alerts.clear();
    ui.reports.clear();
    const auto failOne = [&](const QString& name) {
        const QFileInfo file = makeFile(name);
        EXPECT_TRUE(resWrite(QStringLiteral("v1"), 1, file, false));
        EXPECT_TRUE(resWrite(QStringLiteral("v2"), 2, file, false));
        EXPECT_TRUE(QFile::remove(file.absoluteFilePath()));
        return resWrite(QStringLiteral("v3"), 3, file, true);
    };
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) EXPECT_FALSE(failOne(name)) << name;
    ASSERT_EQ(ui.logLines.size(), 1) << ui.logLines.join(u'\n').toStdString();
    EXPECT_TRUE(ui.logLines[0].contains(QStringLiteral("a.mp3")));

    ASSERT_TRUE(resWrite(QStringLiteral("ok"), 1, makeFile(QStringLiteral("d.mp3")), true));
    EXPECT_FALSE(failOne(QStringLiteral("e.mp3")));
    EXPECT_EQ(ui.logLines.size(), 2);
    letReporterRun();
    EXPECT_TRUE(ui.alerts.isEmpty());
    EXPECT_TRUE(ui.reports.empty());
}

TEST_P(TrackValuesTest, ReaderCacheServesOneFileFor300TicksAndWritesRefreshIt) {
    const QFileInfo a = makeFile(QStringLiteral("a.mp3"));
    const QFileInfo b = makeFile(QStringLiteral("b.mp3"));
    writeForkDirectly(a, {str(1, "\x03old")});
    writeForkDirectly(b, {str(1,
                              "\x01"
                              "b")});
    EXPECT_EQ(resRead(1, a), QStringLiteral("old"));

    // Another program changes the fork: the cached scan answers until 300 ticks passed.
    writeForkDirectly(a, {str(1, "\x03new")});
    clock.advance(300);
    EXPECT_EQ(resRead(1, a), QStringLiteral("old"));
    clock.advance(1);
    EXPECT_EQ(resRead(1, a), QStringLiteral("new"));

    // A clock that went back counts as recent.
    writeForkDirectly(a, {str(1, "\x05newer")});
    clock.advance(-200);
    EXPECT_EQ(resRead(1, a), QStringLiteral("new"));

    // Reading another file replaces the cache entry.
    EXPECT_EQ(resRead(1, b), QStringLiteral("b"));
    EXPECT_EQ(resRead(1, a), QStringLiteral("newer"));

    // A write through the store is seen at once.
    ASSERT_TRUE(resWrite(QStringLiteral("mine"), 1, a, true));
    EXPECT_EQ(resRead(1, a), QStringLiteral("mine"));
    EXPECT_EQ(resReadNew(1, a), QStringLiteral("mine"));
    EXPECT_EQ(resReadNew(1, none()), QString());
}

INSTANTIATE_TEST_SUITE_P(Storage, TrackValuesTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "SideFile" : "Attribute");
                         });

TEST_F(NumberedSettingsTest, TagThreadWritesWhileTheMainThreadReads) {
    std::vector<QFileInfo> files;
    for (int i = 0; i < 8; ++i) files.push_back(makeFile(QStringLiteral("t%1.mp3").arg(i)));
    ASSERT_TRUE(resWrite(QStringLiteral("12"), 3040, none(), true));
    std::atomic<bool> ok{true};
    std::thread tagWriter([&] {
        for (int round = 0; round < 20; ++round)
            for (const QFileInfo& f : files)
                for (int id = 1; id <= 5; ++id)
                    if (!resWrite(QStringLiteral("%1-%2").arg(round).arg(id), id, f, id == 5))
                        ok = false;
    });
    for (int i = 0; i < 400; ++i) {
        if (resRead(3040) != QStringLiteral("12")) ok = false;
        resRead(1 + i % 5, files[size_t(i) % files.size()]);
    }
    tagWriter.join();
    EXPECT_TRUE(ok);
    clock.advance(1000);
    for (const QFileInfo& f : files)
        for (int id = 1; id <= 5; ++id) EXPECT_EQ(resRead(id, f), QStringLiteral("19-%1").arg(id));
}

TEST_F(NumberedSettingsTest, PrefpathIsWorkedOutAtTheFirstRead) {
    EXPECT_EQ(encodedecode::prefpath(), QString());
    resRead(45, none());
    EXPECT_TRUE(encodedecode::prefpath().endsWith(QStringLiteral("/Preferences/Kelvara Prefs")));
}

TEST_F(NumberedSettingsTest, LegacyPrefsFileFillsMissingKeysEvenWithEmptyText) {
    FakeLegacy* legacy = installLegacy();
    legacy->fileExists = true;
    legacy->resources.insert(3029, QByteArray("\x02"
                                              "15",
                                              3));
    prefs->setStringValue(QStringLiteral("3030"), QStringLiteral("1"));

    EXPECT_EQ(resRead(3029), QStringLiteral("15"));
    EXPECT_EQ(prefs->stringForKey(QStringLiteral("3029")), QStringLiteral("15"));
    EXPECT_EQ(resRead(3030), QStringLiteral("1"));  // the defaults' own value wins here

    // The legacy file lacks 3213: the empty text is stored, and the plist is not asked.
    const int plistBefore = legacyLog.plistAsked;
    EXPECT_EQ(resRead(3213), QString());
    EXPECT_TRUE(prefs->nsd()->contains(QStringLiteral("3213")));
    EXPECT_EQ(legacyLog.plistAsked, plistBefore);

    // A fork that will not open leads on to the property list.
    legacy->forkOpens = false;
    legacy->plist.insert(QStringLiteral("3215"), QStringLiteral("30"));
    EXPECT_EQ(resRead(3215), QStringLiteral("30"));
}

TEST_F(NumberedSettingsTest, LegacyPropertyListWinsWhileTheTakeoverRuns) {
    FakeLegacy* legacy = installLegacy();
    legacy->plist.insert(QStringLiteral("3040"), QStringLiteral("14"));
    prefs->setStringValue(QStringLiteral("3040"), QStringLiteral("9"));
    EXPECT_EQ(resRead(3040), QStringLiteral("14"));
    EXPECT_EQ(prefs->stringForKey(QStringLiteral("3040")), QStringLiteral("14"));
    ASSERT_TRUE(resWrite(QStringLiteral("20"), 3040, none(), true));
    EXPECT_EQ(resRead(3040), QStringLiteral("14"));
    EXPECT_EQ(resRead(3041), QString());  // not in the list: the defaults answer

    legacy->plistNotText = true;
    prefs->setStringValue(QStringLiteral("3042"), QStringLiteral("1"));
    EXPECT_EQ(resRead(3042), QString());

    // 3366 itself never asks the property list.
    legacy->plistNotText = false;
    legacyLog.plistKeys.clear();
    EXPECT_EQ(resRead(3366), QString());
    EXPECT_FALSE(legacyLog.plistKeys.contains(QStringLiteral("3366")));
}

TEST_F(NumberedSettingsTest, AfterAnOrderlyQuitNoLegacySourceIsAsked) {
    // The quit sequence of the last run.
    ASSERT_TRUE(resWrite(QStringLiteral("True"), 3366, none(), true));
    ASSERT_TRUE(prefs->Synchronize());

    // Next run.
    encodedecode::resetSettingsStoreForTesting();
    ZuPreferences next(ini);
    next.Init();
    encodedecode::setZuPrefs(&next);
    FakeLegacy* legacy = installLegacy();
    legacy->fileExists = true;
    legacy->resources.insert(3029,
                             "\x02"
                             "15");
    legacy->plist.insert(QStringLiteral("3040"), QStringLiteral("14"));
    EXPECT_EQ(resRead(3029), QString());
    EXPECT_EQ(resRead(3040), QString());
    // Only the mark's own read looked whether the legacy file is there.
    EXPECT_EQ(legacyLog.resourceAsked + legacyLog.plistAsked, 0);
}

TEST_F(NumberedSettingsTest, TakeoverIsDecidedOncePerRun) {
    FakeLegacy* legacy = installLegacy();
    legacy->plist.insert(QStringLiteral("3040"), QStringLiteral("14"));
    EXPECT_EQ(resRead(3040), QStringLiteral("14"));
    // The quit mark written during the run changes nothing before the next start.
    ASSERT_TRUE(resWrite(QStringLiteral("True"), 3366, none(), true));
    prefs->setStringValue(QStringLiteral("3040"), QStringLiteral("9"));
    EXPECT_EQ(resRead(3040), QStringLiteral("14"));
}
