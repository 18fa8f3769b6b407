/*
 * Swaps the process-wide library path and preferences for temporary ones while a DataFolder lives,
 * and gives tests a zuDb whose slow or outside steps can be replaced by callbacks. A test makes
 * the DataFolder first, then loads, fills or saves a FileTestDb inside it, and may compare records
 * with expectSameRecord. Because the path and preferences are global to encodedecode, DataFolders
 * that overlap must end in the reverse order of their making. Include gtest ahead of this header,
 * since expectSameRecord uses its macros.
 */
#pragma once
// A data folder of its own for each database test, and a library object whose tables the
// tests can fill and compare directly.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/DatabaseFormat.h"
#include "library/zuDb.h"

class FileTestDb : public zuDb {
  public:
    using zuDb::rec;
    using zuDb::Record;
    FileTestDb() { openRetryDelayMs(0); }
    // Stand-ins for the library's own steps, for the tests that watch them.
    std::function<void(std::int64_t)> sortStandIn;
    std::function<void()> refreshStandIn;
    std::function<double(const QFileInfo&)> packageLength;
    void sortDatabase(std::int64_t mode) override {
        if (sortStandIn) {
            sortStandIn(mode);
        } else {
            zuDb::sortDatabase(mode);
        }
    }
    void shoeboxRefresh() override {
        if (refreshStandIn) {
            refreshStandIn();
        } else {
            zuDb::shoeboxRefresh();
        }
    }
    double movPkgDurationSeconds(const QFileInfo& file) override {
        return packageLength ? packageLength(file) : zuDb::movPkgDurationSeconds(file);
    }
    // Only ever raises the count: with a count of 3, setting category 5 makes it 5, and setting
    // category 2 afterwards leaves it at 5. Slots skipped on the way keep what they held, and n is
    // not range-checked here.
    void setCategory(Index n, const QString& name, Color colour) {
        categoryList_[static_cast<size_t>(n)] = name;
        categoryColors_[static_cast<size_t>(n)] = colour;
        if (n > categoryListCount_) categoryListCount_ = n;
    }
    void setCategoryCount(Index n) { categoryListCount_ = n; }
    Color colour(Index n) const { return categoryColors_[static_cast<size_t>(n)]; }
    QString reshuffle(Index n, int k) const {
        return categoryListReshuffleMode_[static_cast<size_t>(n)][static_cast<size_t>(k)];
    }
    std::int64_t rotationCount(Index n, int k) const {
        return shoeboxRotationCount_[static_cast<size_t>(n)][static_cast<size_t>(k)];
    }
    // Writes one slot and nothing else, so a test that wants a complete order must set each
    // position itself.
    void setOrder(int mode, Index position, Index record) {
        dissort_[static_cast<size_t>(mode)][static_cast<size_t>(position)] =
            static_cast<std::int32_t>(record);
    }
};

// Sets the data folder to a fresh temporary folder for the test's lifetime.
struct DataFolder {
    // Member order matters: saved and savedPrefs read the globals before the constructor body
    // changes them, and dir, declared first, is destroyed last, after prefs.
    QTemporaryDir dir;
    QString saved = encodedecode::libpath();
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    DataFolder() {
        encodedecode::setLibpath(dir.path());
        prefs =
            std::make_unique<ZuPreferences>(QDir(dir.path()).filePath(QStringLiteral("prefs.ini")));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    ~DataFolder() {
        // The global pointer is put back before prefs is destroyed, as members go only after this
        // body ends, so it does not dangle.
        encodedecode::setZuPrefs(savedPrefs);
        encodedecode::setLibpath(saved);
    }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // A file that can't be opened and an empty file both give an empty array.
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

// Fills record i with a distinct value in every field the file carries.
// The stored library version is this program's, so that no migration or tag scan of an
// older version runs at the loads that follow.
inline void markLibraryVersionCurrent() {
    encodedecode::resWrite(dbformat::programVersion3(), SettingsIds::LibraryVersion, QFileInfo(),
                           true);
    encodedecode::resWrite(QStringLiteral("99.0.0.0.0"), SettingsIds::LibraryVersionStage,
                           QFileInfo(), true);
}

// Give each record its own seed, since the ID and path are built from it. Column 5 with seed 2
// becomes "v5-2 é", whose last letter also checks the text encoding.
inline void fillRecord(FileTestDb& db, zuDb::Index i, int seed) {
    auto& r = db.rec(i);
    for (int c = 1; c <= zuDb::kColumnBound; ++c) {
        r.song[static_cast<size_t>(c)] = QStringLiteral("v%1-%2 \u00E9").arg(c).arg(seed);
    }
    // Has to follow the loop above, whose text it replaces with plain numbers: column 8 with seed
    // 2 becomes "10".
    for (int c : {8, 11, 14, 27, 28}) r.song[static_cast<size_t>(c)] = QString::number(c + seed);
    r.song[18] = QStringLiteral("True");
    r.song[30] = QStringLiteral("True");
    r.bitrate = 128 + seed;
    r.trackColorOverride = seed % 2 == 0;
    r.trackColor = 0x00A1B2C3u + static_cast<unsigned>(seed);
    // Above the 32-bit range, so an ID cut to 32 bits would show up in a comparison.
    r.songFileID = 9000000000ull + static_cast<unsigned>(seed);
    r.songfade = seed % 3;
    r.songmixmem = {seed, 0, -2, 3, 0};
    r.songChapters = QStringLiteral("00:01:00.00|00:02:00.00");
    r.songChapterCue = seed;
    r.songChapterCycle = true;
    db.UniqueID(i, 0, QStringLiteral("3912345678-%1").arg(100000 + seed, 0, 16));
    db.filepath(i, 0, QStringLiteral("Macintosh HD:Music:track %1.mp3").arg(seed));
}

// Column 0 is left out, so a caller that cares compares it separately. IDs are included: where two
// loads generate their own, clear both first, as expectSameLoad does.
inline void expectSameRecord(const FileTestDb::Record& a, const FileTestDb::Record& b) {
    for (size_t c = 1; c < a.song.size(); ++c) EXPECT_EQ(a.song[c], b.song[c]) << "column " << c;
    EXPECT_EQ(a.mSongpath, b.mSongpath);
    EXPECT_EQ(a.songFileID, b.songFileID);
    EXPECT_EQ(a.uniqueTrackID, b.uniqueTrackID);
    EXPECT_EQ(a.bitrate, b.bitrate);
    EXPECT_EQ(a.songfade, b.songfade);
    EXPECT_EQ(a.songmixmem, b.songmixmem);
    EXPECT_EQ(a.songChapters, b.songChapters);
    EXPECT_EQ(a.songChapterCue, b.songChapterCue);
    EXPECT_EQ(a.songChapterCycle, b.songChapterCycle);
    EXPECT_EQ(a.trackColor, b.trackColor);
    EXPECT_EQ(a.trackColorOverride, b.trackColorOverride);
}
