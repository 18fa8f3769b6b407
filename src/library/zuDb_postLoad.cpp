// The end of a load: the machine-identity rule of the header, the tag scan (encoding repair,
// MP3 repair from tags, "\U" decoding of AIFF and FLAC texts), the two one-time migrations
// and the finish that clears loadingDatabase.
#include <QDir>
#include <QStringList>
#include <algorithm>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "core/encodedecode_time.h"
#include "library/DatabaseFormat.h"
#include "library/ProgressSteps.h"
#include "library/musiclibrary/MediaPackage.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/tags/ReadTagsMod.h"
#include "library/tags/TagText.h"
#include "library/zuDb.h"
#include "library/zuDb_fileSupport.h"
#include "platform/system/MachineIdentity.h"

namespace {

QString folderSafe(QString name) {
    name.replace(u'/', u'-');
    name.replace(u':', u'-');
    return name;
}

bool damaged(const QString& text) { return tagtext::checkText(text.toUtf8()); }

QString categoryOrderStage() { return QStringLiteral("6.3.1.2.8"); }
QString packageLengthStage() { return QStringLiteral("6.3.1.3.1"); }

// The stage a migration that ran leaves in setting 3391: the running version, or the
// migration's own stage while the running version numbers below it, so that a migration
// that ran is never due again (it would otherwise walk every record at every load).
void storeMigratedStage(const QString& stage) {
    const QString running = dbformat::programVersion5();
    const QString stored = encodedecode::version1isLessV2(running, stage) ? stage : running;
    encodedecode::resWrite(stored, SettingsIds::LibraryVersionStage, QFileInfo(), true);
}

}  // namespace

void zuDb::checkMachineIdentity(const QString& identity) {
    const QString self = libraryfile::machineIdentity();
    if (identity.compare(self, Qt::CaseInsensitive) == 0) {
        encodedecode::resWrite(QStringLiteral("0"), SettingsIds::LogsFolderCounter, QFileInfo(),
                               true);
        return;
    }
    if (!encodedecode::resRead(SettingsIds::SharedLogsFolderName).isEmpty()) return;
    const auto count =
        dbformat::leadingInteger(encodedecode::resRead(SettingsIds::LogsFolderCounter).toUtf8()) +
        1;
    encodedecode::resWrite(QString::number(count), SettingsIds::LogsFolderCounter, QFileInfo(),
                           true);
    if (count < 2) return;
    QString name = QStringLiteral("Logs for ") + folderSafe(systemName());
    const QDir current(encodedecode::logsFolder());
    if (!encodedecode::logsFolder().isEmpty() && current.exists(name)) {
        name += u'-' + folderSafe(platform::computerName());
        if (current.exists(name)) name = QStringLiteral("Logs for ") + self;
    }
    encodedecode::resWrite(name, SettingsIds::SharedLogsFolderName, QFileInfo(), true);
    encodedecode::resWrite(QStringLiteral("0"), SettingsIds::LogsFolderCounter, QFileInfo(), true);
    if (encodedecode::libpath().isEmpty()) return;
    const QString folder =
        QDir(QDir(encodedecode::libpath()).filePath(QStringLiteral("Logs"))).filePath(name);
    // rwxr-xr-x: the play logs of one system are not for every user to rewrite.
    if (!QFileInfo::exists(folder)) encodedecode::makeFolder(folder);
    encodedecode::setLogsFolder(folder);
}

void zuDb::postLoadPass(LoadState& state) {
    const Index count = totalRecordCount_;
    ProgressSteps steps(static_cast<double>(count));
    auto progress = [&](Index i) {
        const auto text = steps.at(static_cast<double>(i));
        if (text) Seam<LibraryProgressUi>::get().updateProgress(*text);
    };
    auto task = [&](const QString& text) {
        Seam<LibraryProgressUi>::get().updateProgressTask(text);
    };

    if (state.versionChanged || state.databaseVersion < 4.5) {
        task(TR::TRScanningTags_ell());
        Index repairCount = 0;
        bool fixingTagsShown = false;
        for (Index i = 1; i <= count; ++i) {
            if (repairCount == 1 && !fixingTagsShown) {
                fixingTagsShown = true;
                task(TR::TRFixingTags_ell());
            }
            progress(i);
            const Record& r = rec(i);
            QString joined;
            for (const int c : {1, 2, 3, 4, 5, 8, 9}) joined += r.song[static_cast<size_t>(c)];
            // Texts held in memory are always valid Unicode; a lone surrogate marks bytes
            // that were not valid UTF-8 when they were read.
            if (!QUtf8StringView(joined.toUtf8()).isValidUtf8() ||
                joined.contains(QChar::ReplacementCharacter)) {
                const QFileInfo f = getSongFile(i, 0, false);
                if (!encodedecode::isNone(f) && f.exists() &&
                    !encodedecode::resRead(1, f).isEmpty()) {
                    copyKelvTagToRecord(i, f);
                }
            }
            const QString kind = rec(i).mSongpath.right(4).toLower();
            if (kind == QStringLiteral(".mp3")) {
                bool selected = state.textRepairRecords.contains(i);
                for (const int c : {1, 2, 3, 4, 5, 8, 9}) {
                    if (selected) break;
                    selected = damaged(rec(i).song[static_cast<size_t>(c)]);
                }
                if (!selected) continue;
                ++repairCount;
                const QFileInfo f = getSongFile(i, 0, false);
                ReadTagsMod::TagFields tags;
                if (encodedecode::isNone(f) || !ReadTagsMod::readTags(f.absoluteFilePath(), tags))
                    continue;
                repairFromTags(i, tags, f);
            } else if (kind == QStringLiteral(".aif") || kind == QStringLiteral("aiff") ||
                       kind == QStringLiteral("aifc") || kind == QStringLiteral("flac")) {
                ++repairCount;
                decodeEscapes(i);
            }
        }
        encodedecode::resWrite(dbformat::programVersion3(), SettingsIds::LibraryVersion,
                               QFileInfo(), true);
    }

    const QString lastMigratedVersion = encodedecode::resRead(SettingsIds::LibraryVersionStage);
    if (encodedecode::version1isLessV2(lastMigratedVersion, categoryOrderStage())) {
        task(TR::TRFixingTags_ell());
        for (Index i = 1; i <= count; ++i) {
            const QString cats = categories(i, 0);
            if (!cats.contains(u'/')) continue;
            QStringList names = cats.split(u'/');
            std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            categories(i, 0, names.join(u'/'));
        }
        storeMigratedStage(categoryOrderStage());
    }
    if (encodedecode::version1isLessV2(lastMigratedVersion, packageLengthStage())) {
        task(TR::TRFixingTags_ell());
        steps = ProgressSteps(static_cast<double>(count));
        for (Index i = 1; i <= count; ++i) {
            if (!filepath(i, 0).right(7).toLower().endsWith(QStringLiteral(".movpkg"))) continue;
            const QString segue = segueTime(i, 0);
            if (segue.compare(u"native", Qt::CaseInsensitive) != 0 &&
                segue != QStringLiteral("00:00.00"))
                continue;
            progress(i);
            const QFileInfo f = getSongFile(i, 0, false);
            if (encodedecode::isNone(f) || !f.exists()) continue;
            const double seconds = movPkgDurationSeconds(f);
            if (seconds <= 0) continue;
            segueTime(i, 0,
                      encodedecode::convertTimeSecondsToDisplay(seconds, false, false, false));
        }
        storeMigratedStage(packageLengthStage());
    }

    if (state.recordsRebuilt) removeEmptyCategories(true);
    if (!encodedecode::startingup()) {
        task(QString());
        Seam<LibraryProgressUi>::get().updateProgress(QString());
    }
    loadingDatabase_ = false;
}

// The "\\U" escapes of an AIFF or FLAC record's texts become their characters, written
// through the fields' own writers, so that the sort keys and the search text they feed follow.
void zuDb::decodeEscapes(Index i) {
    using Read = QString (zuDbData::*)(Index, std::int64_t) const;
    using Write = void (zuDbData::*)(Index, std::int64_t, const QString&);
    static constexpr std::pair<Read, Write> kFields[] = {
        {&zuDbData::title, &zuDbData::title},       {&zuDbData::artist, &zuDbData::artist},
        {&zuDbData::album, &zuDbData::album},       {&zuDbData::categories, &zuDbData::categories},
        {&zuDbData::notes, &zuDbData::notes},       {&zuDbData::composer, &zuDbData::composer},
        {&zuDbData::lyricist, &zuDbData::lyricist}, {&zuDbData::publisher, &zuDbData::publisher},
    };
    for (const auto& [read, write] : kFields) {
        const QString value = (this->*read)(i, 0);
        if (value.contains(QStringLiteral("\\U")))
            (this->*write)(i, 0, encodedecode::decodeEscapedUnicode(value));
    }
}

// The MP3 repair of one selected record from its file's tags. Title, artist, album and
// composer come from the tags whatever they held (the name texts are what a wrong encoding
// damages first, and a clean-looking one may be a mis-read too); the other fields only when
// the text check finds them damaged. The file's own values are then rewritten with its
// modification date put back: a repair is no edit of the file.
void zuDb::repairFromTags(Index i, const ReadTagsMod::TagFields& tags, const QFileInfo& file) {
    WriteLock lock(*this);
    Record& r = rec(i);
    auto col = [&](int c) -> QString& { return r.song[static_cast<size_t>(c)]; };
    auto replaceIfDamaged = [&](int c, const QString& value) {
        if (damaged(col(c))) col(c) = value;
    };
    col(1) = QString::fromUtf8(tags.titleTag);
    col(2) = QString::fromUtf8(tags.artistTag);
    col(3).clear();
    col(9) = QString::fromUtf8(tags.albumTag);
    if (damaged(col(6))) {
        // addCategory leaves a name already in the list alone, and an empty genre adds none.
        if (!tags.genreTag.isEmpty()) addCategory(QString::fromUtf8(tags.genreTag));
        col(6) = QString::fromUtf8(tags.genreTag);
    }
    if (damaged(col(13))) {
        // The tag holds a level on the listening curve; the column keeps its raw form.
        volumeLevel(i, 0,
                    tags.volumeTag.isEmpty() ? 255 : dbformat::leadingInteger(tags.volumeTag));
    }
    replaceIfDamaged(10, QString::fromUtf8(tags.yearTag));
    replaceIfDamaged(20, QString::fromUtf8(tags.commentsTag));
    col(22) = QString::fromUtf8(tags.composerTag);
    replaceIfDamaged(23, QString::fromUtf8(tags.lyricistTag));
    replaceIfDamaged(24, QString::fromUtf8(tags.publisherTag));
    if (damaged(col(5))) {
        const double seconds = lengthNativeSeconds(file, 0, 0);
        col(5) = seconds > 0
                     ? encodedecode::convertTimeSecondsToDisplay(seconds, false, false, false)
                     : QString();
    }
    for (const int c : {25, 21, 8, 4, 7, 17, 16, 28, 27, 26}) replaceIfDamaged(c, QString());
    const auto plays = dbformat::leadingInteger(col(14).toUtf8());
    col(14) = plays == 0 ? QString() : QString::number(plays);
    if (col(18).compare(u"True", Qt::CaseInsensitive) != 0) {
        col(18).clear();
        col(19).clear();
        col(29).clear();
    }
    // The texts changed behind the setters, the segue and cue-in times among them: the
    // length the list shows and every order's key are read again from them.
    r.forgetSortKeys();
    updateTag(i, 0, false);
    UpdateSearchCache(i);
    libraryChanged(true);
}

QString zuDb::systemName() {
    const QString name = encodedecode::resRead(SettingsIds::SystemName).trimmed();
    return name.isEmpty() ? platform::computerName() : name;
}

double zuDb::movPkgDurationSeconds(const QFileInfo& file) {
    return musiclibrary::getMovPkgDuration(file.absoluteFilePath());
}
