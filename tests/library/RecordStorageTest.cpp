// How a record keeps its texts: the columns few records fill live apart and are made only
// when written, texts repeating down a column of the file are shared by the load (and an
// edit of one record never reaches the others), and the unique-ID index compares IDs case
// blind without keeping folded copies.
#include <gtest/gtest.h>

#include <QHash>
#include <utility>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "library/RecordBlockReader.h"
#include "library/RecordColumns.h"

namespace {

class IdKeyDb : public zuDb {
  public:
    using zuDb::FoldedID;
    using zuDb::idKey;
    using zuDb::storePathIfNew;
    using zuDb::storeUniqueID;
};

TEST(RecordStorageTest, EveryColumnKeepsItsOwnTextAndCopiesAreDeep) {
    RecordColumns a;
    for (std::size_t c = 0; c < RecordColumns::kCount; ++c) {
        EXPECT_TRUE(std::as_const(a)[c].isEmpty()) << c;
        a[c] = QStringLiteral("text %1").arg(c);
    }
    RecordColumns b = a;
    for (std::size_t c = 0; c < RecordColumns::kCount; ++c) b[c] += u'!';
    for (std::size_t c = 0; c < RecordColumns::kCount; ++c) {
        EXPECT_EQ(a[c], QStringLiteral("text %1").arg(c)) << c;
        EXPECT_EQ(b[c], QStringLiteral("text %1!").arg(c)) << c;
    }
    // Emptying one column leaves the others; a rare column of a fresh record empties too.
    b.clear(20);
    b.clear(2);
    EXPECT_TRUE(b[20].isEmpty());
    EXPECT_TRUE(b[2].isEmpty());
    EXPECT_EQ(b[21], QStringLiteral("text 21!"));
    b.shrink();  // the block still holds texts: they stay
    EXPECT_EQ(b[32], QStringLiteral("text 32!"));
    RecordColumns fresh;
    fresh.clear(20);
    fresh.shrink();
    EXPECT_TRUE(std::as_const(fresh)[20].isEmpty());
    b = std::move(a);
    EXPECT_EQ(b[20], QStringLiteral("text 20"));
}

TEST(RecordStorageTest, UniqueIDKeysEqualExactlyWhenTheirFoldedTextsAre) {
    const QStringList ids{QStringLiteral("3912345678-186A1"),
                          QStringLiteral("3912345678-186a1"),
                          QStringLiteral("3912345678-186A"),
                          QStringLiteral("STRASSE-1"),
                          QStringLiteral("stra\u00DFe-1"),
                          QStringLiteral("\u00C4B-7"),
                          QStringLiteral("\u00E4b-7"),
                          QStringLiteral("\u212A-2"),  // the Kelvin sign
                          QStringLiteral("k-2"),
                          QStringLiteral("K-2"),
                          QString(70, u'A'),
                          QString(70, u'a'),
                          QString()};
    for (const QString& a : ids) {
        for (const QString& b : ids) {
            const bool same = a.toCaseFolded() == b.toCaseFolded();
            EXPECT_EQ(IdKeyDb::idKey(a) == IdKeyDb::idKey(b), same)
                << a.toStdString() << " / " << b.toStdString();
            if (same) {
                EXPECT_EQ(IdKeyDb::idKey(a).hash, IdKeyDb::idKey(b).hash);
            }
        }
    }
    for (char16_t c = 0; c < 0x80; ++c) {
        const QString one(QChar{c});
        EXPECT_EQ(IdKeyDb::idKey(one).hash, qHash(one.toCaseFolded(), QHashSeed::globalSeed()))
            << int(c);
    }
}

TEST(RecordStorageTest, TheIndexFindsAnIDInAnyCaseAndGivesADuplicateAFreshOne) {
    zuDb db;
    const auto a = db.newRecord();
    const auto b = db.newRecord();
    db.UniqueID(a, 0, QStringLiteral("3912345678-186A1"));
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3912345678-186a1")), a);
    db.UniqueID(b, 0, QStringLiteral("3912345678-186a1"));
    EXPECT_NE(db.UniqueID(b, 0).toCaseFolded(), QStringLiteral("3912345678-186a1"));
    EXPECT_EQ(db.recordFromUniqueID(db.UniqueID(b, 0)), b);
    db.UniqueID(a, 0, QString());
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3912345678-186A1")), -1);
}

// A load's reader threads stage each path and ID with its hash, and the loading thread
// inserts under it: the look-ups, which hash for themselves, must find every key so stored,
// and an ID differing only in letter case from one held must still count as held.
TEST(RecordStorageTest, KeysInsertedUnderTheirStagedHashAreFoundAsAnyOther) {
    const QStringList ids{QStringLiteral("3912345678-186A1"), QStringLiteral("STRASSE-1"),
                          QStringLiteral("\u00C4B-7"), QStringLiteral("\u212A-2"),
                          QString(70, u'A')};
    const QStringList sameIDs{QStringLiteral("3912345678-186a1"), QStringLiteral("strasse-1"),
                              QStringLiteral("\u00E4b-7"), QStringLiteral("k-2"),
                              QString(70, u'a')};
    RepeatedTexts repeated;
    auto staged = [&](std::int64_t tag, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        return RecordBlockReader::stage(tag, bytes, repeated, true);
    };
    IdKeyDb db;
    for (qsizetype k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(ids[k].toStdString());
        const auto a = db.newRecord();
        const auto b = db.newRecord();
        const QString path = QStringLiteral("HD:Music:\u00C9t\u00E9 %1.mp3").arg(k);
        const StagedField p = staged(dbformat::kPath, path);
        const StagedField id = staged(dbformat::kUniqueID, ids[k]);
        EXPECT_EQ(db.storePathIfNew(a, p.text, p.hash), -1);
        db.storeUniqueID(a, id.text, id.hash);
        EXPECT_EQ(db.FindRecordByPath(path), a);
        EXPECT_EQ(db.recordFromUniqueID(sameIDs[k]), a);
        // The same path again is the first record's; the same ID in another case is held.
        EXPECT_EQ(db.storePathIfNew(b, p.text, p.hash), a);
        const StagedField other = staged(dbformat::kUniqueID, sameIDs[k]);
        db.storeUniqueID(b, other.text, other.hash);
        EXPECT_NE(db.UniqueID(b, 0).toCaseFolded(), sameIDs[k].toCaseFolded());
        EXPECT_EQ(db.recordFromUniqueID(db.UniqueID(b, 0)), b);
    }
}

// More records than the load's trial of a column, so that a column of all different texts
// stops being shared while the repeating ones go on.
constexpr int kRecords = 5000;

void fillLibrary(FileTestDb& db) {
    for (int k = 0; k < kRecords; ++k) {
        const auto r = db.newRecord();
        auto& rc = db.rec(r);
        rc.song[1] = QStringLiteral("Title %1").arg(k);
        rc.song[2] = QStringLiteral("Artist %1").arg(k % 40);
        rc.song[5] = QStringLiteral("03:%1.50").arg(k % 60, 2, 10, QLatin1Char('0'));
        rc.song[7] = QStringLiteral("00:00.%1").arg(k % 10, 2, 10, QLatin1Char('0'));
        rc.song[13] = QString::number(200 + k % 50);
        rc.song[6] = k % 3 == 0 ? QStringLiteral("Pop/Gold") : QStringLiteral("R\u00F6ck");
        rc.song[9] = QStringLiteral("Album %1").arg(k % 300);
        rc.song[10] = QString::number(1970 + k % 50);
        if (k % 97 == 0) rc.song[20] = QStringLiteral("a note \u00B6 of %1").arg(k);
        if (k % 89 == 0) rc.song[22] = QStringLiteral("Composer");
        db.UpdateSearchCache(r);
        db.filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(k));
        db.UniqueID(r, 0, QStringLiteral("3912345678-%1").arg(200000 + k, 0, 16).toUpper());
    }
}

TEST(RecordStorageTest, ALoadWithSharedTextsSavesTheSameFileAndEditsStayInTheirRecord) {
    DataFolder folder;
    UiServicesDouble ui;
    markLibraryVersionCurrent();
    FileTestDb saved;
    fillLibrary(saved);
    saved.sortStandIn = [](std::int64_t) {};
    saved.saveDatabase();
    const QByteArray file = folder.read(QStringLiteral("Kelvara Database"));

    FileTestDb loaded;
    loaded.sortStandIn = [](std::int64_t) {};
    loaded.dbLoad();
    ASSERT_EQ(loaded.recordCount(), kRecords);
    for (zuDb::Index i = 1; i <= kRecords; i += 123) {
        SCOPED_TRACE(i);
        expectSameRecord(saved.rec(i), loaded.rec(i));
    }
    loaded.saveDatabase();
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), file);

    // Records 1 and 41 read the same artist, album 1 and 301 the same album: an edit of
    // one, through an accessor or the column itself, leaves the other as it was.
    ASSERT_EQ(loaded.artist(1, 0), loaded.artist(41, 0));
    loaded.artist(1, 0, QStringLiteral("Someone Else"));
    EXPECT_EQ(loaded.artist(41, 0), QStringLiteral("Artist 0"));
    loaded.rec(301).song[9].append(QStringLiteral(" (Live)"));
    EXPECT_EQ(loaded.album(1, 0), QStringLiteral("Album 0"));
    EXPECT_EQ(loaded.album(301, 0), QStringLiteral("Album 0 (Live)"));
    loaded.categories(2, 0, QStringLiteral("Jazz"));
    EXPECT_EQ(loaded.categories(3, 0), QStringLiteral("R\u00F6ck"));
    EXPECT_TRUE(ui.alerts.isEmpty()) << ui.alerts.join(u'|').toStdString();
}

}  // namespace
