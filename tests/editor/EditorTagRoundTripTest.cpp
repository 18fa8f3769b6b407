// A save from the editor on real media files (MP3 with ID3v2.3 by id3v2 and ID3v2.4 by eyeD3,
// M4A by ffmpeg and mutagen and by AtomicParsley, FLAC by metaflac, WAV by ffmpeg; the tag
// tests' fixtures): every field changed and saved, then the library record and the file's own
// tag read back as set, while the media file keeps every byte (so it still decodes to the
// same audio, and its other tags, as Python's mutagen reads them, are what they were). A file
// the tag cannot be written to is left as it was, the operator is told, and the record is
// saved all the same.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "EditorTestSupport.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "editor/EditorTimes.h"
#include "platform/files/ExtendedAttributes.h"
#include "support/AsUnprivilegedUser.h"

namespace {

const char kMutagenDump[] = R"(import sys, json, mutagen
f = mutagen.File(sys.argv[1])
tags = {}
if f is not None and f.tags is not None:
    for key in sorted(f.tags.keys()):
        tags[str(key)] = repr(f.tags[key])
print(json.dumps({"tags": tags, "info": f.info.pprint() if f else ""}, sort_keys=True))
)";

QString run(const QString& program, const QStringList& args, int* status = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString mutagenTags(const QString& path) {
    return run("/usr/bin/python3", {"-c", QString::fromLatin1(kMutagenDump), path});
}

// The decoded audio's checksum; empty when the file no longer decodes.
QString audioChecksum(const QString& path) {
    int status = 0;
    const QString out =
        run("ffmpeg", {"-v", "error", "-i", path, "-map", "0:a:0", "-f", "md5", "-"}, &status);
    return status == 0 ? out : QString();
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool toolsHere() {
    return QFile::exists("/usr/bin/python3") &&
           !QStandardPaths::findExecutable("ffmpeg").isEmpty() &&
           run("/usr/bin/python3", {"-c", "import mutagen; print('ok')"}) == "ok";
}

struct Media {
    QString path, hash, audio, tags;
};

class TagRoundTrip : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        if (!toolsHere()) GTEST_SKIP() << "ffmpeg or python3-mutagen is not installed";
        encodedecode::resetSettingsStoreForTesting();
        encodedecode::resWrite("0", SettingsIds::RenameFileOnSave, QFileInfo(), true);
        editor->rname->setChecked(false);
    }
    void TearDown() override {
        EditorFixture::TearDown();
        encodedecode::resetSettingsStoreForTesting();
    }

    Media copyFixture(const QString& name) {
        Media m;
        m.path = dir.filePath(name);
        QFile::copy(QStringLiteral(KELVARA_FIXTURES_DIR "/tags/") + name, m.path);
        QFile::setPermissions(m.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadOther | QFileDevice::ReadGroup);
        m.hash = QString::fromLatin1(fileHash(m.path).toHex());
        m.audio = audioChecksum(m.path);
        m.tags = mutagenTags(m.path);
        return m;
    }

    // Every field of the editor given a new value.
    void changeEveryField(int n) {
        const QString s = QString::number(n);
        editor->title1->setText("New Title " + s);
        editor->artist1->setText("New Artist");
        editor->artist2->setText("Last " + s);
        editor->album->setText("New Album");
        editor->year->setText("2021");
        editor->catlist->setText("Jazz/Soul");
        editor->highestChart->setText("4");
        editor->popularity->setCurrentIndex(5);
        editor->energyMood->setCurrentIndex(2);
        editor->vocalist->setCurrentIndex(2);
        editor->trackColorStore = 0x336699;
        editor->UseColor->setChecked(true);
        editor->volset->setText("80");
        editor->pitch->setText("-2.5");
        editor->bpm->setText("99.5");
        editor->intro->setText(":00.5");
        editor->cuein->setText("00:00.01");
        editor->segtimeSet("00:00.02");
        editor->endingType->setCurrentIndex(3);
        editor->fadeOverride->setChecked(true);
        editor->playcount->setText("42");
        editor->lastplayed->setText("2025-06-01 10:00:00");
        editor->restrictDateEnabled->setChecked(true);
        editor->restrictDateStart->setDateValue(QDateTime(QDate(2025, 7, 1), QTime(0, 0)));
        editor->restrictDateStop->setDateValue(QDateTime(QDate(2025, 7, 31), QTime(0, 0)));
        editor->restrictDaypartEnabled->setChecked(true);
        editor->restrictDaypartStart->setDateValue(QDateTime(QDate::currentDate(), QTime(6, 0)));
        editor->restrictDaypartStop->setDateValue(QDateTime(QDate::currentDate(), QTime(10, 0)));
        editor->relatedArtist->setText("Related");
        editor->composer->setText("Composer " + s);
        editor->lyricist->setText("Lyricist");
        editor->publisher->setText("Publisher");
        editor->recordID->setText("REC-" + s);
        editor->notes->setText("first line\nsecond line");
    }

    void save() {
        editor->save->click();
        ASSERT_EQ(editor->buttonClicked, "save") << dialogs.sheets.join(" | ").toStdString();
        dispatch();
    }

    QTemporaryDir dir;
};

TEST_F(TagRoundTrip, EveryFieldReadsBackFromTheRecordAndTheFileWhoseMediaIsUntouched) {
    const QStringList fixtures = {"id3v2tool_v23.mp3", "eyed3_v24.mp3",
                                  "mp4flac_tags.m4a",  "mp4flac_atomicparsley.m4a",
                                  "mp4flac_tags.flac", "mp4flac_info.wav"};
    int n = 0;
    for (const QString& name : fixtures) {
        SCOPED_TRACE(name.toStdString());
        ++n;
        const Media before = copyFixture(name);
        ASSERT_FALSE(before.audio.isEmpty());
        const std::int64_t r =
            db->add({.title = "Old", .path = encodedecode::ClassicPath(QFileInfo(before.path))});
        editor->dialog(r, nullptr);
        ASSERT_TRUE(editor->isVisible());
        changeEveryField(n);
        save();

        // The record.
        EXPECT_EQ(db->title(r, 0), "New Title " + QString::number(n));
        EXPECT_EQ(db->artistLast(r, 0), "Last " + QString::number(n));
        EXPECT_EQ(db->categories(r, 0), "Jazz/Soul");
        EXPECT_EQ(db->popularity(r, 0), "5");
        EXPECT_EQ(db->vocalist(r, 0), "Female");
        EXPECT_EQ(db->endingType(r, 0), "Sustain");
        EXPECT_EQ(db->pitchOffset(r, 0), "-2.5");
        EXPECT_EQ(db->segueTime(r, 0), "00:00.02");
        EXPECT_EQ(db->recordID(r, 0), "REC-" + QString::number(n));
        EXPECT_EQ(db->fadeOverride(r, 0), 1);
        EXPECT_TRUE(db->labelColorCustom(r, 0));

        // The file's own tag, read into a record of its own.
        const std::int64_t copy = db->add({.title = "blank"});
        db->copyKelvTagToRecord(copy, QFileInfo(before.path));
        using Getter = QString (zuDbData::*)(zuDbData::Index, std::int64_t) const;
        const Getter getters[] = {
            &zuDbData::title,      &zuDbData::artist,    &zuDbData::artistLast,
            &zuDbData::album,      &zuDbData::year,      &zuDbData::introTime,
            &zuDbData::segueTime,  &zuDbData::cueinTime, &zuDbData::playcount,
            &zuDbData::endingType, &zuDbData::composer,  &zuDbData::energyMood};
        for (Getter get : getters) {
            EXPECT_EQ((db->*get)(copy, 0), (db->*get)(r, 0));
        }
        EXPECT_EQ(db->categories(copy, 0), "Jazz/Soul");
        EXPECT_EQ(db->notes(copy, 0), db->notes(r, 0));
        EXPECT_EQ(db->pitchOffset(copy, 0), db->pitchOffset(r, 0));
        EXPECT_EQ(db->volumeLevelRaw(copy, 0), db->volumeLevelRaw(r, 0));
        EXPECT_EQ(db->restrictDateStart(copy, 0), db->restrictDateStart(r, 0));
        EXPECT_EQ(db->fadeOverride(copy, 0), 1);
        EXPECT_TRUE(db->labelColorCustom(copy, 0));
        EXPECT_EQ(zuDbData::toColor(db->labelColor(copy, 0, false)), 0x336699u);

        // The media file: every byte as it was, so the same audio and the same other tags.
        EXPECT_EQ(QString::fromLatin1(fileHash(before.path).toHex()), before.hash);
        EXPECT_EQ(audioChecksum(before.path), before.audio);
        EXPECT_EQ(mutagenTags(before.path), before.tags);
        EXPECT_TRUE(reports.lines.isEmpty()) << reports.lines.join(" | ").toStdString();
    }
}

// The library file keeps an empty cue-in as "00:00.00" and categories as they were entered:
// after the library is saved and loaded again, a save writes those forms into the tag, and
// its read-back, comparing what was written, tells no failure.
TEST_F(TagRoundTrip, ASaveAfterTheLibraryWasLoadedAgainIsNotToldAsFailed) {
    const Media before = copyFixture("eyed3_v24.mp3");
    const std::int64_t r = db->add({.title = "Old",
                                    .categories = "Jazz/Soul/",
                                    .path = encodedecode::ClassicPath(QFileInfo(before.path)),
                                    .segue = "00:00.50"});
    db->libraryChanged(true);
    db->saveDatabase();
    ASSERT_TRUE(db->lastSaveSucceeded());
    auto reloaded = std::make_unique<TestDb>();
    TestDb* again = reloaded.get();
    zuDbMod::setZuData(std::move(reloaded));
    db = again;
    db->dbLoad();
    ASSERT_EQ(db->trackCount(), 1);
    ASSERT_EQ(db->cueinTime(r, 0), "00:00.00");

    for (const QString title : {"First Save", "Second Save"}) {
        editor->dialog(r, nullptr);
        editor->title1->setText(title);
        save();
        EXPECT_EQ(encodedecode::resReadNew(1, QFileInfo(before.path)), title);
        EXPECT_EQ(encodedecode::resReadNew(7, QFileInfo(before.path)), "00:00.00");
        EXPECT_TRUE(reports.lines.isEmpty()) << reports.lines.join(" | ").toStdString();
    }
}

TEST_F(TagRoundTrip, WithoutExtendedAttributesTheTagGoesToTheSideFileNotTheMedia) {
    const Media before = copyFixture("eyed3_v24.mp3");
    platform::xattr::setDisabledForTesting(true);
    {
        const auto enableAttributes =
            qScopeGuard([] { platform::xattr::setDisabledForTesting(false); });
        const std::int64_t r =
            db->add({.title = "Old", .path = encodedecode::ClassicPath(QFileInfo(before.path))});
        editor->dialog(r, nullptr);
        changeEveryField(1);
        save();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("._eyed3_v24.mp3")));
    EXPECT_EQ(QString::fromLatin1(fileHash(before.path).toHex()), before.hash);
    EXPECT_EQ(mutagenTags(before.path), before.tags);
    EXPECT_TRUE(reports.lines.isEmpty()) << reports.lines.join(" | ").toStdString();
}

TEST_F(TagRoundTrip, ARenamedFileKeepsItsMediaAndTheRecordFollowsIt) {
    const Media before = copyFixture("id3v2tool_v23.mp3");
    editor->rname->setChecked(true);
    encodedecode::resWrite("1", SettingsIds::TitleFileNameFormat, QFileInfo(), true);
    const std::int64_t r =
        db->add({.title = "Old", .path = encodedecode::ClassicPath(QFileInfo(before.path))});
    editor->dialog(r, nullptr);
    editor->title1->setText("Brand: New/Name");
    editor->artist1->setText("Ann");
    editor->artist2->setText("Lee");
    editor->segtimeSet("04:00.00");  // beyond the one-second file: limited to its length
    save();
    const QString renamed = dir.filePath("Brand- New:Name - Ann Lee.mp3");
    ASSERT_TRUE(QFile::exists(renamed));
    EXPECT_FALSE(QFile::exists(before.path));
    EXPECT_EQ(db->filepath(r, 0), encodedecode::ClassicPath(QFileInfo(renamed)));
    EXPECT_EQ(QString::fromLatin1(fileHash(renamed).toHex()), before.hash);
    EXPECT_LT(editortimes::displaySeconds(db->segueTime(r, 0)), 2.0);
    EXPECT_EQ(encodedecode::resReadNew(1, QFileInfo(renamed)), "Brand: New/Name");
}

TEST_F(TagRoundTrip, AReadOnlyFileIsLeftAsItWasTheOperatorIsToldAndTheRecordIsSaved) {
    const Media before = copyFixture("eyed3_v24.mp3");
    if (!AsUnprivilegedUser::openToOthers(dir.path()))
        GTEST_SKIP() << "the temporary folder's parents are closed to other users";
    QFile::setPermissions(before.path,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const std::int64_t r = db->add({.title = "Old",
                                    .path = encodedecode::ClassicPath(QFileInfo(before.path)),
                                    .segue = "00:00.50"});
    editor->dialog(r, nullptr);
    editor->title1->setText("Saved Anyway");
    editor->save->click();
    ASSERT_EQ(editor->buttonClicked, "save") << dialogs.sheets.join(" | ").toStdString();
    {
        AsUnprivilegedUser user;  // root could write to a read-only file
        ASSERT_TRUE(user.dropped());
        dispatch();
    }
    EXPECT_EQ(db->title(r, 0), "Saved Anyway");
    ASSERT_EQ(reports.lines.size(), 1);
    EXPECT_TRUE(reports.lines.front().contains("read-only"));
    EXPECT_EQ(QString::fromLatin1(fileHash(before.path).toHex()), before.hash);
    EXPECT_EQ(platform::xattr::get(before.path, platform::xattr::kResourceFork).status,
              platform::xattr::Status::Absent);
}

}  // namespace

// The file may be written but its tag has nowhere to go (no extended attributes, and a folder
// that takes no side file): the read-back finds no tag, the operator is told, the record is
// saved and the media file keeps every byte.
TEST_F(TagRoundTrip, ATagThatCannotBeStoredIsToldNeverCountedAsWritten) {
    const Media before = copyFixture("eyed3_v24.mp3");
    if (!AsUnprivilegedUser::openToOthers(dir.path()))
        GTEST_SKIP() << "the temporary folder's parents are closed to other users";
    QFile::setPermissions(before.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    const std::int64_t r = db->add({.title = "Old",
                                    .path = encodedecode::ClassicPath(QFileInfo(before.path)),
                                    .segue = "00:00.50"});
    editor->dialog(r, nullptr);
    editor->title1->setText("Saved Anyway");
    editor->save->click();
    ASSERT_EQ(editor->buttonClicked, "save") << dialogs.sheets.join(" | ").toStdString();
    platform::xattr::setDisabledForTesting(true);
    {
        const auto enableAttributes =
            qScopeGuard([] { platform::xattr::setDisabledForTesting(false); });
        AsUnprivilegedUser user;  // root could write the side file into any folder
        ASSERT_TRUE(user.dropped());
        dispatch();
    }
    EXPECT_EQ(db->title(r, 0), "Saved Anyway");
    // The store's line says why the file took no value, the editor's which track it was.
    ASSERT_EQ(reports.lines.size(), 2) << reports.lines.join(" | ").toStdString();
    EXPECT_TRUE(reports.lines.front().contains("Permission denied"));
    EXPECT_TRUE(reports.lines.back().contains("could not be written"));
    EXPECT_FALSE(QFile::exists(dir.filePath("._eyed3_v24.mp3")));
    EXPECT_EQ(QString::fromLatin1(fileHash(before.path).toHex()), before.hash);
}
